/*
 * Points the program-wide link start options at test ports, with a 100 ms poll, and puts the
 * defaults back on destruction, so only one instance should live at a time.
 */
#include "TestLinkStart.h"

#include "PeerProcess.h"

#include "app/MainWindowLinks.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

TestLinkStart::TestLinkStart(int probeMs, int identifyMs, Deadlines deadlines)
    : probePort(PeerProcess::freePort())
    , serverPort(PeerProcess::freePort())
    , announcePort(PeerProcess::freePort())
    , m_identifyMs(identifyMs)
    , m_driven(deadlines == Deadlines::Driven)
{
    if (m_driven)
        ClockTimer::drive(true);
    ports.addBridge(silentPort.slaveName());
    MainWindowLinks::StartOptions options;
    // The options hold a pointer to this object's own list, so the destructor has to replace them
    // before that member is destroyed.
    options.ports = &ports;
    options.identifyMs = identifyMs;
    options.pollMs = 100;
    options.probePort = probePort;
    options.probeMs = probeMs;
    options.serverPort = serverPort;
    options.announcePort = announcePort;
    MainWindowLinks::setStartOptions(options);
}

TestLinkStart::~TestLinkStart()
{
    MainWindowLinks::setStartOptions(MainWindowLinks::StartOptions());
    if (m_driven)
        ClockTimer::drive(false);
}

void TestLinkStart::passIdentifyDeadline() const
{
    Q_ASSERT(m_driven);
    Clock::advanceMonotonic(m_identifyMs);
}
