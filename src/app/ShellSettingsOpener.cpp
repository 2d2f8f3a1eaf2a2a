#include "app/ShellSettingsOpener.h"

#include "app/AboutDialog.h"
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "app/MainWindowLinks.h"
#include "cloud/CloudServices.h"
#include "foundation/LogCategories.h"
#include "links/ui/LisSelDialog.h"
#include "patient/ui/PatientInfoWidget.h"
#include "qc/ui/QcManagerDialog.h"
#include "report/ui/PrintSetDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

ShellSettingsOpener::ShellSettingsOpener(MainWindow *window)
    : m_window(window)
{
}

void ShellSettingsOpener::runLanguageDialog(QDialog *hub, const QString &title)
{
    auto *dialog = new LanguageDialog(hub);
    dialog->setWindowTitle(title);
    QObject::connect(dialog, &LanguageDialog::changeLanguage, hub, &QDialog::accept,
                     Qt::UniqueConnection);
    dialog->initCurrentIndex();
    dialog->exec();
}

void ShellSettingsOpener::runAboutDialog(QWidget *parent, const QString &title)
{
    auto *dialog = new AboutDialog(parent);
    dialog->setWindowTitle(title);
    dialog->exec();
}

void ShellSettingsOpener::runLisDialog(QWidget *parent, const QString &title)
{
    auto *dialog = new LisSelDialog(parent);
    dialog->setWindowTitle(title);
    dialog->exec();
}

void ShellSettingsOpener::runPrintFormatDialog(QWidget *parent, const QString &title)
{
    // It stays a child of the hub until the hub goes.
    auto *dialog = new PrintSetDialog(parent);
    dialog->setWindowTitle(title);
    dialog->exec();
}

bool ShellSettingsOpener::hasQcParameterDialog() const
{
    return true;
}

void ShellSettingsOpener::runQcParameterDialog(QWidget *parent, const QString &title)
{
    // It names itself; it stays a child of the hub until the hub goes.
    auto *dialog = new QcManagerDialog(parent);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->exec();
}

void ShellSettingsOpener::refreshDictionaries()
{
    if (m_window && m_window->patientInfoWidget())
        m_window->patientInfoWidget()->refreshDictionaries();
}

void ShellSettingsOpener::showHospitalName(const QString &name)
{
    if (m_window)
        m_window->LabelStatusHospital()->setText(name);
}

void ShellSettingsOpener::stopDatabaseWriters()
{
    if (m_window && m_window->analyzerLinks())
        m_window->analyzerLinks()->stopAll();
    // The restore ends the program: the cloud link its stop closes is no lost connection.
    if (m_window)
        m_window->noteProgramEnding();
    if (!CloudServices::shutdown(WorkerStopMs))
        qCWarning(lcApp) << "restore: the cloud worker threads did not end in time";
    // What the workers handed over before they stopped still goes into the old file.
    QCoreApplication::sendPostedEvents();
}
