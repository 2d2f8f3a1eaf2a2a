#pragma once

#include <QString>

// Values supplied with the installation rather than compiled in: where the maker's server is,
// its ports, the cloud account and the database password. They live in "./Installation.ini"
// beside "./Setting.ini", readable by the owner only; nothing here is ever logged or shown.
// Every default points at this machine, so a fresh install talks to nothing outside it.
class InstallationSettings final
{
public:
    static const InstallationSettings &instance();

    // Reads the file again (tests write their own installation file before each case).
    static void reload();

    static QString fileName();

    QString serverAddress() const { return m_serverAddress; }
    quint16 mqttPort() const { return m_mqttPort; }
    quint16 mongoPort() const { return m_mongoPort; }
    quint16 httpPort() const { return m_httpPort; }
    QString cloudUser() const { return m_cloudUser; }
    QString cloudPassword() const { return m_cloudPassword; }
    QString varnelleReadUser() const { return m_varnelleReadUser; }
    QString ravelleReadUser() const { return m_ravelleReadUser; }
    QString databasePassword() const { return m_databasePassword; }

    // Writes a file with the given values and owner-only permissions (set-up and tests).
    static bool write(const QString &path, const InstallationSettings &values);

    InstallationSettings();
    void setServerAddress(const QString &v) { m_serverAddress = v; }
    void setMqttPort(quint16 v) { m_mqttPort = v; }
    void setMongoPort(quint16 v) { m_mongoPort = v; }
    void setHttpPort(quint16 v) { m_httpPort = v; }
    void setCloudUser(const QString &v) { m_cloudUser = v; }
    void setCloudPassword(const QString &v) { m_cloudPassword = v; }
    void setVarnelleReadUser(const QString &v) { m_varnelleReadUser = v; }
    void setRavelleReadUser(const QString &v) { m_ravelleReadUser = v; }
    void setDatabasePassword(const QString &v) { m_databasePassword = v; }

private:
    void load(const QString &path);

    QString m_serverAddress;
    quint16 m_mqttPort;
    quint16 m_mongoPort;
    quint16 m_httpPort;
    QString m_cloudUser;
    QString m_cloudPassword;
    QString m_varnelleReadUser;
    QString m_ravelleReadUser;
    QString m_databasePassword;
};
