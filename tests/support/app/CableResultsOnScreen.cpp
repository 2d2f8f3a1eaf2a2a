/*
 * Drives a real main window and a pretend analyzer in step, so that a test decides when each
 * patient result arrives. The constructor adds the analyzer's pseudo-terminal to the port list,
 * open() shows the window and answers the greeting, and each resultArrives() then writes one
 * record and follows it to the wait box, the database and the patient list.
 */
#include "CableResultsOnScreen.h"

#include "app/MainWindow.h"
#include "foundation/Clock.h"
#include "links/ResultRecordSink.h"
#include "patient/ui/PatientListView.h"
#include "widgets/WaitDialog.h"

#include "LinkTestSupport.h"
#include "MainWindowInspection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace MainWindowInspection;

CableResultsOnScreen::CableResultsOnScreen(const QString &machine, qint64 firstCheck)
    : m_start(50, 1000, TestLinkStart::Deadlines::Driven)
    , m_machine(machine)
    , m_nextCheck(firstCheck)
{
    m_start.ports.addBridge(m_analyzer.slaveName());
    ResultRecordSink::install();
}

CableResultsOnScreen::~CableResultsOnScreen()
{
    // The window goes before the members do: m_start's destructor then resets the start options
    // and the driven clock with no window left using them.
    delete m_window;
    RecordSink::setCurrent(nullptr);
}

bool CableResultsOnScreen::open()
{
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    // As a window manager maximizes it (Xvfb has none).
    m_window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window)
        && identify(m_window, m_analyzer, m_machine.toLatin1());
}

WaitDialog *CableResultsOnScreen::waitBox() const
{
    return m_window ? m_window->waitDialogOf() : nullptr;
}

void CableResultsOnScreen::resultArrives(const QString &name)
{
    WaitDialog *box = waitBox();
    QVERIFY(box);
    // Both counts are taken before the write, so the waits below look for exactly one more row
    // whatever was there already.
    const int listed = patientListRows(m_window).size();
    const int stored = storedNames(m_machine).size();
    ++m_results;
    QVERIFY(m_analyzer.write(framed(gb2312(patientRecord(m_machine, m_nextCheck++, name)))));
    QTRY_VERIFY(box->isVisible());
    QTRY_COMPARE(storedNames(m_machine).size(), stored + 1);
    // The page's list takes the new sample (those of a burst together, a moment later).
    Clock::advanceMonotonic(PatientListView::kArrivalMs);
    QTRY_COMPARE_WITH_TIMEOUT(patientListRows(m_window).size(), listed + 1, 5000);
    QVERIFY(box->isVisible());
}
