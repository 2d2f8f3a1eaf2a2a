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

namespace {
int patientRows()
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo"));
    return q.next() ? q.value(0).toInt() : -1;
}

int replyOf(QTcpSocket &socket)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (!got.contains(LanMessage::terminator()) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (socket.bytesAvailable() || socket.waitForReadyRead(10))
            got += socket.readAll();
    }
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
    void lanResultStoredAndAnswered();
};

void TestLanRecordImport::lanResultStoredAndAnswered()
{
    TestDatabase database;
    ResultRecordSink::install();
    LanServer server;
    const quint16 port = PeerProcess::freePort();
    QVERIFY(server.listen(QHostAddress::LocalHost, port));
    QTcpSocket analyzer;
    analyzer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(analyzer.waitForConnected(3000));
    RecordText record;
    record.addResult(1, QStringLiteral("AST"), QStringLiteral("20"), QStringLiteral("U/L"),
                     QStringLiteral("0-40"));
    analyzer.write(LanMessage::encode({{"type", 4}, {"dataInfo", record.text()}})
                   + LanMessage::terminator());
    QCOMPARE(replyOf(analyzer), 0);
    QCOMPARE(patientRows(), 1);
    analyzer.write(LanMessage::encode({{"type", 4}, {"dataInfo", record.text()}})
                   + LanMessage::terminator());
    QCOMPARE(replyOf(analyzer), 0);     // stored once, answered each time
    QCOMPARE(patientRows(), 1);
    // A record that cannot be written is refused, so the analyzer keeps it.
    RecordText broken;
    broken.set(12, QString());
    analyzer.write(LanMessage::encode({{"type", 4}, {"dataInfo", broken.text()}})
                   + LanMessage::terminator());
    QCOMPARE(replyOf(analyzer), 1);
    RecordSink::setCurrent(nullptr);
}

QTEST_MAIN(TestLanRecordImport)
#include "tst_lanrecordimport.moc"
