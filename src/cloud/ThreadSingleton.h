#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <functional>

class QObject;

// A process-wide object that must be built in its own worker thread, exactly once. The
// worker builds it; any other thread that asks first starts the worker and waits until the
// object is complete, so nobody ever gets a half-built or second object.
class ThreadSingleton final
{
public:
    // `inOwnThread`: the caller is the worker. `build` runs there, once. `startWorker`
    // runs in any other caller before it waits. Returns null only to a call the object's
    // own constructor makes.
    QObject *get(bool inOwnThread, const std::function<QObject *()> &build,
                 const std::function<void()> &startWorker);

private:
    QMutex m_lock;
    QWaitCondition m_built;
    QObject *m_object = nullptr;
    bool m_building = false;
};
