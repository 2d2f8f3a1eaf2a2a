/*
 * Forwards SQLite's calls to the file access that was the default when the shim was made. The
 * engine's file pointer leads to a File header, and the pass functions step over it to the default
 * access's own file before they call its method. makeVfs fills the table for the access,
 * passingMethods the one for its files, and openReal opens the file beneath. A shim's open calls
 * openReal first and then sets the header's methods itself. What links the two layers lies in
 * pAppData and in each file's memory, not in globals.
 */
#include "database/VfsShim.h"

namespace {

sqlite3_file *real(sqlite3_file *file)
{
    return VfsShim::real(file);
}

// Looked up on each call, since the default access picks a method table per file when it opens it.
const sqlite3_io_methods *methods(sqlite3_file *file)
{
    return VfsShim::realMethods(file);
}

// Closes the file beneath and leaves the header's state alone, so a shim that allocates a state
// needs a close of its own to free it.
int passClose(sqlite3_file *file)
{
    return methods(file)->xClose(real(file));
}

int passRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return methods(file)->xRead(real(file), data, amount, offset);
}

int passWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    return methods(file)->xWrite(real(file), data, amount, offset);
}

int passTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return methods(file)->xTruncate(real(file), size);
}

int passSync(sqlite3_file *file, int flags)
{
    return methods(file)->xSync(real(file), flags);
}

int passFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return methods(file)->xFileSize(real(file), size);
}

int passLock(sqlite3_file *file, int level)
{
    return methods(file)->xLock(real(file), level);
}

int passUnlock(sqlite3_file *file, int level)
{
    return methods(file)->xUnlock(real(file), level);
}

int passCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return methods(file)->xCheckReservedLock(real(file), reserved);
}

int passFileControl(sqlite3_file *file, int op, void *arg)
{
    return methods(file)->xFileControl(real(file), op, arg);
}

int passSectorSize(sqlite3_file *file)
{
    return methods(file)->xSectorSize(real(file));
}

int passDeviceCharacteristics(sqlite3_file *file)
{
    return methods(file)->xDeviceCharacteristics(real(file));
}

int passShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **map)
{
    return methods(file)->xShmMap(real(file), page, size, extend, map);
}

int passShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return methods(file)->xShmLock(real(file), offset, n, flags);
}

void passShmBarrier(sqlite3_file *file)
{
    methods(file)->xShmBarrier(real(file));
}

int passShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return methods(file)->xShmUnmap(real(file), deleteFlag);
}

// The table from passingMethods announces version 3, but the file beneath may have an older one
// without xFetch. A null pointer with SQLITE_OK means "not mapped", and the engine then reads
// through xRead.
int passFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **data)
{
    if (methods(file)->iVersion < 3) {
        *data = nullptr;
        return SQLITE_OK;
    }
    return methods(file)->xFetch(real(file), offset, amount, data);
}

int passUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *data)
{
    // Below version 3 passFetch handed out no mapping, so there is nothing to release.
    if (methods(file)->iVersion < 3)
        return SQLITE_OK;
    return methods(file)->xUnfetch(real(file), offset, data);
}

sqlite3_vfs *base(sqlite3_vfs *vfs)
{
    return VfsShim::base(vfs);
}

// The default access is passed as the first argument too: its methods read their own pAppData,
// which in the shim's table means something else.
int passDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    return base(vfs)->xDelete(base(vfs), name, syncDir);
}

int passAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result)
{
    return base(vfs)->xAccess(base(vfs), name, flags, result);
}

int passFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    return base(vfs)->xFullPathname(base(vfs), name, size, out);
}

void *passDlOpen(sqlite3_vfs *vfs, const char *name)
{
    return base(vfs)->xDlOpen(base(vfs), name);
}

void passDlError(sqlite3_vfs *vfs, int size, char *message)
{
    base(vfs)->xDlError(base(vfs), size, message);
}

void (*passDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    return base(vfs)->xDlSym(base(vfs), handle, symbol);
}

void passDlClose(sqlite3_vfs *vfs, void *handle)
{
    base(vfs)->xDlClose(base(vfs), handle);
}

int passRandomness(sqlite3_vfs *vfs, int size, char *out)
{
    return base(vfs)->xRandomness(base(vfs), size, out);
}

int passSleep(sqlite3_vfs *vfs, int microseconds)
{
    return base(vfs)->xSleep(base(vfs), microseconds);
}

int passCurrentTime(sqlite3_vfs *vfs, double *time)
{
    return base(vfs)->xCurrentTime(base(vfs), time);
}

int passGetLastError(sqlite3_vfs *vfs, int size, char *out)
{
    // This method may be absent in the access beneath; 0 then stands for no error code.
    return base(vfs)->xGetLastError ? base(vfs)->xGetLastError(base(vfs), size, out) : 0;
}

int passCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *time)
{
    return base(vfs)->xCurrentTimeInt64(base(vfs), time);
}

} // namespace

void VfsShim::makeVfs(sqlite3_vfs *vfs, const char *name,
                      int (*open)(sqlite3_vfs *, sqlite3_filename, sqlite3_file *, int, int *))
{
    // A null name finds the present default, so this must run before `vfs` itself is registered as
    // default, or the shim would lie over itself.
    sqlite3_vfs *under = sqlite3_vfs_find(nullptr);
    *vfs = sqlite3_vfs{};
    vfs->iVersion = 2;
    // The engine allocates this many bytes for each file. With a 16-byte File and 120 bytes for
    // the default access it is 136, and the real file starts at byte 16.
    vfs->szOsFile = int(sizeof(File)) + under->szOsFile;
    vfs->mxPathname = under->mxPathname;
    // The pointer is kept, not the text, so `name` must live as long as the access is registered.
    vfs->zName = name;
    vfs->pAppData = under;
    vfs->xOpen = open;
    vfs->xDelete = passDelete;
    vfs->xAccess = passAccess;
    vfs->xFullPathname = passFullPathname;
    vfs->xDlOpen = passDlOpen;
    vfs->xDlError = passDlError;
    vfs->xDlSym = passDlSym;
    vfs->xDlClose = passDlClose;
    vfs->xRandomness = passRandomness;
    vfs->xSleep = passSleep;
    vfs->xCurrentTime = passCurrentTime;
    vfs->xGetLastError = passGetLastError;
    vfs->xCurrentTimeInt64 = passCurrentTimeInt64;
}

sqlite3_io_methods VfsShim::passingMethods()
{
    // Returned by value for a shim to alter. The altered copy must outlive the files whose
    // pMethods point to it.
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = passClose;
    m.xRead = passRead;
    m.xWrite = passWrite;
    m.xTruncate = passTruncate;
    m.xSync = passSync;
    m.xFileSize = passFileSize;
    m.xLock = passLock;
    m.xUnlock = passUnlock;
    m.xCheckReservedLock = passCheckReservedLock;
    m.xFileControl = passFileControl;
    m.xSectorSize = passSectorSize;
    m.xDeviceCharacteristics = passDeviceCharacteristics;
    m.xShmMap = passShmMap;
    m.xShmLock = passShmLock;
    m.xShmBarrier = passShmBarrier;
    m.xShmUnmap = passShmUnmap;
    m.xFetch = passFetch;
    m.xUnfetch = passUnfetch;
    return m;
}

bool VfsShim::openReal(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                       int *outFlags, int *rc)
{
    File *shim = reinterpret_cast<File *>(file);
    // Cleared before the open, because the engine closes a file whose methods are set even when
    // its open failed.
    shim->base.pMethods = nullptr;
    shim->state = nullptr;
    *rc = base(vfs)->xOpen(base(vfs), name, real(file), flags, outFlags);
    // Tells of the methods, not of `rc`: a failed open may still leave a file to be closed. The
    // caller must then set its own methods even though `rc` holds an error, so that the engine's
    // close reaches the file beneath.
    return real(file)->pMethods != nullptr;
}
