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
class TestLinkStart final
{
public:
    explicit TestLinkStart(int probeMs = 50, int identifyMs = 1000);
    ~TestLinkStart();
    TestLinkStart(const TestLinkStart &) = delete;
    TestLinkStart &operator=(const TestLinkStart &) = delete;

    FakePortEnumerator ports;
    PtyPair silentPort;
    quint16 probePort = 0;
    quint16 serverPort = 0;
    quint16 announcePort = 0;
};
