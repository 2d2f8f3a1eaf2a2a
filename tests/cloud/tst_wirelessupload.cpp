#include "cloud/CloudRequest.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "cloud/WirelessUploader.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "links/PatientInfoUpload.h"

#include "CloudServerStandIn.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestWorkDir.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
const QString kUser = QStringLiteral("vexaline");
const QString kPassword = QStringLiteral("cloud-pw-7");
const QString kDevice = QStringLiteral("KR0000000000123456");

// A result record in which only the check time varies, so that time serves as its key: 1700000100
// comes back as "1700000100". Two entries of one test therefore need different times.
QVariantMap entry(qint64 checkTime)
{
    return QVariantMap{{"name", " "}, {"id", "P1"}, {"age", "30"}, {"sex", "male"},
                       {"division", "d"}, {"office", "o"}, {"machineid", "123456"},
                       {"chkdatetime", checkTime}};
}
}

class TestWirelessUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void publishedThroughBrokerAndAcknowledged();
    void unacknowledgedRequestPublishedAgain();

private:
    // Declared first and so destroyed last, after the broker and the server process.
    std::unique_ptr<TestWorkDir> m_dir;
    MosquittoBroker m_broker;
    PeerProcess m_server;
    QString m_clientId;
};

void TestWirelessUpload::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_broker.start(kUser, kPassword));
    // The settings name the broker's port, so the broker has to be started before this, and the
    // settings written before CloudWorkers connects.
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), PeerProcess::freePort(),
                                                    kUser, kPassword));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), kUser, kPassword));
    m_clientId = CloudRequest::clientIdFor(kDevice);
    // The spy is attached before the connection is requested, so a quick connect is not missed.
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(m_clientId);
    QVERIFY(connected.wait(5000));
}

void TestWirelessUpload::cleanupTestCase()
{
    // Stops the process while the broker object still exists.
    m_server.stop();
}

void TestWirelessUpload::publishedThroughBrokerAndAcknowledged()
{
    WirelessUploader uploader;
    QStringList marked;
    // Called with the key of an entry once it is acknowledged; the order of the list shows the
    // order of the confirmations.
    uploader.setMarkSent([&marked](const QString &key) { marked << key; });
    uploader.setClientId([] { return MqttConnection::instance()->clientId(); });
    uploader.setPublish([](const QByteArray &payload) {
        CloudWorkers::mqttPublish(CloudRequest::message(payload));
    });
    // The acknowledgement arrives at the shared MqttThread, and this link carries it to the
    // uploader. Without it the first entry would stay at the head of the queue and the second
    // would not be sent.
    connect(MqttThread::instance(), SIGNAL(uploadConfirmed(QString)), &uploader,
            SLOT(acknowledgeWirelessUpload(QString)));
    uploader.setEntries({entry(1700000100), entry(1700000200)});
    uploader.uploadResultsWireless();
    QTRY_COMPARE_WITH_TIMEOUT(marked.size(), 2, 8000);
    QCOMPARE(marked, (QStringList{"1700000100", "1700000200"}));
    QVERIFY(uploader.queue().isEmpty());
    // The first went out alone; the second only after its acknowledgement.
    const QByteArray first = PatientInfoUpload::json(entry(1700000100));
    const QByteArray second = PatientInfoUpload::json(entry(1700000200));
    // The server prints the payload in hexadecimal, so the comparison covers every byte of the
    // JSON.
    QVERIFY(m_server.waitForOutput("UPLOAD " + m_clientId.toUtf8() + ' ' + first.toHex()));
    QVERIFY(m_server.waitForOutput("UPLOAD " + m_clientId.toUtf8() + ' ' + second.toHex()));
    QVERIFY(!m_server.seenOutput().contains("MALFORMED"));
    // MqttThread outlives this uploader, so its link is cut before the next test.
    disconnect(MqttThread::instance(), nullptr, &uploader, nullptr);
}

void TestWirelessUpload::unacknowledgedRequestPublishedAgain()
{
    WirelessUploader uploader;
    int published = 0;
    // A short interval, so several repeats fit into the test.
    uploader.setResendMs(100);
    uploader.setPublish([&published](const QByteArray &) { ++published; });
    uploader.setEntries({entry(1700000300)});
    uploader.uploadResultsWireless();
    // The first publication happens inside uploadResultsWireless(), without waiting for the timer.
    QCOMPARE(published, 1);
    // Three publications mean at least two repeats, so the timer keeps going and does not fire
    // just once.
    QTRY_VERIFY(published >= 3);
    uploader.acknowledgeWirelessUpload(QStringLiteral("1700000300"));
    const int after = published;
    // Three resend intervals with no further publication show that the acknowledgement has stopped
    // the repeats.
    QTest::qWait(300);
    QCOMPARE(published, after);
}

QTEST_GUILESS_MAIN(TestWirelessUpload)
#include "tst_wirelessupload.moc"
