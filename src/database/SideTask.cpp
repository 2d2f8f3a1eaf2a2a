#include "database/SideTask.h"

QList<SideTask *> SideTask::s_tasks;
SideTask::StartHook SideTask::s_startHook;

SideTask::SideTask(QObject *parent)
    : QObject(parent)
{
    s_tasks.append(this);
}

SideTask::~SideTask()
{
    s_tasks.removeAll(this);
    waitForThread();
    delete m_thread;
}

void SideTask::waitForThread()
{
    if (m_thread)
        m_thread->wait();
}

void SideTask::waitForAll()
{
    for (SideTask *task : qAsConst(s_tasks))
        task->waitForThread();
}

bool SideTask::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void SideTask::setStartHook(StartHook hook)
{
    s_startHook = std::move(hook);
}

void SideTask::startWork(const QString &threadName, QThread::Priority priority, Work work)
{
    if (m_thread)
        return;
    m_thread = QThread::create([this, work, hook = s_startHook, threadName] {
        if (hook)
            hook(threadName);
        const std::function<void()> done = work();
        // Queued: it runs in this object's thread, and not at all once the object is gone.
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                m_ended = true;
                done();
            },
            Qt::QueuedConnection);
    });
    m_thread->setObjectName(threadName);
    m_thread->start(priority);
}
