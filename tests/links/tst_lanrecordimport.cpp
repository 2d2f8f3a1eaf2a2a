/*
 * Sends results over a real loopback connection to a LanServer whose sink writes into a test
 * database, then checks both the reply and the stored rows. Each test, and each data row, starts
 * with a new database, server and connection from init. Client and server share one thread, so
 * anything that waits for a reply must keep the event loop running. A reply of 0 means accepted,
 * which is not the same as stored; 1 means refused.
 */
#include "database/AccessInterface.h"
#include "links/LanMessage.h"
#include "links/LanServer.h"
#include "links/ResultRecordSink.h"

#include "PeerProcess.h"
#include "RecordText.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {
int patientRows()
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo"));
    // A failed query gives -1, which no expected row count equals.
    return q.next() ? q.value(0).toInt() : -1;
}

// Waits up to five seconds for one reply and returns its result, or -1 if none came or it does not
// decode.
int replyOf(QTcpSocket &socket)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (!got.contains(LanMessage::terminator()) && clock.elapsed() < 5000) {
        // The server lives in this thread, so its events have to be handled here; waiting on the
        // socket alone would keep it from ever reading the message.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (socket.bytesAvailable() || socket.waitForReadyRead(10))
            got += socket.readAll();
    }
    // Removes the six terminator bytes from the end. This works for a single reply, so a test has
    // to collect each answer before it sends the next message.
    got.chop(int(LanMessage::terminator().size()));
    const LanMessage::Decoded d = LanMessage::decode(got);
    return d.ok() ? d.data.value("result").toInt() : -1;
}
}

// A result from a LAN analyzer through the program's own sink into the database: stored once,
// answered each time.
class TestLanRecordImport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lanResultStoredAndAnswered();
    void unreadableRecordIsAnsweredAndLogged_data();
    void unreadableRecordIsAnsweredAndLogged();

private:
    void send(const QJsonObject &data);

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<LanServer> m_server;
    std::unique_ptr<QTcpSocket> m_analyzer;
};

void TestLanRecordImport::init()
{
    m_database = std::make_unique<TestDatabase>();
    ResultRecordSink::install();
    m_server = std::make_unique<LanServer>();
    const quint16 port = PeerProcess::freePort();
    QVERIFY(m_server->listen(QHostAddress::LocalHost, port));
    m_analyzer = std::make_unique<QTcpSocket>();
    m_analyzer->connectToHost(QHostAddress::LocalHost, port);
    // The system completes the connection for a listening port by itself, so this succeeds before
    // the server has run its own code for it.
    QVERIFY(m_analyzer->waitForConnected(3000));
}

void TestLanRecordImport::cleanup()
{
    // Taken down from the outside in: first the sink, so no record finds its way into the database
    // any more, then the connection and the server, and the database last.
    RecordSink::setCurrent(nullptr);
    m_analyzer.reset();
    m_server.reset();
    m_database.reset();
}

void TestLanRecordImport::send(const QJsonObject &data)
{
    // write only queues the bytes; they go out when replyOf runs the event loop.
    m_analyzer->write(LanMessage::encode(data) + LanMessage::terminator());
}

void TestLanRecordImport::lanResultStoredAndAnswered()
{
    RecordText record;
    record.addResult(1, QStringLiteral("AST"), QStringLiteral("20"), QStringLiteral("U/L"),
                     QStringLiteral("0-40"));
    send({{"type", 4}, {"dataInfo", record.text()}});
    QCOMPARE(replyOf(*m_analyzer), 0);
    QCOMPARE(patientRows(), 1);
    send({{"type", 4}, {"dataInfo", record.text()}});
    QCOMPARE(replyOf(*m_analyzer), 0);     // stored once, answered each time
    QCOMPARE(patientRows(), 1);
    // A record that cannot be written is refused, so the analyzer keeps it.
    RecordText broken;
    // With field 12 empty the record cannot be written. Unlike the unreadable records below, it is
    // answered with 1.
    broken.set(12, QString());
    send({{"type", 4}, {"dataInfo", broken.text()}});
    QCOMPARE(replyOf(*m_analyzer), 1);
}

void TestLanRecordImport::unreadableRecordIsAnsweredAndLogged_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("warning");
    // The warnings are regular expressions, which is why brackets and dots in them are escaped.
    const QString named = QStringLiteral("the LAN analyzer KV-LAB-01");
    // Split at the bars this gives MSH, ^~\& and 1, hence the "3 fields" in the warning.
    QTest::newRow("too short") << true << "MSH|^~\\&|1"
                               << named + " ignored: 3 fields, at least 100 needed";
    QTest::newRow("of an unknown kind")
        << true << RecordText().set(15, "1").text()
        << named + " ignored: record kind \"1\" is neither 0 \\(patient\\) nor 2 \\(QC\\)";
    QTest::newRow("QC without a result part")
        << true << RecordText().set(15, "2").text()
        << "QC record of 000123 from " + named + " ignored: it holds no readable result part";
    // There is a result part, but ">=33.3" is a limit and not a measured value.
    QTest::newRow("QC without a measured value")
        << true
        << RecordText()
               .set(15, "2")
               .addQcResult("GLU", ">=33.3", "mmol/L", "C-1", "20240614080000")
               .text()
        << "QC record of 000123 from " + named
               + " ignored: no result part holds a measured value";
    // Without a device id the warning names the address. The port is picked by the system, so the
    // pattern takes any number.
    QTest::newRow("from an analyzer that never registered")
        << false << "MSH|^~\\&|1"
        << QStringLiteral("the LAN analyzer 127\\.0\\.0\\.1:\\d+ \\(not registered\\) "
                          "ignored: 3 fields");
}

void TestLanRecordImport::unreadableRecordIsAnsweredAndLogged()
{
    QFETCH(bool, registered);
    QFETCH(QString, record);
    QFETCH(QString, warning);
    // A registration gets no answer to wait for. None is needed: both messages use one connection,
    // so they are handled in the order sent.
    if (registered)
        send({{"type", 1}, {"deviceId", "KV-LAB-01"}});
    // Has to be set before the record goes out. The test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    send({{"type", 4}, {"dataInfo", record}});
    // Ignored, as the analyzer has always been told: accepted, nothing stored.
    QCOMPARE(replyOf(*m_analyzer), 0);
    QCOMPARE(patientRows(), 0);
    QSqlQuery qc(QStringLiteral("SELECT COUNT(*) FROM Table_QCResult"));
    QVERIFY(qc.next());
    QCOMPARE(qc.value(0).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestLanRecordImport)
#include "tst_lanrecordimport.moc"
