#include "links/KeptResultFolder.h"

#include "database/DurableFile.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// A record is at most the serial frame's cap (1 MiB), in base64 with a few members around it.
constexpr qint64 kLargestFile = 4 << 20;
constexpr int kNumberDigits = 20;

// Another's entry taking a result's name while it is written.
constexpr int kMostNameTries = 8;

// Any entry, also a link whose target is gone.
bool isTaken(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isRegularFile(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

const QRegularExpression &keptName()
{
    static const QRegularExpression name(QStringLiteral("^(\\d{20})\\.json$"));
    return name;
}

// What DurableFile::writeWhole leaves beside the file when the program ends inside it.
const QRegularExpression &leftoverName()
{
    static const QRegularExpression name(
        QStringLiteral("^(\\d{20})\\.json\\.part-[A-Za-z0-9]{6}$"));
    return name;
}
} // namespace

QString KeptResultFolder::defaultPath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("KeptResults"));
}

KeptResultFolder::KeptResultFolder(const QString &path)
    : m_path(path)
{
}

QString KeptResultFolder::fileFor(quint64 number) const
{
    return QDir(m_path).filePath(
        QStringLiteral("%1.json").arg(number, kNumberDigits, 10, QLatin1Char('0')));
}

bool KeptResultFolder::makeFolder(QString *error) const
{
    const QFileInfo folder(m_path);
    if (folder.isDir() && !folder.isSymLink())
        return true;
    if (::mkdir(QFile::encodeName(m_path).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error =
            QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The folder's own name must be on the disk before a file in it counts as kept.
    return DurableFile::syncFolder(folder.absolutePath(), error);
}

bool KeptResultFolder::write(KeptResult *result, QString *error) const
{
    if (!makeFolder(error))
        return false;
    // A name is taken only by another's doing between the look and the write: a few tries.
    for (int tries = 0; tries < kMostNameTries; ++tries) {
        if (isTaken(fileFor(result->number())))
            result->setNumber(nextNumber(result->number() + 1));
        const QString file = fileFor(result->number());
        bool taken = false;
        // Where only the folder's sync failed the file is gone again: it is written at the
        // next try rather than counted on.
        if (DurableFile::writeNew(file, result->toJson(), &taken, error)) {
            result->setFile(file);
            return true;
        }
        if (!taken)
            return false;
    }
    return false;
}

quint64 KeptResultFolder::nextNumber(quint64 from) const
{
    quint64 next = from;
    const QStringList names = QDir(m_path).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QRegularExpressionMatch match = keptName().match(name);
        if (!match.hasMatch())
            match = leftoverName().match(name);
        if (match.hasMatch())
            next = qMax(next, match.captured(1).toULongLong() + 1);
    }
    return next;
}

bool KeptResultFolder::remove(const KeptResult &result, QString *error) const
{
    if (!result.isOnDisk())
        return true;
    QFile file(result.file());
    if (!file.remove() && file.exists()) {
        *error = QStringLiteral("%1: %2").arg(result.file(), file.errorString());
        return false;
    }
    return true;
}

bool KeptResultFolder::readFile(const QString &path, quint64 number, KeptResult *result,
                                QString *error) const
{
    QFile file(path);
    if (file.size() > kLargestFile) {
        *error = QStringLiteral("%1: larger than a kept result can be").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    if (!KeptResult::fromJson(file.readAll(), result, &why)) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    if (result->number() != number) {
        *error =
            QStringLiteral("%1: holds the result numbered %2").arg(path).arg(result->number());
        return false;
    }
    result->setFile(path);
    return true;
}

bool KeptResultFolder::takeLeftover(const QString &path, quint64 number,
                                    KeptResult *result) const
{
    QString error;
    if (!readFile(path, number, result, &error)) {
        // Half written: the result it was to keep had not yet been told as kept.
        QFile::remove(path);
        qCWarning(lcLinks).noquote() << "Kept results: removed" << path
                                     << "which a write had left unfinished:" << error;
        return false;
    }
    const QString place = fileFor(number);
    bool taken = false;
    if (DurableFile::renameNew(path, place, &taken, &error)) {
        result->setFile(place);
        // Named: where the folder's sync failed, the next start finds it under its name.
        if (!DurableFile::syncFolder(m_path, &error))
            qCWarning(lcLinks).noquote() << "Kept results:" << place << "is unconfirmed:" << error;
        return true;
    }
    // Whole, but its name is another entry's: it is kept under a number of its own.
    if (taken && write(result, &error)) {
        QFile::remove(path);
        return true;
    }
    qCWarning(lcLinks).noquote() << "Kept results:" << path << "is whole but could not be put"
                                 << "in place; it is left as it is:" << error;
    return false;
}

QList<KeptResult> KeptResultFolder::readAll(QStringList *problems) const
{
    QMap<quint64, KeptResult> byNumber;
    const QDir folder(m_path);
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        const QRegularExpressionMatch kept = keptName().match(name);
        const QRegularExpressionMatch leftover = leftoverName().match(name);
        if (!kept.hasMatch() && !leftover.hasMatch())
            continue;
        KeptResult result;
        QString problem;
        if (!isRegularFile(path)) {
            // Never followed: it still holds its number's name.
            problems->append(QStringLiteral("%1: not a file of its own (a link or a folder)")
                                 .arg(path));
            continue;
        }
        if (kept.hasMatch()) {
            if (!readFile(path, kept.captured(1).toULongLong(), &result, &problem)) {
                problems->append(problem);
                continue;
            }
        } else if (!takeLeftover(path, leftover.captured(1).toULongLong(), &result)) {
            continue;
        }
        byNumber.insert(result.number(), result);
    }
    return byNumber.values();
}
