#include "report/HospitalLogo.h"

#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool copyInto(const QString &from, const QString &to, QString *error)
{
    QFile in(from);
    if (QFileInfo(from).isDir() || !in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return false;
        }
        if (out.write(block) != block.size()) {
            *error = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QString HospitalLogo::fileName()
{
    return QStringLiteral("./logo.png");
}

QString HospitalLogo::storedPath()
{
    return QDir::currentPath() + QStringLiteral("/logo.png");
}

HospitalLogo::Outcome HospitalLogo::replaceWith(const QString &chosen, QString *error)
{
    if (sameFile(chosen, fileName()))
        return Outcome::Unchanged;
    if (!copyInto(chosen, fileName(), error)) {
        qCWarning(lcReport).noquote() << "logo: not replaced by" << QFileInfo(chosen).fileName() << ":"
                             << *error;
        return Outcome::CopyFailed;
    }
    QImageReader reader(fileName());
    if (!reader.canRead()) {
        *error = reader.errorString();
        qCWarning(lcReport).noquote() << "logo:" << QFileInfo(chosen).fileName()
                             << "is no picture that can be read:" << *error;
        QFile::remove(fileName());
        return Outcome::Unreadable;
    }
    return Outcome::Replaced;
}

bool HospitalLogo::remove()
{
    QFile::remove(storedPath());
    return !QFileInfo::exists(storedPath());
}
