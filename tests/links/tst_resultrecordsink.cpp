/*
 * Sends records through the installed sink and checks what reaches the LIS, the database and the
 * log. Some tests run the full path over pseudo-terminals, where framed bytes written as the
 * analyzer come out at the LIS and as database rows; others call the sink directly. The sink, the
 * LIS port, the settings and the database are shared by the whole process, so init and cleanup
 * build them up and take them down around each test row.
 */
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/LISComInterface.h"
#include "links/ReceivedRecord.h"
#include "links/ResultRecordSink.h"
#include "links/SerialCom.h"

#include "LogCapture.h"
#include "PtyPair.h"
#include "RecordText.h"
#include "TestWorkDir.h"

#include <QSqlQuery>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>

// The whole road of a cable record: analyzer pty → serial link → LIS pty and database.
class tst_ResultRecordSink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cableRecordIsForwardedAndStored();
    void storeRecordReports_data();
    void storeRecordReports();
    void recordLostToTheLisIsNamed_data();
    void recordLostToTheLisIsNamed();
    void cableRecordThatCannotBeReadIsLogged_data();
    void cableRecordThatCannotBeReadIsLogged();
    void shortResultPartIsLogged_data();
    void shortResultPartIsLogged();

private:
    // Held by pointer so that each run gets a new directory and cleanup decides when it goes.
    std::unique_ptr<TestWorkDir> m_dir;
};

namespace {
// Returns -1 when the query fails, so that a broken database is not taken for an empty table.
int samples()
{
    QSqlQuery q("SELECT count(*) FROM Table_PatientInfo");
    return q.next() ? q.value(0).toInt() : -1;
}

// One start byte and two end bytes surround the record, which is why the tests read its size plus
// 3 from the LIS. The length 2 is given explicitly so that exactly these two end bytes are added.
QByteArray framed(const QByteArray &record)
{
    return QByteArray(1, '\x0B') + record + QByteArray("\x1C\x0D", 2);
}
}

// Runs before every test function and every data row. The work directory comes first, ahead of the
// settings and the database, and the sink is installed only once the database is known to be open.
void tst_ResultRecordSink::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(AccessInterface::instance()->isOpen());
    ResultRecordSink::install();
}

// Runs after failed tests too, so the driven clock is reset here and not at the end of the test
// that uses it. The sink goes first, so that events still waiting find none; they are processed
// while the database still exists, and the directory is removed after the database is closed.
void tst_ResultRecordSink::cleanup()
{
    RecordSink::setCurrent(nullptr);
    LISComInterface::instance()->close();
    QCoreApplication::processEvents();
    ClockTimer::drive(false);
    AccessInterface::destroyInstance();
    m_dir.reset();
}

void tst_ResultRecordSink::cableRecordIsForwardedAndStored()
{
    PtyPair analyzer;
    PtyPair lis;
    // The LIS port is opened before the analyzer's link, so it is ready when the first record
    // arrives.
    QVERIFY(LISComInterface::instance()->open(lis.slaveName()));
    SerialCom link;
    QVERIFY(link.openCom(analyzer.slaveName()));
    analyzer.read(1000, 11);   // the link's hello

    RecordText record;
    record.set(25, "张三").addResult(1, "ALT", "20", "U/L", "0-40");
    // The cable carries GB2312, in which each of the two characters of the name takes two bytes.
    // The LIS must get these very bytes, while the database must hold the decoded name.
    const QByteArray bytes = QTextCodec::codecForName("GB2312")->fromUnicode(record.text());
    QVERIFY(analyzer.write(framed(bytes)));
    QCOMPARE(lis.read(3000, bytes.size() + 3), framed(bytes));
    // Storing may finish after the LIS has its copy, so the count is polled instead of read once.
    QTRY_COMPARE(samples(), 1);
    QSqlQuery q("SELECT Patient_Name FROM Table_PatientInfo");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("张三"));

    // The analyzer sends it again: the LIS gets it again, the database keeps one sample.
    QVERIFY(analyzer.write(framed(bytes)));
    QCOMPARE(lis.read(3000, bytes.size() + 3), framed(bytes));
    QCOMPARE(samples(), 1);
}

// Handled and stored are separate answers. A record of unknown kind or too short is handled though
// nothing is stored, while a patient record with an unreadable check time is not handled. An empty
// warning means the row announces none.
void tst_ResultRecordSink::storeRecordReports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("warning");
    const QString from = QStringLiteral("from the LAN analyzer A1B2C3 ");
    QTest::newRow("patient record") << RecordText().text() << true << 1 << QString();
    QTest::newRow("unknown kind is handled")
        << RecordText().set(15, "1").text() << true << 0
        << "^Record " + from + "ignored: record kind \"1\" is neither";
    QTest::newRow("too short is handled")
        << QString("MSH|x") << true << 0
        << "^Record " + from + "ignored: 2 fields, at least 100 needed$";
    QTest::newRow("unreadable check time is not stored")
        << RecordText().set(58, "2024").text() << false << 0
        << "^Patient result record " + from + "skipped: unreadable check time";
}

void tst_ResultRecordSink::storeRecordReports()
{
    QFETCH(QString, text);
    QFETCH(bool, handled);
    QFETCH(int, stored);
    QFETCH(QString, warning);
    // Announced before the call because the message comes during it; the test also fails if the
    // message never appears.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // Only Handled is told apart; any other fate counts as not handled.
    QCOMPARE(RecordSink::current()->storeRecord(ReceivedRecord::fromText(text),
                                                RecordSink::Origin::Lan, "A1B2C3")
                 == RecordSink::Fate::Handled,
             handled);
    QCOMPARE(samples(), stored);
}

void tst_ResultRecordSink::recordLostToTheLisIsNamed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // The log shows only the end of this machine number, A1B2C3.
    const QString machine = QStringLiteral("KV0000000000A1B2C3");
    QTest::newRow("patient record: its check time")
        << RecordText().set(12, machine).set(58, "20240614094107").text()
        << "analyzer A1B2C3, checked 2024-06-14 09:41:07";
    // A QC record is named by the time of its first result, 20240614101500, and not by the field a
    // patient record uses.
    QTest::newRow("QC record: its first result's time")
        << RecordText()
               .set(12, machine)
               .set(15, "2")
               .addQcResult("ALT", "20", "U/L", "L1", "20240614101500")
               .text()
        << "analyzer A1B2C3, checked 2024-06-14 10:15:00";
    // A time that cannot be read becomes "unknown", and the analyzer is still named.
    QTest::newRow("unreadable check time")
        << RecordText().set(12, machine).set(58, "2024").text()
        << "analyzer A1B2C3, checked unknown";
}

void tst_ResultRecordSink::recordLostToTheLisIsNamed()
{
    // A cable record goes to the LIS as the analyzer wrote it; when the LIS does not take it,
    // the log names the record's analyzer and check time, read from the record itself.
    QFETCH(QString, text);
    QFETCH(QString, named);
    // With the clock in the test's hands the write timeout can pass at once instead of being
    // waited for.
    ClockTimer::drive(true, 1000000);
    PtyPair lis;
    LISComInterface *port = LISComInterface::instance();
    QVERIFY(port->open(lis.slaveName()));
    // A frame the LIS does not read holds the line.
    QVERIFY(port->queueFrame(QByteArray(64 * 1024, 'x')));
    // Gives the event loop time to begin writing the large frame before the record is forwarded.
    QTest::qWait(50);
    LogCapture log;
    // The spy has to be connected before the drop, since it records only signals sent after that.
    QSignalSpy dropped(port, &LISComInterface::frameDropped);
    RecordSink::current()->forwardToLis(
        ReceivedRecord::fromBytes(QTextCodec::codecForName("GB2312")->fromUnicode(text)));
    // Going 100 past the limit leaves no doubt that the timeout has been reached.
    Clock::advanceMonotonic(port->writeTimeout() + 100);
    QTRY_COMPARE(dropped.size(), 1);
    // The brackets around the name are escaped to be matched as text, and the part before them is
    // left open.
    const QRegularExpression line(QStringLiteral("LIS port: a message of .* \\(%1\\) was dropped")
                                      .arg(QRegularExpression::escape(named)));
    QCOMPARE(log.warnings(line).size(), 1);
}

// These records fail before any import: one has 4 fields where 100 are needed, the other a kind
// that is not known.
void tst_ResultRecordSink::cableRecordThatCannotBeReadIsLogged_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("why");
    QTest::newRow("too short") << QByteArray("MSH|^~\\&|1|RavelleM")
                               << "ignored: 4 fields, at least 100 needed";
    QTest::newRow("of an unknown kind") << RecordText().set(15, "7").text().toLatin1()
                                        << "ignored: record kind \"7\"";
}

void tst_ResultRecordSink::cableRecordThatCannotBeReadIsLogged()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, why);
    PtyPair analyzer;
    PtyPair lis;
    QVERIFY(LISComInterface::instance()->open(lis.slaveName()));
    SerialCom link;
    // Created before the port opens, so the signal cannot be missed.
    QSignalSpy identified(&link, &SerialCom::analyzerIdentified);
    QVERIFY(link.openCom(analyzer.slaveName()));
    analyzer.read(1000, 11);   // the link's hello
    QVERIFY(analyzer.write("MSG_CONNECTA1B2C3END"));
    // The link must know the analyzer before the record is sent, as the expected warning contains
    // its name.
    QVERIFY(identified.wait(3000));
    // The warning names the road, the port and the analyzer behind it.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Record from the cable analyzer %1 "
                                                           "\\(A1B2C3\\) %2")
                                                .arg(QRegularExpression::escape(
                                                         analyzer.slaveName()),
                                                     why)));
    QVERIFY(analyzer.write(framed(record)));
    // The raw record still goes to the LIS first, as every record from a cable does.
    QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
    QCOMPARE(samples(), 0);
}

// The position of the short part counts from 0 and the log counts from 1, so 2 in a row goes with
// "result part 3". Both kinds of record are tried on both roads.
void tst_ResultRecordSink::shortResultPartIsLogged_data()
{
    QTest::addColumn<bool>("qc");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("shortAt");
    QTest::addColumn<QString>("warning");
    const int cable = int(RecordSink::Origin::Serial);
    const int lan = int(RecordSink::Origin::Lan);
    const QString patient = QStringLiteral("^Patient result record of 000123 at 1718331630 ");
    const QString qc = QStringLiteral("^QC record of 000123 ");
    const QString why = QStringLiteral(" cut short: result part %1 has 6 positions, 21 needed; "
                                       "it and every part after it are not read$");
    QTest::newRow("patient, cable, the third part")
        << false << cable << 2 << patient + "from the cable analyzer ttyUSB0" + why.arg(3);
    QTest::newRow("patient, LAN, the first part")
        << false << lan << 0 << patient + "from the LAN analyzer A1B2C3" + why.arg(1);
    QTest::newRow("QC, cable, the second part")
        << true << cable << 1 << qc + "from the cable analyzer ttyUSB0" + why.arg(2);
    QTest::newRow("QC, LAN, the third part")
        << true << lan << 2 << qc + "from the LAN analyzer A1B2C3" + why.arg(3);
}

void tst_ResultRecordSink::shortResultPartIsLogged()
{
    // An analyzer's part too short to read ends the record's results: what came before it is
    // stored, and the log says which analyzer, on which road, and where the record was cut.
    QFETCH(bool, qc);
    QFETCH(int, origin);
    QFETCH(int, shortAt);
    QFETCH(QString, warning);
    const QStringList names{"ALT", "AST", "GGT", "CK"};
    RecordText record;
    record.set(15, qc ? "2" : "0");
    for (int i = 0; i < names.size(); ++i) {
        // The log counts this part as 6 positions, below the 21 needed. The parts added after it
        // are complete, so leaving them out shows that reading stops here and does not just skip
        // one part.
        if (i == shortAt)
            record.addPart({QString::number(i + 1), "ST", "", names.at(i), "1"});
        else if (qc)
            record.addQcResult(names.at(i), "12", "U/L", "C-1", "20240614102030");
        else
            record.addResult(i + 1, names.at(i), "12", "U/L", "0-40");
    }
    LogCapture log;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    if (qc && shortAt == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("holds no readable result part"));
    const auto road = RecordSink::Origin(origin);
    // A record that was cut short still counts as handled, even when no result came before the
    // cut.
    QCOMPARE(RecordSink::current()->storeRecord(
                 ReceivedRecord::fromText(record.text()), road,
                 road == RecordSink::Origin::Serial ? "ttyUSB0" : "A1B2C3"),
             RecordSink::Fate::Handled);
    // The announcement above only requires that the warning comes; this count requires that it
    // comes once.
    QCOMPARE(log.warnings(QRegularExpression(warning)).size(), 1);
    QSqlQuery q(qc ? "SELECT Test_Name FROM Table_QCResult ORDER BY Test_Name"
                   : "SELECT Test_Name FROM Table_PatientTest ORDER BY Test_Name");
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    // Only the names before the short part remain: position 2 keeps ALT and AST, position 0 keeps
    // none. They are sorted because the query returns its rows by name.
    QStringList kept = names.mid(0, shortAt);
    kept.sort();
    QCOMPARE(stored, kept);
    // The patient's sample is stored even when its first part is the short one and it has no
    // results.
    if (!qc)
        QCOMPARE(samples(), 1);
}

QTEST_GUILESS_MAIN(tst_ResultRecordSink)
#include "tst_resultrecordsink.moc"
