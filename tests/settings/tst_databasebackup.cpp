/*
 * Tests DatabaseBackup on a temporary database that is made new for each test. The live file is
 * digested before and after an operation to show that it was not written, and rows in other files
 * are counted over a separate, short-lived connection. A restore follows a fixed order: check the
 * source, checkpoint the log, close the database, install the file, then restart to read the
 * result. The failure tests break one of these steps and expect the old rows to be still there.
 */
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"

#include "../patient/PatientFixture.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// SHA-256 over the main database file alone; rows that are only in the "-wal" file beside it do
// not change the result. A file that cannot be opened gives an empty array, which no real digest
// equals.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Rows counted on a connection of its own to another file.
int countIn(const QString &path, const QString &table)
{
    // Stays at -1 when the file cannot be opened or the query fails, so a failure differs from an
    // empty table, which gives 0.
    int rows = -1;
    {
        // The inner block destroys the query and the connection object before removeDatabase runs;
        // Qt warns that the connection is still in use if a copy is alive then. Removing it frees
        // the name "count" for the next call.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "count");
        other.setDatabaseName(path);
        if (other.open()) {
            QSqlQuery q(other);
            if (q.exec("SELECT COUNT(*) FROM " + table) && q.next())
                rows = q.value(0).toInt();
        }
        other.close();
    }
    QSqlDatabase::removeDatabase("count");
    return rows;
}

// Adds count samples with one test each, in a single transaction. The sample time is 1700000000 +
// i, so callers that insert twice use separate ranges, such as 0 to 3 and then 100 to 105.
void insertSamples(int from, int count)
{
    QSqlDatabase::database().transaction();
    for (int i = from; i < from + count; ++i) {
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
    void restoreReplacesTheDatabaseAndKeepsTheOldOne();
    void failedCopyKeepsTheOldDatabase();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void tst_DatabaseBackup::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen());
}

void tst_DatabaseBackup::cleanup()
{
    m_db.reset();
}

void tst_DatabaseBackup::proposedNameFollowsTheClock()
{
    // The 59 seconds are dropped, not rounded up: 16:30:59 gives "1630" at the end of the name.
    const QDateTime at(QDate(2026, 12, 14), QTime(16, 30, 59));
    QCOMPARE(DatabaseBackup::proposedFileName(at), QString("Backup202612141630.mdb"));
}

void tst_DatabaseBackup::backupHoldsTheRowsStillInTheLog()
{
    insertSamples(0, 300);
    // The rows are in the log, not yet in the file itself.
    QVERIFY(QFileInfo(m_db->filePath() + "-wal").size() > 0);
    // Taken while the rows are still in the log. An equal digest afterwards shows that the backup
    // read them without moving the log into the live file.
    const QByteArray before = digestOf(m_db->filePath());
    const QString target = m_db->dir().filePath("Backup202612141630.mdb");
    QString error;
    QVERIFY2(DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), target,
                                    &error),
             qPrintable(error));
    // The main file does not hold all of these rows yet, so a plain copy of it would fall short of
    // 300.
    QCOMPARE(countIn(target, "Table_PatientInfo"), 300);
    QCOMPARE(countIn(target, "Table_PatientTest"), 300);
    QCOMPARE(digestOf(m_db->filePath()), before);
    // Nothing half-written is left beside the target.
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.part-*"}, QDir::Files), QStringList());
}

void tst_DatabaseBackup::backupReplacesAnOlderFile()
{
    // The old target is plain text, not a database, so the count below works only if the file was
    // replaced as a whole and not opened and added to.
    const QString target = m_db->dir().writeFile("old.mdb", "an older backup");
    insertSamples(0, 2);
    QString error;
    QVERIFY(DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), target, &error));
    QCOMPARE(countIn(target, "Table_PatientInfo"), 2);
}

// Three ways to name one file. Comparing the path strings would catch only the first, so the
// refusal has to look at which file the target leads to.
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
    // The dotted path runs through "sub", which has to exist for the path to lead back to the live
    // file.
    QDir().mkpath(m_db->dir().filePath("sub"));
    QFile::link(m_db->filePath(), m_db->dir().filePath("link.mdb"));
    insertSamples(0, 3);
    const QByteArray before = digestOf(m_db->filePath());
    QString error;
    QVERIFY(!DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(),
                                    m_db->dir().filePath(target), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(digestOf(m_db->filePath()), before);
    // Counted over the live connection, which shows that the database still works after the
    // refusal and not only that its file is unchanged.
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 3);
}

// The missing folders are not created on the way; the backup fails and says why.
void tst_DatabaseBackup::backupIntoAMissingFolderFails()
{
    QString error;
    QVERIFY(!DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(),
                                    m_db->dir().filePath("no/such/folder/b.mdb"), &error));
    QVERIFY(!error.isEmpty());
}

// Each kind names a way to build the source in the test below. Only the last two are accepted.
void tst_DatabaseBackup::restoreSourceIsChecked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("text file") << "text" << false;
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("missing path") << "missing" << false;
    QTest::newRow("SQLite file without the tables") << "foreign" << false;
    QTest::newRow("damaged backup") << "damaged" << false;
    QTest::newRow("the live file") << "live" << false;
    QTest::newRow("the live file through a link") << "link" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a backup") << "backup" << true;
    QTest::newRow("an older file with only the base tables") << "older" << true;
}

// Makes a good backup first, then picks or builds the source for the kind in question and asks for
// its problem. An empty answer means that the source may be restored.
void tst_DatabaseBackup::restoreSourceIsChecked()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    insertSamples(0, 5);
    const QString backup = m_db->dir().filePath("backup.mdb");
    QString error;
    QVERIFY(DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), backup, &error));
    QString source;
    if (kind == "text") {
        source = m_db->dir().writeFile("text.mdb", "not a database at all\n");
    } else if (kind == "empty") {
        source = m_db->dir().writeFile("empty.mdb", "");
    } else if (kind == "missing") {
        source = m_db->dir().filePath("missing.mdb");
    } else if (kind == "foreign" || kind == "older") {
        source = m_db->dir().filePath(kind + ".mdb");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
            other.setDatabaseName(source);
            QVERIFY(other.open());
            QSqlQuery q(other);
            if (kind == "foreign") {
                QVERIFY(q.exec("CREATE TABLE notes (x text)"));
            } else {
                // One column in each table is enough to be accepted, so an older file is judged by
                // its tables and not by their full set of columns.
                QVERIFY(q.exec("CREATE TABLE Table_PatientInfo (Patient_Name varchar(255))"));
                QVERIFY(q.exec("CREATE TABLE Table_PatientTest (Patient_UID varchar(255))"));
            }
            other.close();
        }
        QSqlDatabase::removeDatabase("make");
    } else if (kind == "damaged") {
        // The first 4096 bytes stay as they are, so the file still begins like a SQLite database.
        // The damage is found only if the check reads beyond the header.
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Keep the header, scramble the pages after the first.
        for (int i = 4096; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        // Reading left the position at the end of the file. Without going back, the scrambled
        // bytes would be appended behind the intact backup.
        file.seek(0);
        file.write(bytes);
        file.close();
        source = backup;
    } else if (kind == "live") {
        source = m_db->filePath();
    } else if (kind == "link") {
        source = m_db->dir().filePath("link.mdb");
        QFile::link(m_db->filePath(), source);
    } else if (kind == "folder") {
        // The folder's name ends in ".mdb", so it cannot be told from a backup by its name.
        source = m_db->dir().filePath("folder.mdb");
        QDir().mkpath(source);
    } else {
        source = backup;
    }
    const QByteArray before = digestOf(m_db->filePath());
    // Noted after the source was built and its helper connection removed, so any difference below
    // comes from the check itself.
    const QStringList connections = QSqlDatabase::connectionNames();
    const QString problem = DatabaseBackup::restoreProblem(source, m_db->filePath());
    QCOMPARE(problem.isEmpty(), accepted);
    // The check opens no connection that stays, and never writes the live file.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 5);
}

void tst_DatabaseBackup::restoreReplacesTheDatabaseAndKeepsTheOldOne()
{
    insertSamples(0, 4);
    const QString backup = m_db->dir().filePath("backup.mdb");
    QString error;
    QVERIFY(DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), backup, &error));
    insertSamples(100, 6); // rows the restore takes back, kept in the ".bak"
    // The checkpoint moves the log into the main file. Installing works on files, so without it
    // the six newer rows could be absent from the kept copy. The database is then closed before
    // its file is replaced.
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    QVERIFY2(DatabaseBackup::install(backup, m_db->filePath(), &error), qPrintable(error));
    QCOMPARE(countIn(m_db->filePath(), "Table_PatientInfo"), 4);
    // The kept copy holds the state just before the restore, 4 + 6 = 10 rows, while the restored
    // file is back at 4.
    QCOMPARE(countIn(DatabaseBackup::keptCopyPath(m_db->filePath()), "Table_PatientInfo"), 10);
    // SQLite would take a leftover log or journal with this name as belonging to the new file, so
    // none may remain from the old database.
    QVERIFY(!QFile::exists(m_db->filePath() + "-wal"));
    QVERIFY(!QFile::exists(m_db->filePath() + "-journal"));
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.restore-*"}, QDir::Files), QStringList());
    // The next start opens the restored rows.
    AccessInterface *restarted = m_db->restart();
    QVERIFY(restarted->isOpen());
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
}

void tst_DatabaseBackup::failedCopyKeepsTheOldDatabase()
{
    insertSamples(0, 7);
    const QString backup = m_db->dir().filePath("backup.mdb");
    QString error;
    QVERIFY(DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), backup, &error));
    // The source passes the check here, which makes sure that the failure below comes from the
    // copy and not from a refused source.
    QVERIFY(DatabaseBackup::restoreProblem(backup, m_db->filePath()).isEmpty());
    QVERIFY(m_db->db()->checkpoint());
    m_db->db()->closeDB();
    // Taken after the checkpoint and the close, because both can write to the main file.
    const QByteArray before = digestOf(m_db->filePath());
    // The source goes away between the check and the copy.
    QVERIFY(QFile::remove(backup));
    QVERIFY(!DatabaseBackup::install(backup, m_db->filePath(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(digestOf(m_db->filePath()), before);
    // Nothing was replaced, so there is no old database to keep and no copy may appear.
    QVERIFY(!QFile::exists(DatabaseBackup::keptCopyPath(m_db->filePath())));
    QCOMPARE(QDir(m_db->dir().path()).entryList({"*.restore-*"}, QDir::Files), QStringList());
    // The connection was closed for the restore, so the database has to be opened again before its
    // rows can be counted.
    AccessInterface *restarted = m_db->restart();
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo"), 7);
    Q_UNUSED(restarted);
}

// These tests open no window, so a core application object is enough.
QTEST_GUILESS_MAIN(tst_DatabaseBackup)
#include "tst_databasebackup.moc"
