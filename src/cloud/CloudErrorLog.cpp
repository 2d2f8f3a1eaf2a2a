#include "cloud/CloudErrorLog.h"

#include "foundation/Clock.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kFolder[] = "Log";

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The day's file, opened to append, with neither the folder nor the file followed where it is
// a link: the data folder is the lab's, and a "./Log" link to another folder (another user's
// files, the system's) would have the program write wherever it leads. A file that is no
// regular file (a pipe, which would hold the writer up, or a device) is not written either.
int openDayFile(const QString &fileName, QString *why)
{
    if (::mkdir(kFolder, 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("./Log cannot be made: ") + errnoText();
        return -1;
    }
    const int folder = ::open(kFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        *why = errno == ELOOP || errno == ENOTDIR
            ? QStringLiteral("./Log is a symbolic link or no folder, and is not followed")
            : QStringLiteral("./Log cannot be opened: ") + errnoText();
        return -1;
    }
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
    const int fd = ::openat(folder, name.constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                            0600);
    const int openError = errno;
    ::close(folder);
    if (fd < 0) {
        errno = openError;
        *why = errno == ELOOP ? QStringLiteral("%1 is a symbolic link, and is not followed")
                                    .arg(fileName)
                              : QStringLiteral("%1 cannot be opened: %2").arg(fileName,
                                                                              errnoText());
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = QStringLiteral("%1 is no regular file").arg(fileName);
        return -1;
    }
    // The log names analyzers and results: for its owner only, also a file an older version
    // made.
    ::fchmod(fd, st.st_mode & 0700);
    ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
}
} // namespace

QString CloudErrorLog::fileNameFor(const QDate &day)
{
    return QStringLiteral("./Log/") + day.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".log");
}

void CloudErrorLog::write(const QString &message)
{
    if (!message.contains(QLatin1String("ERROR")))
        return;
    static QMutex lock;
    QMutexLocker locker(&lock);
    const QDateTime now = Clock::now();
    const QString fileName = fileNameFor(now.date());
    QString why;
    const int fd = openDayFile(fileName, &why);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text,
                             QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        // The line is not lost: it goes to the program's own log with the reason.
        // The message holds outside text, quoted here as every outside text in this log.
        qCWarning(lcCloud) << "error log not written:" << why.toUtf8().constData() << "-"
                           << message;
        return;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[ERR]\t" << now.toString(QStringLiteral("#yyyy-MM-dd HH:mm:ss")) << "\t-" << message
        << '\n';
}
