#include "cloud/UpdateServer.h"

#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

namespace {
bool isChinese(const QString &languageCode)
{
    return languageCode == QLatin1String("zh");
}
}

QUrl UpdateServer::fileUrl(const QString &fileName)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // setHost takes the address alone, so an address with a port or a path in it cannot
    // turn into another server or another file.
    url.setHost(GlobalVariable::gs_serveraddress, QUrl::StrictMode);
    const quint16 port = InstallationSettings::instance().httpPort();
    if (port != 80)
        url.setPort(port);
    url.setPath(QStringLiteral("/Vexaline/") + fileName);
    return url;
}

QString UpdateServer::installerName(const QString &languageCode)
{
    return isChinese(languageCode) ? QStringLiteral("Corvane_zh.exe")
                                   : QStringLiteral("Corvane_en.exe");
}

QString UpdateServer::digestKey(const QString &languageCode)
{
    return isChinese(languageCode) ? QStringLiteral("md5_zh") : QStringLiteral("md5_en");
}

QString UpdateServer::versionKey(const QString &languageCode)
{
    return isChinese(languageCode) ? QStringLiteral("version_zh")
                                   : QStringLiteral("version_global");
}
