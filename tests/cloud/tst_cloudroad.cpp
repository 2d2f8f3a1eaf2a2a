// The whole cloud road with real peers: a result notice from the server application stand-in
// travels over mosquitto to the MQTT thread, the MongoDB thread reads the document from the
// wire-compatible server, and the database stores it.
#include "CloudServerStandIn.h"
#include "MongoPeer.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestDatabase.h"

#include "cloud/CloudRequest.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/LoggedInDevice.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MongoFilterText.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "database/AccessInterface.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString kUser = QStringLiteral("vexaline");
const QString kPassword = QStringLiteral("pw-road-7");
const QString kKR = QStringLiteral("KR0000000000123456");
const QString kKV = QStringLiteral("KV0000000000654321");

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
    int results = 0;
public slots:
    void result(QString, QJsonObject) { ++results; }
};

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
    void releasedClientReadsNothing();

private:
    void notify(const QByteArray &payload);

    std::unique_ptr<TestDatabase> m_db;
    MosquittoBroker m_broker;
    MongoPeer m_mongo;
    PeerProcess m_server;
    Counter m_counter;
    QString m_clientId;
};

void TestCloudRoad::initTestCase()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen()); // the database exists before the cloud threads start
    QVERIFY(m_broker.start(kUser, kPassword));
    QVERIFY(m_mongo.start());
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), m_mongo.port(), kUser,
                                                    kPassword));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), kUser, kPassword));

    LoggedInDevice::setNumber(kKR);
    m_clientId = CloudRequest::clientIdFor(kKR);
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(m_clientId);
    QVERIFY(connected.wait(5000));
    MongoDBClient *client = MongoDBClient::instance();
    connect(client, &MongoDBClient::documentRead, &m_counter, &Counter::result);
}

void TestCloudRoad::cleanupTestCase()
{
    QVERIFY(CloudServices::shutdown(5000));
    m_server.stop();
}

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
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo"), 1, 5000);
    QCOMPARE(count("Table_PatientTest"), 1);
    QCOMPARE(count("Table_PatientInfo", "WHERE Patient_Sex = '" + AccessInterface::tr("女")
                                            + "' AND Patient_Age = '2'"),
             1);
}

void TestCloudRoad::qcNoticeOfAVarnelleDevice()
{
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
    QCOMPARE(count("Table_QCResult"), 1);
    LoggedInDevice::setNumber(kKR);
}

void TestCloudRoad::restoreTimeIsRead()
{
    QVERIFY(m_mongo.insert("Ravelle", "restore_time",
                           R"({"machineid": "123456", "time": 1650000000})"));
    GlobalVariable::gs_restoretime.storeRelaxed(0);
    QVERIFY(QMetaObject::invokeMethod(MongoDBClient::instance(), "queryDocumentsByTime",
                                      Q_ARG(QString, MongoFilterText::machineFilter("123456"))));
    QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_restoretime.loadRelaxed(), 1650000000, 5000);
}

void TestCloudRoad::rangeQueryFetchesThePeriod()
{
    for (int check : {1700001000, 1700002000, 1500000000})
        QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", check)));
    // The range starts before the restore time (1650000000): the old sample stays out.
    QVERIFY(QMetaObject::invokeMethod(
        MongoDBClient::instance(), "queryDocuments",
        Q_ARG(QString, MongoFilterText::rangeFilter("123456", 1400000000, 1800000000))));
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo"), 3, 10000);
    QCOMPARE(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1500000000"), 0);
    // Let the QC half of the range query finish before the next case.
    MongoDBClient *client = MongoDBClient::instance();
    QVERIFY(QMetaObject::invokeMethod(client, [] {}, Qt::BlockingQueuedConnection));
}

void TestCloudRoad::serverRestartIsSurvived()
{
    QVERIFY(m_mongo.restart());
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", 1700003000)));
    notify(notice("CMD_CHKRESULT", "123456", 1700003000));
    QTRY_COMPARE_WITH_TIMEOUT(count("Table_PatientInfo", "WHERE Sample_ChkDatetime = 1700003000"),
                              1, 10000);
}

void TestCloudRoad::releasedClientReadsNothing()
{
    QVERIFY(m_mongo.insert("Ravelle", "panel_result", sampleDocument("123456", 1700004000)));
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
