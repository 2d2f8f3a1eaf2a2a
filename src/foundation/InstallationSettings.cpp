/*
 * Loads the installation values from an ini file into one process-wide object, and writes such a
 * file. The first instance() call reads the file; later calls return the same object until
 * reload() resets and refills it in place, so references handed out earlier show the new values.
 * Reading keeps the constructor's address and ports where the file has no such key, and a port
 * also where its value is unusable.
 */
#include "foundation/InstallationSettings.h"

#include "foundation/OwnerOnlyFiles.h"

#include <QFile>
#include <QSettings>

namespace {
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

InstallationSettings &current()
{
    static InstallationSettings values;
    return values;
}

// The range check runs on the wider uint, before the cast: 65537 would otherwise wrap to port 1.
// That value, 0 and "abc" (for which toUInt() clears ok) all give the fallback.
quint16 portValue(const QSettings &file, const char *key, quint16 fallback)
{
    bool ok = false;
    const uint port = file.value(QLatin1String(key)).toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : fallback;
}
}

InstallationSettings::InstallationSettings()
    : m_serverAddress(QStringLiteral("127.0.0.1"))
    , m_mqttPort(1883)
    , m_mongoPort(27017)
    , m_httpPort(80)
{
}

QString InstallationSettings::fileName()
{
    return QStringLiteral("./Installation.ini");
}

const InstallationSettings &InstallationSettings::instance()
{
    // The initialiser of a local static runs once, on first use, even when several threads arrive
    // together.
    static const bool loaded = [] {
        current().load(fileName());
        return true;
    }();
    Q_UNUSED(loaded);
    return current();
}

void InstallationSettings::reload()
{
    // Gets the first load over with; otherwise the next instance() call would read the file once
    // more.
    instance();
    // Defaults come back first, so a port or address no longer in the file does not keep its
    // earlier value.
    current() = InstallationSettings();
    current().load(fileName());
}

void InstallationSettings::load(const QString &path)
{
    if (!QFile::exists(path))
        return;
    // The file holds secrets: whatever put it here, only its owner may read it.
    OwnerOnlyFiles::tighten(path);
    const QSettings file(path, QSettings::IniFormat);
    m_serverAddress = file.value(QStringLiteral("Server/address"), m_serverAddress).toString();
    m_mqttPort = portValue(file, "Server/mqttPort", m_mqttPort);
    m_mongoPort = portValue(file, "Server/mongoPort", m_mongoPort);
    m_httpPort = portValue(file, "Server/httpPort", m_httpPort);
    m_cloudUser = file.value(QStringLiteral("Cloud/user")).toString();
    m_cloudPassword = file.value(QStringLiteral("Cloud/password")).toString();
    m_varnelleReadUser = file.value(QStringLiteral("Cloud/varnelleReadUser")).toString();
    m_ravelleReadUser = file.value(QStringLiteral("Cloud/ravelleReadUser")).toString();
    m_databasePassword = file.value(QStringLiteral("Database/password")).toString();
}

bool InstallationSettings::write(const QString &path, const InstallationSettings &values)
{
    {
        // Create the file with owner-only rights before a secret is written into it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.close();
        if (!QFile::setPermissions(path, kOwnerOnly))
            return false;
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("Server/address"), values.serverAddress());
    file.setValue(QStringLiteral("Server/mqttPort"), values.mqttPort());
    file.setValue(QStringLiteral("Server/mongoPort"), values.mongoPort());
    file.setValue(QStringLiteral("Server/httpPort"), values.httpPort());
    file.setValue(QStringLiteral("Cloud/user"), values.cloudUser());
    file.setValue(QStringLiteral("Cloud/password"), values.cloudPassword());
    file.setValue(QStringLiteral("Cloud/varnelleReadUser"), values.varnelleReadUser());
    file.setValue(QStringLiteral("Cloud/ravelleReadUser"), values.ravelleReadUser());
    file.setValue(QStringLiteral("Database/password"), values.databasePassword());
    // setValue() may hold the values in memory; sync() writes them out, so the status is asked
    // only afterwards.
    file.sync();
    return file.status() == QSettings::NoError;
}
