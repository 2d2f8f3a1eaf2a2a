// The restore question's consent over what happens while it stands: results arriving make
// more samples go than it named, the question counted again shows them, and a Yes holds only
// for the number it shows.
#include "database/RestoreConsent.h"

#include <QtTest>

class tst_RestoreConsent : public QObject
{
    Q_OBJECT
private slots:
    void answersWhileResultsArrive_data();
    void answersWhileResultsArrive();
};

void tst_RestoreConsent::answersWhileResultsArrive_data()
{
    // Events, in order: "arrive:N" results stored while the question stands, N samples going
    // by then; "count" the standing question counting again (what it led to: "shown" when
    // the number shown grew, else "same"); "yes" and "no" the operator's answers (what each
    // led to: "again", "restore", "keep"). Then the number the question shows at the end and
    // how many of them came while it stood.
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<int>("told");
    QTest::addColumn<int>("meanwhile");
    QTest::newRow("nothing arrives") << 13 << "yes" << "restore" << 13 << 0;
    QTest::newRow("no") << 13 << "no" << "keep" << 13 << 0;
    QTest::newRow("34 arrive while it stands, asked again")
        << 13 << "arrive:47 yes yes" << "again restore" << 47 << 34;
    QTest::newRow("more arrive while it is asked again")
        << 13 << "arrive:20 yes arrive:22 yes yes" << "again again restore" << 22 << 9;
    QTest::newRow("no, asked again") << 13 << "arrive:14 yes no" << "again keep" << 14 << 1;
    QTest::newRow("a result arrives before a no") << 13 << "arrive:14 no" << "keep" << 13 << 0;
    QTest::newRow("from none at all") << 0 << "arrive:2 yes yes" << "again restore" << 2 << 2;
    QTest::newRow("fewer go than it said") << 13 << "arrive:12 yes" << "restore" << 13 << 0;
    QTest::newRow("counted while it stands, then yes")
        << 13 << "arrive:20 count arrive:47 count yes" << "shown shown restore" << 47 << 34;
    QTest::newRow("counted with nothing new") << 13 << "count yes" << "same restore" << 13 << 0;
    QTest::newRow("a result after the last count, before yes")
        << 13 << "arrive:20 count arrive:21 yes yes" << "shown again restore" << 21 << 8;
    QTest::newRow("counted, then no") << 13 << "arrive:20 count no" << "shown keep" << 20 << 7;
    QTest::newRow("counted while asked again")
        << 13 << "arrive:14 yes arrive:16 count arrive:18 count yes"
        << "again shown shown restore" << 18 << 5;
}

void tst_RestoreConsent::answersWhileResultsArrive()
{
    QFETCH(int, first);
    QFETCH(QString, events);
    QFETCH(QString, outcomes);
    QFETCH(int, told);
    QFETCH(int, meanwhile);
    RestoreConsent consent(first);
    int going = first;
    QStringList led;
    for (const QString &event : events.split(' ')) {
        if (event.startsWith("arrive:")) {
            going = event.mid(7).toInt();
            continue;
        }
        if (event == "count") {
            const int before = consent.told();
            led << (consent.counted(going) ? "shown" : "same");
            // What the question shows is what goes now (never less than it said).
            QCOMPARE(consent.told(), qMax(before, going));
            continue;
        }
        switch (consent.answer(event == "yes", going)) {
        case RestoreConsent::Next::AskAgain:
            led << "again";
            // The question asked again names what goes now.
            QCOMPARE(consent.told(), going);
            QVERIFY(consent.hasGrown());
            break;
        case RestoreConsent::Next::Restore:
            led << "restore";
            break;
        case RestoreConsent::Next::Keep:
            led << "keep";
            break;
        }
    }
    QCOMPARE(led.join(' '), outcomes);
    QCOMPARE(consent.told(), told);
    QCOMPARE(consent.arrivedMeanwhile(), meanwhile);
}

QTEST_APPLESS_MAIN(tst_RestoreConsent)
#include "tst_restoreconsent.moc"
