// The analyzer simulator of tools/ against the cable links: what a person sees when trying the
// program with it is what these tests see.
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "links/CableLinkManager.h"
#include "links/RecordFields.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"
#include "links/SerialCom.h"
#include "links/SerialMessage.h"

#include "LinkTestSupport.h"
#include "PeerProcess.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

#include <memory>

class TestAnalyzerSim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void identifiesSendsResultsAndTakesUploads();
    void sendsQcRunsWithTheTargetTextsAsked();

private:
    bool startSimulator(const QStringList &arguments);

    std::unique_ptr<TestWorkDir> m_dir;
    PeerProcess m_sim;
    QString m_pty;
};

void TestAnalyzerSim::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
}

void TestAnalyzerSim::cleanup()
{
    m_sim.stop();
    AccessInterface::destroyInstance();
    m_dir.reset();
}

bool TestAnalyzerSim::startSimulator(const QStringList &arguments)
{
    const QString script =
        qEnvironmentVariable("VEXALINE_SOURCE_DIR") + QStringLiteral("/tools/analyzer-sim.py");
    if (!m_sim.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments))
        return false;
    if (!m_sim.waitForOutput("VEXALINE_EXTRA_SERIAL_PORTS="))
        return false;
    m_sim.waitForOutput("\n", 2000);
    // The peer's output holds every simulator this test started: the newest names its port.
    const QRegularExpression name(QStringLiteral("VEXALINE_EXTRA_SERIAL_PORTS=(\\S+)"));
    for (auto it = name.globalMatch(QString::fromUtf8(m_sim.seenOutput())); it.hasNext();)
        m_pty = it.next().captured(1);
    return !m_pty.isEmpty();
}

void TestAnalyzerSim::identifiesSendsResultsAndTakesUploads()
{
    const qint64 firstCheck = 1765000000;
    QVERIFY(startSimulator({"--machine", "S1M2L3", "--interval", "0.2", "--count", "2",
                            "--first-check", QString::number(firstCheck)}));
    PtyPair lis;
    RecordingSink sink(lis.slaveName());
    FakePortEnumerator ports;
    ports.addBridge(m_pty);
    CableLinkManager links(&ports);
    const QVariantMap edited{{"name", QString::fromUtf8("张三")}, {"id", "P1"}, {"age", "30"},
                             {"sex", "male"}, {"division", "d"}, {"office", "o"},
                             {"machineid", "S1M2L3"}, {"chkdatetime", 1700000042}};
    // A name pasted with a control character in it, and one outside GB2312 ("東").
    QVariantMap pasted = edited;
    pasted["name"] = QString(QString::fromUtf8("王東") + QChar(0x0B));
    pasted["chkdatetime"] = 1700000043;
    links.setWireUploads({{"S1M2L3", {edited, pasted}}});
    QSignalSpy identified(&links, &CableLinkManager::deviceIdentified);
    QSignalSpy acked(&links, &CableLinkManager::uploadAcknowledged);
    QVERIFY(links.scanSerialPorts());
    QTRY_COMPARE_WITH_TIMEOUT(identified.count(), 1, 5000);
    QCOMPARE(identified.first().at(1).toString(), QStringLiteral("S1M2L3"));

    // The edited records reached the analyzer, one after the other, and came back
    // acknowledged: the analyzer's JSON reader took both.
    QTRY_COMPARE_WITH_TIMEOUT(acked.count(), 2, 5000);
    QCOMPARE(acked.first().first().toString(), QStringLiteral("1700000042"));
    QCOMPARE(acked.last().first().toString(), QStringLiteral("1700000043"));
    QVERIFY(m_sim.waitForOutput("patient data received"));
    QVERIFY(links.wireUploads().value("S1M2L3").isEmpty());

    // Two patient records, usable by the import: 100 positions, kind 0, this machine.
    QTRY_COMPARE_WITH_TIMEOUT(sink.stored.size(), 2, 5000);
    const QTimeZone analyzers("Asia/Shanghai");
    for (int i = 0; i < sink.stored.size(); ++i) {
        const QString &record = sink.stored.at(i);
        const QStringList fields = record.split(QLatin1Char('|'));
        QVERIFY(fields.size() >= 100);
        // Checked from the time asked on, seven seconds apart, in the analyzer's own zone.
        QCOMPARE(fields.at(58), QDateTime::fromSecsSinceEpoch(firstCheck + 7 * i, analyzers)
                                    .toString(QStringLiteral("yyyyMMddHHmmss")));
        QCOMPARE(fields.at(15), QStringLiteral("0"));
        QVERIFY(fields.at(12).endsWith(QStringLiteral("S1M2L3")));
        QVERIFY(record.contains(QStringLiteral("OBX|1|ST||ALT|")));
        // An adult's age in years, as the patient list shows it, not thousands of days.
        const RecordFields::Age age = RecordFields::ageOf(fields.at(27), QDate(2026, 6, 1));
        QCOMPARE(int(age.unit), int(RecordFields::AgeUnit::Years));
        QVERIFY2(age.number.toInt() >= 16 && age.number.toInt() <= 80, qPrintable(age.number));
    }
    QVERIFY(sink.events.at(0).startsWith("lis:"));
    QVERIFY(lis.read(3000).startsWith('\x0B'));

    // A resend request brings both again.
    links.serialLinks().first()->writeCom(SerialMessage::resendRequest(0, 9999999999));
    QTRY_COMPARE_WITH_TIMEOUT(sink.stored.size(), 4, 5000);
    QCOMPARE(sink.stored.at(2), sink.stored.at(0));
}

void TestAnalyzerSim::sendsQcRunsWithTheTargetTextsAsked()
{
    QVERIFY(startSimulator({"--machine", "S1M2L3", "--interval", "0.2", "--count", "1",
                            "--qc", "N/A,0.3"}));
    RecordingSink sink;
    FakePortEnumerator ports;
    ports.addBridge(m_pty);
    CableLinkManager links(&ports);
    QVERIFY(links.scanSerialPorts());
    QTRY_COMPARE_WITH_TIMEOUT(sink.stored.size(), 1, 5000);
    const QStringList fields = sink.stored.first().split(QLatin1Char('|'));
    QCOMPARE(fields.at(15), QStringLiteral("2"));

    // The run as the cable road stores it: no target sent, so the lot's apply.
    QVERIFY(AccessInterface::instance()->isOpen());
    QSqlQuery lot;
    QVERIFY(lot.exec("INSERT INTO Table_Target_SD (Lot, Test_Name, Target, SD) "
                     "VALUES ('SIMQC', 'GLU', 5.2, 0.3)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"N/A\" is no usable number"));
    QCOMPARE(ResultRecordImport::importRecord(OruResultMessage(sink.stored.first()),
                                              RecordSink::Origin::Serial, "sim")
                 .outcome(),
             ImportOutcome::Stored);
    QSqlQuery stored("SELECT Machine_ID, Test_Name, Target_SI, SD_SI FROM Table_QCResult");
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QStringLiteral("S1M2L3"));
    QCOMPARE(stored.value(1).toString(), QStringLiteral("GLU"));
    QCOMPARE(stored.value(2).toDouble(), 5.2);
    QCOMPARE(stored.value(3).toDouble(), 0.3);
}

QTEST_GUILESS_MAIN(TestAnalyzerSim)
#include "tst_analyzersim.moc"
