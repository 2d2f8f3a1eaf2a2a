#pragma once

#include <QMutex>

#include <functional>

class QThread;

// Where a worker thread of the process lives (the MQTT thread, the MongoDB thread): made and
// started by whoever asks first, from any thread, exactly once. The thread object belongs to
// the GUI thread, where the signals it relays must arrive.
class WorkerThreadSlot final
{
public:
    // The thread, made by `create` and started when nobody asked before.
    QThread *instance(const std::function<QThread *()> &create);
    // The thread once someone has asked for it, else null.
    QThread *started() const;
    // Whether the caller runs in the thread.
    bool isCurrent() const;

private:
    mutable QMutex m_lock;
    QThread *m_thread = nullptr;
};
