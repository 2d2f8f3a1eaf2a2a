#pragma once

#include "settings/ui/DatabaseWriters.h"
#include "settings/ui/SystemDialogOpener.h"

#include <QPointer>

class MainWindow;

// The shell's side of the settings hub and of the backup dialog: it opens the dialogs of the
// other areas over the hub, passes dictionary and hospital-name changes on to the patient page
// and the status bar, and stops the main window's links and the cloud workers for a restore.
class ShellSettingsOpener final : public SystemDialogOpener, public DatabaseWriters
{
public:
    explicit ShellSettingsOpener(MainWindow *window);

    void runLanguageDialog(QDialog *hub, const QString &title) override;
    void runAboutDialog(QWidget *parent, const QString &title) override;
    void runLisDialog(QWidget *parent, const QString &title) override;
    void runPrintFormatDialog(QWidget *parent, const QString &title) override;
    bool hasQcParameterDialog() const override;
    void runQcParameterDialog(QWidget *parent, const QString &title) override;
    void refreshDictionaries() override;
    void showHospitalName(const QString &name) override;

    void stopDatabaseWriters() override;

    // How long a restore waits for the cloud workers to end.
    static constexpr int WorkerStopMs = 5000;

private:
    QPointer<MainWindow> m_window;
};
