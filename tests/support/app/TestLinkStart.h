#pragma once

#include "FakePortEnumerator.h"
#include "PtyPair.h"

#include <QtGlobal>

// Makes every main window built while it lives start its links on test peers only: the Cable
// kind sees the ports of `ports` (one silent pseudo-terminal to begin with, so no real serial
// port is ever greeted and no "no serial port" box waits for a person; the list is polled
// every 100 ms, so adding or removing an entry is a plug or an unplug), the Lan kind probes a
// free loopback port for `probeMs` and serves on free ports. The options go back to the
// program's defaults when it ends.
//
// With Deadlines::Driven the link deadlines (identify, busy, resend, heartbeat) run on the
// test's clock (ClockTimer::drive) while it lives: an analyzer answering late on a loaded
// machine is never dropped, and a test moves past a deadline with passIdentifyDeadline()
// instead of waiting for it in real time.
class TestLinkStart final
{
public:
    enum class Deadlines { Real, Driven };

    explicit TestLinkStart(int probeMs = 50, int identifyMs = 1000,
                           Deadlines deadlines = Deadlines::Real);
    ~TestLinkStart();
    TestLinkStart(const TestLinkStart &) = delete;
    TestLinkStart &operator=(const TestLinkStart &) = delete;

    // Moves the driven clock past the identify deadline of every link opened so far: the
    // search's close-up drops the ports that never answered.
    void passIdentifyDeadline() const;

    FakePortEnumerator ports;
    PtyPair silentPort;
    quint16 probePort = 0;
    quint16 serverPort = 0;
    quint16 announcePort = 0;

private:
    const int m_identifyMs;
    const bool m_driven;
};
