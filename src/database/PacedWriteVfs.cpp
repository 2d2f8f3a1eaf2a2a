#include "database/PacedWriteVfs.h"

#include "database/DurableFile.h"

#include <QFile>
#include <QUrl>

#include <sqlite3.h>

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

const char kName[] = "vexaline-paced";

sqlite3_vfs s_vfs;
sqlite3_vfs *s_base = nullptr;

// The engine's file, after the part it knows. `fd` is a descriptor of its own on the same file
// (-1 for the files not paced); [from, to) is what was written since the last piece went out.
struct alignas(8) PacedFile {
    sqlite3_file base;
    int fd;
    sqlite3_int64 from;
    sqlite3_int64 to;
    QString *path;

    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

PacedFile *paced(sqlite3_file *file)
{
    return reinterpret_cast<PacedFile *>(file);
}

const sqlite3_io_methods *realMethods(sqlite3_file *file)
{
    return paced(file)->real()->pMethods;
}

void writeOut(PacedFile *file)
{
    if (file->to > file->from)
        DurableFile::writeOut(file->fd, file->from, file->to - file->from, *file->path);
    file->from = file->to = 0;
}

int pacedClose(sqlite3_file *file)
{
    PacedFile *p = paced(file);
    const int rc = realMethods(file)->xClose(p->real());
    if (p->fd >= 0)
        ::close(p->fd);
    delete p->path;
    p->fd = -1;
    p->path = nullptr;
    return rc;
}

int pacedRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return realMethods(file)->xRead(paced(file)->real(), data, amount, offset);
}

int pacedWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    PacedFile *p = paced(file);
    const int rc = realMethods(file)->xWrite(p->real(), data, amount, offset);
    if (rc != SQLITE_OK || p->fd < 0)
        return rc;
    if (p->to == p->from) {
        p->from = offset;
        p->to = offset + amount;
    } else {
        p->from = qMin(p->from, offset);
        p->to = qMax(p->to, offset + amount);
    }
    // What goes out late is only slower to write, never lost: the file's flush at its end
    // stays the engine's.
    if (p->to - p->from >= PacedWriteVfs::kPieceBytes)
        writeOut(p);
    return rc;
}

int pacedTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return realMethods(file)->xTruncate(paced(file)->real(), size);
}

int pacedSync(sqlite3_file *file, int flags)
{
    return realMethods(file)->xSync(paced(file)->real(), flags);
}

int pacedFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return realMethods(file)->xFileSize(paced(file)->real(), size);
}

int pacedLock(sqlite3_file *file, int level)
{
    return realMethods(file)->xLock(paced(file)->real(), level);
}

int pacedUnlock(sqlite3_file *file, int level)
{
    return realMethods(file)->xUnlock(paced(file)->real(), level);
}

int pacedCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return realMethods(file)->xCheckReservedLock(paced(file)->real(), reserved);
}

int pacedFileControl(sqlite3_file *file, int op, void *arg)
{
    return realMethods(file)->xFileControl(paced(file)->real(), op, arg);
}

int pacedSectorSize(sqlite3_file *file)
{
    return realMethods(file)->xSectorSize(paced(file)->real());
}

int pacedDeviceCharacteristics(sqlite3_file *file)
{
    return realMethods(file)->xDeviceCharacteristics(paced(file)->real());
}

int pacedShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **map)
{
    return realMethods(file)->xShmMap(paced(file)->real(), page, size, extend, map);
}

int pacedShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return realMethods(file)->xShmLock(paced(file)->real(), offset, n, flags);
}

void pacedShmBarrier(sqlite3_file *file)
{
    realMethods(file)->xShmBarrier(paced(file)->real());
}

int pacedShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realMethods(file)->xShmUnmap(paced(file)->real(), deleteFlag);
}

// Memory mapping is not offered: a write through a map would pass by the pacing.
int pacedFetch(sqlite3_file *, sqlite3_int64, int, void **data)
{
    *data = nullptr;
    return SQLITE_OK;
}

int pacedUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

const sqlite3_io_methods s_methods = {
    3,
    pacedClose,
    pacedRead,
    pacedWrite,
    pacedTruncate,
    pacedSync,
    pacedFileSize,
    pacedLock,
    pacedUnlock,
    pacedCheckReservedLock,
    pacedFileControl,
    pacedSectorSize,
    pacedDeviceCharacteristics,
    pacedShmMap,
    pacedShmLock,
    pacedShmBarrier,
    pacedShmUnmap,
    pacedFetch,
    pacedUnfetch,
};

int pacedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    PacedFile *p = paced(file);
    p->base.pMethods = nullptr;
    p->fd = -1;
    p->from = p->to = 0;
    p->path = nullptr;
    const int rc = s_base->xOpen(s_base, name, p->real(), flags, outFlags);
    if (p->real()->pMethods == nullptr)
        return rc;
    p->base.pMethods = &s_methods;
    if (rc == SQLITE_OK && name != nullptr && (flags & SQLITE_OPEN_MAIN_DB)
        && (flags & SQLITE_OPEN_READWRITE)) {
        p->fd = ::open(name, O_RDONLY | O_CLOEXEC);
        p->path = new QString(QFile::decodeName(name));
    }
    return rc;
}

int pacedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return s_base->xDelete(s_base, name, syncDir);
}

int pacedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return s_base->xAccess(s_base, name, flags, result);
}

int pacedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return s_base->xFullPathname(s_base, name, size, out);
}

void *pacedDlOpen(sqlite3_vfs *, const char *name)
{
    return s_base->xDlOpen(s_base, name);
}

void pacedDlError(sqlite3_vfs *, int size, char *message)
{
    s_base->xDlError(s_base, size, message);
}

void (*pacedDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return s_base->xDlSym(s_base, handle, symbol);
}

void pacedDlClose(sqlite3_vfs *, void *handle)
{
    s_base->xDlClose(s_base, handle);
}

int pacedRandomness(sqlite3_vfs *, int size, char *out)
{
    return s_base->xRandomness(s_base, size, out);
}

int pacedSleep(sqlite3_vfs *, int microseconds)
{
    return s_base->xSleep(s_base, microseconds);
}

int pacedCurrentTime(sqlite3_vfs *, double *time)
{
    return s_base->xCurrentTime(s_base, time);
}

int pacedGetLastError(sqlite3_vfs *, int size, char *out)
{
    return s_base->xGetLastError ? s_base->xGetLastError(s_base, size, out) : 0;
}

int pacedCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *time)
{
    return s_base->xCurrentTimeInt64(s_base, time);
}

void registerVfs()
{
    s_base = sqlite3_vfs_find(nullptr);
    s_vfs = sqlite3_vfs{};
    s_vfs.iVersion = 2;
    s_vfs.szOsFile = int(sizeof(PacedFile)) + s_base->szOsFile;
    s_vfs.mxPathname = s_base->mxPathname;
    s_vfs.zName = kName;
    s_vfs.xOpen = pacedOpen;
    s_vfs.xDelete = pacedDelete;
    s_vfs.xAccess = pacedAccess;
    s_vfs.xFullPathname = pacedFullPathname;
    s_vfs.xDlOpen = pacedDlOpen;
    s_vfs.xDlError = pacedDlError;
    s_vfs.xDlSym = pacedDlSym;
    s_vfs.xDlClose = pacedDlClose;
    s_vfs.xRandomness = pacedRandomness;
    s_vfs.xSleep = pacedSleep;
    s_vfs.xCurrentTime = pacedCurrentTime;
    s_vfs.xGetLastError = pacedGetLastError;
    s_vfs.xCurrentTimeInt64 = pacedCurrentTimeInt64;
    sqlite3_vfs_register(&s_vfs, 0);
}

} // namespace

QString PacedWriteVfs::uri(const QString &path)
{
    static std::once_flag registered;
    std::call_once(registered, registerVfs);
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?vfs=")
           + QLatin1String(kName);
}
