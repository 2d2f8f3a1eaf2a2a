/*
 * Turns a failure to open or write the database into one Cause and then into a message for the
 * operator. writeProblem() asks the system about disk, file and folder without touching the
 * engine. causeOf() starts from the engine's error and falls back on writeProblem() when the code
 * alone cannot tell which right is missing. text() words the result.
 */
#include "database/OpenRefusal.h"

#include "database/SqliteCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// With the rights the process has now (a thread that gave up its override is held to the
// bits like anyone).
bool mayAccess(const QString &path, int mode)
{
    // AT_EACCESS checks the effective user, the one file access really uses, where the default is
    // the real user. A missing file also gives false, so callers test for existence first.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

bool onReadOnlyDisk(const QString &folder)
{
    struct statvfs disk {};
    // A failed query counts as not read-only, which leaves the answer to the rights checks.
    return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
           && (disk.f_flag & ST_RDONLY) != 0;
}

} // namespace

OpenRefusal::Cause OpenRefusal::writeProblem(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // Asked first, since on a read-only mount the write checks below fail too and would blame the
    // rights.
    if (onReadOnlyDisk(folder))
        return Cause::ReadOnlyDisk;
    // A file that does not exist yet skips both file checks; then only the folder decides whether
    // it can be made.
    if (file.exists() && !mayAccess(path, R_OK))
        return Cause::FileNotReadable;
    if (file.exists() && !mayAccess(path, W_OK))
        return Cause::FileNotWritable;
    // Creating a name in a folder takes the right to write it and the right to pass through it.
    if (!mayAccess(folder, W_OK | X_OK))
        return Cause::FolderNotWritable;
    return Cause::None;
}

bool OpenRefusal::folderTakesWriting(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return !onReadOnlyDisk(folder) && mayAccess(folder, W_OK | X_OK);
}

OpenRefusal::Cause OpenRefusal::causeOf(const QString &path, const QSqlError &error)
{
    // Classes that explain themselves return at once; only Other goes on to the error code.
    switch (SqliteCodes::trouble(error)) {
    case SqliteCodes::Trouble::DiskFull:
        return Cause::DiskFull;
    case SqliteCodes::Trouble::Busy:
        return Cause::Busy;
    case SqliteCodes::Trouble::Damaged:
        return Cause::Damaged;
    case SqliteCodes::Trouble::Unreadable:
        return Cause::DiskError;
    case SqliteCodes::Trouble::Other:
        break;
    }
    const int code = SqliteCodes::primary(error);
    if (code == SqliteCodes::ReadOnly || code == SqliteCodes::CantOpen) {
        // The rights say which; where they allow everything the engine could still open the
        // file for reading only (a mount, a lock of the system's), and the file is what it
        // could not write.
        const Cause rights = writeProblem(path);
        if (rights != Cause::None)
            return rights;
        // With every right in place, ReadOnly still becomes FileNotWritable, while CantOpen says
        // too little and becomes Other.
        return code == SqliteCodes::ReadOnly ? Cause::FileNotWritable : Cause::Other;
    }
    return Cause::Other;
}

QString OpenRefusal::text(const QString &path, Cause cause)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // None and Other share the general text at the end. There is no default, so a compiler that
    // warns about switches points out a Cause added without its words.
    switch (cause) {
    case Cause::None:
        break;
    case Cause::FileNotWritable:
        return tr("这个文件不能写入 (没有写入它的权限)。\n请让管理员给运行本软件的用户这个文件的"
                  "读写权限, 再启动软件。");
    case Cause::FolderNotWritable:
        // A translation has to keep %1, which the folder replaces after the lookup.
        return tr("它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立"
                  "它的日志文件。\n请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。")
            .arg(folder);
    case Cause::ReadOnlyDisk:
        return tr("它所在的磁盘只能读取, 不能写入 (文件夹 %1)。\n请把数据文件夹放在可以写入的磁盘"
                  "上, 再启动软件。")
            .arg(folder);
    case Cause::FileNotReadable:
        return tr("这个文件不能读取 (没有读取它的权限)。\n请让管理员给运行本软件的用户这个文件的"
                  "读写权限, 再启动软件。");
    case Cause::DiskError:
        return tr("读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。\n请再启动一次"
                  "软件; 如果仍然出错, 请检查磁盘。");
    case Cause::DiskFull:
        return tr("它所在的磁盘已满 (文件夹 %1)。\n请腾出磁盘空间, 再启动软件。").arg(folder);
    case Cause::Busy:
        return tr("另一个程序正在使用这个文件。\n请关闭那个程序, 再启动软件。");
    case Cause::Damaged:
        return tr("这个文件已损坏, 无法使用。\n详情已写入日志。");
    case Cause::Other:
        break;
    }
    return tr("数据库引擎没有接受这个文件。\n详情已写入日志; 请联系技术支持并提供日志文件。");
}
