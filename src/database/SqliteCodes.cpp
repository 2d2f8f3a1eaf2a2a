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
    switch (primary(error)) {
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
