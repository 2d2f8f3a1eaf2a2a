// The main window in the Wireless kind: patient data saved for the logged-in device goes to
// the cloud through the broker, one record at a time, and the cloud's acknowledgement marks
// the row on the patient page's table.
#include "app/MainWindow.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudResultImport.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "foundation/GlobalVariable.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"

#include "CloudServerStandIn.h"
#include "MainWindowInspection.h"
#include "MessageBoxCatcher.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"
#include "TestWorkDir.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace MainWindowInspection;

namespace {
const QString kUser = QStringLiteral("vexaline");
const QString kPassword = QStringLiteral("cloud-pw-9");
const QString kDevice = QStringLiteral("KR0000000000123456");
}

class tst_MainWindowWireless : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedRecordsOfTheDeviceGoToTheCloud();
    void refusedCloudResultIsShownUntilTheNextIsStored();
    void cloudDocumentThatCannotBeStoredIsShown_data();
    void cloudDocumentThatCannotBeStoredIsShown();
    void cloudResultStoredWithoutWhatIsBeyondTheCapsIsShown();

private:
    std::unique_ptr<TestLinkStart> m_linkStart;
    std::unique_ptr<TestWorkDir> m_settingsDir;
    MosquittoBroker m_broker;
    PeerProcess m_server;
};

void tst_MainWindowWireless::initTestCase()
{
    m_linkStart = std::make_unique<TestLinkStart>();
    m_settingsDir = std::make_unique<TestWorkDir>();
    QVERIFY(m_broker.start(kUser, kPassword));
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), PeerProcess::freePort(),
                                                    kUser, kPassword));
    QVERIFY2(CloudServerStandIn::start(m_server, m_broker.port(), kUser, kPassword),
             m_server.seenOutput().constData());
    // The log-in window connects the device before it opens the main window.
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(CloudRequest::clientIdFor(kDevice));
    QVERIFY(connected.wait(5000));
}

void tst_MainWindowWireless::cleanupTestCase()
{
    m_server.stop();
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_MainWindowWireless::savedRecordsOfTheDeviceGoToTheCloud()
{
    TestDatabase db(QStringLiteral("zh"));
    GlobalVariable::gs_testnames.clear();
    const qint64 t = 1718331630;
    for (const auto &[machine, checkTime, name] :
         {std::make_tuple("123456", t, "张三"), std::make_tuple("123456", t + 60, "李四"),
          std::make_tuple("123456", t + 120, "王五"), std::make_tuple("654321", t, "赵六")}) {
        const OruResultMessage record(patientRecord(machine, checkTime, QString::fromUtf8(name)));
        QCOMPARE(ResultRecordImport::importRecord(record, RecordSink::Origin::Serial).outcome(),
                 ImportOutcome::Stored);
    }
    // Saved on the patient page: all but the one of 12:01 (never edited).
    QSqlQuery edit;
    QVERIFY(edit.exec(QStringLiteral(
        "UPDATE Table_PatientInfo SET Upload_Wireless = '1', Patient_ID = 'P7', "
        "Patient_Age = '3', Age_Unit = '月', Patient_Sex = '女', Patient_Type = '门诊', "
        "Patient_Office = '内科' WHERE Sample_ChkDatetime <> %1 OR Machine_ID <> '123456'")
                          .arg(t + 60)));

    MessageBoxCatcher boxes;   // the cloud's result query finds no database here
    const QString clientId = CloudRequest::clientIdFor(kDevice);
    QPointer<MainWindow> window = new MainWindow(ConnectionKind::Wireless, kDevice);
    QTRY_COMPARE_WITH_TIMEOUT(uploadMark("Upload_Wireless", "123456", t + 120),
                              QStringLiteral("2"), 8000);
    QCOMPARE(uploadMark("Upload_Wireless", "123456", t), QStringLiteral("2"));
    QCOMPARE(uploadMark("Upload_Wireless", "123456", t + 60), QStringLiteral("0"));
    // Another analyzer's record is not this device's to send.
    QCOMPARE(uploadMark("Upload_Wireless", "654321", t), QStringLiteral("1"));

    // In check-time order, the name left out, the age in days.
    const QByteArray first = "{ \"age\" : \"90\", \"chkdatetime\" : 1718331630, "
        "\"division\" : \"门诊\", \"id\" : \"P7\", \"machineid\" : \"123456\", \"name\" : \" \", "
        "\"office\" : \"内科\", \"sex\" : \"女\" }";
    QByteArray second = first;
    second.replace("1718331630", "1718331750");
    QVERIFY(m_server.waitForOutput("UPLOAD " + clientId.toUtf8() + ' ' + second.toHex()));
    const QByteArray seen = m_server.seenOutput();
    const int at = seen.indexOf("UPLOAD " + clientId.toUtf8() + ' ' + first.toHex());
    QVERIFY2(at >= 0, seen.constData());
    QVERIFY(seen.indexOf("UPLOAD " + clientId.toUtf8() + ' ' + second.toHex()) > at);
    QCOMPARE(seen.count("UPLOAD "), 2);
    delete window;
}

void tst_MainWindowWireless::refusedCloudResultIsShownUntilTheNextIsStored()
{
    TestDatabase db(QStringLiteral("zh"));
    GlobalVariable::gs_testnames.clear();
    MessageBoxCatcher boxes; // the cloud's result query finds no database here
    QPointer<MainWindow> window = new MainWindow(ConnectionKind::Wireless, kDevice);
    auto *status = window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"));
    QVERIFY(status);
    QVERIFY(status->isHidden());

    // The disk is full: the database refuses every new sample.
    QSqlQuery full;
    QVERIFY(full.exec("CREATE TEMP TRIGGER disk_full BEFORE INSERT ON Table_PatientInfo "
                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const QJsonObject document = QJsonDocument::fromJson(R"({"machineid": "123456",
        "chkdatetime": 1718331630, "panelid": 3, "panellot": "L7", "panelindex": 2,
        "patientinfo": {"id": "P7"}, "testresults": {"ALT": [7, 30, 0, 40, 5, 500, "U/L"]}})")
                                     .object();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("the result of analyzer 123456 was not stored: .*"
                                            "database or disk is full"));
    // As the MongoDB reader hands each document it finds to the import.
    CloudResultImport::instance()->storeDocument("CMD_CHKRESULT", document);
    // The operator reads what happened and what to do; the engine's words are in the log.
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString::fromUtf8("分析仪 123456 的结果未能保存：数据库没有接受这一操作, "
                                               "数据保持原样。请再试一次; 如果仍然失败, "
                                               "请联系技术支持并提供日志文件。"));
    QVERIFY2(!status->text().contains("database or disk is full"), qPrintable(status->text()));
    QCOMPARE(storedNames("123456"), QStringList());

    // Room again: the document, fetched once more, is stored and the notice ends.
    QVERIFY(full.exec("DROP TRIGGER disk_full"));
    CloudResultImport::instance()->storeDocument("CMD_CHKRESULT", document);
    QCOMPARE(storedNames("123456"), QStringList{QString()});
    QVERIFY(status->isHidden());
    delete window;
}

void tst_MainWindowWireless::cloudDocumentThatCannotBeStoredIsShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("machine");
    QTest::newRow("a sample without its check time")
        << "CMD_CHKRESULT"
        << QByteArray(R"({"machineid": "123456", "panelid": 3, "testresults": {}})")
        << "123456";
    QTest::newRow("a sample without its analyzer")
        << "CMD_CHKRESULT" << QByteArray(R"({"chkdatetime": 1718331630, "panelid": 3})") << "?";
    QTest::newRow("a QC result without its test")
        << "CMD_QCRESULT"
        << QByteArray(R"({"machineid": "654321", "chkdatetime": 1718331630, "result": 5})")
        << "654321";
}

void tst_MainWindowWireless::cloudDocumentThatCannotBeStoredIsShown()
{
    // The result the document held is lost to the lab: the status line says so, with the
    // analyzer, until that analyzer's next result is stored.
    QFETCH(QString, command);
    QFETCH(QByteArray, document);
    QFETCH(QString, machine);
    TestDatabase db(QStringLiteral("zh"));
    MessageBoxCatcher boxes;
    QPointer<MainWindow> window = new MainWindow(ConnectionKind::Wireless, kDevice);
    auto *status = window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"));
    QVERIFY(status);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERROR - cloud .* not stored: "));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("the result of analyzer %1 was not "
                                                           "stored: ")
                                                .arg(QRegularExpression::escape(machine))));
    CloudResultImport::instance()->storeDocument(command,
                                                 QJsonDocument::fromJson(document).object());
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString("分析仪 %1 的结果未能保存：云端结果文档缺少必需的内容，详见日志")
                                 .arg(machine));
    delete window;
}

void tst_MainWindowWireless::cloudResultStoredWithoutWhatIsBeyondTheCapsIsShown()
{
    // A patient id longer than any stored text: the result is stored without it, and the
    // status line says so until that analyzer's next result is stored.
    TestDatabase db(QStringLiteral("zh"));
    GlobalVariable::gs_testnames.clear();
    MessageBoxCatcher boxes;
    QPointer<MainWindow> window = new MainWindow(ConnectionKind::Wireless, kDevice);
    auto *status = window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"));
    QVERIFY(status);
    QJsonObject document = QJsonDocument::fromJson(R"({"machineid": "123456",
        "chkdatetime": 1718331630, "panelid": 3, "panellot": "L7", "panelindex": 2,
        "patientinfo": {"id": "P7"}, "testresults": {"ALT": [7, 30, 0, 40, 5, 500, "U/L"]}})")
                               .object();
    QJsonObject patient = document.value("patientinfo").toObject();
    patient.insert("id", QString(300, QLatin1Char('7')));
    QJsonObject tooLong = document;
    tooLong.insert("patientinfo", patient);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("stored without a part of it: .*patientinfo.id "
                                            "holds 300 characters"));
    CloudResultImport::instance()->storeDocument("CMD_CHKRESULT", tooLong);
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString("分析仪 123456 的结果已保存，但云端结果文档中超出上限的内容没有"
                                     "保存，详见日志"));
    QSqlQuery stored;
    QVERIFY(stored.exec("SELECT Patient_ID FROM Table_PatientInfo"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QString());
    QVERIFY(!stored.next());

    document.insert("chkdatetime", 1718331690);
    CloudResultImport::instance()->storeDocument("CMD_CHKRESULT", document);
    QVERIFY(status->isHidden());
    delete window;
}

QTEST_MAIN(tst_MainWindowWireless)
#include "tst_mainwindowwireless.moc"
