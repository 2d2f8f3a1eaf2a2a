#pragma once

#include "database/DatabaseIntegrityCheck.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

class QWidget;

// Opens the database for the start-up. A file that cannot be opened or brought up to date
// is reported in a critical box that names the file and the error, the file is left as it
// was, and the caller ends the program with a non-zero code instead of going on without
// models.
class DatabaseStartup final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseStartup)
public:
    DatabaseStartup() = delete;

    // True when AccessInterface is open and up to date; otherwise the box has been shown.
    // What the start-up changed that the lab must know of is shown in a warning box.
    static bool open();
    // "database ./JQV_Brenvik_M.mdb: schema version 9, 12 samples" (for the console)
    static QString summary();
    // What the box says when opening failed.
    static QString failureText();

    // After the main window is up: the whole file is read through the engine's
    // own check off the GUI thread; a damaged file is shown in a box over `window` that says to
    // restore a backup, and logged. The check belongs to `window`.
    static void checkWhileRunning(QWidget *window);
    // `findings` faults found; `more` when the check could not list them all.
    static QString damageText(int findings, bool more);
    // What the box over the window says of a check's outcome; no text when there is nothing
    // to tell (a sound file, or a check that could not run, which is only logged).
    struct Notice {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
    };
    static Notice checkNotice(const DatabaseIntegrityCheck::Outcome &outcome);

    // Without a screen (the offscreen and minimal platforms) nobody could answer the box, so
    // the error goes only to the error output; tests that catch the box switch it back on.
    static void setBoxWithoutScreen(bool show);

private:
    static bool boxCanBeAnswered();

    static bool s_boxWithoutScreen;
};
