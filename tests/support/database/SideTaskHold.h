#pragma once

#include <memory>

// Holds every side task (a backup, the file check) at its start, in its own thread, until
// opened: a test sees the window while the task runs, without a sleep. The hold opens by
// itself after `patienceMs` and says so, so that a window that waits for the task fails the
// test instead of hanging it. Opened, and no longer holding new tasks, when it goes.
class SideTaskHold final
{
public:
    explicit SideTaskHold(int patienceMs = 5000);
    ~SideTaskHold();
    SideTaskHold(const SideTaskHold &) = delete;
    SideTaskHold &operator=(const SideTaskHold &) = delete;

    // True once a task sits in the hold (waits up to 10 s for one).
    bool holding();
    void open();
    // True when the patience ran out before open() was called.
    bool openedByItself() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
