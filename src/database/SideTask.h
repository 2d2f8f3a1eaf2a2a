#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

// Work on the database file in a thread of its own, on a connection it opens there (the check
// of the whole file, a backup), so that the window goes on while it runs. The program's own
// connection waits for every task before it closes: it must be the last to go, to fold the
// write-ahead log back into the file, and neither the end of the program nor a restore may
// pull the file away from under a task that still reads it.
class SideTask : public QObject
{
    Q_OBJECT
public:
    // Runs in the task's thread; what it hands back runs in this object's thread afterwards.
    using Work = std::function<std::function<void()>()>;

    explicit SideTask(QObject *parent = nullptr);
    // Waits for work that still runs: the engine cannot be stopped half-way.
    ~SideTask() override;

    bool isRunning() const;
    // True once the work's end has come back to this object's thread (what it handed back
    // runs then); the thread itself may still be leaving.
    bool hasEnded() const { return m_ended; }
    // Waits for every task still running (GUI thread only).
    static void waitForAll();

    // Tests hold a task at its start, in its thread, to see what the window does meanwhile;
    // the hook gets the thread's name.
    using StartHook = std::function<void(const QString &threadName)>;
    static void setStartHook(StartHook hook);

protected:
    // Starts the work once; a second call does nothing.
    void startWork(const QString &threadName, QThread::Priority priority, Work work);
    // For a task whose work uses its own members: they go before this base waits.
    void waitForThread();

private:

    QThread *m_thread = nullptr;
    bool m_ended = false; // this object's thread only
    static QList<SideTask *> s_tasks; // GUI thread only
    static StartHook s_startHook;     // set while no task runs
};
