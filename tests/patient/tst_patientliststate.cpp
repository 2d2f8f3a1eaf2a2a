/*
 * Checks when PatientListState asks for the patient list to be read again: at once after a quiet
 * spell, once per interval during a burst, and not while typing or an open editor holds it. Page
 * plays scripts of events on a simulated clock, without a real timer or list. After each event it
 * asks the state for the delay, carries out the reads that fall due and reports them with
 * listRead, from which the state works out the next delay. Two further tests question a bare state
 * directly, with its own interval.
 */
#include "patient/PatientListState.h"

#include <QtTest>

namespace {

// Both keys have the same number and lie 3600 seconds apart, so only the time tells them apart.
// This one is 09:00 in Shanghai on 6 May 2024.
const SampleKey kNine{1714957200, "000001"};
const SampleKey kTen{1714960800, "000001"};

// Plays the page around the state: its timer fires when the delay the state asks for has
// passed, and the page's own reads (a save, a new day, a search) read the list too.
class Page
{
public:
    Page()
    {
        // A list read long ago, the nine o'clock sample chosen.
        m_state.listRead(0);
        m_state.showSample(kNine);
        // Ten seconds after the read at 0, far beyond the interval, so the first change does not
        // have to wait.
        m_now = 10000;
    }

    void play(const QString &event)
    {
        if (event.startsWith('+')) {
            // Only time passes; the reads falling due within it are made on the way.
            advance(event.mid(1).toInt());
            return;
        }
        if (event == "result") {
            m_state.changeArrived();
        } else if (event == "type") {
            m_state.setTyping(true);
        } else if (event == "undo" || event == "retype") {
            // Both words make the same call: the state hears only that nothing typed is left, not
            // how that came about.
            m_state.setTyping(false);
        } else if (event == "save") {
            // Releases the hold and reads before advance(0) runs, so the waiting change causes no
            // second read. The page's own reads are not entered in m_readTimes.
            m_state.setTyping(false);
            m_state.listRead(m_now); // the page reads its list after the save
        } else if (event == "click") {
            // No setTyping(false) here: the "click" row checks that showing another sample ends
            // the typing hold by itself.
            m_state.showSample(kTen);
        } else if (event == "day") {
            m_state.listRead(m_now); // the new day's list
            m_state.clearSample();
        } else if (event == "search") {
            m_state.listRead(m_now); // the search's list; the form stays
        } else if (event == "editor") {
            // A hold of its own beside typing; the list stays held until both are released.
            m_state.setEditorOpen(true);
        } else if (event == "named") {
            m_state.setEditorOpen(false);
        } else {
            QFAIL(qPrintable("no such event: " + event));
        }
        // Makes a read that is due at once, with no time passing.
        advance(0);
    }

    // The timer: every read that falls due on the way, at the time it falls due.
    void advance(qint64 ms)
    {
        const qint64 until = m_now + ms;
        for (;;) {
            const qint64 delay = m_state.readDelay(m_now);
            // A negative delay means there is nothing to read now, either because nothing changed
            // or because the list is held. A read due exactly at the end is still made: a change
            // waiting for 250 is not read after +249 but is after +1 more.
            if (delay < 0 || m_now + delay > until)
                break;
            // The clock moves to the due time before the read is reported, so the next interval
            // counts from the read and not from the end of the step.
            m_now += delay;
            // Counted from the 10000 set in the constructor, so the table can begin at 0.
            m_readTimes << m_now - 10000;
            m_state.listRead(m_now);
        }
        // The rest of the time passes even when no read fell due.
        m_now = until;
    }

    const PatientListState &state() const { return m_state; }
    const QList<qint64> &readTimes() const { return m_readTimes; }

private:
    // The table's times are written for an interval of 250 ms; the rule is the same for any.
    PatientListState m_state{250};
    qint64 m_now = 0;
    QList<qint64> m_readTimes; // from the first event on
};

} // namespace

class tst_PatientListState : public QObject
{
    Q_OBJECT
private slots:
    void eventSequences_data();
    void eventSequences();
    void aFreshListIsNeverRead();
    void aClockSetBackHoldsNoLongerThanAnInterval();
};

void tst_PatientListState::eventSequences_data()
{
    QTest::addColumn<QString>("events");
    // Holds only the reads the state asked for. An empty list beside stale = false means that the
    // page's own read brought the list up to date.
    QTest::addColumn<QList<qint64>>("reads"); // when the state had the list read
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("selected");
    using Reads = QList<qint64>;

    QTest::newRow("a result after a quiet spell is read at once")
        << "result" << Reads{0} << false << false << "nine";
    QTest::newRow("a burst is read once, then at the interval's end")
        << "result result result" << Reads{0} << true << false << "nine";
    QTest::newRow("the burst's rest at the interval's end")
        << "result result result +249 +1" << Reads{0, 250} << false << false << "nine";
    // The results come at 0, 100, 200, 300 and 400. The first is read at once, the next two
    // together at 250, and the last two at 500, when the script ends.
    QTest::newRow("results every 100 ms: a read per 250 ms")
        << "result +100 result +100 result +100 result +100 result +100"
        << Reads{0, 250, 500} << false << false << "nine";
    QTest::newRow("a result after the interval is read at once again")
        << "result +300 result" << Reads{0, 300} << false << false << "nine";
    QTest::newRow("typing holds the list") << "type result result +1000" << Reads{} << true
                                           << true << "nine";
    QTest::newRow("Ctrl+Z: the list catches up at once")
        << "type result result undo" << Reads{0} << false << false << "nine";
    QTest::newRow("the old text typed again: the list catches up")
        << "type result retype" << Reads{0} << false << false << "nine";
    QTest::newRow("typing taken back before the result")
        << "type undo result" << Reads{0} << false << false << "nine";
    // The catch-up read at 0 starts a new interval, so the result right after it is read at 250.
    QTest::newRow("a result after the catch-up waits for the interval")
        << "type result undo result +250" << Reads{0, 250} << false << false << "nine";
    QTest::newRow("typing again after Ctrl+Z holds again")
        << "type undo type result +1000" << Reads{} << true << true << "nine";
    QTest::newRow("the save reads the list itself")
        << "type result result save" << Reads{} << false << false << "nine";
    QTest::newRow("a result just after a save waits for the interval")
        << "save result +249" << Reads{} << true << false << "nine";
    QTest::newRow("a click on another sample throws the typing away")
        << "type result click" << Reads{0} << false << false << "ten";
    QTest::newRow("a new day reads its own list")
        << "type result day" << Reads{} << false << false << "none";
    QTest::newRow("a search reads the list, the typing stays")
        << "type result search" << Reads{} << false << true << "nine";
    QTest::newRow("a result after a search while typing waits")
        << "type search result +1000" << Reads{} << true << true << "nine";
    QTest::newRow("an added test being named holds the list")
        << "editor result result +1000" << Reads{} << true << true << "nine";
    // The interval ran out long ago while the editor was open, so the read is made as soon as it
    // closes, at 1000.
    QTest::newRow("named, the list catches up")
        << "editor result +1000 named" << Reads{1000} << false << false << "nine";
    QTest::newRow("named while typing: the typing still holds")
        << "type editor result named" << Reads{} << true << true << "nine";
    QTest::newRow("Ctrl+Z while naming: the editor still holds")
        << "type editor result undo" << Reads{} << true << true << "nine";
    // Closing the editor at 0 is not enough while typing still holds the list; the read comes at
    // 10, with the undo.
    QTest::newRow("named and taken back: caught up")
        << "type editor result named +10 undo" << Reads{10} << false << false << "nine";
}

void tst_PatientListState::eventSequences()
{
    QFETCH(QString, events);
    QFETCH(QList<qint64>, reads);
    QFETCH(bool, stale);
    QFETCH(bool, held);
    QFETCH(QString, selected);
    Page page;
    for (const QString &event : events.split(' '))
        page.play(event);
    QCOMPARE(page.readTimes(), reads);
    QCOMPARE(page.state().isStale(), stale);
    QCOMPARE(page.state().isHeld(), held);
    const SampleKey key = page.state().selected();
    // "other" catches a valid key that is neither of the two, which would otherwise pass for no
    // selection.
    const QString got = key == kNine ? "nine" : key == kTen ? "ten" : key.isValid() ? "other"
                                                                                    : "none";
    QCOMPARE(got, selected);
}

void tst_PatientListState::aFreshListIsNeverRead()
{
    PatientListState state;
    QCOMPARE(state.readDelay(0), -1);
    // Before any read, the first change is read at once.
    state.changeArrived();
    // A list never read has no earlier read to keep its distance from.
    QCOMPARE(state.readDelay(0), 0);
    state.listRead(0);
    QCOMPARE(state.readDelay(1), -1);
    state.setTyping(true);
    state.setTyping(false);
    // Ending a hold asks for a read only if a change arrived; typing that is taken back leaves
    // nothing to catch up with.
    QCOMPARE(state.readDelay(1000), -1);
}

void tst_PatientListState::aClockSetBackHoldsNoLongerThanAnInterval()
{
    PatientListState state;
    state.listRead(1000000);
    state.changeArrived();
    // The last read lies 1000000 ms ahead of the clock. Waiting for that time plus an interval
    // would hold the list for over 16 minutes, so the delay must be one interval.
    QCOMPARE(state.readDelay(0), qint64(PatientListState::kBurstIntervalMs));
}

QTEST_APPLESS_MAIN(tst_PatientListState)
#include "tst_patientliststate.moc"
