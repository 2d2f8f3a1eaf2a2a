/*
 * Checks two small value types behind settings dialogs. PrintItemList takes the stored text apart
 * into names, adds or removes one name at a time and gives the text back. SendInterval keeps the
 * stored number apart from the one it shows, so that opening a dialog and closing it untouched
 * changes nothing. Both are built from the stored value, edited, and then asked for what is to be
 * stored.
 */
#include "foundation/PrintItemList.h"
#include "foundation/SendInterval.h"

#include <QtTest>

// The stored list of tests left out of printed reports, as the report item choice edits it
// box by box, and the send interval the send-time dialog writes back.
class tst_PrintItemList : public QObject
{
    Q_OBJECT
private slots:
    void ticksAndUnticks_data();
    void ticksAndUnticks();
    void storedEntriesAreWhole_data();
    void storedEntriesAreWhole();
    void intervalIsShownClampedAndStoredAsItWas_data();
    void intervalIsShownClampedAndStoredAsItWas();
};

void tst_PrintItemList::ticksAndUnticks_data()
{
    QTest::addColumn<QString>("stored");
    // "-X" unticks X, "+X" ticks it again, in this order.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    // Each name is followed by @, the last one too, and an empty list is an empty text.
    QTest::newRow("untick ALT then TG") << "" << QStringList{"-ALT", "-TG"} << "ALT@TG@";
    QTest::newRow("re-tick ALT") << "ALT@TG@" << QStringList{"+ALT"} << "TG@";
    QTest::newRow("tick all") << "ALT@TG@" << QStringList{"+ALT", "+TG"} << "";
    // CK@ becomes CK@ALT@, then CK@ again, CK@TG@ and CK@TG@ALT@: a new entry goes to the end and
    // does not return to its old place.
    QTest::newRow("untick, tick, untick: one entry at the end")
        << "CK@" << QStringList{"-ALT", "+ALT", "-TG", "-ALT"} << "CK@TG@ALT@";
    QTest::newRow("untick twice keeps one entry") << "" << QStringList{"-TG", "-TG"} << "TG@";
    QTest::newRow("entry of a test the sample lacks stays")
        << "HbA1c@" << QStringList{"-ALT"} << "HbA1c@ALT@";
    // ALT is added beside alt, and +alt then removes only the entry in small letters.
    QTest::newRow("case matters") << "alt@" << QStringList{"-ALT", "+alt"} << "ALT@";
    // There are no steps here, so reading and writing back alone drop the empty entry.
    QTest::newRow("doubled separators are read as one") << "ALT@@TG@" << QStringList{}
                                                         << "ALT@TG@";
}

void tst_PrintItemList::ticksAndUnticks()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    PrintItemList list(stored);
    for (const QString &step : steps) {
        // Only the first sign selects the action, so a hyphen inside a test name would do no harm.
        if (step.startsWith('-'))
            list.leaveOut(step.mid(1));
        else
            list.print(step.mid(1));
    }
    QCOMPARE(list.text(), expected);
}

void tst_PrintItemList::storedEntriesAreWhole_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("test");
    QTest::addColumn<bool>("leftOut");
    QTest::newRow("CK-MB leaves out CK-MB") << "CK-MB@" << "CK-MB" << true;
    // A plain search in the text would find CK inside CK-MB@; whole names have to be compared.
    QTest::newRow("CK-MB does not leave out CK") << "CK-MB@" << "CK" << false;
    QTest::newRow("CK does not leave out CK-MB") << "CK@" << "CK-MB" << false;
    QTest::newRow("empty list prints everything") << "" << "ALT" << false;
}

void tst_PrintItemList::storedEntriesAreWhole()
{
    QFETCH(QString, stored);
    QFETCH(QString, test);
    QFETCH(bool, leftOut);
    QCOMPARE(PrintItemList(stored).isLeftOut(test), leftOut);
    PrintItemList list(stored);
    list.print(test);
    QCOMPARE(list.names().contains(test), false);
    // print() removes one entry if the test was left out, and nothing otherwise: CK-MB@ keeps its
    // single entry when CK is printed.
    QCOMPARE(list.names().size(), PrintItemList(stored).names().size() - (leftOut ? 1 : 0));
}

void tst_PrintItemList::intervalIsShownClampedAndStoredAsItWas_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("edited"); // -1: not touched
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("edits"); // the value differs from the stored one: it is written
    QTest::newRow("default untouched") << 30 << -1 << 30 << 30 << false;
    // The shown value is limited to 0 to 99, but the limit must not reach the store unless the
    // user edits.
    QTest::newRow("150 shown as 99, kept as 150") << 150 << -1 << 99 << 150 << false;
    QTest::newRow("150 edited to 45") << 150 << 45 << 99 << 45 << true;
    // Choosing the stored value again does not count as an edit.
    QTest::newRow("20 chosen again") << 20 << 20 << 20 << 20 << false;
    QTest::newRow("negative shown as 0") << -5 << -1 << 0 << -5 << false;
}

void tst_PrintItemList::intervalIsShownClampedAndStoredAsItWas()
{
    QFETCH(int, stored);
    QFETCH(int, edited);
    QFETCH(int, shown);
    QFETCH(int, written);
    QFETCH(bool, edits);
    SendInterval interval(stored);
    // Asked before the edit, since the column holds the value on opening: 99 for the stored 150,
    // even in the row that then sets 45.
    QCOMPARE(interval.shown(), shown);
    if (edited >= 0)
        interval.edit(edited);
    QCOMPARE(interval.toStore(), written);
    QCOMPARE(interval.edited(), edits);
}

QTEST_APPLESS_MAIN(tst_PrintItemList)
#include "tst_printitemlist.moc"
