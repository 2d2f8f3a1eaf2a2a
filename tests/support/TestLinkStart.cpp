/*
 * Sets start options for MainWindowLinks that use free loopback ports and a fake port list, and
 * resets them on destruction.
 */
#include "TestLinkStart.h"

#include "PeerProcess.h"

#include "app/MainWindowLinks.h"

TestLinkStart::TestLinkStart(int probeMs, int identifyMs)
    : probePort(PeerProcess::freePort())
    , serverPort(PeerProcess::freePort())
    , announcePort(PeerProcess::freePort())
{
    ports.addBridge(silentPort.slaveName());
    MainWindowLinks::StartOptions options;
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
    // The options hold a pointer to `ports`, so they are replaced before that member is destroyed.
    MainWindowLinks::setStartOptions(MainWindowLinks::StartOptions());
}
