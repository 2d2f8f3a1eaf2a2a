/*
 * Builds an object in its worker thread and blocks other callers until it is there. m_lock guards
 * the pointer and the building flag, and waiters are woken once the worker has stored the pointer.
 */
#include "cloud/ThreadSingleton.h"

#include <QMutexLocker>

QObject *ThreadSingleton::get(bool inOwnThread, const std::function<QObject *()> &build,
                              const std::function<void()> &startWorker)
{
    {
        QMutexLocker lock(&m_lock);
        if (m_object)
            return m_object;
        if (inOwnThread) {
            if (m_building)
                return nullptr; // asked again from inside the constructor
            m_building = true;
        }
    }
    if (inOwnThread) {
        // Runs unlocked, or a get() made by the constructor would deadlock instead of returning
        // null.
        QObject *built = build();
        QMutexLocker lock(&m_lock);
        m_object = built;
        m_building = false;
        m_built.wakeAll();
        return built;
    }
    startWorker();
    QMutexLocker lock(&m_lock);
    // A loop, because a wait can wake without cause; an object finished before this point skips
    // it.
    while (!m_object)
        m_built.wait(&m_lock);
    return m_object;
}
