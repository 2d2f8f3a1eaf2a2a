#include "database/PacedWriteVfs.h"

#include "database/DurableFile.h"
#include "database/VfsShim.h"

#include <QFile>
#include <QUrl>

#include <sqlite3.h>

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

const char kName[] = "vexaline-paced";

sqlite3_vfs s_vfs;

// A paced file's own part. `fd` is a descriptor of its own on the same file; [from, to) is what
// was written since the last piece went out.
struct PacedFile {
    int fd = -1;
    sqlite3_int64 from = 0;
    sqlite3_int64 to = 0;
    QString path;
};

PacedFile *paced(sqlite3_file *file)
{
    return VfsShim::state<PacedFile>(file);
}

void writeOut(PacedFile *file)
{
    if (file->to > file->from)
        DurableFile::writeOut(file->fd, file->from, file->to - file->from, file->path);
    file->from = file->to = 0;
}

int pacedClose(sqlite3_file *file)
{
    const int rc = VfsShim::realMethods(file)->xClose(VfsShim::real(file));
    if (PacedFile *p = paced(file)) {
        ::close(p->fd);
        delete p;
        reinterpret_cast<VfsShim::File *>(file)->state = nullptr;
    }
    return rc;
}

int pacedWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    const int rc = VfsShim::realMethods(file)->xWrite(VfsShim::real(file), data, amount, offset);
    PacedFile *p = paced(file);
    if (rc != SQLITE_OK || !p)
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

sqlite3_io_methods makeMethods()
{
    sqlite3_io_methods m = VfsShim::passingMethods();
    m.xClose = pacedClose;
    m.xWrite = pacedWrite;
    m.xFetch = pacedFetch;
    m.xUnfetch = pacedUnfetch;
    return m;
}

const sqlite3_io_methods s_methods = makeMethods();

int pacedOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
              int *outFlags)
{
    int rc = SQLITE_OK;
    if (!VfsShim::openReal(vfs, name, file, flags, outFlags, &rc))
        return rc;
    auto *shim = reinterpret_cast<VfsShim::File *>(file);
    shim->base.pMethods = &s_methods;
    if (rc == SQLITE_OK && name != nullptr && (flags & SQLITE_OPEN_MAIN_DB)
        && (flags & SQLITE_OPEN_READWRITE)) {
        const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            auto *p = new PacedFile;
            p->fd = fd;
            p->path = QFile::decodeName(name);
            shim->state = p;
        }
    }
    return rc;
}

void registerVfs()
{
    VfsShim::makeVfs(&s_vfs, kName, pacedOpen);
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
