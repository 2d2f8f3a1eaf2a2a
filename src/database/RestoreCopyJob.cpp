/*
 * Prepares a restore copy as a side task and then emits the outcome, an empty text meaning the
 * copy is ready.
 */
#include "database/RestoreCopyJob.h"

RestoreCopyJob::RestoreCopyJob(const QString &livePath, const QString &source, QObject *parent)
    : SideTask(parent)
    , m_source(source)
    , m_copy(std::make_unique<RestoreCopy>(livePath))
{
}

RestoreCopyJob::~RestoreCopyJob()
{
    // The copy is the work's until the thread has ended.
    waitForThread();
}

void RestoreCopyJob::start()
{
    // The plain pointer stays valid because the destructor waits for the thread before m_copy
    // goes.
    RestoreCopy *copy = m_copy.get();
    const QString source = m_source;
    startWork(QStringLiteral("restore copy"), QThread::NormalPriority, [this, copy, source] {
        const QString problem = copy->prepare(source);
        return std::function<void()>([this, problem] { emit finished(problem); });
    });
}
