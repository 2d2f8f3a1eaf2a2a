/*
 * Runs one log-in as a state machine driven by MQTT signals, a single-shot timer and the MongoDB
 * thread. start() checks the device number, looks the code up in the log-in cache and connects.
 * Once connected, a cached code goes straight to the restore time query, while another code is
 * first sent out for verification. The restore time then decides whether a cached code still
 * stands. An object serves a single attempt, since start() works only from Idle and finish()
 * leaves it in Done.
 */
#include "cloud/CloudLoginAttempt.h"

#include "cloud/CloudRequest.h"
#include "cloud/CloudWorkers.h"
#include "cloud/LoginCache.h"
#include "cloud/LoginCodeDigest.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MongoFilterText.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

CloudLoginAttempt::CloudLoginAttempt(const QString &deviceNo, const QString &code,
                                     QObject *parent)
    : QObject(parent)
    , m_deviceNo(deviceNo)
    , m_code(code)
{
    m_timer.setSingleShot(true);
    // One timer serves all three waits, and the state at expiry tells which one ran out. Only a
    // late restore time is not a failure in itself; onRestoreTimeKnown decides that.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_state == State::AwaitingRestoreTime)
            onRestoreTimeKnown(false);
        else if (m_state == State::Connecting || m_state == State::Verifying)
            fail(NoAnswer, true);
    });
}

bool CloudLoginAttempt::isValidDeviceNumber(const QString &deviceNo)
{
    return (deviceNo.size() == 18 || deviceNo.size() == 21)
           && (deviceNo.startsWith(QLatin1String("KV")) || deviceNo.startsWith(QLatin1String("KR")));
}

void CloudLoginAttempt::setRestoreTime(int seconds)
{
    // Stored at once for this thread and again through the MongoDB thread, where a query of an
    // earlier attempt may still write its answer over the first store.
    GlobalVariable::gs_restoretime.storeRelease(seconds);
    CloudWorkers::inMongoThread(
        [seconds](MongoDBClient *) { GlobalVariable::gs_restoretime.storeRelease(seconds); });
}

void CloudLoginAttempt::start()
{
    if (m_state != State::Idle)
        return;
    // Failures up to the connects below happen in Idle, so finish() has no signals to take down.
    if (!isValidDeviceNumber(m_deviceNo)) {
        fail(InvalidDevice, false);
        return;
    }
    m_clientId = CloudRequest::clientIdFor(m_deviceNo);
    const LoginCache::Entry entry = LoginCache::find(m_deviceNo);
    // Each attempt starts from what is known of this device, never from an earlier attempt.
    setRestoreTime(entry.exists ? int(entry.netTimestamp) : 0);
    // A cached code counts only on the host that stored it and when its digest matches; it then
    // skips the verification.
    m_cached = entry.exists && entry.localhost == LoginCache::hostName()
               && LoginCodeDigest::matches(entry.digest, m_code);
    if (m_cached)
        m_firstUse = entry.firstTimestamp;
    else if (m_code.isEmpty()) {
        fail(NoCode, false);
        return;
    }

    MqttThread *relay = MqttThread::instance();
    connect(relay, &MqttThread::connectFailed, this,
            &CloudLoginAttempt::onConnectFailed);
    connect(relay, &MqttThread::connected, this, &CloudLoginAttempt::onConnected);
    connect(relay, &MqttThread::verificationSucceeded, this,
            &CloudLoginAttempt::onVerifySucceeded);
    connect(relay, &MqttThread::verificationFailed, this,
            &CloudLoginAttempt::onVerifyFailed);
    // A connection left by an earlier attempt would swallow this one's connect request (the
    // client connects only when it is not connected), so every attempt starts from none.
    requestDisconnect();
    // Set before the connect is requested, because the handlers ignore a signal that arrives in a
    // state other than their own.
    m_state = State::Connecting;
    arm(m_connectMs);
    CloudWorkers::mqttConnect(m_clientId);
}

void CloudLoginAttempt::requestDisconnect()
{
    if (m_disconnect)
        m_disconnect();
    else
        CloudWorkers::mqttDisconnect();
}

void CloudLoginAttempt::arm(int ms)
{
    // Starting a running timer restarts it, so each stage gets its own full time limit.
    m_timer.start(ms);
}

void CloudLoginAttempt::onConnectFailed()
{
    if (m_state == State::Connecting)
        fail(ConnectFailed, false);
}

void CloudLoginAttempt::onConnected()
{
    if (m_state != State::Connecting)
        return;
    if (m_cached) {
        awaitRestoreTime();
        return;
    }
    m_state = State::Verifying;
    arm(m_verifyMs);
    const QByteArray payload = CloudRequest::loginVerifyPayload(m_clientId, m_code);
    CloudWorkers::mqttPublish(CloudRequest::message(payload));
}

void CloudLoginAttempt::onVerifySucceeded()
{
    if (m_state == State::Verifying)
        awaitRestoreTime();
}

void CloudLoginAttempt::onVerifyFailed()
{
    if (m_state == State::Verifying)
        fail(Rejected, true);
}

void CloudLoginAttempt::awaitRestoreTime()
{
    m_state = State::AwaitingRestoreTime;
    arm(m_restoreMs);
    CloudWorkers::queryRestoreTime(MongoFilterText::machineFilter(m_deviceNo.right(6)));
    // The query answers inside its own call in the MongoDB thread, so a marker queued behind
    // it comes back once the restore time has been stored.
    CloudWorkers::afterMongoCalls(this, [this] {
        // The marker may come back after the timer has already settled the attempt; it is then
        // ignored.
        if (m_state == State::AwaitingRestoreTime)
            onRestoreTimeKnown(true);
    });
}

void CloudLoginAttempt::onRestoreTimeKnown(bool answered)
{
    m_timer.stop();
    if (!answered) {
        // Without the restore time a cached code cannot be told from one the analyzer has
        // revoked; the cloud itself vouched for a code on the server road.
        qCWarning(lcCloud) << "log-in: the restore time did not arrive in time";
        if (m_cached) {
            fail(NoAnswer, true);
            return;
        }
    }
    // With a first use at 1000, a restore time of 2000 expires the cached code and one of 500 does
    // not. A first use of 0 skips the check.
    const quint32 restore = quint32(GlobalVariable::gs_restoretime.loadAcquire());
    if (m_cached && m_firstUse != 0 && restore > quint32(m_firstUse)) {
        fail(Expired, true);
        return;
    }
    // Only a code verified in this attempt is stored as such; a cached one just has its entry
    // refreshed.
    const qint64 now = Clock::currentSecs();
    if (m_cached)
        LoginCache::refresh(m_deviceNo, now, qint64(restore));
    else
        LoginCache::storeVerified(m_deviceNo, m_code, now, qint64(restore));
    finish();
    emit succeeded(m_deviceNo);
}

void CloudLoginAttempt::fail(Failure failure, bool disconnect)
{
    // Comes before the disconnect and the emit, so that no relay signal they cause can reach this
    // attempt and end it twice.
    finish();
    if (disconnect)
        requestDisconnect();
    emit failed(failure);
}

void CloudLoginAttempt::finish()
{
    // Must be read before the state is overwritten: it tells whether start() got as far as
    // connecting to the relay.
    const bool wired = m_state != State::Idle && m_state != State::Done;
    m_state = State::Done;
    m_timer.stop();
    if (wired)
        disconnect(MqttThread::instance(), nullptr, this, nullptr);
}
