/*
 * Checks how the program opens, creates, refuses and tidies up around its database file, partly
 * through AccessInterface inside the test and partly by starting the built program. The usual path
 * is to lay files in a TestWorkDir, destroy the AccessInterface singleton and call instance(),
 * which opens the database afresh; isOpen(), openError() and the files on disk then tell the
 * result. The files must be in place before instance() is called, since opening is when they are
 * judged. realDatabase() supplies valid bytes, whole or cut, and placeBeside() builds the
 * surroundings from marked names.
 */
#include "app/DatabaseStartup.h"
#include "database/AccessInterface.h"
#include "database/DatabaseFileCheck.h"
#include "database/OwnFileNote.h"

#include "LogCapture.h"
#include "MessageBoxCatcher.h"
#include "OlderDatabaseFile.h"
#include "TestDatabase.h"
#include "TestWorkDir.h"
#include "UserFileRights.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    // A missing or unreadable file gives the same empty array as an empty one, so comparing with
    // non-empty bytes also proves that the file is still there and readable.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real database file with a few hundred rows, as bytes.
QByteArray realDatabase()
{
    // Built on the first call and kept for the whole test process, so a file written from these
    // bytes can later be compared with another call's result. Callers get an implicitly shared
    // copy: changing theirs detaches it and leaves this one as it is.
    static QByteArray bytes;
    if (bytes.isEmpty()) {
        TestDatabase t;
        QSqlQuery q;
        q.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result) "
                  "VALUES (?, ?, 'ALT', 35)");
        // addBindValue() fills the two placeholders in order, and after exec() the next round
        // starts again at the first.
        for (int i = 0; i < 500; ++i) {
            q.addBindValue(QString("UID%1").arg(i));
            q.addBindValue(i);
            q.exec();
        }
        // Closing comes before reading: in write-ahead mode rows may still sit in the -wal file,
        // and closing the last connection moves them into the main file, whose bytes alone are
        // taken here.
        t.db()->closeDB();
        bytes = readAll(t.filePath());
    }
    return bytes;
}

QString vexaline()
{
    // The build folder comes from the environment. With the variable unset the path becomes
    // /src/vexaline, and the program can't be expected to start.
    return qEnvironmentVariable("VEXALINE_BUILD_DIR") + "/src/vexaline";
}

// Starts the built program in `dir`, with temporary and runtime folders of its own so that
// the single-instance guard meets no other copy.
void startIn(QProcess &program, const TestWorkDir &dir)
{
    program.setWorkingDirectory(dir.path());
    // The inherited environment is the base, so that settings such as the search path and the
    // display platform still reach the program; two entries are then replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    program.setProcessEnvironment(env);
    // start() doesn't wait for the program, so the callers follow it with waitForStarted() or
    // waitForFinished().
    program.start(vexaline(), QStringList());
}

// A start in the test's folder that opens its database, which holds no sample; closed again.
void startEmpty()
{
    // instance() would hand back an object that is already there, so the old one has to go for the
    // database to be opened again.
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    // A failed check returns from this helper alone, so callers look at QTest::currentTestFailed()
    // before they go on.
    QVERIFY2(access->isOpen(), qPrintable(access->openError()));
    // Zero holds for a new file and for realDatabase() alike, whose 500 inserted rows go into
    // Table_PatientTest and not into Table_PatientInfo.
    QCOMPARE(access->sampleCount(), 0);
    AccessInterface::destroyInstance();
}

// Puts an entry beside the database `live` (see startTidiesWhatACutOffRestoreLeft_data for
// the marks).
void placeBeside(const TestWorkDir &dir, const QString &live, const QString &entry)
{
    // The first character is the mark and the rest the file name:
    // "rJQV_Brenvik_M.mdb.restore-AbxyCd" has mark r and names JQV_Brenvik_M.mdb.restore-AbxyCd.
    const QString path = dir.filePath(entry.mid(1));
    const QByteArray encoded = QFile::encodeName(path);
    switch (entry.at(0).toLatin1()) {
    case '=':
        // A hard link needs its target, so the database must have been written before an entry
        // with this mark is placed.
        QCOMPARE(::link(QFile::encodeName(live).constData(), encoded.constData()), 0);
        break;
    case 'l':
        QCOMPARE(::symlink(QFile::encodeName(live).constData(), encoded.constData()), 0);
        break;
    case 'd':
        QVERIFY(QDir().mkpath(path));
        break;
    case '0':
        dir.writeFile(entry.mid(1), QByteArray());
        break;
    case 't':
        dir.writeFile(entry.mid(1), "the lab's notes\n");
        break;
    case 'r': {
        QByteArray copy = realDatabase();
        // SQLite keeps a database's application ID as four big-endian bytes at offset 68 of the
        // header. Writing there leaves the rest a valid database, and data() detaches the copy
        // first, so the cached bytes keep their own ID.
        qToBigEndian<quint32>(DatabaseFileCheck::kUnfinishedRestoreId, copy.data() + 68);
        dir.writeFile(entry.mid(1), copy);
        break;
    }
    case 'o':
        // This needs the sqlite3 command on the search path; if it can't be started, execute()
        // returns a negative value and the comparison fails.
        QCOMPARE(QProcess::execute("sqlite3", {path, "CREATE TABLE notes (line text)"}), 0);
        break;
    case 'n':
    case 'N': {
        // Noted while empty, as the restore notes it, then written as far as the cut.
        dir.writeFile(entry.mid(1), QByteArray());
        QString error;
        QVERIFY2(OwnFileNote::write(path, &error), qPrintable(error));
        // WriteOnly empties the existing file and writes into it, so it is still the very file
        // that was noted. Under 'M' below another file takes the name instead.
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(entry.at(0) == 'n' ? realDatabase().left(1500) : realDatabase());
        break;
    }
    case '~': {
        dir.writeFile(entry.mid(1), QByteArray());
        QString error;
        QVERIFY(OwnFileNote::write(path, &error));
        QFile note(OwnFileNote::notePath(path));
        // Shortening the note after it was written stands for a cut in the middle of writing it.
        QVERIFY(note.resize(30));
        break;
    }
    case 'm':
    case 'M': {
        // Noted, then gone; or its name taken since by a file made beside and moved in.
        dir.writeFile(entry.mid(1), QByteArray());
        QString error;
        QVERIFY(OwnFileNote::write(path, &error));
        if (entry.at(0) == 'm') {
            QVERIFY(QFile::remove(path));
            break;
        }
        // The second file is made under another name while the noted one still exists, so the two
        // are distinct files; rename() then replaces the noted one in a single step and leaves no
        // stray name in the folder.
        const QString other = dir.writeFile("somebody's", realDatabase());
        QCOMPARE(::rename(QFile::encodeName(other).constData(), encoded.constData()), 0);
        break;
    }
    case '?':
        // This makes the note's name, with ".own" at its end, and not the file the entry names. A
        // row that wants both lists both.
        dir.writeFile(entry.mid(1) + ".own", "the lab's notes\n");
        break;
    default:
        // '+' ends here, and so would a mark that has no case of its own.
        dir.writeFile(entry.mid(1), realDatabase());
    }
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name without it,
// which Qt Test runs once per row. The helpers above build the files, and cleanup() undoes the
// process-wide settings in between.
class tst_DatabaseFile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void connectionIsDurable_data();
    void connectionIsDurable();
    void checkpointPutsEverythingInTheFile();
    void databaseFilesAreForTheirOwnerOnly_data();
    void databaseFilesAreForTheirOwnerOnly();
    void damagedFileIsRefusedAndLeftAlone_data();
    void damagedFileIsRefusedAndLeftAlone();
    void missingDriverIsReported();
    void failureShowsCriticalBoxWithFileAndError();
    void programPrintsSummaryOnFreshFolder();
    void programEndsNonZeroOnDamagedFile();
    void missingFileBesideARestoresLeftoversIsRefused_data();
    void missingFileBesideARestoresLeftoversIsRefused();
    void leftoverIsNamedInTheCriticalBox();
    void programEndsWithOneWhenOnlyTheKeptCopyIsThere();
    void refusalNamesTheFileAndWhatIsWrong_data();
    void refusalNamesTheFileAndWhatIsWrong();
    void startTidiesWhatACutOffRestoreLeft_data();
    void startTidiesWhatACutOffRestoreLeft();
    void startRemovesWhatACutFirstStartLeft_data();
    void startRemovesWhatACutFirstStartLeft();
};

void tst_DatabaseFile::cleanup()
{
    // Qt Test calls this after each row, also when a check failed, so the driver name, the box
    // switch and the open database of one test don't carry over into the next.
    AccessInterface::setDriverName("QSQLITE");
    DatabaseStartup::setBoxWithoutScreen(false);
    AccessInterface::destroyInstance();
}

void tst_DatabaseFile::connectionIsDurable_data()
{
    // The expected values are SQLite's own answers: journal_mode replies with a name, the others
    // with numbers. For synchronous, 2 means FULL, and the busy timeout is in milliseconds.
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<QString>("expected");
    QTest::newRow("write-ahead log") << "journal_mode" << "wal";
    QTest::newRow("full sync") << "synchronous" << "2";
    QTest::newRow("foreign keys") << "foreign_keys" << "1";
    QTest::newRow("busy timeout") << "busy_timeout" << "5000";
}

void tst_DatabaseFile::connectionIsDurable()
{
    QFETCH(QString, pragma);
    QFETCH(QString, expected);
    TestDatabase t;
    QSqlQuery q;
    // Apart from the journal mode these settings belong to a connection, not to the file. The
    // query therefore has to run on the program's default connection; a new one would show its own
    // values.
    QVERIFY(q.exec("PRAGMA " + pragma));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), expected);
}

void tst_DatabaseFile::checkpointPutsEverythingInTheFile()
{
    TestDatabase t;
    QSqlQuery q;
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID) "
                   "VALUES ('kept', 1700000000, '000001')"));
    // Releases the statement, so that it can't stand in the way of the checkpoint.
    q.finish();
    // Until a checkpoint the new row may exist in the -wal file alone, and a copy of the main file
    // would then lack it.
    QVERIFY(t.db()->checkpoint());
    // A copy of the file alone, as a backup makes it, holds the sample.
    QVERIFY(QFile::copy(t.filePath(), t.dir().filePath("copy.mdb")));
    {
        // A connection name of its own keeps the default connection untouched. The block ends the
        // query and the handle before removeDatabase(), which otherwise warns that the connection
        // is still in use.
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy");
        copy.setDatabaseName(t.dir().filePath("copy.mdb"));
        QVERIFY(copy.open());
        QSqlQuery read(copy);
        QVERIFY(read.exec("SELECT Patient_Name FROM Table_PatientInfo"));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toString(), QString("kept"));
    }
    QSqlDatabase::removeDatabase("copy");
}

void tst_DatabaseFile::databaseFilesAreForTheirOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("created by the program") << false;
    QTest::newRow("an older world-readable file is tightened") << true;
}

void tst_DatabaseFile::databaseFilesAreForTheirOwnerOnly()
{
    QFETCH(bool, existing);
    // The test process keeps the usual umask (022): the rights come from the program itself.
    const QFileDevice::Permissions worldReadable = QFileDevice::ReadOwner
        | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    TestDatabase t;
    QString path = t.filePath();
    if (existing) {
        // The database is closed and the singleton destroyed before the rights are loosened, so
        // the restart meets the file as a later run of the program would.
        t.db()->closeDB();
        AccessInterface::destroyInstance();
        QVERIFY(QFile::setPermissions(path, worldReadable));
        t.restart();
        path = t.filePath();
    }
    QSqlQuery q;
    // The write makes sure that the -wal and -shm files exist. They are checked while the
    // connection is still open, because SQLite normally removes them when the last one closes.
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID) "
                   "VALUES ('private', 1700000000, '000001')"));
    q.finish();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const QString &name : QStringList{path, path + "-wal", path + "-shm"}) {
        QVERIFY2(QFile::exists(name), qPrintable(name));
        QVERIFY2(!(QFile::permissions(name) & others), qPrintable(name));
        // A file without rights for anybody would pass the check above, so the owner's right to
        // read is asked for as well.
        QVERIFY2(QFile::permissions(name) & QFileDevice::ReadOwner, qPrintable(name));
    }
}

void tst_DatabaseFile::damagedFileIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    // A piece the error must contain. Files that are too short must be reported with their length
    // in bytes, such as 60 for the first 60 bytes; an empty piece matches whatever the error says.
    QTest::addColumn<QString>("errorPart");
    const QByteArray real = realDatabase();
    // The length is given because of the zero byte inside: 15 characters, the zero and 16 more
    // make 32. Without it the array would end before the zero.
    QTest::newRow("plain text") << QByteArray("Standard Jet DB\0 not this engine", 32)
                                << "不是本软件的数据库文件";
    QTest::newRow("empty file") << QByteArray() << "0";
    // An SQLite header takes 100 bytes, so 60 can't hold a whole one.
    QTest::newRow("only part of the header") << real.left(60) << "60";
    QTest::newRow("cut in half") << real.left(real.size() / 2) << QString::number(real.size() / 2);
    // Bytes 16 and 17 hold the page size, high byte first. With a low byte of 0, as in 4096, a
    // high byte of 3 gives 3 * 256 = 768. The length stays right, so this row reaches past the
    // check on size.
    QByteArray header = real;
    header[16] = 3; // a page size that is no power of two
    QTest::newRow("broken header") << header << "";
}

void tst_DatabaseFile::damagedFileIsRefusedAndLeftAlone()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);
    TestWorkDir dir;
    const QString path = dir.writeFile("JQV_Brenvik_M.mdb", content);
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY(!access->isOpen());
    QVERIFY(!access->openError().isEmpty());
    QVERIFY2(access->openError().contains(errorPart), qPrintable(access->openError()));
    // After a refusal the models are null and the schema version is 0, so isOpen() has to be asked
    // before a model is used.
    QVERIFY(!access->patientInfoModel());
    QVERIFY(!access->testRRModel());
    QCOMPARE(access->schemaVersion(), 0);
    // Destroying the object first lets the checks below also catch something written while
    // closing.
    AccessInterface::destroyInstance();
    QCOMPARE(readAll(path), content);
    // A -wal or -journal file here would mean that the engine had begun to work on the refused
    // file.
    QVERIFY(!QFile::exists(path + "-wal"));
    QVERIFY(!QFile::exists(path + "-journal"));
}

void tst_DatabaseFile::missingDriverIsReported()
{
    TestWorkDir dir;
    // The name must be set before instance() is called, which opens the database with it;
    // cleanup() sets QSQLITE again.
    AccessInterface::setDriverName("QNOSUCHDRIVER");
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY(!access->isOpen());
    QVERIFY2(access->openError().contains("QNOSUCHDRIVER"), qPrintable(access->openError()));
    // A failed start must not leave an empty database behind, which the next start would find in
    // place of none.
    QVERIFY(!QFile::exists(dir.filePath("JQV_Brenvik_M.mdb")));
}

void tst_DatabaseFile::failureShowsCriticalBoxWithFileAndError()
{
    TestWorkDir dir;
    dir.writeFile("JQV_Brenvik_M.mdb", "not a database at all");
    AccessInterface::destroyInstance();
    // Asks for the box even where there is no screen. The programs started by startIn() don't get
    // this switch and have to end without an answer.
    DatabaseStartup::setBoxWithoutScreen(true);
    // The catcher must be in place before open(), since a modal box would otherwise wait for a
    // click.
    MessageBoxCatcher catcher;
    QVERIFY(!DatabaseStartup::open());
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().icon, QMessageBox::Critical);
    QCOMPARE(catcher.last().title, QString("警告"));
    QVERIFY(catcher.last().text.contains("JQV_Brenvik_M.mdb"));
    // The box has to carry the error's full text, not just name the file.
    QVERIFY(catcher.last().text.contains(AccessInterface::instance()->openError()));
}

void tst_DatabaseFile::programPrintsSummaryOnFreshFolder()
{
    TestWorkDir dir;
    QProcess program;
    startIn(program, dir);
    QVERIFY(program.waitForStarted(10000));
    // The program goes on to its log-in window once the database stands; the summary line
    // says it got there.
    QString out;
    // Twenty seconds for the whole wait. Each pass blocks for at most 200 ms, and the loop also
    // ends at the first line break or when the program stops, so a crash doesn't use up the full
    // time.
    QDeadlineTimer deadline(20000);
    while (!out.contains('\n') && !deadline.hasExpired()
           && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        out += QString::fromUtf8(program.readAllStandardOutput());
    }
    // Still running means that the start went through; a refused database would have ended the
    // program.
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY2(out.contains("schema version 9, 0 samples"), qPrintable(out));
    // One line break: the summary is the one line on standard output up to this point.
    QCOMPARE(out.count('\n'), 1);
    QVERIFY(QFile::exists(dir.filePath("JQV_Brenvik_M.mdb")));
    // The program would stay at its log-in window, so it is killed, and waiting for its end keeps
    // it from using the folder while that is cleared away.
    program.kill();
    QVERIFY(program.waitForFinished(5000));
}

void tst_DatabaseFile::programEndsNonZeroOnDamagedFile()
{
    TestWorkDir dir;
    const QByteArray content = realDatabase().left(3000);
    const QString path = dir.writeFile("JQV_Brenvik_M.mdb", content);
    QProcess program;
    startIn(program, dir);
    // The time limit turns a box that waits for a click into a failed test.
    QVERIFY2(program.waitForFinished(20000), "the program waited for an answer nobody can give");
    // A crash can leave a non-zero code too, so a normal exit is asked for first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains("JQV_Brenvik_M.mdb"), qPrintable(err));
    QCOMPARE(readAll(path), content);
}

void tst_DatabaseFile::missingFileBesideARestoresLeftoversIsRefused_data()
{
    QTest::addColumn<QStringList>("leftovers");
    // None of the rows places the database itself. The names cover what a restore can leave: the
    // plain kept copy, a dated one and an unfinished one with six letters at its end.
    QTest::newRow("the kept copy") << QStringList{"JQV_Brenvik_M.mdb.bak"};
    QTest::newRow("an unfinished copy") << QStringList{"JQV_Brenvik_M.mdb.restore-QwerTy"};
    QTest::newRow("both") << QStringList{"JQV_Brenvik_M.mdb.bak",
                                         "JQV_Brenvik_M.mdb.restore-QwerTy"};
    QTest::newRow("a copy a restore kept under its time")
        << QStringList{"JQV_Brenvik_M.mdb.20240614102030.bak"};
    QTest::newRow("two restores' kept copies")
        << QStringList{"JQV_Brenvik_M.mdb.20240614102030.bak",
                       "JQV_Brenvik_M.mdb.20240615080000.bak"};
}

void tst_DatabaseFile::missingFileBesideARestoresLeftoversIsRefused()
{
    QFETCH(QStringList, leftovers);
    // In an empty folder a missing database is simply created. Beside these leftovers it must not
    // be, because an empty new database would hide that the data is still in one of them.
    TestWorkDir dir;
    const QByteArray content = realDatabase();
    for (const QString &name : leftovers)
        dir.writeFile(name, content);
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY(!access->isOpen());
    // With two leftovers the message must name both, so that the user can choose between them.
    for (const QString &name : leftovers)
        QVERIFY2(access->openError().contains(name), qPrintable(access->openError()));
    QVERIFY2(access->openError().contains("JQV_Brenvik_M.mdb"), qPrintable(access->openError()));
    QVERIFY(!access->patientInfoModel());
    AccessInterface::destroyInstance();
    // No empty database took its place, and what was left is as it was.
    QVERIFY(!QFile::exists(dir.filePath("JQV_Brenvik_M.mdb")));
    for (const QString &name : leftovers)
        QCOMPARE(readAll(dir.filePath(name)), content);
}

void tst_DatabaseFile::leftoverIsNamedInTheCriticalBox()
{
    TestWorkDir dir;
    dir.writeFile("JQV_Brenvik_M.mdb.bak", realDatabase());
    AccessInterface::destroyInstance();
    DatabaseStartup::setBoxWithoutScreen(true);
    MessageBoxCatcher catcher;
    // The same refusal as above, seen from the user's side: open() returns false after a single
    // critical box that names the kept copy.
    QVERIFY(!DatabaseStartup::open());
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().icon, QMessageBox::Critical);
    const QString text = catcher.last().text;
    QVERIFY2(text.contains("JQV_Brenvik_M.mdb.bak"), qPrintable(text));
}

void tst_DatabaseFile::programEndsWithOneWhenOnlyTheKeptCopyIsThere()
{
    TestWorkDir dir;
    const QString kept = dir.writeFile("JQV_Brenvik_M.mdb.bak", realDatabase());
    QProcess program;
    startIn(program, dir);
    QVERIFY2(program.waitForFinished(20000), "the program waited for an answer nobody can give");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Here the code must be exactly 1, while the test on a damaged file accepts any that is not
    // zero.
    QCOMPARE(program.exitCode(), 1);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains("JQV_Brenvik_M.mdb.bak"), qPrintable(err));
    QVERIFY(!QFile::exists(dir.filePath("JQV_Brenvik_M.mdb")));
    // realDatabase() returns the cached bytes the file was written from, so this compares byte for
    // byte.
    QCOMPARE(readAll(kept), realDatabase());
}

void tst_DatabaseFile::refusalNamesTheFileAndWhatIsWrong_data()
{
    // The rights of the file and its folder as a user meets them (not root); whether the file
    // is of an older version, which the start must write to.
    QTest::addColumn<int>("fileBits");
    QTest::addColumn<int>("folderBits");
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("said");
    // Rights travel through the table as int and become QFileDevice::Permissions again in the
    // test.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const QFileDevice::Permissions readWrite = readOnly | QFileDevice::WriteOwner
                                               | QFileDevice::WriteUser;
    const QFileDevice::Permissions folder = readWrite | QFileDevice::ExeOwner
                                            | QFileDevice::ExeUser;
    // Without the right to write, files in the folder can still be reached and read, but SQLite
    // can't create its log beside the database.
    const QFileDevice::Permissions closedFolder = readOnly | QFileDevice::ExeOwner
                                                  | QFileDevice::ExeUser;
    // The file needs no upgrade and is refused all the same. The expected words say that the file
    // can't be written; those of the last two rows speak of the folder it is in and of the missing
    // right to read it.
    QTest::newRow("a read-only file, up to date")
        << int(readOnly) << int(folder) << false << "这个文件不能写入";
    QTest::newRow("a read-only file, of an older version")
        << int(readOnly) << int(folder) << true << "这个文件不能写入";
    QTest::newRow("a read-only folder")
        << int(readWrite) << int(closedFolder) << false << "所在的文件夹";
    QTest::newRow("a file nobody may read")
        << 0 << int(folder) << false << "没有读取这个文件的权限";
}

void tst_DatabaseFile::refusalNamesTheFileAndWhatIsWrong()
{
    QFETCH(int, fileBits);
    QFETCH(int, folderBits);
    const auto file = QFileDevice::Permissions(fileBits);
    const auto folder = QFileDevice::Permissions(folderBits);
    QFETCH(bool, older);
    QFETCH(QString, said);
    TestWorkDir dir;
    // A subfolder takes the tested rights, so the test's own folder stays writable for clearing
    // up.
    const QString sub = dir.filePath("data");
    QVERIFY(QDir().mkpath(sub));
    const QString path = sub + "/JQV_Brenvik_M.mdb";
    if (older) {
        QVERIFY(OlderDatabaseFile::build(path, 11, {}));
    } else {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(realDatabase());
    }
    // Read while the rights still allow it, since one row takes away all access to the file.
    const QByteArray before = readAll(path);
    // The language is fixed to Chinese, in which the table gives the expected words, and the
    // settings file is there before its folder is closed to writing.
    dir.writeFile("data/Setting.ini", "[Language]\nlanguage=zh\n");
    QDir::setCurrent(sub);
    QVERIFY(QFile::setPermissions(path, file));
    QVERIFY(QFile::setPermissions(sub, folder));
    QString text;
    QString detail;
    {
        // The limited rights last until the end of this block. Opening and destroying both happen
        // under them, and the two texts are copied out because the object they come from is gone
        // afterwards.
        UserFileRights user;
        AccessInterface::destroyInstance();
        AccessInterface *access = AccessInterface::instance();
        QVERIFY(!access->isOpen());
        text = DatabaseStartup::failureText();
        detail = access->openDetail();
        AccessInterface::destroyInstance();
    }
    // The rights are given back before the checks, because a failed check returns at once. The
    // folder must be writable to be cleared, and the file readable for the comparison at the end.
    QFile::setPermissions(sub, folder | QFileDevice::WriteOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir::setCurrent(dir.path());
    QVERIFY2(text.contains("./JQV_Brenvik_M.mdb"), qPrintable(text));
    QVERIFY2(text.contains(said), qPrintable(text));
    // The engine's words and its statements stay in the log.
    QString plain = text;
    // With the path and the file name taken out, a run of three Latin letters could only come from
    // words that aren't part of the Chinese message, such as "unable" or "SELECT".
    plain.remove(QDir::toNativeSeparators(sub)).remove("JQV_Brenvik_M.mdb");
    QVERIFY2(!plain.contains(QRegularExpression("[A-Za-z]{3,}")), qPrintable(text));
    QVERIFY2(!detail.isEmpty(), "the log has no word of why");
    QCOMPARE(readAll(path), before);
}

void tst_DatabaseFile::startTidiesWhatACutOffRestoreLeft_data()
{
    // Names beside the database, each after a mark of what it is: "=" a second name of the
    // database file itself (a hard link), "+" a database file of its own, "r" the copy a
    // restore prepares (a database with the restore's mark in its header), "0" an empty file,
    // "t" a text, "o" an SQLite file of another program, "l" a symbolic link to the database,
    // "d" a folder, "n" a copy the restore noted as its own before its first byte and a cut
    // left part-written, "N" the same whole but unmarked, "~" an empty copy whose note a cut
    // left half written, "m" a noted copy that went, "M" one whose name another file took
    // since, "?" a text under a note's name; and the names the start removes. A restore's copy
    // has six letters after "restore-".
    QTest::addColumn<QStringList>("beside");
    // In general a file goes if a mark or a note proves it the restore's, if it is empty, or if it
    // is a second name of the database; a fitting name alone isn't enough.
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("an unfinished copy")
        << QStringList{"rJQV_Brenvik_M.mdb.restore-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd"};
    QTest::newRow("an unfinished copy with the engine's files")
        << QStringList{"rJQV_Brenvik_M.mdb.restore-AbxyCd",
                       "+JQV_Brenvik_M.mdb.restore-AbxyCd-wal",
                       "+JQV_Brenvik_M.mdb.restore-AbxyCd-shm"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd", "JQV_Brenvik_M.mdb.restore-AbxyCd-wal",
                       "JQV_Brenvik_M.mdb.restore-AbxyCd-shm"};
    QTest::newRow("a copy cut off before the engine wrote into it")
        << QStringList{"0JQV_Brenvik_M.mdb.restore-qWeRtY"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-qWeRtY"};
    // Taking away a second hard link loses nothing, as the data stays under the database's own
    // name.
    QTest::newRow("the kept name, the database itself")
        << QStringList{"=JQV_Brenvik_M.mdb.bak"} << QStringList{"JQV_Brenvik_M.mdb.bak"};
    QTest::newRow("a dated kept name, the database itself")
        << QStringList{"+JQV_Brenvik_M.mdb.bak", "=JQV_Brenvik_M.mdb.20240614102030.bak"}
        << QStringList{"JQV_Brenvik_M.mdb.20240614102030.bak"};
    // The same name as above, but with data of its own, which may be the last copy of what the
    // restore replaced.
    QTest::newRow("a kept file of its own") << QStringList{"+JQV_Brenvik_M.mdb.bak"}
                                            << QStringList();
    QTest::newRow("a kept file of its own and an unfinished copy")
        << QStringList{"+JQV_Brenvik_M.mdb.bak", "rJQV_Brenvik_M.mdb.restore-QwerTy"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-QwerTy"};
    // What the lab keeps under such names is its own.
    QTest::newRow("the lab's database named restore-mine")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-mine"} << QStringList();
    QTest::newRow("the lab's database named restore-old, with its log")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-old", "+JQV_Brenvik_M.mdb.restore-old-wal"}
        << QStringList();
    // "monday" has the shape of a copy's ending, so here the missing mark in the header is what
    // saves the file.
    QTest::newRow("the lab's database named restore-monday, six letters as a copy's")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-monday"} << QStringList();
    QTest::newRow("the lab's database named restore-Backup, with its log")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-Backup",
                       "+JQV_Brenvik_M.mdb.restore-Backup-wal"}
        << QStringList();
    QTest::newRow("six characters a restore never writes")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-Ab12Cd"} << QStringList();
    QTest::newRow("the lab's database named after a day")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-20240601"} << QStringList();
    QTest::newRow("a text under a copy's name")
        << QStringList{"tJQV_Brenvik_M.mdb.restore-AbxyCd"} << QStringList();
    QTest::newRow("a database of another program under a copy's name")
        << QStringList{"oJQV_Brenvik_M.mdb.restore-AbxyCd"} << QStringList();
    QTest::newRow("a symbolic link under a copy's name")
        << QStringList{"lJQV_Brenvik_M.mdb.restore-AbxyCd"} << QStringList();
    QTest::newRow("a folder under a copy's name")
        << QStringList{"dJQV_Brenvik_M.mdb.restore-AbxyCd"} << QStringList();
    // Unlike the hard link above, a symbolic link stays, although it leads to the same database.
    QTest::newRow("a symbolic link under the kept name")
        << QStringList{"lJQV_Brenvik_M.mdb.bak"} << QStringList();
    // A log that holds nothing, left by an unlink that failed, would only take the kept name.
    QTest::newRow("an empty log of the kept name")
        << QStringList{"0JQV_Brenvik_M.mdb.bak-wal"} << QStringList{"JQV_Brenvik_M.mdb.bak-wal"};
    QTest::newRow("an empty log of a kept file of its own")
        << QStringList{"+JQV_Brenvik_M.mdb.20240614102030.bak",
                       "0JQV_Brenvik_M.mdb.20240614102030.bak-journal"}
        << QStringList{"JQV_Brenvik_M.mdb.20240614102030.bak-journal"};
    QTest::newRow("a log that holds something stays")
        << QStringList{"+JQV_Brenvik_M.mdb.bak", "tJQV_Brenvik_M.mdb.bak-wal"} << QStringList();
    // A cut before the copy was whole and marked: its note says it is the restore's.
    QTest::newRow("a noted copy cut off part-written, with a hot journal")
        << QStringList{"nJQV_Brenvik_M.mdb.restore-AbxyCd",
                       "tJQV_Brenvik_M.mdb.restore-AbxyCd-journal"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd",
                       "JQV_Brenvik_M.mdb.restore-AbxyCd-journal",
                       "JQV_Brenvik_M.mdb.restore-AbxyCd.own"};
    // The bytes equal those of the lab's databases above that must stay, so the ".own" note alone
    // makes the difference.
    QTest::newRow("a noted copy written whole, not yet marked")
        << QStringList{"NJQV_Brenvik_M.mdb.restore-AbxyCd",
                       "+JQV_Brenvik_M.mdb.restore-AbxyCd-wal"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd", "JQV_Brenvik_M.mdb.restore-AbxyCd-wal",
                       "JQV_Brenvik_M.mdb.restore-AbxyCd.own"};
    QTest::newRow("an empty copy whose note was cut off")
        << QStringList{"~JQV_Brenvik_M.mdb.restore-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd", "JQV_Brenvik_M.mdb.restore-AbxyCd.own"};
    QTest::newRow("a note whose copy went")
        << QStringList{"mJQV_Brenvik_M.mdb.restore-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd.own"};
    // The note goes but the file under the copy's name stays, since it isn't the one that was
    // noted.
    QTest::newRow("a note whose copy's name another file took")
        << QStringList{"MJQV_Brenvik_M.mdb.restore-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.restore-AbxyCd.own"};
    QTest::newRow("a text under a note's name beside the lab's database")
        << QStringList{"+JQV_Brenvik_M.mdb.restore-monday", "?JQV_Brenvik_M.mdb.restore-monday"}
        << QStringList();
}

void tst_DatabaseFile::startTidiesWhatACutOffRestoreLeft()
{
    QFETCH(QStringList, beside);
    QFETCH(QStringList, removed);
    TestWorkDir dir;
    // Written before the entries, because hard links and symbolic links point to it.
    const QString live = dir.writeFile("JQV_Brenvik_M.mdb", realDatabase());
    for (const QString &entry : beside) {
        placeBeside(dir, live, entry);
        if (QTest::currentTestFailed())
            return;
    }
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    const QStringList before = QDir(dir.path()).entryList(all, QDir::Name);
    // The capture must start before the database is opened, or the messages about removals would
    // be missed.
    LogCapture log;
    startEmpty();
    if (QTest::currentTestFailed())
        return;
    // Whole listings are compared, both sorted by name, so a leftover that stayed, a file wrongly
    // removed and a stray new one all fail the test.
    QStringList expected = before;
    for (const QString &name : removed)
        expected.removeAll(name);
    QStringList after = QDir(dir.path()).entryList(all, QDir::Name);
    // The start may write the settings file itself, so it is left out on both sides.
    after.removeAll("Setting.ini");
    expected.removeAll("Setting.ini");
    QCOMPARE(after, expected);
    // Each removal is logged by name; a file of its own is never touched.
    for (const QString &name : removed) {
        // The engine's -wal and -shm files may go without a message of their own; a -journal file
        // must be named.
        if (!name.contains(QRegularExpression("-(wal|shm)$")))
            QVERIFY2(!log.infos().filter(name).isEmpty(), qPrintable(log.infos().join('\n')));
    }
    for (const QString &entry : beside) {
        const QString name = entry.mid(1);
        // "m" places only the note of its name.
        if (removed.contains(name) || !before.contains(name))
            continue;
        if (entry.startsWith('+'))
            QCOMPARE(readAll(dir.filePath(name)), realDatabase());
        // What the start left under a restore copy's name, it says it left.
        if (QRegularExpression("\\.restore-[^-]+$").match(name).hasMatch()) {
            // The pattern allows no further hyphen after ".restore-", so "restore-Backup" needs a
            // message and its log "restore-Backup-wal" doesn't.
            QVERIFY2(!log.infos().filter("left " + name).isEmpty(),
                     qPrintable(log.infos().join('\n')));
        }
    }
}

void tst_DatabaseFile::startRemovesWhatACutFirstStartLeft_data()
{
    // A first start makes its file under a name of its own and names it the database once it
    // is whole: a cut leaves that file (noted as the program's before its first byte), never a
    // torn database. Marks as in startTidiesWhatACutOffRestoreLeft_data.
    QTest::addColumn<bool>("databaseThere");
    // True just for the row in which the new file already became the database and its note alone
    // was left.
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("a new file cut off part-written, with its journal")
        << false
        << QStringList{"nJQV_Brenvik_M.mdb.new-AbxyCd", "tJQV_Brenvik_M.mdb.new-AbxyCd-journal"}
        << QStringList{"JQV_Brenvik_M.mdb.new-AbxyCd", "JQV_Brenvik_M.mdb.new-AbxyCd-journal",
                       "JQV_Brenvik_M.mdb.new-AbxyCd.own"};
    QTest::newRow("a new file written whole, not yet named")
        << false << QStringList{"NJQV_Brenvik_M.mdb.new-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.new-AbxyCd", "JQV_Brenvik_M.mdb.new-AbxyCd.own"};
    QTest::newRow("an empty new file made before its note")
        << false << QStringList{"0JQV_Brenvik_M.mdb.new-qWeRtY"}
        << QStringList{"JQV_Brenvik_M.mdb.new-qWeRtY"};
    QTest::newRow("the note of the file that became the database")
        << true << QStringList{"mJQV_Brenvik_M.mdb.new-AbxyCd"}
        << QStringList{"JQV_Brenvik_M.mdb.new-AbxyCd.own"};
    // Six letters again, but neither note nor mark: the file stays, and a new database is made
    // beside it rather than the start being refused.
    QTest::newRow("the lab's database under such a name")
        << false << QStringList{"+JQV_Brenvik_M.mdb.new-monday"} << QStringList();
}

void tst_DatabaseFile::startRemovesWhatACutFirstStartLeft()
{
    QFETCH(bool, databaseThere);
    QFETCH(QStringList, beside);
    QFETCH(QStringList, removed);
    TestWorkDir dir;
    // This may name a file that doesn't exist yet, which is enough as long as no row here uses a
    // mark that links to it.
    const QString live = dir.filePath("JQV_Brenvik_M.mdb");
    if (databaseThere)
        dir.writeFile("JQV_Brenvik_M.mdb", realDatabase());
    for (const QString &entry : beside) {
        placeBeside(dir, live, entry);
        if (QTest::currentTestFailed())
            return;
    }
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    QStringList expected = QDir(dir.path()).entryList(all, QDir::Name);
    LogCapture log;
    startEmpty();
    if (QTest::currentTestFailed())
        return;
    for (const QString &name : removed)
        expected.removeAll(name);
    // The start creates the database where it was missing. Where it was there already the name is
    // now listed twice, hence the removal of duplicates, and sorting brings the appended name to
    // its place in the listing.
    expected << "JQV_Brenvik_M.mdb";
    expected.removeDuplicates();
    expected.sort();
    QStringList after = QDir(dir.path()).entryList(all, QDir::Name);
    after.removeAll("Setting.ini");
    expected.removeAll("Setting.ini");
    QCOMPARE(after, expected);
    // Here each removed name must appear in the log, with no exception for the engine's files.
    for (const QString &name : removed)
        QVERIFY2(!log.infos().filter(name).isEmpty(), qPrintable(log.infos().join('\n')));
    if (beside.first().startsWith('+'))
        QCOMPARE(readAll(dir.filePath(beside.first().mid(1))), realDatabase());
}

// The tests that catch message boxes need an application object with a user interface, which
// QTEST_GUILESS_MAIN wouldn't create.
QTEST_MAIN(tst_DatabaseFile)
#include "tst_databasefile.moc"
