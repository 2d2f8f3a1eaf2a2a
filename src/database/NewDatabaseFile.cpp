/*
 * Builds a first start's database under a temporary name and gives it the live name only when it
 * is complete. create() holds the order together: empty file, note, contents, rename, folder
 * flush, note removed. Each step relies on the one before, since the note lets tidy() recognise
 * the file after a cut. fill() runs the schema steps and must end with everything in the one file,
 * because the rename moves no log.
 */
#include "database/NewDatabaseFile.h"

#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DurableFile.h"
#include "database/OwnFileNote.h"
#include "database/SchemaSteps.h"
#include "database/SideConnection.h"
#include "database/SqliteCodes.h"
#include "foundation/LogCategories.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace {
const char kNewMark[] = ".new-";
} // namespace

QString NewDatabaseFile::temporaryTemplate(const QString &livePath)
{
    // The six X are replaced by QTemporaryFile: "/data/lab.db" may become
    // "/data/lab.db.new-aB3xYz". Staying in the live file's folder keeps both names on one disk,
    // which a rename needs.
    return QFileInfo(livePath).absoluteFilePath() + QLatin1String(kNewMark)
           + QStringLiteral("XXXXXX");
}

QStringList NewDatabaseFile::tidy(const QString &livePath)
{
    const QFileInfo live(livePath);
    // The name is escaped so that its dots match only dots. Both ends are anchored because
    // OwnFileNote::tidy() accepts a partial match.
    return OwnFileNote::tidy(live.absolutePath(),
                             QRegularExpression(QStringLiteral("^%1%2$").arg(
                                 QRegularExpression::escape(live.fileName() + kNewMark),
                                 DatabaseBackup::placeholderPattern())));
}

bool NewDatabaseFile::fill(const QString &path, QString *detail, QSqlError *cause)
{
    {
        // The inner block ends the query, the steps and the connection before the log is looked at
        // below.
        SideConnection side(path, SideConnection::Mode::ReadWrite);
        if (!side.open(detail)) {
            *cause = side.database().lastError();
            return false;
        }
        QSqlDatabase db = side.database();
        if (!AccessInterface::setUpConnection(db, detail, cause))
            return false;
        SchemaSteps steps(db);
        if (!steps.run()) {
            *detail = steps.error();
            *cause = steps.sqlError();
            return false;
        }
        QSqlQuery fold(db);
        // A checkpoint that was blocked reports this in its result row, not as a failed statement,
        // so the log's size is checked again after closing.
        if (!fold.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
            *detail = fold.lastError().text();
            *cause = fold.lastError();
            return false;
        }
    }
    // Closing the last connection folded the log into the file: only the file is renamed.
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0) {
        *detail = QStringLiteral("the write-ahead log of the new file was not folded back");
        *cause = SqliteCodes::syncError(*detail);
        return false;
    }
    QFile::remove(log.filePath());
    QFile::remove(path + QStringLiteral("-shm"));
    if (DurableFile::sync(path, detail))
        return true;
    *cause = SqliteCodes::syncError(*detail);
    return false;
}

bool NewDatabaseFile::create(const QString &livePath, QString *detail, QSqlError *cause)
{
    QTemporaryFile made(temporaryTemplate(livePath));
    if (!made.open()) {
        *detail = QStringLiteral("%1: %2").arg(made.fileTemplate(), made.errorString());
        *cause = SqliteCodes::syncError(*detail);
        return false;
    }
    // The engine writes into an empty file; the name is held until the rename.
    made.close();
    const QString path = made.fileName();
    // On any failure from here the file goes with `made`, and then its note.
    const auto failed = [&path] {
        OwnFileNote::remove(path);
        return false;
    };
    if (!OwnFileNote::write(path, detail)) {
        *cause = SqliteCodes::syncError(*detail);
        return failed();
    }
    if (!fill(path, detail, cause)) {
        // The file and its engine files go before the note: a cut in between still leaves the note
        // for tidy() to work from.
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        QFile::remove(path + QStringLiteral("-journal"));
        made.remove();
        return failed();
    }
    bool taken = false;
    if (!DurableFile::renameNew(path, livePath, &taken, detail)) {
        *cause = SqliteCodes::syncError(*detail);
        made.remove();
        return failed();
    }
    // The name `made` knows is gone after the rename, so its destructor has nothing left to
    // remove.
    made.setAutoRemove(false);
    if (!DurableFile::syncFolder(QFileInfo(livePath).absolutePath(), detail)) {
        // Whole under its name: the start goes on with it, as with any file it finds.
        qCWarning(lcDatabase).noquote()
            << "database: the new file" << livePath
            << "is in place, but the system did not confirm its name on the disk:" << *detail;
    } else {
        // Only now is the rename sure to last. Where the folder flush failed the note stays: a
        // power cut could bring the old name back, and otherwise the next tidy() just removes the
        // note.
        OwnFileNote::remove(path);
    }
    qCInfo(lcDatabase).noquote() << "database: made" << livePath << "for the first start";
    return true;
}
