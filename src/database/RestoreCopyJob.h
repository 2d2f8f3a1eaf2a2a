#pragma once

#include "database/RestoreCopy.h"
#include "database/SideTask.h"

#include <QString>

#include <memory>

// A restore's preparation (RestoreCopy::prepare: the look at the source, the copy through the
// engine, its check and schema steps) in a thread of its own: at a laboratory's size it takes
// seconds, in which the window must go on drawing and taking results. The copy belongs to the
// job; its thread alone touches it until finished() has come.
class RestoreCopyJob final : public SideTask
{
    Q_OBJECT
public:
    RestoreCopyJob(const QString &livePath, const QString &source, QObject *parent = nullptr);
    ~RestoreCopyJob() override;

    // Starts the preparation; finished() comes in this object's thread.
    void start();
    QString source() const { return m_source; }
    // The prepared copy, once finished() has come.
    RestoreCopy &copy() { return *m_copy; }

signals:
    // `problem` is the operator's words why the source cannot replace the database; empty
    // when the copy stands ready.
    void finished(const QString &problem);

private:
    QString m_source;
    std::unique_ptr<RestoreCopy> m_copy;
};
