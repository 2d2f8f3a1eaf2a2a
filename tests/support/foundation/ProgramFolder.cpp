/*
 * Prepares a data folder for the built program, launches the program in it under the driver plugin
 * and judges how it ended. The constructor writes the settings files, start() puts the environment
 * together and hands it to the caller's PeerProcess, and go() creates the file whose path start()
 * passed in VEXALINE_DRIVER_GO. Paths into the build come from VEXALINE_BUILD_DIR.
 */
#include "ProgramFolder.h"

#include "NetworkNamespace.h"
#include "PeerProcess.h"

#include "foundation/InstallationSettings.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>

namespace {
QString buildDir()
{
    return qEnvironmentVariable("VEXALINE_BUILD_DIR");
}
} // namespace

ProgramFolder::ProgramFolder(const QString &language, quint16 mqttPort, quint16 mongoPort)
{
    QFile::link(buildDir() + QStringLiteral("/Lang"), m_dir.filePath(QStringLiteral("Lang")));
    if (!language.isEmpty()) {
        // QSettings writes its file at the latest when it is destroyed at the end of this block,
        // so the language is on disk before the program can start.
        QSettings settings(m_dir.filePath(QStringLiteral("Setting.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Language/language"), language);
    }
    InstallationSettings values;
    values.setServerAddress(QStringLiteral("127.0.0.1"));
    values.setMqttPort(mqttPort != 0 ? mqttPort : PeerProcess::freePort());
    values.setMongoPort(mongoPort != 0 ? mongoPort : PeerProcess::freePort());
    m_valid = InstallationSettings::write(m_dir.filePath(QStringLiteral("Installation.ini")),
                                          values);
}

bool ProgramFolder::start(PeerProcess &program, const QString &road,
                          const QMap<QString, QString> &driver, Network network) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's variables go in first, so a TMPDIR or VEXALINE_DRIVER_ROAD among them gives way
    // to the values set below.
    for (auto it = driver.cbegin(); it != driver.cend(); ++it)
        env.insert(it.key(), it.value());
    env.insert(QStringLiteral("TMPDIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The driver's plugins first, then any folder the test names.
    const QString driverPlugins = buildDir() + QStringLiteral("/tests/app/driver/plugins");
    const QString more = driver.value(QStringLiteral("QT_PLUGIN_PATH"));
    // A test that names "/a" gets "<build>/tests/app/driver/plugins:/a"; a QT_PLUGIN_PATH
    // inherited from the system environment is replaced.
    env.insert(QStringLiteral("QT_PLUGIN_PATH"),
               more.isEmpty() ? driverPlugins : driverPlugins + QLatin1Char(':') + more);
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vexalinedriver"));
    env.insert(QStringLiteral("VEXALINE_DRIVER_ROAD"), road);
    env.insert(QStringLiteral("VEXALINE_DRIVER_GO"), m_dir.filePath(QStringLiteral("go")));
    program.setEnvironment(env);
    const QString executable = buildDir() + QStringLiteral("/src/vexaline");
    if (network == Network::OwnNamespace) {
        const QStringList command = NetworkNamespace::wrap(executable, {});
        return program.start(command.first(), command.mid(1), 0, 15000, m_dir.path());
    }
    return program.start(executable, {}, 0, 15000, m_dir.path());
}

bool ProgramFolder::go() const
{
    QFile file(m_dir.filePath(QStringLiteral("go")));
    // Opening for writing creates the empty file, and the destructor closes it on return.
    return file.open(QIODevice::WriteOnly);
}

QString seenOutput(const PeerProcess &program)
{
    return QString::fromUtf8(program.seenOutput());
}

QString endedCleanly(PeerProcess &program, int timeoutMs)
{
    const bool ended = program.waitForFinished(timeoutMs);
    // Everything the program printed up to its end, for the checks of the caller.
    program.drainOutput();
    const QString all = seenOutput(program);
    // Exit code 0 is not enough: the text "did not end in time" anywhere in the output counts as a
    // failure too.
    if (ended && program.exitedNormally() && program.exitCode() == 0
        && !all.contains(QLatin1String("did not end in time")))
        return QString();
    return QStringLiteral("ended %1, normally %2, exit code %3\n%4")
        .arg(ended)
        .arg(program.exitedNormally())
        .arg(program.exitCode())
        .arg(all);
}
