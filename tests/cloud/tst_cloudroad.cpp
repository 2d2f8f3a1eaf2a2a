// The whole cloud road with real peers: a result notice from the server application stand-in
// travels over mosquitto to the MQTT thread, the MongoDB thread reads the document from the
// wire-compatible server, and the database stores it.
#include "CloudServerStandIn.h"
#include "MongoPeer.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestDatabase.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudResultDocument.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/LoggedInDevice.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MongoFilterText.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "database/AccessInterface.h"
#include "foundation/GlobalVariable.h"
#include "foundation/Clock.h"
#include "foundation/InstallationSettings.h"
#include "links/RecordStoreNotice.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString kUser = QStringLiteral("vexaline");
const QString kPassword = QStringLiteral("pw-road-7");
// The last six digits are the machineid used in the documents: 123456 for the KR device and 654321
// for the KV device.
const QString kKR = QStringLiteral("KR0000000000123456");
const QString kKV = QStringLiteral("KV0000000000654321");

// Gives -1 when the query fails, which no expected count equals, so an SQL error is not taken for
// an empty table. The where text is inserted as it is and has to include the word WHERE.
int count(const QString &table, const QString &where = QString())
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QByteArray sampleDocument(const QString &machine, qint64 check)
{
    return CloudServerStandIn::resultDocument(machine, check);
}

QByteArray notice(const char *command, const QString &machine, qint64 check)
{
    return CloudServerStandIn::resultNotice(command, machine, check);
}

} // namespace

// Counts, in the test thread, the documents the reader hands over.
class Counter : public QObject
{
    Q_OBJECT
public:
    // Raised and compared in the same thread, so it needs no lock. It only moves while the event
    // loop runs, which the QTRY macros and qWait() see to.
    int results = 0;
public slots:
    void result(QString, QJsonObject) { ++results; }
};

// The cases build on each other in declaration order: they share one database that is not emptied
// between them, and the restore time read in one case limits the range query of the next. Row
// counts are therefore cumulative unless a WHERE narrows them, and releasedClientReadsNothing()
// has to be last.
class TestCloudRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noticeStoresTheSampleOnce();
    void qcNoticeOfAVarnelleDevice();
    void restoreTimeIsRead();
    void rangeQueryFetchesThePeriod();
    void serverRestartIsSurvived();
    void documentsBeyondTheCapsAreCapped();
    void releasedClientReadsNothing();

private:
    void notify(const QByteArray &payload);

    std::unique_ptr<TestDatabase> m_db;
    MosquittoBroker m_broker;
    MongoPeer m_mongo;
    PeerProcess m_server;
    Counter m_counter;
    // Stays derived from kKR for the whole run, even while another device number is set, because
    // the MQTT connection is made only once under this id.
    QString m_clientId;
};

void TestCloudRoad::initTestCase()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen()); // the database exists before the cloud threads start
    QVERIFY(m_broker.start(kUser, kPassword));
    QVERIFY(m_mongo.start());
    // Needs the ports of the two running servers and has to come before mqttConnect(), since the
    // cloud threads take their addresses from the installation settings.
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), m_mongo.port(), kUser,
                                                    kPassword));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), kUser, kPassword));

    LoggedInDevice::setNumber(kKR);
    m_clientId = CloudRequest::clientIdFor(kKR);
    // Created before the connection is requested, so the signal cannot slip by unseen.
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(m_clientId);
    QVERIFY(connected.wait(5000));
    MongoDBClient *client = MongoDBClient::instance();
    // The client emits in the MongoDB thread and the counter lives in this one, so each document
    // arrives as a queued call.
    connect(client, &MongoDBClient::documentRead, &m_counter, &Counter::result);
}

void TestCloudRoad::cleanupTestCase()
{
    // The cloud threads have to end within 5 seconds, while broker, server and database still
    // exist; those are destroyed only with the test object.
    QVERIFY(CloudServices::shutdown(5000));
    m_server.stop();
}

// Returns once the notice is published, not once it is handled. Callers have to wait for the
// effect with a QTRY macro.
void TestCloudRoad::notify(const QByteArray &payload)
{
    QVERIFY(CloudServerStandIn::publish(m_server, m_clientId, payload));
}

void TestCloudRoad::noticeStoresTheSampleOnce()
{
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", 1700000000)));
    const int before = m_counter.results;
    notify(notice("CMD_CHKRESULT", "123456", 1700000000));
    notify(notice("CMD_CHKRESULT", "123456", 1700000000));
    // Both notices are read (two documents handed over), one sample is stored.
    QTRY_COMPARE_WITH_TIMEOUT(m_counter.results, before + 2, 10000);
    // Storing follows the handing over in a further step, so it gets its own wait after the
    // counter has moved.
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo"), 1, 5000);
    QCOMPARE(count("Table_PatientTest"), 1);
    // The expected text passes through AccessInterface::tr(), so the comparison also holds when a
    // translation is loaded.
    QCOMPARE(count("Table_PatientInfo", "WHERE Patient_Sex = '" + AccessInterface::tr("女")
                                            + "' AND Patient_Age = '2'"),
             1);
}

void TestCloudRoad::qcNoticeOfAVarnelleDevice()
{
    // Changes only the number by which the database is chosen. The notice still arrives over the
    // connection made for kKR.
    LoggedInDevice::setNumber(kKV);
    QVERIFY(m_mongo.insert("Varnelle", "panel_qcresult",
                           R"({"machineid": "654321", "chkdatetime": 1700000500, "panelid": 3,)"
                           R"( "panellot": "L7", "panelindex": 2, "name": "GLU", "lot": "QC1",)"
                           R"( "result": 5.5, "unit": "mmol/L", "target": "5.4",)"
                           R"( "targetsd": "0.2"})"));
    // The same keys in the other family's database must not be read.
    QVERIFY(m_mongo.insert("Ravelle", "panel_qcresult",
                           R"({"machineid": "654321", "chkdatetime": 1700000500, "panelid": 3,)"
                           R"( "panellot": "L7", "panelindex": 2, "name": "ALB", "lot": "QC1",)"
                           R"( "result": 40, "unit": "g/L", "target": "", "targetsd": ""})"));
    notify(notice("CMD_QCRESULT", "654321", 1700000500));
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_QCResult", "WHERE Test_Name = 'GLU'"), 1, 10000);
    // One row in the whole table: the ALB result under the same keys in Ravelle was not stored as
    // well.
    QCOMPARE(count("Table_QCResult"), 1);
    // The later cases put their samples into Ravelle and need the KR number again.
    LoggedInDevice::setNumber(kKR);
}

void TestCloudRoad::restoreTimeIsRead()
{
    QVERIFY(m_mongo.insert("Ravelle", "restore_time",
                           R"({"machineid": "123456", "time": 1650000000})"));
    // Clears the value first, so the 1650000000 expected below can only come from the document. It
    // stays set, and the range case relies on it.
    GlobalVariable::gs_restoretime.storeRelaxed(0);
    // Called by name and run in the client's own thread, so this returns before the query has
    // finished.
    QVERIFY(QMetaObject::invokeMethod(MongoDBClient::instance(), "queryDocumentsByTime",
                                      Q_ARG(QString, MongoFilterText::machineFilter("123456"))));
    QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_restoretime.loadRelaxed(), 1650000000, 5000);
}

void TestCloudRoad::rangeQueryFetchesThePeriod()
{
    // The limit 1400000000 is raised to 1650000000, which lets 1700001000 and 1700002000 through
    // and drops 1500000000.
    for (int check : {1700001000, 1700002000, 1500000000})
        QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", check)));
    // The range starts before the restore time (1650000000): the old sample stays out.
    QVERIFY(QMetaObject::invokeMethod(
        MongoDBClient::instance(), "queryDocuments",
        Q_ARG(QString, MongoFilterText::rangeFilter("123456", 1400000000, 1800000000))));
    // Three rows are the two new samples plus the one from noticeStoresTheSampleOnce(). That one
    // lies in the range too and is read again, but not stored twice.
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo"), 3, 10000);
    QCOMPARE(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1500000000"), 0);
    // Let the QC half of the range query finish before the next case.
    MongoDBClient *client = MongoDBClient::instance();
    // The empty call waits its turn behind the running query, and the blocking connection holds
    // this thread until it has run. From the client's own thread it would deadlock.
    QVERIFY(QMetaObject::invokeMethod(client, [] {}, Qt::BlockingQueuedConnection));
}

void TestCloudRoad::serverRestartIsSurvived()
{
    QVERIFY(m_mongo.restart());
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", 1700003000)));
    // The first request after the restart; nothing here reconnects the client, so the reader has
    // to do that itself.
    notify(notice("CMD_CHKRESULT", "123456", 1700003000));
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1700003000"),
                              1, 10000);
}

void TestCloudRoad::documentsBeyondTheCapsAreCapped()
{
    // The road as an outside server can load it: a 4 MiB patient id makes a document no
    // result can be, and 5,000 tests (still under 1 MiB) a sample no analyzer measures.
    // The reader refuses in the MongoDB thread; what it tells is counted in this one.
    QStringList refused;
    // The signal comes from the MongoDB thread. The queued connection with this as context runs
    // the lambda in the test thread, so the list is touched by one thread only.
    const auto counting = connect(
        RecordStoreNotice::instance(), &RecordStoreNotice::resultNotStored, this,
        [&refused](const QString &machine) { refused << machine; }, Qt::QueuedConnection);
    QSignalSpy cut(RecordStoreNotice::instance(), &RecordStoreNotice::resultPartlyStored);
    QJsonObject huge = QJsonDocument::fromJson(sampleDocument("123456", 1700005000)).object();
    QJsonObject patient = huge.value("patientinfo").toObject();
    // 4 << 20 is 4,194,304 characters, so this member alone exceeds the limit of 1,048,576 bytes
    // four times over.
    patient.insert("id", QString(4 << 20, QLatin1Char('9')));
    huge.insert("patientinfo", patient);
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", QJsonDocument(huge).toJson()));
    QJsonObject many = QJsonDocument::fromJson(sampleDocument("123456", 1700006000)).object();
    QJsonObject tests;
    // The names run from T0000 to T4999. Padding to four digits makes name order equal number
    // order, so with 100 tests kept, the last 4900 are dropped.
    for (int i = 0; i < 5000; ++i)
        tests.insert(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')),
                     QJsonArray{i, 1.5, 0, 2, 0, 5, "U/L"});
    many.insert("testresults", tests);
    // 300 characters are more than the 255 checked below. The object is reused from the huge
    // document with only its id replaced, so this document stays small enough to be read.
    patient.insert("id", QString(300, QLatin1Char('8')));
    many.insert("patientinfo", patient);
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", QJsonDocument(many).toJson()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the result of analyzer 123456 was "
                                                          "not stored: "));
    notify(notice("CMD_CHKRESULT", "123456", 1700005000));
    QTRY_COMPARE_WITH_TIMEOUT(refused, QStringList{"123456"}, 10000);
    // The lambda refers to a local list, so the connection has to go before this case ends.
    disconnect(counting);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("the result of analyzer \"123456\" was stored "
                                            "without a part of it: .*patientinfo.id holds 300 "
                                            "characters.*the last 4900 in name order"));
    notify(notice("CMD_CHKRESULT", "123456", 1700006000));
    QTRY_COMPARE_WITH_TIMEOUT(cut.count(), 1, 20000);

    QCOMPARE(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1700005000"), 0);
    // An id that is too long is stored as an empty text and not cut to length, since a cut id
    // could pass for another patient's.
    QCOMPARE(count("Table_PatientInfo",
                   "WHERE Sample_ChkDatetime = 1700006000 AND Patient_ID = ''"), 1);
    // The row key is the check time in upper-case hexadecimal followed by the machine number:
    // 1700006000 is 65540870, which gives 65540870123456.
    QCOMPARE(count("Table_PatientTest", "WHERE Patient_UID = '" + QString::number(1700006000, 16)
                                            .toUpper() + "123456'"),
             CloudResultDocument::kMostTests);
    // Covers the rows of every case so far, not only the two documents made here.
    QCOMPARE(count("Table_PatientInfo", "WHERE length(Patient_ID) > 255"), 0);
    // The error log names both, with why.
    QFile log(CloudErrorLog::fileNameFor(Clock::now().date()));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString lines = QString::fromUtf8(log.readAll());
    QVERIFY2(lines.contains(QRegularExpression("document of \\d+ bytes in Ravelle.panel_result "
                                               "not read, more than the 1048576")),
             qPrintable(lines.left(2000)));
    QVERIFY2(lines.contains("stored without its testresults holds more than the 100 tests"),
             qPrintable(lines.left(2000)));
}

void TestCloudRoad::releasedClientReadsNothing()
{
    // The document fits the notice, so only the release can keep it from being read.
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", 1700004000)));
    // Queued in the client's thread before the notice is published, so the release is carried out
    // first.
    QVERIFY(QMetaObject::invokeMethod(MongoDBClient::instance(), "releaseClient"));
    notify(notice("CMD_CHKRESULT", "123456", 1700004000));
    const int before = m_counter.results;
    // Requests run in order: once this one has run, the notice before it has too.
    QVERIFY(QMetaObject::invokeMethod(MongoDBClient::instance(), "queryDocumentsByTime",
                                      Qt::BlockingQueuedConnection,
                                      Q_ARG(QString, MongoFilterText::machineFilter("123456"))));
    QTest::qWait(200); // a document handed over would be queued to us by now
    QCOMPARE(m_counter.results, before);
    QCOMPARE(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1700004000"), 0);
}

QTEST_GUILESS_MAIN(TestCloudRoad)
#include "tst_cloudroad.moc"
