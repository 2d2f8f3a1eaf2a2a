#pragma once

class QDialog;
class QString;
class QWidget;

// What the settings hub and its editors need of the rest of the program: the dialogs of other
// areas (opened with the hub as parent, run modally, titled by the opener) and the two places
// outside the settings that follow an edit. The hub passes the window titles, translated in
// its own context. The shell implements it; tests hand in their own.
class SystemDialogOpener
{
public:
    virtual ~SystemDialogOpener() = default;

    // The language dialog; a confirmed change must close `hub` as well (its accept()).
    virtual void runLanguageDialog(QDialog *hub, const QString &title) = 0;
    virtual void runAboutDialog(QWidget *parent, const QString &title) = 0;
    virtual void runLisDialog(QWidget *parent, const QString &title) = 0;
    virtual void runPrintFormatDialog(QWidget *parent, const QString &title) = 0;
    // False when this build has no QC parameter editor (the hub then disables its button).
    // That editor sets its own title; `title` is empty for it.
    virtual bool hasQcParameterDialog() const = 0;
    virtual void runQcParameterDialog(QWidget *parent, const QString &title) = 0;

    // The patient page's dictionary boxes read the dictionaries again.
    virtual void refreshDictionaries() = 0;
    // The status bar shows the stored hospital name.
    virtual void showHospitalName(const QString &name) = 0;
};
