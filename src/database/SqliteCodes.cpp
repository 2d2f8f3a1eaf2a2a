/*
 * Sorts errors of the SQLite driver by their native code, and by the engine's words where no code
 * came with them. An extended code holds its primary code in the low byte, so trouble() reduces
 * the code before it chooses a kind, while the write, read and duplicate checks compare whole
 * extended codes. Nothing here keeps state.
 */
#include "database/SqliteCodes.h"

#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>
#include <iterator>

namespace {
// SQLITE_IOERR_WRITE, _FSYNC, _DIR_FSYNC, _TRUNCATE, _DELETE.
const int kWriteErrors[] = {778, 1034, 1290, 1546, 2570};
const int kIoErrFsync = 1034;
const int kConstraintUnique = 2067;
const int kConstraintPrimaryKey = 1555;
} // namespace

// The low byte is the primary code: 2067 & 0xff is 19, Constraint. An empty or non-numeric native
// code gives Unknown.
int SqliteCodes::primary(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : Unknown;
}

SqliteCodes::Trouble SqliteCodes::trouble(const QSqlError &error)
{
    // The driver's own errors of BEGIN, COMMIT and ROLLBACK carry the engine's words but not
    // its code; those words are the engine's fixed texts of the codes.
    const QString words = error.databaseText();
    int code = primary(error);
    // The words decide only when there is no code, so a code the engine did report is not
    // overruled by its text.
    if (code == Unknown) {
        if (words.contains(QLatin1String("database or disk is full")))
            code = Full;
        else if (words.contains(QLatin1String("is locked")))
            code = Busy;
        else if (words.contains(QLatin1String("database disk image is malformed"))
                 || words.contains(QLatin1String("file is not a database")))
            code = Corrupt;
        else if (isDiskErrorText(words))
            code = IoError;
    }
    switch (code) {
    case Full:
        return Trouble::DiskFull;
    case Busy:
    case Locked:
        return Trouble::Busy;
    case Corrupt:
    case NotADatabase:
        return Trouble::Damaged;
    case IoError:
        return Trouble::Unreadable;
    // Codes such as ReadOnly or CantOpen, and an Unknown whose words matched nothing, end here.
    default:
        return Trouble::Other;
    }
}

bool SqliteCodes::isDiskErrorText(const QString &words)
{
    if (words.contains(QLatin1String("disk I/O error")))
        return true;
    // The integrity texts carry an extended code: "error code=266" gives 266 & 0xff = 10, which is
    // IoError.
    static const QRegularExpression code(QStringLiteral("error code=(\\d+)"));
    const QRegularExpressionMatch found = code.match(words);
    return found.hasMatch() && (found.captured(1).toInt() & 0xff) == IoError;
}

bool SqliteCodes::isWriteError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // A bare 10 is not in the list, so an I/O error without its extended code does not count as a
    // write error.
    return ok && std::find(std::begin(kWriteErrors), std::end(kWriteErrors), code)
                     != std::end(kWriteErrors);
}

bool SqliteCodes::isReadError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // SQLITE_IOERR_READ, _SHORT_READ.
    return code == QLatin1String("266") || code == QLatin1String("522");
}

QSqlError SqliteCodes::syncError(const QString &detail)
{
    return QSqlError(detail, QStringLiteral("disk I/O error"), QSqlError::UnknownError,
                     QString::number(kIoErrFsync));
}

bool SqliteCodes::isDuplicate(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Both are 19 in the low byte: 2067 is 19 + 8 * 256 and 1555 is 19 + 6 * 256. Other
    // constraints, such as NOT NULL, must not pass as duplicates.
    if (ok && (code == kConstraintUnique || code == kConstraintPrimaryKey))
        return true;
    // Without extended codes the engine's text is the only mark of the kind of constraint.
    return ok && code == Constraint
           && error.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}
