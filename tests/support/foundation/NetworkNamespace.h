#pragma once

#include <QString>
#include <QStringList>

// A network namespace of a test's own that holds nothing but loopback (unshare, with a user
// namespace so that no root is needed where the kernel allows it). A program that listens on
// fixed ports, as the LAN kind does (49111, and 49101 for its probe), meets no other copy on
// this machine there, and its announce cannot reach a real network.
class NetworkNamespace final
{
public:
    NetworkNamespace() = delete;

    // True when this machine lets a test make one (checked once).
    static bool available();
    // The program and arguments that run `program` in a new namespace with loopback up; the
    // process keeps its id through it, so the started process is `program` itself.
    static QStringList wrap(const QString &program, const QStringList &arguments);
    // The program and arguments that run `program` inside the namespace of the process `pid`
    // (one started through wrap()).
    static QStringList enter(qint64 pid, const QString &program, const QStringList &arguments);
};
