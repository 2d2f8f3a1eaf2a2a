/*
 * Takes backups of a live database and restores files over it, then checks with digests and row
 * counts that each file is the old one or the new one and never a mixture. A backup is a single
 * call while the database is open. A restore follows a fixed order: prepare() while it is open,
 * checkpoint, closeDB(), install(), and a new start on the result. Damaged pages, faults injected
 * into file-system calls and a hook between the steps of the install play the failing disk and the
 * killed program. The clock, hook and fault are static and are taken back after each case.
 */
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DurableFile.h"
#include "database/PacedWriteVfs.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/RestoreCopy.h"
#include "database/SchemaSteps.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"

#include "PatientFixture.h"
#include "DamagedPage.h"
#include "LogCapture.h"
#include "OlderDatabaseFile.h"
#include "NamedPipe.h"
#include "RunningCopy.h"
#include "TestDatabase.h"
#include "UserFileRights.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

QByteArray digestOf(const QString &path)
{
    // A file that cannot be opened gives an empty digest, so a source that is missing compares
    // equal before and after a check.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A file's pages but for the header's counters of changes and its application id: the copy
// as the install puts it in the database's place has the mark of an unfinished copy taken
// back, which is one more change of the file and nothing else.
QByteArray contentDigestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // SQLite's header takes up the first 100 bytes. The fields at 24 and 92 are the counters and
    // the one at 68 is the application id. A shorter file has no such header and is digested as it
    // stands.
    if (bytes.size() >= 100) {
        for (const int at : {24, 68, 92})
            qToBigEndian<quint32>(0, bytes.data() + at);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Rows counted on a connection of its own to another file; `readOnly` leaves its log as it is.
int countIn(const QString &path, const QString &table, bool readOnly = false)
{
    // -1 tells a file that could not be opened or read from an empty table. The table's name goes
    // into the SQL as it is, so a caller may add a WHERE to it.
    int rows = -1;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "count");
        // When the last connection to a file with a write-ahead log closes, SQLite moves the log
        // into the file and deletes it. A read-only connection cannot do that, so a test can count
        // the rows and still use the pair of files afterwards.
        if (readOnly)
            other.setConnectOptions("QSQLITE_OPEN_READONLY");
        other.setDatabaseName(path);
        if (other.open()) {
            QSqlQuery q(other);
            if (q.exec("SELECT COUNT(*) FROM " + table) && q.next())
                rows = q.value(0).toInt();
        }
        other.close();
    }
    // The connection may be removed only when no QSqlDatabase or QSqlQuery refers to it any more,
    // which is why those live in the inner block. The other helpers follow the same pattern.
    QSqlDatabase::removeDatabase("count");
    return rows;
}

// A database file made by another installation: the shipped tables and the first `steps` of
// the schema steps, or only the two tables the restore looked for, with other columns.
QString makeFile(const QString &path, int steps)
{
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
        other.setDatabaseName(path);
        other.open();
        QSqlQuery q(other);
        // A negative number asks for tables with the right names and one column each, which a
        // check of the names alone would accept. 0 runs none of the schema steps and leaves the
        // shipped tables.
        if (steps < 0) {
            q.exec("CREATE TABLE Table_PatientInfo (Patient_Name varchar(255))");
            q.exec("CREATE TABLE Table_PatientTest (Patient_UID varchar(255))");
            q.exec("INSERT INTO Table_PatientInfo VALUES ('kept')");
        } else {
            SchemaSteps(other).runFirstSteps(steps);
        }
        other.close();
    }
    QSqlDatabase::removeDatabase("make");
    return path;
}

// A statement run on a connection of its own to another file.
bool execIn(const QString &path, const QString &statement)
{
    bool done = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "exec");
        other.setDatabaseName(path);
        // The query is a temporary and ends with this statement, so nothing is open when the
        // connection closes. A failed open skips the statement and gives false.
        done = other.open() && QSqlQuery(other).exec(statement);
        other.close();
    }
    QSqlDatabase::removeDatabase("exec");
    return done;
}

// Makes `table` of the file at `path` again with `from` in its CREATE statement replaced by
// `to`, keeping its rows and indexes, as a hand that edits a backup would.
bool remakeTable(const QString &path, const QString &table, const QString &from,
                 const QString &to)
{
    bool done = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "remake");
        other.setDatabaseName(path);
        QSqlQuery q(other);
        QString create;
        QStringList indexes;
        // For the table this gives its own CREATE statement and those of its indexes. The indexes
        // SQLite makes by itself for a key have no sql and are left out, as they come back with
        // the table.
        if (other.open() && q.exec("SELECT type, sql FROM sqlite_master WHERE tbl_name = '"
                                   + table + "' AND sql IS NOT NULL")) {
            while (q.next()) {
                if (q.value(0) == "table")
                    create = q.value(1).toString();
                else
                    indexes << q.value(1).toString();
            }
        }
        const QString changed = QString(create).replace(from, to);
        // If the text to replace does not occur, the helper fails. Otherwise a test could go on
        // with an unchanged table and take it for the edited one.
        done = !create.isEmpty() && changed != create;
        // The order matters. The rename takes the indexes along to the old table, so their names
        // are free again only after the DROP, and they are made last.
        const QStringList statements =
            QStringList{"BEGIN", "ALTER TABLE " + table + " RENAME TO remade_old", changed,
                        "INSERT INTO " + table + " SELECT * FROM remade_old",
                        "DROP TABLE remade_old"}
            + indexes + QStringList{"COMMIT"};
        for (const QString &statement : statements) {
            // After the first failure the rest is skipped, COMMIT included, and closing the
            // connection rolls the open transaction back.
            if (done && !q.exec(statement)) {
                qWarning() << statement << q.lastError().text();
                done = false;
            }
        }
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("remake");
    return done;
}

void setJournalMode(const QString &path, const QString &mode)
{
    // WAL is recorded in the file itself and outlasts this connection. Whoever opens the file next
    // needs a log beside it, and that is what the case with the read-only folder depends on.
    execIn(path, "PRAGMA journal_mode = " + mode);
}

// Samples stored in the database file at `folder`, as the next start there opens it; -1 when
// that start fails.
int samplesAtTheNextStart(const QString &folder)
{
    // The database is found through the working folder, so a start elsewhere means changing into
    // that folder first and back again at the end.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    // The old instance has to go, or instance() would hand back the one that belongs to the
    // previous folder. The settings are reopened for the same reason.
    AccessInterface::destroyInstance();
    AppSetting::instance().open();
    AccessInterface *db = AccessInterface::instance();
    const int samples = db->isOpen() ? db->sampleCount() : -1;
    // No instance is left open afterwards, not even the previous one; a caller that wants to go on
    // with its database has to restart it.
    AccessInterface::destroyInstance();
    QDir::setCurrent(previous);
    AppSetting::instance().open();
    return samples;
}

void insertSamples(int from, int count)
{
    // One transaction for the whole batch, so that hundreds of rows cost one commit.
    QSqlDatabase::database().transaction();
    for (int i = from; i < from + count; ++i) {
        // The check time is 1700000000 + i on one machine and that pair is the key, so the ranges
        // used within a case must not overlap. Each sample gets one test, which makes both tables
        // count the same.
        PatientFixture::insertSample(1700000000 + i, "000123");
        PatientFixture::insertTest(1700000000 + i, "000123", 1, "ALT", 35);
    }
    QSqlDatabase::database().commit();
}

} // namespace

// Backup and restore at the file level: the backup holds what the write-ahead log still
// holds and never touches the live file; a restore source is checked before anything
// changes, and the database is replaced whole or not at all.
class tst_DatabaseBackup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void proposedNameFollowsTheClock();
    void backupHoldsTheRowsStillInTheLog();
    void backupReplacesAnOlderFile();
    void backupOntoTheLiveFileIsRefused_data();
    void backupOntoTheLiveFileIsRefused();
    void backupIntoAMissingFolderFails();
    void restoreSourceIsChecked_data();
    void restoreSourceIsChecked();
    void damagedSourceIsNotTakenForAFullDisk_data();
    void damagedSourceIsNotTakenForAFullDisk();
    void damagedDatabaseIsNotTakenForAFullDisk();
    void namedPipeIsRefusedAtOnce();
    void restoreReplacesTheDatabaseAndKeepsTheOldOne();
    void failedCopyKeepsTheOldDatabase();
    void failedInstallKeepsTheOldDatabase();
    void backupIsNotStoppedByTheStatementsThePagesHold();
    void backupFailureIsSaidInTheOperatorsWords();
    void backupNames_data();
    void backupNames();
    void installHoldsTheOldOrTheNewFileAtEveryInstant();
    void sourceIsInstalledWithTheRowsOfItsLog_data();
    void sourceIsInstalledWithTheRowsOfItsLog();
    void failingDiskDuringTheInstallIsToldAsItIs_data();
    void failingDiskDuringTheInstallIsToldAsItIs();
    void leftoversAreFound();
    void secondRestoreKeepsWhatTheFirstSetAside_data();
    void secondRestoreKeepsWhatTheFirstSetAside();
    void copyIsWrittenOutAsItGrows_data();
    void copyIsWrittenOutAsItGrows();

private:
    QString backUp(const QString &name);
    // Replaces the database by `source` as the restore does, then starts again on the result.
    void restore(const QString &source);
    QStringList keptCopies() const;
    // A data folder copied by hand while its program ran: the file holds `inFile` samples,
    // the write-ahead log beside it `inLog` more. The copied file's path.
    QString handCopyOfARunningFolder(int inFile, int inLog);

    std::unique_ptr<TestDatabase> m_db;
};

void tst_DatabaseBackup::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen());
}

void tst_DatabaseBackup::cleanup()
{
    // An invalid time and empty functions switch these off. A case that stopped halfway would
    // otherwise leave the next one a frozen clock, or a lambda that refers to locals which no
    // longer exist.
    Clock::setFixedNow(QDateTime());
    RestoreCopy::setStepHook({});
    DurableFile::setFault({});
    m_db.reset();
}

QString tst_DatabaseBackup::backUp(const QString &name)
{
    const QString target = m_db->dir().filePath(name);
    QString reason;
    // An empty string means that the backup failed. The reason is dropped, so cases about reasons
    // call DatabaseBackup::backUp() themselves.
    return DatabaseBackup::backUp(m_db->filePath(), target, &reason) ? target : QString();
}

void tst_DatabaseBackup::proposedNameFollowsTheClock()
{
    // 59 seconds past half past four still gives 1630: the seconds are cut off, not rounded up.
    const QDateTime at(QDate(2026, 12, 14), QTime(16, 30, 59));
    QCOMPARE(DatabaseBackup::proposedFileName(at), QString("Backup202612141630.mdb"));
}

void tst_DatabaseBackup::backupHoldsTheRowsStillInTheLog()
{
    insertSamples(0, 300);
    // The rows are in the log, not yet in the file itself.
    QVERIFY(QFileInfo(m_db->filePath() + "-wal").size() > 0);
    // The digest covers the main file alone, without its log. If the backup moved the log into the
    // live file first, the copy would be right but this digest would change.
    const QByteArray before = digestOf(m_db->filePath());
    const QString target = m_db->dir().filePath("Backup202612141630.mdb");
    QString error;
    QVERIFY2(DatabaseBackup::backUp(m_db->filePath(), target, &error), qPrintable(error));
    QCOMPARE(countIn(target, "Table_PatientInfo"), 300);
    QCOMPARE(countIn(target, "Table_PatientTest"), 300);
    QCOMPARE(digestOf(m_db->filePath()), before);
    // Nothing half-written is left beside the target.
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.part-*"}, QDir::Files), QStringList());
}

void tst_DatabaseBackup::backupReplacesAnOlderFile()
{
    // What stands at the target is not a database, so the backup can only succeed by replacing it,
    // not by opening it and writing into it.
    const QString target = m_db->dir().writeFile("old.mdb", "an older backup");
    insertSamples(0, 2);
    QString error;
    QVERIFY(DatabaseBackup::backUp(m_db->filePath(), target, &error));
    QCOMPARE(countIn(target, "Table_PatientInfo"), 2);
}

void tst_DatabaseBackup::backupOntoTheLiveFileIsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("same path") << "JQV_Brenvik_M.mdb";
    QTest::newRow("through a dotted path") << "./sub/../JQV_Brenvik_M.mdb";
    QTest::newRow("through a link") << "link.mdb";
}

void tst_DatabaseBackup::backupOntoTheLiveFileIsRefused()
{
    QFETCH(QString, target);
    // The folder has to exist, since the system follows "sub/.." only through a real folder.
    QDir().mkpath(m_db->dir().filePath("sub"));
    QFile::link(m_db->filePath(), m_db->dir().filePath("link.mdb"));
    insertSamples(0, 3);
    const QByteArray before = digestOf(m_db->filePath());
    QString error;
    QVERIFY(!DatabaseBackup::backUp(m_db->filePath(),
                                    m_db->dir().filePath(target), &error));
    QVERIFY(!error.isEmpty());
    // Refused must also mean untouched: a target opened for writing before the comparison would
    // already have cut the live file short.
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 3);
}

void tst_DatabaseBackup::backupIntoAMissingFolderFails()
{
    QString error;
    // The folders are not made on the way; a mistyped path is reported instead.
    QVERIFY(!DatabaseBackup::backUp(m_db->filePath(),
                                    m_db->dir().filePath("no/such/folder/b.mdb"), &error));
    QVERIFY(!error.isEmpty());
}

void tst_DatabaseBackup::restoreSourceIsChecked_data()
{
    QTest::addColumn<QString>("kind");
    // Empty: accepted. Otherwise a part of the reason the operator reads.
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file") << "text" << "不是本软件的数据库备份";
    QTest::newRow("empty file") << "empty" << "0";
    QTest::newRow("missing path") << "missing" << "不存在";
    QTest::newRow("SQLite file without the tables") << "foreign" << "不是本软件的数据库备份";
    // The names of the tables are right here, so the refusal has to come from comparing their
    // columns.
    QTest::newRow("the two tables with other columns") << "columns" << "数据表与本软件";
    QTest::newRow("damaged backup") << "damaged" << "已损坏";
    QTest::newRow("the live file") << "live" << "正在使用";
    QTest::newRow("the live file through a link") << "link" << "正在使用";
    QTest::newRow("a folder") << "folder" << "文件夹";
    QTest::newRow("a file without read permission") << "unreadable" << "没有读取这个文件的权限";
    QTest::newRow("a file in write-ahead-log mode in a read-only folder") << "read-only folder"
                                                                          << "不能写入";
    QTest::newRow("a file of a newer version") << "newer" << "更新版本";
    QTest::newRow("a backup") << "backup" << "";
    // From here on some older files are accepted: prepare() brings its copy up to date and leaves
    // the source as it was.
    QTest::newRow("an older installation's file") << "older" << "";
    QTest::newRow("a file with only the shipped tables") << "shipped" << "";
    QTest::newRow("an older installation's file at version 5") << "older:14" << "";
    QTest::newRow("an older installation's file with a sample stored twice")
        << "twice" << "";
    QTest::newRow("an older installation's file with the indexes it had")
        << "former indexes" << "";
    // What the program never makes could change what is stored from then on, or refuse it.
    const QString foreign = "本软件不会建立的";
    // The expected text is the common prefix and the kind of object, so the operator must be told
    // which kind was found and not merely that something was.
    QTest::newRow("a trigger that rewrites every result") << "trigger" << foreign + "触发器";
    QTest::newRow("a view") << "view" << foreign + "视图";
    QTest::newRow("a table of another's") << "extra table" << foreign + "数据表";
    QTest::newRow("an index of another's") << "extra index" << foreign + "索引";
    QTest::newRow("the program's index made unique") << "unique index" << foreign + "索引";
    QTest::newRow("a check on the results") << "check" << foreign + "数据表定义";
    QTest::newRow("a default that marks every sample for upload")
        << "default" << foreign + "数据表定义";
    QTest::newRow("analyzer numbers compared without case") << "collation" << foreign + "数据表定义";
    QTest::newRow("a key that replaces a stored sample") << "conflict" << foreign + "数据表定义";
    QTest::newRow("a result column of another type") << "type" << foreign + "数据表定义";
    QTest::newRow("a column of another's") << "extra column" << foreign + "数据表定义";
    QTest::newRow("a table without row numbers") << "without rowid" << foreign + "数据表定义";
}

void tst_DatabaseBackup::restoreSourceIsChecked()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // The backup holds these five, and the live database must still hold exactly five when the
    // check is over.
    insertSamples(0, 5);
    const QString backup = backUp("backup.mdb");
    QVERIFY(!backup.isEmpty());
    QString source;
    if (kind == "text") {
        source = m_db->dir().writeFile("text.mdb", "not a database at all\n");
    } else if (kind == "empty") {
        source = m_db->dir().writeFile("empty.mdb", "");
    } else if (kind == "missing") {
        source = m_db->dir().filePath("missing.mdb");
    } else if (kind == "foreign") {
        source = m_db->dir().filePath("foreign.mdb");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
            other.setDatabaseName(source);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("CREATE TABLE notes (x text)"));
            other.close();
        }
        QSqlDatabase::removeDatabase("make");
    } else if (kind == "columns" || kind == "older" || kind == "shipped") {
        // The helper's number of steps: -1 makes the two bare tables, 4 an older installation's
        // file and 0 the shipped tables.
        const int steps = kind == "columns" ? -1 : kind == "older" ? 4 : 0;
        source = makeFile(m_db->dir().filePath(kind + ".mdb"), steps);
    } else if (kind == "damaged") {
        QVERIFY(DamagedPage::scrambleAfterFirstPage(backup));
        source = backup;
    } else if (kind == "live") {
        source = m_db->filePath();
    } else if (kind == "link") {
        source = m_db->dir().filePath("link.mdb");
        QFile::link(m_db->filePath(), source);
    } else if (kind == "folder") {
        source = m_db->dir().filePath("folder.mdb");
        QDir().mkpath(source);
    } else if (kind == "unreadable") {
        source = backup;
        QVERIFY(QFile::setPermissions(source, QFileDevice::Permissions()));
    } else if (kind == "read-only folder") {
        QVERIFY(QDir().mkpath(m_db->dir().filePath("read-only")));
        source = m_db->dir().filePath("read-only/wal.mdb");
        QVERIFY(QFile::copy(backup, source));
        setJournalMode(source, "WAL");
        // The copy and the change to WAL both write into the folder, so it can be made read-only
        // only after them.
        QVERIFY(QFile::setPermissions(QFileInfo(source).absolutePath(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (kind.startsWith("older:")) {
        // "older:" has six characters, so for "older:14" mid(6) leaves "14", the number of steps
        // to run.
        source = makeFile(m_db->dir().filePath("older.mdb"), kind.mid(6).toInt());
    } else if (kind == "twice" || kind == "former indexes") {
        source = m_db->dir().filePath(kind + ".mdb");
        // Both rows have the same machine and time. The current table's key is made of these two
        // and would refuse the second row; a file from before that key can hold both and must
        // still be accepted.
        const QString row = "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                            "Machine_ID) VALUES ('%1', 1700000000, '000123')";
        const QStringList extra =
            kind == "twice"
                ? QStringList{row.arg("first"), row.arg("second")}
                : QStringList{"CREATE UNIQUE INDEX Index_PatientInfo_Sample ON "
                              "Table_PatientInfo(Machine_ID, Sample_ChkDatetime)",
                              "CREATE INDEX Index_PatientTest_UID ON "
                              "Table_PatientTest(Patient_UID)",
                              "CREATE INDEX Index_DayList_PatientInfo ON "
                              "Table_PatientInfo(Sample_ChkDatetime DESC)"};
        QVERIFY(OlderDatabaseFile::build(source, 18, extra));
    } else if (kind == "trigger" || kind == "view" || kind == "extra table"
               || kind == "extra index" || kind == "unique index" || kind == "extra column") {
        source = m_db->dir().filePath(kind + ".mdb");
        QVERIFY(QFile::copy(backup, source));
        // Each kind is a copy of a good backup with one thing changed, so that change alone can be
        // the cause of the refusal. The unique index takes the name of the program's own, which
        // must be dropped first, to show that a matching name is not enough.
        const QMap<QString, QStringList> statements{
            {"trigger", {"CREATE TRIGGER rewrite AFTER INSERT ON Table_PatientTest BEGIN "
                         "UPDATE Table_PatientTest SET Test_Result = 35.0 WHERE rowid = "
                         "NEW.rowid; END"}},
            {"view", {"CREATE VIEW everything AS SELECT * FROM Table_PatientInfo"}},
            {"extra table", {"CREATE TABLE notes (line text)"}},
            {"extra index", {"CREATE INDEX byName ON Table_PatientInfo(Patient_Name)"}},
            {"unique index", {"DROP INDEX Index_PatientTest_Sample",
                              "CREATE UNIQUE INDEX Index_PatientTest_Sample ON "
                              "Table_PatientTest(Patient_UID)"}},
            {"extra column", {"ALTER TABLE Table_PatientTest ADD COLUMN Checked int"}}};
        for (const QString &statement : statements.value(kind))
            QVERIFY2(execIn(source, statement), qPrintable(statement));
    } else if (kind == "check" || kind == "default" || kind == "collation" || kind == "conflict"
               || kind == "type" || kind == "without rowid") {
        source = m_db->dir().filePath(kind + ".mdb");
        QVERIFY(QFile::copy(backup, source));
        // This must match the text of the stored CREATE statement to the letter. If the schema's
        // wording changes, remakeTable() finds nothing to replace and the row fails instead of
        // testing an unedited table.
        const QString key = "PRIMARY KEY(Machine_ID,Sample_ChkDatetime)";
        // Each entry holds the table, the text to look for and the text to put in its place.
        const QMap<QString, QStringList> edits{
            {"check", {"Table_PatientTest", "Test_Result double",
                       "Test_Result double CHECK (Test_Result < 100)"}},
            {"default", {"Table_PatientInfo", "Upload_Wire varchar(255)",
                         "Upload_Wire varchar(255) DEFAULT '1'"}},
            {"collation", {"Table_PatientInfo", "Machine_ID varchar(255)",
                           "Machine_ID varchar(255) COLLATE NOCASE"}},
            {"conflict", {"Table_PatientInfo", key, key + " ON CONFLICT REPLACE"}},
            {"type", {"Table_PatientTest", "Test_Result double", "Test_Result text"}},
            {"without rowid", {"Table_PatientInfo", key + ")", key + ") WITHOUT ROWID"}}};
        const QStringList edit = edits.value(kind);
        QVERIFY(remakeTable(source, edit.at(0), edit.at(1), edit.at(2)));
    } else if (kind == "newer") {
        source = backup;
        // One above the current version, so the row stays true when the version is raised.
        QVERIFY(execIn(source, QString("UPDATE Table_Versions SET version = %1")
                                   .arg(SchemaSteps::kCurrentVersion + 1)));
    } else {
        source = backup;
    }
    // Taken once the source is complete and just before the check, so any difference afterwards is
    // the check's doing.
    const QByteArray before = digestOf(m_db->filePath());
    const QByteArray sourceBefore = digestOf(source);
    const QStringList connections = QSqlDatabase::connectionNames();
    QString problem;
    {
        // As the operator, whom the file's rights hold (the tests may run as root).
        const UserFileRights asAUser;
        // Declared after the rights, so it is destroyed before they are given back. As no
        // install() follows, its end also removes the prepared copy, and the search for leftovers
        // below relies on that.
        RestoreCopy copy(m_db->filePath());
        problem = copy.prepare(source);
        // Every text contains the empty one, so this line proves nothing for the accepted rows.
        // The next one does: the problem must be empty exactly when no reason is expected.
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        QCOMPARE(problem.isEmpty(), reason.isEmpty());
        if (problem.isEmpty()) {
            // The copy stands ready beside the database, already up to date.
            QVERIFY(QFile::exists(copy.copyPath()));
            QCOMPARE(QFileInfo(copy.copyPath()).absolutePath(), m_db->dir().path());
            // The install renames one file. Rows still in a log beside the copy would be left
            // behind.
            QVERIFY(!QFile::exists(copy.copyPath() + "-wal"));
        }
    }
    // The engine's own words stay in the log.
    for (const char *raw : {"malformed", "constraint", "no such", "无法执行语句", "无法获取行",
                            "SQLite", "Table_"})
        QVERIFY2(!problem.contains(QString::fromUtf8(raw)), qPrintable(problem));
    // The check opens no connection that stays, never writes the live file nor the source,
    // and leaves no copy behind.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    // Taken with the database still open, so this also shows that the check caused no checkpoint
    // of the live file.
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(digestOf(source), sourceBefore);
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 5);
    // Writable again, so the folder can be removed.
    QFile::setPermissions(m_db->dir().filePath("read-only"), QFileDevice::ReadOwner
                                                                 | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner);
}

void tst_DatabaseBackup::namedPipeIsRefusedAtOnce()
{
    NamedPipe pipe(m_db->dir().filePath("pipe.mdb"));
    QVERIFY(pipe.isValid());
    const QByteArray before = digestOf(m_db->filePath());
    RestoreCopy copy(m_db->filePath());
    // Opening a pipe for reading blocks until someone opens it for writing. The kind of file must
    // therefore be found out before anything opens it, or the window would hang on such a choice.
    const QString problem = copy.prepare(pipe.path());
    QVERIFY2(!pipe.heldAReader(), "the check waited in the pipe for a writer");
    QVERIFY2(problem.contains("不是普通的文件"), qPrintable(problem));
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
}

void tst_DatabaseBackup::restoreReplacesTheDatabaseAndKeepsTheOldOne()
{
    insertSamples(0, 4);
    const QString backup = backUp("backup.mdb");
    insertSamples(100, 6); // rows the restore takes back, kept in the ".bak"
    RestoreCopy copy(m_db->filePath());
    QCOMPARE(copy.prepare(backup), QString());
    // The log has to be emptied into the file first, as the file alone becomes the ".bak". Without
    // this the six later rows could be missing from it.
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    QString error;
    QVERIFY2(copy.install(&error), qPrintable(error));
    QCOMPARE(countIn(m_db->filePath(), "Table_PatientInfo"), 4);
    QCOMPARE(copy.keptPath(), m_db->filePath() + ".bak");
    // 4 + 6: the kept file has the rows added since the backup, which the restored one does not
    // have.
    QCOMPARE(countIn(copy.keptPath(), "Table_PatientInfo"), 10);
    // A log or journal belongs to one particular file. One left from the old database would stand
    // beside the new file under the matching name, and the next start might apply it.
    QVERIFY(!QFile::exists(m_db->filePath() + "-wal"));
    QVERIFY(!QFile::exists(m_db->filePath() + "-journal"));
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.restore-*"}, QDir::Files), QStringList());
    // The next start opens the restored rows.
    AccessInterface *restarted = m_db->restart();
    QVERIFY(restarted->isOpen());
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
}

void tst_DatabaseBackup::damagedSourceIsNotTakenForAFullDisk_data()
{
    // Stray bytes in three leaf pages of the test rows, the same on every run.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<QString>("engine"); // what the engine answered the copy (in the log)
    // The seed fixes where the stray bytes fall, and with it the engine's answer. The rows give
    // the operator the same message although the engine's own words differ.
    QTest::newRow("stray bytes the engine calls malformed") << 0u << "malformed";
    QTest::newRow("stray bytes the engine answers with disk full") << 10u << "disk is full";
    QTest::newRow("other stray bytes answered with disk full") << 41u << "disk is full";
}

void tst_DatabaseBackup::damagedSourceIsNotTakenForAFullDisk()
{
    QFETCH(unsigned, seed);
    QFETCH(QString, engine);
    insertSamples(0, 5);
    const QString backup = backUp("backup.mdb");
    QVERIFY(!backup.isEmpty());
    QCOMPARE(DamagedPage::scatterIntoTestRows(backup, 3, 2000, seed), 3);
    const QByteArray before = digestOf(m_db->filePath());
    const QByteArray sourceBefore = digestOf(backup);
    // The capture has to be there before prepare(), which is what writes the engine's answer to
    // the log.
    LogCapture log;
    {
        RestoreCopy copy(m_db->filePath());
        QCOMPARE(copy.prepare(backup), QString("所选文件已损坏"));
    }
    // Confirms that the damage did bring out the answer the row is named for; without it the row
    // could pass on some other error.
    QVERIFY2(!log.warnings(QRegularExpression(engine)).isEmpty(),
             qPrintable(log.warnings().join('\n')));
    QCOMPARE(digestOf(backup), sourceBefore);
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.restore-*"}, QDir::Files), QStringList());
}

void tst_DatabaseBackup::damagedDatabaseIsNotTakenForAFullDisk()
{
    // The same damage in the database being backed up: the backup says the database is
    // damaged, not that the disk is full, and leaves no file.
    insertSamples(0, 5);
    const QString damaged = backUp("damaged.mdb");
    QVERIFY(!damaged.isEmpty());
    // Seed 10 is one of those the engine answers with "disk is full", the answer that must not
    // reach the operator as it stands.
    QCOMPARE(DamagedPage::scatterIntoTestRows(damaged, 3, 2000, 10), 3);
    const QByteArray before = digestOf(damaged);
    const QString target = m_db->dir().filePath("b.mdb");
    LogCapture log;
    QString reason;
    QVERIFY(!DatabaseBackup::backUp(damaged, target, &reason));
    QCOMPARE(reason, QString("数据库文件已损坏, 无法备份。请用最近的备份恢复数据。"));
    // The misleading answer did occur and was logged, so the message above comes from telling the
    // two causes apart.
    QVERIFY(!log.warnings(QRegularExpression("disk is full")).isEmpty());
    QCOMPARE(digestOf(damaged), before);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(QDir(m_db->dir().path()).entryList({"Backup.part-*"}, QDir::Files), QStringList());
}

void tst_DatabaseBackup::failedCopyKeepsTheOldDatabase()
{
    insertSamples(0, 7);
    const QString backup = backUp("backup.mdb");
    // The file passes the check while it is still there, so the failure below comes from its
    // disappearance alone.
    QVERIFY(DatabaseBackup::restoreProblem(backup, m_db->filePath()).isEmpty());
    const QByteArray before = digestOf(m_db->filePath());
    // The source goes away between the choice and the copy.
    QVERIFY(QFile::remove(backup));
    RestoreCopy copy(m_db->filePath());
    QVERIFY(!copy.prepare(backup).isEmpty());
    QString error;
    // Calling install() after a failed prepare() must do nothing but give a reason: there is no
    // copy to put in place.
    QVERIFY(!copy.install(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(digestOf(m_db->filePath()), before);
    // The leftovers would include a ".bak", so the old database was not set aside for a restore
    // that could not happen.
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.restore-*"}, QDir::Files), QStringList());
    m_db->restart();
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 7);
}

void tst_DatabaseBackup::failedInstallKeepsTheOldDatabase()
{
    insertSamples(0, 7);
    const QString backup = backUp("backup.mdb");
    insertSamples(100, 3);
    RestoreCopy copy(m_db->filePath());
    QCOMPARE(copy.prepare(backup), QString());
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    const QByteArray before = digestOf(m_db->filePath());
    // The prepared copy goes away before it is renamed into place.
    QVERIFY(QFile::remove(copy.copyPath()));
    // The database is already closed and its log emptied when the copy vanishes, so this failure
    // comes at the latest stage before the swap.
    QString error;
    QVERIFY(!copy.install(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(digestOf(m_db->filePath()), before);
    // Not even a ".bak" may stay, as nothing was replaced that would need keeping.
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
    m_db->restart();
    // 7 + 3: the rows added after the backup are still there, which would not be so had the backup
    // been installed.
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 10);
}

void tst_DatabaseBackup::backupIsNotStoppedByTheStatementsThePagesHold()
{
    // More rows than a model reads at once: "show all" leaves its statement open.
    insertSamples(0, 300);
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    patients->setFilter(QString());
    // The model reads the first 255 of the 300 rows and keeps its statement open for the rest, and
    // with it a read on the live file. The test rows below do the same.
    QVERIFY(patients->select());
    QVERIFY(patients->canFetchMore());
    PatientTestSqlTableModel *tests = m_db->db()->patientTestModel();
    tests->setFilter(QString());
    QVERIFY(tests->select());
    QVERIFY(tests->canFetchMore());
    const QString target = m_db->dir().filePath("Backup202612141630.mdb");
    QString reason;
    QVERIFY2(DatabaseBackup::backUp(m_db->filePath(), target, &reason), qPrintable(reason));
    QCOMPARE(countIn(target, "Table_PatientInfo"), 300);
    QCOMPARE(countIn(target, "Table_PatientTest"), 300);
    // The pages go on reading where they were.
    QVERIFY(patients->canFetchMore());
    patients->fetchMore();
    // The second batch brings the missing 45, so the backup neither closed nor restarted the
    // model's statement.
    QCOMPARE(patients->rowCount(), 300);
}

void tst_DatabaseBackup::backupFailureIsSaidInTheOperatorsWords()
{
    QString reason;
    QVERIFY(!DatabaseBackup::backUp(m_db->filePath(), m_db->dir().filePath("no/such/b.mdb"),
                                    &reason));
    // The folder must be named as the operator knows it, with the separators of the system.
    QVERIFY2(reason.contains(QDir::toNativeSeparators(m_db->dir().filePath("no/such"))),
             qPrintable(reason));
    QVERIFY2(reason.contains("文件夹"), qPrintable(reason));
    reason.clear();
    QVERIFY(!DatabaseBackup::backUp(m_db->dir().filePath("gone.mdb"),
                                    m_db->dir().filePath("b.mdb"), &reason));
    QCOMPARE(reason, QString("无法读取数据库文件。"));
    // SQLite makes an empty file when asked to open one that is not there. The backup must not
    // leave a blank database where the real one was expected.
    QVERIFY(!QFile::exists(m_db->dir().filePath("gone.mdb")));
}

void tst_DatabaseBackup::backupNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty: refused
    QTest::addColumn<QString>("reason");
    QTest::newRow("no ending") << "mine" << "mine.mdb" << "";
    QTest::newRow("the ending") << "mine.mdb" << "mine.mdb" << "";
    QTest::newRow("the ending in capitals") << "Mine.MDB" << "Mine.MDB" << "";
    // Only .mdb counts as the ending. ".v1" is part of the name, and the ending is added after it.
    QTest::newRow("another ending") << "mine.v1" << "mine.v1.mdb" << "";
    // 251 letters and the four characters of ".mdb" make 255 bytes, the longest name accepted;
    // with 252 letters it would be 256.
    QTest::newRow("255 bytes with the ending") << QString(251, 'a') << QString(251, 'a') + ".mdb"
                                               << "";
    QTest::newRow("256 bytes with the ending") << QString(252, 'a') << "" << "太长";
    QTest::newRow("300 characters") << QString(300, 'a') << "" << "太长";
    // The limit counts bytes, not characters: this character takes three bytes in UTF-8, so 100 of
    // them are 300 bytes even before the ending.
    QTest::newRow("100 Chinese characters, 300 bytes") << QString(100, QChar(0x8840)) << ""
                                                       << "太长";
    QTest::newRow("double quotes") << "my\"back\"up" << "" << "双引号";
}

void tst_DatabaseBackup::backupNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, reason);
    // What the file dialog hands on: the typed name in its folder (for quotes, the part
    // between them).
    const QString chosen = m_db->dir().filePath(
        typed.contains('"') ? typed.section('"', 1, 1) : typed);
    // Both forms are needed. For my"back"up the dialog hands on a path ending in "back", which
    // looks like a good name; only the typed text still shows the quotes.
    const QString problem = DatabaseBackup::backupNameProblem(typed, chosen);
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    // A name is refused exactly when the row gives no written name, so an unexpected refusal fails
    // as well as a missing one.
    QCOMPARE(problem.isEmpty(), !written.isEmpty());
    if (written.isEmpty())
        return;
    const QString target = DatabaseBackup::backupFileName(chosen);
    QCOMPARE(QFileInfo(target).fileName(), written);
    insertSamples(0, 2);
    QString error;
    QVERIFY2(DatabaseBackup::backUp(m_db->filePath(), target, &error), qPrintable(error));
    QCOMPARE(countIn(target, "Table_PatientInfo"), 2);
}

void tst_DatabaseBackup::installHoldsTheOldOrTheNewFileAtEveryInstant()
{
    insertSamples(0, 4);
    const QString backup = backUp("backup.mdb");
    insertSamples(100, 6);
    RestoreCopy copy(m_db->filePath());
    QCOMPARE(copy.prepare(backup), QString());
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    const QByteArray oldFile = digestOf(m_db->filePath());
    // The install changes fields in the copy's header, so the new file is recognized by the digest
    // that leaves them out. The old file has to match byte for byte.
    const QByteArray newFile = contentDigestOf(copy.copyPath());
    QVERIFY(oldFile != newFile);
    // At each step the folder is taken as a kill would leave it.
    QStringList steps;
    std::vector<std::unique_ptr<QTemporaryDir>> instants;
    const QDir folder(m_db->dir().path());
    // The hook is called from within install(), which waits for it to return, so the folder holds
    // still while it is copied. Logs and kept copies are taken along with the database, as all of
    // them matter to the next start.
    RestoreCopy::setStepHook([&](const QString &step) {
        steps << step;
        instants.push_back(std::make_unique<QTemporaryDir>());
        for (const QString &name : folder.entryList(QDir::Files))
            QFile::copy(folder.filePath(name), instants.back()->filePath(name));
    });
    QString error;
    QVERIFY2(copy.install(&error), qPrintable(error));
    RestoreCopy::setStepHook({});
    // Makes sure that the decisive moment is among the snapshots, because the loop below cannot
    // notice a step that was never reported.
    QVERIFY2(steps.contains("rename the copy over the database"), qPrintable(steps.join(", ")));
    QVERIFY(instants.size() >= 4);
    for (size_t i = 0; i < instants.size(); ++i) {
        const QString at = QStringLiteral("before \"%1\"").arg(steps.at(int(i)));
        const QString live = instants[i]->filePath("JQV_Brenvik_M.mdb");
        const QByteArray held = digestOf(live);
        QVERIFY2(held == oldFile || contentDigestOf(live) == newFile, qPrintable(at));
        const int samples = samplesAtTheNextStart(instants[i]->path());
        // 4 + 6 samples in the old file, 4 in the new. The real start adds what the digest cannot
        // show: that no log left beside the file changes its rows or keeps it from opening.
        QVERIFY2(samples == (held == oldFile ? 10 : 4), qPrintable(at));
    }
}

QString tst_DatabaseBackup::handCopyOfARunningFolder(int inFile, int inLog)
{
    insertSamples(0, inFile);
    QDir().mkpath(m_db->dir().filePath("running"));
    QDir().mkpath(m_db->dir().filePath("copied"));
    // A backup plays the database of the running program, so the live file of the case is not
    // involved. Both files have the database's usual name in folders of their own.
    const QString running = backUp("running/JQV_Brenvik_M.mdb");
    const QString copied = m_db->dir().filePath("copied/JQV_Brenvik_M.mdb");
    return !running.isEmpty() && RunningCopy::copyWhileRunning(running, inLog, copied)
               ? copied
               : QString();
}

void tst_DatabaseBackup::sourceIsInstalledWithTheRowsOfItsLog_data()
{
    QTest::addColumn<int>("inFile");
    QTest::addColumn<int>("inLog");
    // The two numbers add up to 80 in each row, so all rows expect the same total whether the
    // samples sit in the file or in the log.
    QTest::newRow("the log holds the later rows") << 50 << 30;
    QTest::newRow("the log holds every row") << 0 << 80;
    QTest::newRow("no log beside the file") << 80 << 0;
}

void tst_DatabaseBackup::sourceIsInstalledWithTheRowsOfItsLog()
{
    QFETCH(int, inFile);
    QFETCH(int, inLog);
    const QString source = handCopyOfARunningFolder(inFile, inLog);
    QVERIFY(!source.isEmpty());
    // The log must be there exactly when rows were meant for it; otherwise the row would test an
    // ordinary file.
    QCOMPARE(QFileInfo(source + "-wal").size() > 0, inLog > 0);
    insertSamples(1000, 7); // what the restore takes back
    // The check reads the log with the file: it counts what is to be installed.
    QCOMPARE(countIn(source, "Table_PatientInfo", true), 80);
    restore(source);
    // 80 and not 87: the seven samples of the replaced database are gone.
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 80);
    // The rows added through the log are named 'later'. Counting them shows that the log was read,
    // and that the total does not come from elsewhere.
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo "
                                   "WHERE Patient_Name = 'later'"), inLog);
}

void tst_DatabaseBackup::failingDiskDuringTheInstallIsToldAsItIs_data()
{
    QTest::addColumn<QString>("call");       // the file-system call that fails
    QTest::addColumn<bool>("afterRename");   // only once the copy has the database's name
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("replaced");      // the database is the restored file afterwards
    // Before the rename any failure must leave the old database in place. From the rename on the
    // restored file is there, so a failing call can no longer turn the result into "not restored".
    QTest::newRow("a folder sync before the rename") << "fsync" << false << EIO << false;
    QTest::newRow("the rename over the database") << "rename" << false << EIO << false;
    QTest::newRow("the folder sync after the rename (EIO)") << "fsync" << true << EIO << true;
    QTest::newRow("the folder sync after the rename (ENOSPC)") << "fsync" << true << ENOSPC
                                                               << true;
    // An empty name matches every call.
    QTest::newRow("every call after the rename") << "" << true << EIO << true;
}

void tst_DatabaseBackup::failingDiskDuringTheInstallIsToldAsItIs()
{
    QFETCH(QString, call);
    QFETCH(bool, afterRename);
    QFETCH(int, error);
    QFETCH(bool, replaced);
    insertSamples(0, 4);
    const QString backup = backUp("backup.mdb");
    insertSamples(100, 6);
    auto copy = std::make_unique<RestoreCopy>(m_db->filePath());
    QCOMPARE(copy->prepare(backup), QString());
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    const QByteArray oldFile = digestOf(m_db->filePath());
    const QByteArray newFile = contentDigestOf(copy->copyPath());
    const QString prepared = copy->copyPath();
    int failed = 0;
    DurableFile::setFault([&](const QString &made, const QString &) {
        // The copy's own name is gone once it was renamed over the database.
        const bool renamed = !QFile::exists(prepared);
        // Returning 0 lets the call go through, and any other value is the error it fails with.
        // For "fsync" with afterRename false, each fsync fails as long as the prepared copy still
        // has its own name, and a rename is let through.
        if (renamed != afterRename || (!call.isEmpty() && made != call))
            return 0;
        ++failed;
        return error;
    });
    LogCapture log;
    QString reason;
    const bool installed = copy->install(&reason);
    // Switched off before anything is looked at, as the copy's clean-up and the next start must
    // meet a working disk.
    DurableFile::setFault({});
    const bool confirmed = copy->isConfirmed();
    const QString kept = copy->keptPath();
    // Ends the copy, so that whatever it tidies up is done before the folder is inspected. The
    // answers needed from it were taken just above.
    copy.reset();
    // A row whose fault never struck would pass as an ordinary install.
    QVERIFY(failed > 0);
    QCOMPARE(installed, replaced);
    // Nothing that happened is said not to have happened.
    QCOMPARE(log.warnings(QRegularExpression("unchanged")).isEmpty(), replaced);
    if (!replaced) {
        QVERIFY(!reason.isEmpty());
        // The old file must be back to the byte, with neither a copy nor a ".bak" beside it, and
        // open with its 4 + 6 samples.
        QCOMPARE(digestOf(m_db->filePath()), oldFile);
        QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
        QCOMPARE(samplesAtTheNextStart(m_db->dir().path()), 10);
        return;
    }
    // install() returned true, yet the folder was never confirmed as written to disk.
    // isConfirmed() keeps these two apart, so the caller can say that the restore took place but
    // may not outlast a power cut.
    QVERIFY(!confirmed);
    QVERIFY2(!log.warnings(QRegularExpression("could not confirm")).isEmpty(),
             qPrintable(log.warnings().join('\n')));
    QCOMPARE(contentDigestOf(m_db->filePath()), newFile);
    // The only other name of the old data stays, whole.
    QCOMPARE(kept, m_db->filePath() + ".bak");
    // With the rename unconfirmed the old data must not be given up: the kept file has to be
    // complete and still hold all ten samples.
    QCOMPARE(digestOf(kept), oldFile);
    QCOMPARE(countIn(kept, "Table_PatientInfo"), 10);
    QCOMPARE(samplesAtTheNextStart(m_db->dir().path()), 4);
}

void tst_DatabaseBackup::leftoversAreFound()
{
    const QString live = m_db->filePath();
    QCOMPARE(DatabaseBackup::restoreLeftovers(live), QStringList());
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.restore-AbxyCd", "x");
    // A log is not listed on its own, as it is of no use without the file it belongs to.
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.restore-AbxyCd-wal", "x");
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.bak", "x");
    // Another database's kept copy in the same folder must not be offered for this one.
    m_db->dir().writeFile("other.mdb.bak", "x");
    QCOMPARE(DatabaseBackup::restoreLeftovers(live),
             (QStringList{"JQV_Brenvik_M.mdb.bak", "JQV_Brenvik_M.mdb.restore-AbxyCd"}));
    // The copies each restore keeps under its own time, oldest first.
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.20240614102030.bak", "x");
    // A second copy kept within one second takes "-2". A hyphen sorts before a full stop, so by
    // name it comes ahead of the first copy of that second in the list below.
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.20240614102030-2.bak", "x");
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.20230101000000.bak", "x");
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.20230101000000.bak-wal", "x");
    // "notes" is no time, so this is not taken for a copy that a restore kept.
    m_db->dir().writeFile("JQV_Brenvik_M.mdb.notes.bak", "x");
    QCOMPARE(DatabaseBackup::restoreLeftovers(live),
             (QStringList{"JQV_Brenvik_M.mdb.20230101000000.bak",
                          "JQV_Brenvik_M.mdb.20240614102030-2.bak",
                          "JQV_Brenvik_M.mdb.20240614102030.bak", "JQV_Brenvik_M.mdb.bak",
                          "JQV_Brenvik_M.mdb.restore-AbxyCd"}));
}

void tst_DatabaseBackup::restore(const QString &source)
{
    // The source is checked and copied while the old database is still open, so a refusal would
    // cost nothing. A failed comparison in here ends only this helper, and the caller goes on,
    // marked as failed.
    RestoreCopy copy(m_db->filePath());
    QCOMPARE(copy.prepare(source), QString());
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    QString error;
    QVERIFY2(copy.install(&error), qPrintable(error));
    QVERIFY(m_db->restart()->isOpen());
}

QStringList tst_DatabaseBackup::keptCopies() const
{
    // The pattern takes in the plain ".bak" and those with a time in their names, sorted by name.
    return QDir(m_db->dir().path()).entryList({"JQV_Brenvik_M.mdb*.bak"}, QDir::Files,
                                              QDir::Name);
}

void tst_DatabaseBackup::secondRestoreKeepsWhatTheFirstSetAside_data()
{
    QTest::addColumn<int>("secondsApart");
    QTest::addColumn<bool>("olderKeptCopy"); // a ".bak" an older version left
    QTest::newRow("an hour apart") << 3600 << false;
    // Both restores then see the same time, so a name made from the time alone would be taken
    // already and the first kept copy overwritten.
    QTest::newRow("in the same second") << 0 << false;
    QTest::newRow("beside an older version's kept copy") << 1 << true;
}

void tst_DatabaseBackup::secondRestoreKeepsWhatTheFirstSetAside()
{
    // Restore, end, start again, restore again: the database from before the first restore
    // is still there, and so is the one the second restore replaced.
    QFETCH(int, secondsApart);
    QFETCH(bool, olderKeptCopy);
    const QDateTime first(QDate(2024, 6, 14), QTime(10, 20, 30));
    // Fixed so that the row alone decides how far apart the two restores are.
    Clock::setFixedNow(first);
    const QString older = m_db->dir().filePath("JQV_Brenvik_M.mdb.bak");
    if (olderKeptCopy)
        m_db->dir().writeFile("JQV_Brenvik_M.mdb.bak", "what an older version kept");
    insertSamples(0, 4);
    const QString backup = backUp("four.mdb");
    insertSamples(100, 6);
    restore(backup);
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
    const QStringList afterFirst = keptCopies();
    QCOMPARE(afterFirst.size(), olderKeptCopy ? 2 : 1);
    QStringList firstOwn = afterFirst;
    // The older version's file is taken out of the list, which leaves the one copy that this
    // restore kept.
    if (olderKeptCopy)
        firstOwn.removeOne(QFileInfo(older).fileName());
    QCOMPARE(firstOwn.size(), 1);
    const QString firstKept = m_db->dir().filePath(firstOwn.first());
    QCOMPARE(countIn(firstKept, "Table_PatientInfo"), 10);
    const QByteArray firstKeptDigest = digestOf(firstKept);

    // One sample more makes 4 + 1 = 5 in the database the second restore replaces, so its kept
    // copy can be told from the first one's with ten.
    insertSamples(200, 1);
    Clock::setFixedNow(first.addSecs(secondsApart));
    restore(backup);
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
    const QStringList kept = keptCopies();
    QCOMPARE(kept.size(), afterFirst.size() + 1);
    QList<int> rows;
    for (const QString &name : kept) {
        // The older version's file is plain text here and has no rows to count; it is compared by
        // its content further down.
        if (!olderKeptCopy || m_db->dir().filePath(name) != older)
            rows << countIn(m_db->dir().filePath(name), "Table_PatientInfo");
    }
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<int>{5, 10}));
    // The number of rows alone would not show a copy that was written anew, hence the digest as
    // well.
    QCOMPARE(digestOf(firstKept), firstKeptDigest);
    if (olderKeptCopy) {
        QFile file(older);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("what an older version kept"));
    }
    // A start without the database finds every one of them.
    QStringList leftovers = DatabaseBackup::restoreLeftovers(m_db->filePath());
    std::sort(leftovers.begin(), leftovers.end());
    // The search for leftovers must know every name under which a restore keeps a copy; one it
    // missed would be lost to an operator whose database is gone.
    QCOMPARE(leftovers, kept);
}

void tst_DatabaseBackup::copyIsWrittenOutAsItGrows_data()
{
    QTest::addColumn<bool>("restoring");
    QTest::newRow("backup") << false;
    QTest::newRow("restore's copy") << true;
}

// A copy left in memory until its flush at the end holds the disk that long, and a result
// committed meanwhile (the window with it) waits behind it: the copy goes out piece by piece.
void tst_DatabaseBackup::copyIsWrittenOutAsItGrows()
{
    QFETCH(bool, restoring);
    // Each row holds 500 random bytes as 1000 hex digits, so this many rows come to about five
    // pieces of text.
    const int rows = 5 * PacedWriteVfs::kPieceBytes / 1000;
    QSqlQuery bulk;
    // In a table of the program's: a restore takes no table it does not make.
    QVERIFY(bulk.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < %1) INSERT INTO Table_PatientTest "
                                     "(Patient_UID, Test_Name) SELECT 'bulk-' || i, "
                                     "hex(randomblob(500)) FROM n")
                          .arg(rows)));
    // A name the engine's URI form has to escape.
    const QString target = m_db->dir().filePath(QStringLiteral("备份 #1?50%.mdb"));
    QString source;
    if (restoring) {
        // Made before the recorder below is set, so that its own write-outs are not counted as the
        // restore's.
        source = backUp("source.mdb");
        QVERIFY(!source.isEmpty());
    }
    QStringList paths;
    QVector<qint64> sizes;
    // The fault hook serves as a recorder here: it always returns 0, so nothing fails, and it
    // notes how large the file has grown each time a piece is written out.
    DurableFile::setFault([&](const QString &call, const QString &path) {
        if (call == QLatin1String("writeout")) {
            paths << path;
            sizes << QFileInfo(path).size();
        }
        return 0;
    });
    QString copyPath = target;
    std::unique_ptr<RestoreCopy> copy;
    if (restoring) {
        copy = std::make_unique<RestoreCopy>(m_db->filePath());
        QCOMPARE(copy->prepare(source), QString());
        copyPath = copy->copyPath();
    } else {
        QString reason;
        QVERIFY2(DatabaseBackup::backUp(m_db->filePath(), target, &reason), qPrintable(reason));
    }
    // The recorder refers to the two local lists, and what follows is no longer part of the copy.
    DurableFile::setFault({});
    // Read-only, so that counting does not change the copy before its size is taken. The condition
    // goes in with the table's name.
    QCOMPARE(countIn(copyPath, "Table_PatientTest WHERE Patient_UID LIKE 'bulk-%'", true), rows);
    const qint64 size = QFileInfo(copyPath).size();
    // With about five pieces of data, fewer than four write-outs would mean that much of the copy
    // was held back until the end.
    QVERIFY2(sizes.size() >= 4, qPrintable(QString::number(sizes.size())));
    qint64 before = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        // The backup writes beside its target and renames the copy into place.
        QCOMPARE(QFileInfo(paths.at(i)).absolutePath(), QFileInfo(copyPath).absolutePath());
        // The growth since the last write-out is what the disk has to take in one go. Twice a
        // piece is allowed, since a piece may be passed by some way before it is written out.
        QVERIFY2(sizes.at(i) - before <= 2 * PacedWriteVfs::kPieceBytes,
                 qPrintable(QStringLiteral("%1 bytes waited").arg(sizes.at(i) - before)));
        before = sizes.at(i);
    }
    // What is left for the final flush is the end of the file after the last write-out, at most
    // one piece, so that flush stays short however large the database is.
    QVERIFY(size - before <= PacedWriteVfs::kPieceBytes);
}

QTEST_GUILESS_MAIN(tst_DatabaseBackup)
#include "tst_databasebackup.moc"
