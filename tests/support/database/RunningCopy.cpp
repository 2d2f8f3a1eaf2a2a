/*
 * Builds a database copy whose newest rows exist only in the write-ahead log, using a named
 * connection of its own so the default one is untouched.
 */
#include "RunningCopy.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
const char kConnection[] = "running-copy";
}

bool RunningCopy::copyWhileRunning(const QString &running, int inLog, const QString &copied)
{
    bool made = false;
    {
        // The inner scope destroys the database and query objects before removeDatabase, which
        // needs the connection to be out of use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QLatin1String(kConnection));
        other.setDatabaseName(running);
        QSqlQuery q(other);
        made = other.open() && q.exec(QStringLiteral("PRAGMA journal_mode = WAL"))
               // As a running program's file stands between two checkpoints.
               && q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"))
               && q.prepare(QStringLiteral("INSERT INTO Table_PatientInfo (Patient_Name, "
                                           "Sample_ChkDatetime, Machine_ID) "
                                           "VALUES ('later', ?, '000456')"));
        for (int i = 0; made && i < inLog; ++i) {
            q.addBindValue(1710000000 + i);
            made = q.exec();
        }
        q.finish();
        // Copied before close(), since SQLite checkpoints and deletes the log when the last
        // connection closes. QFile::copy does not overwrite, so an existing target makes the
        // result false.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            if (made && QFile::exists(running + suffix))
                made = QFile::copy(running + suffix, copied + suffix);
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return made;
}
