// The analyzer simulator of tools/ against the cable links: what a person sees when trying the
// program with it is what these tests see.
#include "foundation/AppSetting.h"
#include "links/CableLinkManager.h"
#include "links/RecordFields.h"
#include "links/SerialCom.h"
#include "links/SerialMessage.h"

#include "LinkTestSupport.h"
#include "PeerProcess.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestAnalyzerSim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void identifiesSendsResultsAndTakesUploads();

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
    const QRegularExpression name(QStringLiteral("VEXALINE_EXTRA_SERIAL_PORTS=(\\S+)"));
    m_pty = name.match(QString::fromUtf8(m_sim.seenOutput())).captured(1);
    return !m_pty.isEmpty();
}

void TestAnalyzerSim::identifiesSendsResultsAndTakesUploads()
{
    QVERIFY(startSimulator({"--machine", "S1M2L3", "--interval", "0.2", "--count", "2"}));
    PtyPair lis;
    RecordingSink sink(lis.slaveName());
    FakePortEnumerator ports;
    ports.addBridge(m_pty);
    CableLinkManager links(&ports);
    const QVariantMap edited{{"name", QString::fromUtf8("张三")}, {"id", "P1"}, {"age", "30"},
                             {"sex", "male"}, {"division", "d"}, {"office", "o"},
                             {"machineid", "S1M2L3"}, {"chkdatetime", 1700000042}};
    links.setWireUploads({{"S1M2L3", {edited}}});
    QSignalSpy identified(&links, &CableLinkManager::deviceIdentified);
    QSignalSpy acked(&links, &CableLinkManager::uploadAcknowledged);
    QVERIFY(links.scanSerialPorts());
    QTRY_COMPARE_WITH_TIMEOUT(identified.count(), 1, 5000);
    QCOMPARE(identified.first().at(1).toString(), QStringLiteral("S1M2L3"));

    // The edited record reached the analyzer and came back acknowledged.
    QTRY_COMPARE_WITH_TIMEOUT(acked.count(), 1, 5000);
    QCOMPARE(acked.first().first().toString(), QStringLiteral("1700000042"));
    QVERIFY(m_sim.waitForOutput("patient data received"));
    QVERIFY(links.wireUploads().value("S1M2L3").isEmpty());

    // Two patient records, usable by the import: 100 positions, kind 0, this machine.
    QTRY_COMPARE_WITH_TIMEOUT(sink.stored.size(), 2, 5000);
    for (const QString &record : sink.stored) {
        const QStringList fields = record.split(QLatin1Char('|'));
        QVERIFY(fields.size() >= 100);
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

QTEST_GUILESS_MAIN(TestAnalyzerSim)
#include "tst_analyzersim.moc"
