/*
 * Checks the downloaded installer against its MD5 sum in "version.xml", makes it executable and
 * starts it as a detached process. The key recorded for a verified download chooses the entry to
 * compare with; the language is only the fallback. The steps run in a fixed order, and the first
 * that fails fills in the error text and ends the start.
 */
#include "cloud/InstallerLauncher.h"

#include "cloud/MD5.h"
#include "cloud/UpdateServer.h"
#include "cloud/VersionXmlReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString InstallerLauncher::installerFor(const QString &languageCode)
{
    return QStringLiteral("./") + UpdateServer::installerName(languageCode);
}

namespace {
// Held in memory only, so after a program restart the key chosen by language applies until a new
// one is set.
QString s_verifiedKey;
}

void InstallerLauncher::setDigestKey(const QString &key)
{
    s_verifiedKey = key;
}

QString InstallerLauncher::digestKey(const QString &languageCode)
{
    if (!s_verifiedKey.isEmpty())
        return s_verifiedKey;
    return languageCode == QLatin1String("zh") ? QStringLiteral("md5_zh")
                                               : QStringLiteral("md5_global");
}

QString InstallerLauncher::expectedMd5(const QString &languageCode)
{
    return VersionXmlReader().getValue(digestKey(languageCode), UpdateServer::group());
}

bool InstallerLauncher::start(const QString &languageCode, QString *error, qint64 *pid)
{
    const QString path = installerFor(languageCode);
    // Opening the file only proves that it is there and readable, so that a missing installer gets
    // its own message instead of a failed checksum.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("找不到安装程序 %1").arg(path);
        return false;
    }
    file.close();
    const QString actual = MD5::fileDigestUpper(path);
    const QString expected = expectedMd5(languageCode).trimmed().toUpper();
    // Empty sums are refused explicitly, because a missing entry and an unreadable file would
    // otherwise compare as equal.
    if (expected.isEmpty() || actual.isEmpty() || actual != expected) {
        *error = tr("安装程序 %1 校验失败").arg(path);
        return false;
    }
    const QFileDevice::Permissions executable =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ReadOwner
        | QFileDevice::ReadUser | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    // The new bits are added to the present permissions, so rights already granted stay.
    if (!file.setPermissions(file.permissions() | executable)) {
        *error = tr("无法启动安装程序 %1").arg(path) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QString program = QFileInfo(path).absoluteFilePath();
    if (!QProcess::startDetached(program, {}, QDir::currentPath(), pid)) {
        *error = tr("无法启动安装程序 %1").arg(path);
        return false;
    }
    return true;
}
