/*
 * Creates a thread on first demand and hands the same one to later callers, with one mutex
 * guarding the pointer.
 */
#include "cloud/WorkerThreadSlot.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

QThread *WorkerThreadSlot::instance(const std::function<QThread *()> &create)
{
    QMutexLocker lock(&m_lock);
    if (!m_thread) {
        // Runs under the lock, which is not recursive, so `create` must not call back into this
        // slot.
        m_thread = create();
        if (QCoreApplication *app = QCoreApplication::instance())
            m_thread->moveToThread(app->thread());
        m_thread->start(QThread::InheritPriority);
    }
    return m_thread;
}

QThread *WorkerThreadSlot::started() const
{
    QMutexLocker lock(&m_lock);
    return m_thread;
}

bool WorkerThreadSlot::isCurrent() const
{
    QMutexLocker lock(&m_lock);
    return m_thread && QThread::currentThread() == m_thread;
}
