#pragma once

#include <QString>
#include <QThread>

// The MQTT worker thread. The thread object belongs to the GUI thread, so the five signals
// it relays from MqttConnection arrive there, and GUI slots connected to them run directly,
// in the order they were connected.
class MqttThread final : public QThread
{
    Q_OBJECT
public:
    // Creates and starts the thread on first use (the log-in window asks first).
    static MqttThread *instance();
    // True in the MQTT thread itself.
    static bool isMqttThread();

    // At exit: disconnects from the broker (waiting at most `msecs` for the link to close),
    // ends the thread's event loop and waits for the thread, all within `msecs`. True when
    // the thread has ended (or never ran).
    static bool shutdown(int msecs);

signals:
    void connectFailed();
    void connected();
    void verificationSucceeded();
    void verificationFailed();
    void uploadConfirmed(QString checkTime);

protected:
    void run() override;

private:
    MqttThread() = default;
};
