/*
 * Builds command lines that run a program in a separate network namespace; the caller starts them,
 * with the first entry as program and the rest as arguments. enter() needs the pid of a wrapped
 * process that is still running.
 */
#include "NetworkNamespace.h"

#include <QProcess>

namespace {
const QString kUnshare = QStringLiteral("unshare");
}

// The program follows the script text and so becomes $0, and its arguments become "$@", quoted to
// keep spaces: "/bin/echo" with "a b" still gets one argument.
QStringList NetworkNamespace::wrap(const QString &program, const QStringList &arguments)
{
    // sh brings loopback up, then becomes the program (exec keeps the process id).
    return QStringList{kUnshare,
                       QStringLiteral("--user"),
                       QStringLiteral("--map-root-user"),
                       QStringLiteral("--net"),
                       QStringLiteral("--"),
                       QStringLiteral("/bin/sh"),
                       QStringLiteral("-c"),
                       QStringLiteral("PATH=\"$PATH:/usr/sbin:/sbin\" ip link set lo up"
                                      " && exec \"$0\" \"$@\""),
                       program}
        + arguments;
}

QStringList NetworkNamespace::enter(qint64 pid, const QString &program,
                                    const QStringList &arguments)
{
    return QStringList{QStringLiteral("nsenter"),
                       QStringLiteral("--target"),
                       QString::number(pid),
                       QStringLiteral("--user"),
                       QStringLiteral("--net"),
                       QStringLiteral("--preserve-credentials"),
                       QStringLiteral("--"),
                       program}
        + arguments;
}

bool NetworkNamespace::available()
{
    // The static is filled on the first call and reused afterwards. Probing through wrap() tests
    // the user namespace, the loopback step and the exec together; a missing unshare also gives
    // false.
    static const bool works = [] {
        const QStringList command = wrap(QStringLiteral("/bin/true"), {});
        QProcess probe;
        probe.start(command.first(), command.mid(1));
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0;
    }();
    return works;
}
