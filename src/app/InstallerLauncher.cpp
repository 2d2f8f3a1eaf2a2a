/*
 * Starts the installer that belongs to a language, once its MD5 digest equals the one listed in
 * version.xml. Both files are looked up relative to the working folder, so that folder has to be
 * set before start() is called. Each check that fails ends the start with false and a translated
 * message.
 */
#include "app/InstallerLauncher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Two installers cover all languages: "zh" has its own, and any other code, "it" for instance,
// gets the second.
QString InstallerLauncher::installerFor(const QString &languageCode)
{
    return languageCode == QLatin1String("zh") ? QStringLiteral("./Corvane_zh.exe")
                                               : QStringLiteral("./Corvane_en.exe");
}

// Returns an empty string when the list can't be opened or parsed, or has no entry for the key;
// start() treats that as a failed check.
QString InstallerLauncher::expectedMd5(const QString &languageCode)
{
    const QString key = languageCode == QLatin1String("zh") ? QStringLiteral("md5_zh")
                                                            : QStringLiteral("md5_global");
    QFile file(QStringLiteral("version.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QString();
    QString value;
    const QDomNodeList groups = document.elementsByTagName(QStringLiteral("Dellmore_Global"));
    for (int i = 0; i < groups.size(); ++i) {
        for (QDomElement child = groups.at(i).firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.attribute(QStringLiteral("key")) == key) {
                value = child.attribute(QStringLiteral("value"));
                // Leaves the inner loop only, so with several groups the last one holding the key
                // decides.
                break;
            }
        }
    }
    return value;
}

// `error` is written without a null check, so the caller must pass a valid pointer. `pid` goes
// straight to startDetached(), which accepts null.
bool InstallerLauncher::start(const QString &languageCode, QString *error, qint64 *pid)
{
    const QString path = installerFor(languageCode);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("找不到安装程序 %1").arg(path);
        return false;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(&file);
    file.close();
    const QString actual = QString::fromLatin1(md5.result().toHex()).toUpper();
    // Both digests are brought to upper case and the listed one is trimmed, so "ab12 " in the list
    // matches a computed "AB12".
    const QString expected = expectedMd5(languageCode).trimmed().toUpper();
    if (expected.isEmpty() || actual != expected) {
        *error = tr("安装程序 %1 校验失败").arg(path);
        return false;
    }
    const QFileDevice::Permissions executable =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ReadOwner
        | QFileDevice::ReadUser | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    // The flags are added to those the file has; none is taken away.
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
