#pragma once

#include "PtyPair.h"
#include "TestLinkStart.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

class MainWindow;
class WaitDialog;

// The main window of the Cable kind on a real X display, as big as a window manager
// maximizes it, with an analyzer on a pseudo-terminal that sends a patient result whenever
// the test says: the tests of what the operator does while results arrive. The test database
// is made first; results are checked at `firstCheck` and on, one second apart.
class CableResultsOnScreen final
{
public:
    CableResultsOnScreen(const QString &machine, qint64 firstCheck);
    ~CableResultsOnScreen();
    CableResultsOnScreen(const CableResultsOnScreen &) = delete;
    CableResultsOnScreen &operator=(const CableResultsOnScreen &) = delete;

    // The window shown and the analyzer greeted through to its label; false when not.
    bool open();
    MainWindow *window() const { return m_window; }
    WaitDialog *waitBox() const;
    int results() const { return m_results; }

    // A record of the analyzer with the patient's `name`, through to its wait box and its
    // row in the page's list (the wait box still standing then).
    void resultArrives(const QString &name);

private:
    TestLinkStart m_start;
    PtyPair m_analyzer;
    QPointer<MainWindow> m_window;
    QString m_machine;
    qint64 m_nextCheck;
    int m_results = 0;
};
