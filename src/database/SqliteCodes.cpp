#include "database/SqliteCodes.h"

#include <QSqlError>

namespace {
const int kConstraintUnique = 2067;
const int kConstraintPrimaryKey = 1555;
} // namespace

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
    if (code == Unknown) {
        if (words.contains(QLatin1String("database or disk is full")))
            code = Full;
        else if (words.contains(QLatin1String("is locked")))
            code = Busy;
        else if (words.contains(QLatin1String("database disk image is malformed"))
                 || words.contains(QLatin1String("file is not a database")))
            code = Corrupt;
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
    default:
        return Trouble::Other;
    }
}

bool SqliteCodes::isDuplicate(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && (code == kConstraintUnique || code == kConstraintPrimaryKey))
        return true;
    // Without extended codes the engine's text is the only mark of the kind of constraint.
    return ok && code == Constraint
           && error.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}
