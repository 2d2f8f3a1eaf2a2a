/*
 * Plays scripts of events against PatientListAnchor and checks which row ends up at the top of the
 * view when samples enter or leave and the operator scrolls, points or selects. Each table row
 * holds a script in words; eventSequences splits it and hands the events to View, which changes
 * its own list and reports to the anchor. What the operator holds is told in the row numbers from
 * before a change, and the change itself is announced afterwards. The outcome is judged by the top
 * row, the count of new samples above it, and the sample standing there.
 */
#include "patient/PatientListAnchor.h"

#include <QtTest>

namespace {

// The list's view around the anchor, as PatientListView plays it: before every change it
// tells the anchor what stands in sight and what the operator holds there, then shows the top
// row the anchor answers. Samples are numbers, the newest the highest; the list starts with
// samples 100 down to 1, newer ones enter as 101, 102, ...
class View
{
public:
    // Row r starts out holding sample 100 - r, so scrolling to row 30 shows sample 70.
    View()
    {
        for (int id = 100; id >= 1; --id)
            m_list.append(id);
    }

    // For "pointer" and "rest", a counts from the view's top; for the other events it is a row of
    // the whole list. b is the number of rows entering or leaving.
    void play(const QString &event, int a, int b)
    {
        if (event == "pointer") {
            // Moved onto a row of the screen, counted from the view's top.
            m_pointer = a;
            // This call is the only difference between "pointer" and "rest": the anchor hears that
            // the operator has moved.
            m_anchor.touched();
        } else if (event == "rest") {
            // Resting there since the list came up under it, never moved.
            m_pointer = a;
        } else if (event == "off") {
            m_pointer = -1;
        } else if (event == "select") {
            // Keeps the sample, not its row, so the selection follows the sample when rows shift.
            m_selected = m_list.at(a);
        } else if (event == "tick") {
            m_ticked.append(m_list.at(a));
        } else if (event == "scroll") {
            m_anchor.scrolledTo(a);
        } else if (event == "enter") {
            // Has to come before the insertion, because the anchor expects the rows as they stood
            // before the change.
            tell();
            // Each new sample goes in above the one before, so "enter 0 3" gives 103, 102, 101,
            // 100 from the top.
            for (int i = 0; i < b; ++i)
                m_list.insert(a, ++m_newest);
            m_anchor.rowsEntered(a, b);
        } else if (event == "leave") {
            // Told while the leaving samples are still in the list, so they still have rows.
            tell();
            m_list.erase(m_list.begin() + a, m_list.begin() + a + b);
            m_anchor.rowsLeft(a, b);
        } else if (event == "reset") {
            // Forgets what was held but keeps the samples, so the new list begins with the newest
            // one that has entered.
            m_pointer = -1;
            m_selected = 0;
            m_ticked.clear();
            m_anchor.listReset();
        } else {
            // QFAIL returns from play only; the rest of the script still runs, but the case counts
            // as failed.
            QFAIL(qPrintable("no such event: " + event));
        }
    }

    const PatientListAnchor &anchor() const { return m_anchor; }
    int topSample() const { return m_list.value(m_anchor.top()); }

private:
    void tell()
    {
        const int top = m_anchor.top();
        m_anchor.setSight(top, kRows);
        // The pointer stays put on the screen while the rows move under it: at position 5 it is on
        // row 5 when the top is 0, and on row 8 when the top is 3.
        if (m_pointer >= 0)
            m_anchor.setPointerRow(top + m_pointer);
        else
            m_anchor.setPointerOffRows();
        // 0 can stand for no selection because samples start at 1. A selected sample that has left
        // is not found, and so becomes -1, like no selection.
        m_anchor.setSelectedRow(m_selected ? m_list.indexOf(m_selected) : -1);
        QVector<int> ticked;
        for (int id : m_ticked)
            ticked.append(m_list.indexOf(id));
        m_anchor.setTickedRows(ticked);
    }

    // With the top at 0, rows 0 to 19 are in sight; that puts pointer 25 below the last row and
    // selected row 40 out of sight.
    static constexpr int kRows = 20;
    PatientListAnchor m_anchor;
    QList<int> m_list;
    int m_newest = 100;
    int m_pointer = -1;
    int m_selected = 0;
    QList<int> m_ticked;
};

} // namespace

class tst_PatientListAnchor : public QObject
{
    Q_OBJECT
private slots:
    void eventSequences_data();
    void eventSequences();
};

void tst_PatientListAnchor::eventSequences_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("top");       // the row at the view's top in the end
    QTest::addColumn<int>("newAbove");  // new samples the heading counts
    QTest::addColumn<int>("topSample"); // the sample at the view's top

    QTest::newRow("at the top with nothing held, new samples show at the top")
        << "enter 0 3" << 0 << 0 << 103;
    QTest::newRow("the pointer resting on a row keeps the rows in sight")
        << "pointer 5 enter 0 3" << 3 << 3 << 100;
    QTest::newRow("the pointer below the last row keeps them too")
        << "pointer 25 enter 0 1" << 1 << 1 << 100;
    QTest::newRow("a selected row in sight") << "select 4 enter 0 2" << 2 << 2 << 100;
    QTest::newRow("a ticked row in sight") << "tick 7 enter 0 1" << 1 << 1 << 100;
    QTest::newRow("a selected row out of sight holds nothing")
        << "select 40 enter 0 1" << 0 << 0 << 101;
    QTest::newRow("scrolled down, the rows stay") << "scroll 30 enter 0 2" << 32 << 2 << 70;
    QTest::newRow("scrolled back to the top, the count goes")
        << "scroll 30 enter 0 2 scroll 0" << 0 << 0 << 102;
    // The entries move the top to 5. Scrolling to 2 leaves 105 and 104 above and 103 at the top,
    // so two are still counted.
    QTest::newRow("scrolled up part of the way, the rest is counted")
        << "pointer 3 enter 0 5 scroll 2" << 2 << 2 << 103;
    QTest::newRow("a sample entering below the pointer moves nothing")
        << "pointer 3 enter 10 1" << 0 << 0 << 100;
    // The pointer's row moves from 10 to 11, so the top moves from 0 to 1. The new sample stands
    // at row 5, below the top, and is not counted as above.
    QTest::newRow("entering in sight above the pointer: the pointer's row stays")
        << "pointer 10 enter 5 1" << 1 << 0 << 99;
    QTest::newRow("a pointer resting over an untouched list at its top keeps nothing")
        << "rest 5 enter 0 3" << 0 << 0 << 103;
    QTest::newRow("below the last row, untouched, neither") << "rest 25 enter 0 1" << 0 << 0
                                                            << 101;
    // The first entry shows 101 at the top. After the pointer has moved, the next two go above it,
    // which makes the top 2 with 101 still there.
    QTest::newRow("once the operator moved it there, it keeps them")
        << "rest 5 enter 0 1 pointer 5 enter 0 2" << 2 << 2 << 101;
    QTest::newRow("resting over a list scrolled down: the scroll keeps them")
        << "rest 5 scroll 10 enter 0 2" << 12 << 2 << 90;
    QTest::newRow("resting, a selected row in sight keeps them")
        << "rest 5 select 4 enter 0 2" << 2 << 2 << 100;
    QTest::newRow("a new list is untouched again") << "pointer 5 reset rest 5 enter 0 1" << 0
                                                  << 0 << 101;
    QTest::newRow("the pointer off the list lets new samples show again")
        << "pointer 5 off enter 0 1" << 0 << 0 << 101;
    QTest::newRow("a burst, one at a time") << "pointer 5 enter 0 1 enter 0 1 enter 0 1" << 3
                                            << 3 << 100;
    QTest::newRow("after 显示全部 the new list starts at its top")
        << "pointer 5 enter 0 3 reset" << 0 << 0 << 103;
    QTest::newRow("after a search, new samples show as on any fresh list")
        << "scroll 20 enter 0 2 reset enter 0 1" << 0 << 0 << 103;
    QTest::newRow("rows leaving above the rows in sight") << "scroll 30 leave 0 5" << 25 << 0
                                                          << 70;
    // After the entries the top is 3. When 103 and 102 leave, 101 is the one new sample left
    // above, so top and count both fall to 1.
    QTest::newRow("new samples that leave again take their count with them")
        << "pointer 2 enter 0 3 leave 0 2" << 1 << 1 << 100;
    // Sample 97 is selected and leaves, so the next tell passes -1 and the new sample shows at the
    // top.
    QTest::newRow("a selected sample that leaves holds nothing any more")
        << "select 3 leave 3 1 enter 0 1" << 0 << 0 << 101;
}

void tst_PatientListAnchor::eventSequences()
{
    QFETCH(QString, events);
    QFETCH(int, top);
    QFETCH(int, newAbove);
    QFETCH(int, topSample);
    View view;
    const QStringList words = events.split(' ');
    for (int i = 0; i < words.size(); ++i) {
        const QString event = words.at(i);
        const bool twoNumbers = event == "enter" || event == "leave";
        const bool oneNumber = twoNumbers || event == "pointer" || event == "rest"
                               || event == "select" || event == "tick" || event == "scroll";
        // Each number read moves i past it, so the loop's own step lands on the next event. The
        // script has to give every event its numbers, because at() does not allow an index beyond
        // the end.
        const int a = oneNumber ? words.at(++i).toInt() : 0;
        const int b = twoNumbers ? words.at(++i).toInt() : 0;
        view.play(event, a, b);
    }
    QCOMPARE(view.anchor().top(), top);
    QCOMPARE(view.anchor().newAbove(), newAbove);
    QCOMPARE(view.topSample(), topSample);
}

QTEST_APPLESS_MAIN(tst_PatientListAnchor)
#include "tst_patientlistanchor.moc"
