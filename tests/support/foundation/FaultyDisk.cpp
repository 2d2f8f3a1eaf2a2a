/*
 * Runs the helper program as a child whose environment tells a preloaded library which file calls
 * to fail, then gathers exit code, output and call report into a Run. The object holds only the
 * description of the fault, and setters affect later runs. Since run() takes nth, one object can
 * first count the calls with 0 and then be run again for each number up to that count.
 */
#include "FaultyDisk.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

FaultyDisk::FaultyDisk(const QString &pathPart, const QString &kinds)
    : m_pathPart(pathPart)
    , m_kinds(kinds)
{
}

FaultyDisk::FaultyDisk(const QString &pathPart, const QString &kinds, const QString &error,
                       int span)
    : m_pathPart(pathPart)
    , m_kinds(kinds)
    , m_error(error)
    , m_span(span)
{
}

QString FaultyDisk::helper()
{
    return qEnvironmentVariable("VEXALINE_BUILD_DIR") + QStringLiteral("/tests/app/fault_road");
}

QString FaultyDisk::library()
{
    return qEnvironmentVariable("VEXALINE_BUILD_DIR")
           + QStringLiteral("/tests/support/libvexaline_file_faults.so");
}

FaultyDisk::Run FaultyDisk::run(const QStringList &arguments, long nth) const
{
    Run result;
    // The report lies apart from the files counted, so writing it counts nothing.
    QTemporaryDir reportDir;
    const QString report = reportDir.filePath(QStringLiteral("calls"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the child only, replacing any preload it would inherit; the test process itself
    // keeps working on healthy files.
    env.insert(QStringLiteral("LD_PRELOAD"), library());
    env.insert(QStringLiteral("VEXALINE_FAULT_PATH"), m_pathPart);
    env.insert(QStringLiteral("VEXALINE_FAULT_CALLS"), m_kinds);
    env.insert(QStringLiteral("VEXALINE_FAULT_NTH"), QString::number(nth));
    env.insert(QStringLiteral("VEXALINE_FAULT_SPAN"), QString::number(m_span));
    env.insert(QStringLiteral("VEXALINE_FAULT_ERRNO"), m_error);
    env.insert(QStringLiteral("VEXALINE_FAULT_REPORT"), report);
    env.insert(QStringLiteral("VEXALINE_FAULT_CUT"), m_cut ? QStringLiteral("1") : QString());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(helper(), arguments);
    // A helper that cannot start or overruns a minute ends here, with the default Run: exit code
    // -1 and empty texts.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // exitCode() means nothing after a death by signal, so that case becomes -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.log = QString::fromUtf8(process.readAllStandardError());
    for (const QString &line : result.out.split(QLatin1Char('\n'))) {
        // Each box takes one output line, its line breaks written as backslash and n; "box:
        // Full\nRetry" becomes a text of two lines.
        if (line.startsWith(QLatin1String("box: ")))
            result.boxes << line.mid(5).replace(QLatin1String("\\n"), QLatin1String("\n"));
    }
    QFile calls(report);
    // Without a report the count stays 0 and the log empty. A line "calls 12" sets the count to
    // 12; other non-empty lines go to the log.
    if (calls.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("calls ")))
                result.calls = line.mid(6).toLong();
            else if (!line.isEmpty())
                result.callLog << line;
        }
    }
    return result;
}
