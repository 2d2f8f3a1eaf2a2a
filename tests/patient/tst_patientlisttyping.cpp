#include "patient/PatientListTyping.h"

#include <QtTest>

// What the patient list looks for as the operator types names' first letters.
class tst_PatientListTyping : public QObject
{
    Q_OBJECT
private slots:
    void eventSequences_data();
    void eventSequences();
};

void tst_PatientListTyping::eventSequences_data()
{
    // Events: a letter typed ("w"), or "+N" milliseconds passing; the list has a current row
    // unless the sequence starts with "none". The search of the last letter: its text and
    // whether it starts after the current row.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromNext");

    QTest::newRow("a first letter steps on from the current row") << "w" << "w" << true;
    QTest::newRow("without a current row, from the top") << "none w" << "w" << false;
    QTest::newRow("letters in quick succession make one text") << "w +100 a n" << "wan" << false;
    QTest::newRow("a pause starts a new text") << "w +100 a +500 l" << "l" << true;
    QTest::newRow("just within the interval") << "w +400 a" << "wa" << false;
    QTest::newRow("just beyond it") << "w +401 a" << "a" << true;
    QTest::newRow("one letter again and again goes through its names")
        << "l +50 l +50 l" << "l" << true;
    QTest::newRow("a text of two letters alike that goes on") << "l +50 l +50 i" << "lli"
                                                              << false;
    QTest::newRow("an empty text starts anew") << "w +50 " << "" << true;
}

void tst_PatientListTyping::eventSequences()
{
    QFETCH(QString, events);
    QFETCH(QString, text);
    QFETCH(bool, fromNext);
    PatientListTyping typing(400);
    qint64 now = 1000;
    bool current = true;
    PatientListTyping::Search search;
    for (const QString &event : events.split(' ')) {
        if (event == "none")
            current = false;
        else if (event.startsWith('+'))
            now += event.mid(1).toInt();
        else
            search = typing.typed(event, now, current);
    }
    QCOMPARE(search.text, text);
    QCOMPARE(search.fromNext, fromNext);
}

QTEST_APPLESS_MAIN(tst_PatientListTyping)
#include "tst_patientlisttyping.moc"
