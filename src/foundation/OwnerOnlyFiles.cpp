/*
 * Keeps the group and others off files in two ways: a process-wide umask covers those created
 * afterwards, while tighten() strips the rights from one that already exists.
 */
#include "foundation/OwnerOnlyFiles.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QFile>

#include <sys/stat.h>

namespace {
const QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;
// Qt keeps the "user" bits beside the owner's: they name the same person here.
const QFileDevice::Permissions kUser = QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ExeUser;
} // namespace

void OwnerOnlyFiles::restrictNewFiles()
{
    ::umask(S_IRWXG | S_IRWXO);
}

bool OwnerOnlyFiles::isOwnerOnly(const QString &path)
{
    return !(QFile::permissions(path) & kOthers);
}

bool OwnerOnlyFiles::tighten(const QString &path)
{
    if (!QFile::exists(path))
        return true;
    const QFileDevice::Permissions now = QFile::permissions(path);
    if (!(now & kOthers))
        return true;
    // Bits are only taken away, so rw-r--r-- becomes rw------- and a read-only file stays
    // read-only. The user bits are left out of the request, and the owner bits alone carry that
    // person's rights.
    if (QFile::setPermissions(path, now & ~(kOthers | kUser)))
        return true;
    qCWarning(lcApp).noquote()
        << QStringLiteral("cannot make %1 readable by its owner only").arg(path);
    return false;
}
