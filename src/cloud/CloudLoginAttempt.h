#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// One cloud log-in, from the press of the button to its end. It takes the device number and
// the code when it starts and keeps its own connections to the MQTT relay signals, so a reply
// reaches only the attempt that waits for it, and nothing of it is left once it has ended.
//
// The road: a cached log-in (this computer verified the same code for the device before)
// counts a bare MQTT connection as success; otherwise the cloud must answer SUCCESS to the
// verification request. Either way the device's restore time is then read from the cloud and
// awaited before the expiry test, the cache write and success.
class CloudLoginAttempt final : public QObject
{
    Q_OBJECT
public:
    enum Failure {
        InvalidDevice,   // not 18 or 21 characters beginning "KV" or "KR"
        NoCode,          // no code typed and no cache hit
        ConnectFailed,   // the broker could not be reached
        Rejected,        // the cloud refused the code
        Expired,         // the cached code was first used before the device's restore time
        NoAnswer         // no answer within the time limit
    };
    Q_ENUM(Failure)

    CloudLoginAttempt(const QString &deviceNo, const QString &code, QObject *parent = nullptr);

    static bool isValidDeviceNumber(const QString &deviceNo);

    // Sets the restore time now and once more behind the work the MongoDB thread still has
    // queued: the answer to an earlier attempt's restore-time query that ran out of time may
    // still be on its way and must not outlive this value.
    static void setRestoreTime(int seconds);

    // Disconnects before connecting with the new client id; the re-login dialog routes it
    // through the main window so the disconnection does not count as a lost connection.
    void setDisconnect(std::function<void()> disconnect) { m_disconnect = std::move(disconnect); }

    // Time limits of the three waits; tests shorten them.
    void setConnectTimeoutMs(int ms) { m_connectMs = ms; }
    void setVerifyTimeoutMs(int ms) { m_verifyMs = ms; }
    void setRestoreTimeoutMs(int ms) { m_restoreMs = ms; }

    // Checks and, when they pass, starts the attempt. A check that fails is reported by
    // failed() before start() returns, and nothing has been sent.
    void start();
    // Ends a pending attempt without a word: no signal follows, whatever arrives later.
    void cancel() { finish(); }

    QString deviceNo() const { return m_deviceNo; }
    QString clientId() const { return m_clientId; }
    bool isCachedRoad() const { return m_cached; }

signals:
    void succeeded(QString deviceNo);
    void failed(CloudLoginAttempt::Failure failure);

private slots:
    void onConnectFailed();
    void onConnected();
    void onVerifySucceeded();
    void onVerifyFailed();

private:
    enum class State { Idle, Connecting, Verifying, AwaitingRestoreTime, Done };

    void awaitRestoreTime();
    void onRestoreTimeKnown(bool answered);
    void fail(Failure failure, bool disconnect);
    void finish();
    void arm(int ms);
    void requestDisconnect();

    QString m_deviceNo;
    QString m_code;
    QString m_clientId;
    bool m_cached = false;
    qint64 m_firstUse = 0;
    State m_state = State::Idle;
    QTimer m_timer;
    std::function<void()> m_disconnect;
    int m_connectMs = 40000;
    int m_verifyMs = 30000;
    int m_restoreMs = 10000;
};
