#pragma once

#include <QThread>

// The MongoDB worker thread; its event loop serves the reader's queued requests.
class MongoDBThread final : public QThread
{
    Q_OBJECT
public:
    // Creates and starts the thread on first use (from the MQTT instance's construction).
    static MongoDBThread *instance();
    static bool isMongoThread();
    // True once someone has started the thread (it may still be reaching the server).
    static bool isStarted();

    // At exit: ends a running query between two documents, drops the connection, ends the
    // event loop and waits at most `msecs`. True when the thread has ended (or never ran).
    static bool shutdown(int msecs);

protected:
    void run() override;

private:
    MongoDBThread() = default;
};
