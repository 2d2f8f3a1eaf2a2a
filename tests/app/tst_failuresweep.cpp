#include "database/AccessInterface.h"

#include "FaultyDisk.h"
#include "OlderDatabaseFile.h"
#include "PatientFixture.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

const int kSamples = 40;
// The most failure points a road is run with in the suite, spread over all its calls; with
// VEXALINE_SWEEP_EVERY_CALL=1 in the environment the test fails every call in turn.
int mostPoints()
{
    return qEnvironmentVariableIntValue("VEXALINE_SWEEP_EVERY_CALL") == 1 ? INT_MAX : 10;
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The samples of a database file and whether it reads whole, looked at from outside.
struct Held {
    int samples = -1;
    bool whole = false;
};

Held heldIn(const QString &path)
{
    Held held;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "held");
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT count(*) FROM Table_PatientInfo") && q.next())
                held.samples = q.value(0).toInt();
            held.whole = q.exec("PRAGMA quick_check") && q.next() && q.value(0) == "ok";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("held");
    return held;
}

// The counted calls of a run at which the sweep fails one: every one, or evenly spread.
QList<long> pointsOf(long calls, int most)
{
    QList<long> points;
    for (long n = 1; n <= calls; ++n) {
        if (calls <= most || (n - 1) * most / calls != n * most / calls)
            points << n;
    }
    return points;
}

// The engine's words or a statement in a box: any run of Latin letters once the paths and
// file names the box may name are taken out.
QString englishIn(QString text, const QStringList &names)
{
    for (const QString &name : names)
        text.remove(QDir::toNativeSeparators(name));
    // A path the box names, to its end (a space or a mark of the language's).
    text.remove(QRegularExpression("/[^\\s。，,;:]*"));
    text.remove(QRegularExpression("JQV_Brenvik_M\\.mdb|Backup\\S*\\.mdb|-wal"));
    const QRegularExpressionMatch match = QRegularExpression("[A-Za-z]{3,}").match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

// Whether a box calls the file damaged; saying that a disk error does not mean it is, is fine.
bool saysDamaged(QString box)
{
    box.remove(QRegularExpression("不表示[^。]*已损坏"));
    return box.contains("损坏");
}

// Whether a box says `reason`, other than to say it does not hold.
bool says(const QString &box, const QString &reason)
{
    return reason == "损坏" || reason == "已损坏" ? saysDamaged(box) : box.contains(reason);
}

} // namespace

// Every file-system call a start, a backup and a restore's preparation make fails in turn (a
// library preloaded into a helper that runs the road): what the operator is told is true of a
// file that is whole, in the operator's words, and nothing stored is lost.
class tst_FailureSweep : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readErrorOfTheCheckIsNoDamage_data();
    void readErrorOfTheCheckIsNoDamage();
    void backupFailureNamesTheTrueReason_data();
    void backupFailureNamesTheTrueReason();
    void restoreRefusalNamesTheTrueReason_data();
    void restoreRefusalNamesTheTrueReason();
    void startRefusalIsInTheOperatorsWords_data();
    void startRefusalIsInTheOperatorsWords();
    void everyFailingCallIsToldAsItIs_data();
    void everyFailingCallIsToldAsItIs();
    void cutPreparationLeavesNothingTheNextStartKeeps();
    void cutFirstStartNeverBlocksTheNext();

private:
    // The database of a start in the test's folder, with kSamples samples, closed.
    QString live() const { return m_db->filePath(); }
    QString folder() const { return m_db->dir().path(); }
    QString source() const { return m_db->dir().filePath("source/Backup202612160941.mdb"); }
    QStringList argumentsOf(const QString &road) const;
    // The counted call of a road without faults that `position` names: "first", "middle",
    // "last", or "file:N".
    long pointOf(const FaultyDisk &disk, const QStringList &arguments, const QString &position);
    // Runs `road` with `disk` failing at the call `position` names.
    void runAt(const FaultyDisk &disk, const QString &road, const QString &position,
               FaultyDisk::Run *run);
    void checkNothingLost(const QString &what);
    // A start without faults in `where`: its exit code, and what it printed.
    FaultyDisk::Run startIn(const QString &where) const;

    std::unique_ptr<TestDatabase> m_db;
    QByteArray m_sourceDigest;
};

void tst_FailureSweep::initTestCase()
{
    QVERIFY2(QFile::exists(FaultyDisk::helper()), qPrintable(FaultyDisk::helper()));
    QVERIFY2(QFile::exists(FaultyDisk::library()), qPrintable(FaultyDisk::library()));
}

void tst_FailureSweep::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen());
    QSqlDatabase::database().transaction();
    for (int i = 0; i < kSamples; ++i) {
        PatientFixture::insertSample(1700000000 + 600 * i, "000123");
        PatientFixture::insertTest(1700000000 + 600 * i, "000123", 1, "ALT", 35);
    }
    QSqlDatabase::database().commit();
    QVERIFY(QDir().mkpath(QFileInfo(source()).absolutePath()));
    m_db->db()->closeDB();
    AccessInterface::destroyInstance();
    QVERIFY(QFile::copy(live(), source()));
    m_sourceDigest = digestOf(source());
    QCOMPARE(heldIn(live()).samples, kSamples);
}

void tst_FailureSweep::cleanup()
{
    AccessInterface::destroyInstance();
    m_db.reset();
}

QStringList tst_FailureSweep::argumentsOf(const QString &road) const
{
    if (road == "start")
        return {"start", folder()};
    if (road == "check")
        return {"check", live()};
    if (road == "backup")
        return {"backup", live(), m_db->dir().filePath("backups/Backup202612171002.mdb")};
    return {"restore", live(), source()};
}

long tst_FailureSweep::pointOf(const FaultyDisk &disk, const QStringList &arguments,
                               const QString &position)
{
    const FaultyDisk::Run counted = disk.run(arguments, 0);
    if (counted.calls == 0)
        return 0;
    // "file:N": the Nth counted call on the file itself (not its -wal or -shm).
    if (position.startsWith("file:")) {
        int seen = 0;
        for (const QString &line : counted.callLog) {
            if (line.endsWith(".mdb") && ++seen == position.mid(5).toInt())
                return line.section(' ', 0, 0).toLong();
        }
        return 0;
    }
    if (position == "first")
        return 1;
    if (position == "last")
        return counted.calls;
    return (counted.calls + 1) / 2;
}

void tst_FailureSweep::runAt(const FaultyDisk &disk, const QString &road,
                             const QString &position, FaultyDisk::Run *run)
{
    const long nth = pointOf(disk, argumentsOf(road), position);
    QVERIFY(nth > 0);
    *run = disk.run(argumentsOf(road), nth);
}

void tst_FailureSweep::checkNothingLost(const QString &what)
{
    const Held held = heldIn(live());
    QVERIFY2(held.samples == kSamples && held.whole, qPrintable(what));
    QVERIFY2(digestOf(source()) == m_sourceDigest, qPrintable(what));
}

void tst_FailureSweep::readErrorOfTheCheckIsNoDamage_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("span"); // reads that fail from there, 0: every one after it
    QTest::newRow("the first read, once") << "first" << 1;
    QTest::newRow("a read in the middle, once") << "middle" << 1;
    QTest::newRow("the last read, once") << "last" << 1;
    QTest::newRow("every read from the middle on") << "middle" << 0;
}

void tst_FailureSweep::readErrorOfTheCheckIsNoDamage()
{
    QFETCH(QString, position);
    QFETCH(int, span);
    QDir().mkpath(m_db->dir().filePath("backups"));
    FaultyDisk disk("JQV_Brenvik_M.mdb", "read");
    disk.setSpan(span);
    const long nth = pointOf(disk, argumentsOf("check"), position);
    QVERIFY(nth > 0);
    const FaultyDisk::Run run = disk.run(argumentsOf("check"), nth);
    QCOMPARE(run.exitCode, 0);
    // The disk is told of, never damage nor a restore.
    QCOMPARE(run.boxes.size(), 1);
    const QString box = run.boxes.first();
    QVERIFY2(!saysDamaged(box) && !box.contains("恢复"), qPrintable(box));
    QVERIFY2(box.contains("磁盘"), qPrintable(box));
    QVERIFY2(box.contains("JQV_Brenvik_M.mdb"), qPrintable(box));
    checkNothingLost(box);
}

void tst_FailureSweep::backupFailureNamesTheTrueReason_data()
{
    QTest::addColumn<QString>("pathPart");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("said"); // a part of the reason
    QTest::addColumn<QString>("notSaid");
    const QString reading = "读取数据库文件时磁盘出错";
    QTest::newRow("the first read of the database") << "JQV_Brenvik_M.mdb" << "read" << "EIO"
                                                     << "first" << reading << "损坏";
    QTest::newRow("a read of the database in the middle")
        << "JQV_Brenvik_M.mdb" << "read" << "EIO" << "middle" << reading << "损坏";
    QTest::newRow("the last read of the database")
        << "JQV_Brenvik_M.mdb" << "read" << "EIO" << "last" << reading << "损坏";
    QTest::newRow("a write of the backup") << "backups/" << "write" << "EIO" << "middle"
                                           << "写入" << "读取数据库";
    QTest::newRow("the backup's disk full") << "backups/" << "write" << "ENOSPC" << "middle"
                                            << "磁盘空间不足" << "损坏";
    QTest::newRow("the flush of the backup") << "backups/" << "sync" << "EIO" << "first"
                                             << "写入" << "读取数据库";
}

void tst_FailureSweep::backupFailureNamesTheTrueReason()
{
    QFETCH(QString, pathPart);
    QFETCH(QString, kinds);
    QFETCH(QString, error);
    QFETCH(QString, position);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    QVERIFY(QDir().mkpath(m_db->dir().filePath("backups")));
    // A disk that fails once is written afresh (and the backup then made): these fail on.
    FaultyDisk::Run run;
    runAt(FaultyDisk(pathPart, kinds, error, 0), "backup", position, &run);
    QVERIFY2(run.out.startsWith("failed"), qPrintable(run.out));
    QCOMPARE(run.boxes.size(), 1);
    QVERIFY2(run.boxes.first().contains(said), qPrintable(run.boxes.first()));
    QVERIFY2(!says(run.boxes.first(), notSaid), qPrintable(run.boxes.first()));
    // Nothing half written stays in the backup folder.
    QCOMPARE(QDir(m_db->dir().filePath("backups")).entryList({"Backup.part-*"}, QDir::Files),
             QStringList());
    checkNothingLost(run.boxes.first());
}

void tst_FailureSweep::restoreRefusalNamesTheTrueReason_data()
{
    QTest::addColumn<QString>("pathPart");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("span"); // calls that fail from there, 0: every one after it
    QTest::addColumn<QString>("said");
    const QString source = "读取所选文件时磁盘出错";
    const QString copy = "数据库所在的";
    QTest::newRow("the first read of the source")
        << "Backup202612160941" << "read" << "EIO" << "first" << 1 << source;
    // The source opened twice already (its look, its check) fails to open for the copy.
    QTest::newRow("the open of the source for the copy")
        << "Backup202612160941" << "open" << "EIO" << "file:3" << 1 << source;
    QTest::newRow("a read of the source in the middle")
        << "Backup202612160941" << "read" << "EIO" << "middle" << 0 << source;
    QTest::newRow("the last read of the source")
        << "Backup202612160941" << "read" << "EIO" << "last" << 0 << source;
    // A disk that fails once is read or written again: these fail on.
    QTest::newRow("the reads of the copy beside the database")
        << ".restore-" << "read" << "EIO" << "middle" << 0 << copy;
    QTest::newRow("a write of the copy beside the database")
        << ".restore-" << "write" << "EIO" << "middle" << 0 << copy;
    QTest::newRow("the data folder's disk full")
        << ".restore-" << "write" << "ENOSPC" << "middle" << 0 << "空间不足";
    QTest::newRow("the flushes of the copy")
        << ".restore-" << "sync" << "EIO" << "first" << 0 << copy;
}

void tst_FailureSweep::restoreRefusalNamesTheTrueReason()
{
    QFETCH(QString, pathPart);
    QFETCH(QString, kinds);
    QFETCH(QString, error);
    QFETCH(QString, position);
    QFETCH(int, span);
    QFETCH(QString, said);
    FaultyDisk::Run run;
    runAt(FaultyDisk(pathPart, kinds, error, span), "restore", position, &run);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.boxes.size(), 1);
    const QString box = run.boxes.first();
    QVERIFY2(box.contains(said), qPrintable(box));
    // A good backup is never called damaged nor foreign.
    for (const QString &wrong : {"已损坏", "不是本软件的数据库备份", "数据表与本软件需要的不符"})
        QVERIFY2(!says(box, wrong), qPrintable(box));
    checkNothingLost(box);
    QCOMPARE(QDir(folder()).entryList({"*.restore-*"}, QDir::Files), QStringList());
}

void tst_FailureSweep::startRefusalIsInTheOperatorsWords_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("span");
    QTest::addColumn<bool>("older"); // a file of an older version, which the start writes
    QTest::addColumn<QString>("said");
    QTest::newRow("the disk refuses every read") << "read" << "EIO" << 0 << false
                                                 << "磁盘出错";
    QTest::newRow("the disk refuses every write") << "write" << "EIO" << 0 << true
                                                  << "磁盘出错";
    QTest::newRow("the disk is full") << "write" << "ENOSPC" << 0 << true << "磁盘已满";
    // The engine then opens the file for reading only, and a step fails.
    QTest::newRow("the file opens for reading only") << "openw" << "EACCES" << 0 << true
                                                     << "不能写入";
}

void tst_FailureSweep::startRefusalIsInTheOperatorsWords()
{
    QFETCH(QString, kinds);
    QFETCH(QString, error);
    QFETCH(int, span);
    QFETCH(bool, older);
    QFETCH(QString, said);
    int samples = kSamples;
    if (older) {
        QFile::remove(live());
        QVERIFY(OlderDatabaseFile::build(live(), 11, {}));
        samples = 0;
    }
    FaultyDisk disk("JQV_Brenvik_M.mdb", kinds);
    disk.setError(error);
    disk.setSpan(span);
    const FaultyDisk::Run run = disk.run(argumentsOf("start"), 1);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.boxes.size(), 1);
    const QString box = run.boxes.first();
    QVERIFY2(box.contains("./JQV_Brenvik_M.mdb"), qPrintable(box));
    QVERIFY2(box.contains(said), qPrintable(box));
    QVERIFY2(!saysDamaged(box), qPrintable(box));
    const QString english = englishIn(box, {folder()});
    QVERIFY2(english.isEmpty(), qPrintable(english + ": " + box));
    const Held held = heldIn(live());
    QCOMPARE(held.samples, samples);
    QVERIFY(held.whole);
}

void tst_FailureSweep::everyFailingCallIsToldAsItIs_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("pathPart"); // empty: the data folder
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("span"); // 1: one call fails; 0: every call from it on
    QTest::addColumn<QStringList>("wrong"); // reasons that are not true of these faults
    const QStringList damage{"损坏"};
    const QStringList notTheSource{"已损坏", "不是本软件的数据库备份", "数据表与本软件需要的不符"};
    const QString all = "read,write,sync,open,rename,link,unlink,truncate";
    QTest::newRow("start, the data folder") << "start" << "" << all << "EIO" << 1 << damage;
    QTest::newRow("start, the data folder fails on")
        << "start" << "" << all << "EIO" << 0 << damage;
    QTest::newRow("start, the data folder full")
        << "start" << "" << "write,truncate" << "ENOSPC" << 0 << damage;
    // One refused call is tried again: the backup is made, or its end told truly.
    QTest::newRow("backup, the database once") << "backup" << "JQV_Brenvik_M.mdb" << all << "EIO"
                                               << 1 << QStringList{"损坏", "写入"};
    QTest::newRow("backup, the database fails on")
        << "backup" << "JQV_Brenvik_M.mdb" << all << "EIO" << 0 << QStringList{"损坏", "写入"};
    QTest::newRow("backup, the backup folder fails on")
        << "backup" << "backups/" << all << "EIO" << 0 << QStringList{"损坏", "读取数据库"};
    QTest::newRow("backup, the backup folder full")
        << "backup" << "backups/" << "write,truncate" << "ENOSPC" << 0 << damage;
    QTest::newRow("restore, the source once")
        << "restore" << "source/" << all << "EIO" << 1 << notTheSource + QStringList{"数据库所在的"};
    QTest::newRow("restore, the source fails on")
        << "restore" << "source/" << all << "EIO" << 0 << notTheSource + QStringList{"数据库所在的"};
    QTest::newRow("restore, the copy beside the database fails on")
        << "restore" << ".restore-" << all << "EIO" << 0 << notTheSource + QStringList{"读取所选文件时"};
    QTest::newRow("restore, the data folder full")
        << "restore" << ".restore-" << "write,truncate" << "ENOSPC" << 0 << notTheSource;
}

void tst_FailureSweep::everyFailingCallIsToldAsItIs()
{
    QFETCH(QString, road);
    QFETCH(QString, pathPart);
    QFETCH(QString, kinds);
    QFETCH(QString, error);
    QFETCH(int, span);
    QFETCH(QStringList, wrong);
    QVERIFY(QDir().mkpath(m_db->dir().filePath("backups")));
    FaultyDisk disk(pathPart.isEmpty() ? folder() + "/" : pathPart, kinds);
    disk.setError(error);
    disk.setSpan(span);
    const QStringList arguments = argumentsOf(road);
    const FaultyDisk::Run clean = disk.run(arguments, 0);
    QCOMPARE(clean.exitCode, 0);
    QVERIFY(clean.boxes.isEmpty());
    QVERIFY2(clean.calls > 0, qPrintable(clean.out));
    int refused = 0;
    for (const long nth : pointsOf(clean.calls, mostPoints())) {
        const FaultyDisk::Run run = disk.run(arguments, nth);
        const QString call = QString("call %1 of %2, %3").arg(nth).arg(clean.calls)
                                 .arg(clean.callLog.value(int(nth) - 1));
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(call + "\n" + run.out));
        refused += run.exitCode;
        for (const QString &box : qAsConst(run.boxes)) {
            const QString english = englishIn(box, {folder()});
            QVERIFY2(english.isEmpty(), qPrintable(call + ": " + english + " in " + box));
            for (const QString &reason : wrong)
                QVERIFY2(!says(box, reason), qPrintable(call + ": " + box + "\n" + run.log));
        }
        // What is refused says why.
        QVERIFY2(run.exitCode == 0 || !run.boxes.isEmpty(), qPrintable(call + "\n" + run.out));
        checkNothingLost(call);
        // What a disk that refused its removal left goes with the next backup.
        const QDir backups(m_db->dir().filePath("backups"));
        if (road == "backup" && !backups.entryList({"Backup.part-*"}, QDir::Files).isEmpty())
            QCOMPARE(disk.run(arguments, 0).exitCode, 0);
        const QStringList parts = backups.entryList({"Backup.part-*"}, QDir::Files);
        QVERIFY2(parts.isEmpty(), qPrintable(call + ": " + parts.join(", ")));
    }
    // A disk that fails on refuses the road somewhere.
    QVERIFY(span == 1 || refused > 0);
}

FaultyDisk::Run tst_FailureSweep::startIn(const QString &where) const
{
    return FaultyDisk(where + "/", "read").run({"start", where}, 0);
}

// The names beside the database that hold a part of a file the program was writing.
QStringList unfinishedIn(const QString &folder)
{
    return QDir(folder).entryList({"JQV_Brenvik_M.mdb.restore-*", "JQV_Brenvik_M.mdb.new-*"},
                                  QDir::AllEntries | QDir::System | QDir::Hidden);
}

void tst_FailureSweep::cutPreparationLeavesNothingTheNextStartKeeps()
{
    // A kill (or a power cut, the copy's claim being on the disk before its first byte) at any
    // moment of a restore's preparation: the next start opens the database whole and removes
    // the copy it was writing, whatever that copy holds by then.
    FaultyDisk disk(folder() + "/", "read,write,sync,open,rename,link,unlink,truncate");
    disk.setCut(true);
    const QStringList arguments = argumentsOf("restore");
    const FaultyDisk::Run clean = disk.run(arguments, 0);
    QCOMPARE(clean.exitCode, 0);
    QVERIFY(clean.calls > 0);
    QCOMPARE(unfinishedIn(folder()), QStringList());
    for (const long nth : pointsOf(clean.calls, mostPoints() + 4)) {
        const QString call = QString("cut at call %1 of %2, %3").arg(nth).arg(clean.calls)
                                 .arg(clean.callLog.value(int(nth) - 1));
        const FaultyDisk::Run cut = disk.run(arguments, nth);
        QVERIFY2(cut.exitCode == -1, qPrintable(call + "\n" + cut.out));
        const FaultyDisk::Run next = startIn(folder());
        QVERIFY2(next.exitCode == 0 && next.out.contains(QString("samples: %1").arg(kSamples)),
                 qPrintable(call + "\n" + next.out + next.log));
        QVERIFY2(unfinishedIn(folder()).isEmpty(),
                 qPrintable(call + ": left " + unfinishedIn(folder()).join(", ")));
        checkNothingLost(call);
    }
}

void tst_FailureSweep::cutFirstStartNeverBlocksTheNext()
{
    // A kill at any moment of the very first start in a data folder: the next start makes the
    // database (or opens the one made whole) and leaves nothing half written beside it.
    const QString first = m_db->dir().filePath("first");
    FaultyDisk disk(first + "/", "read,write,sync,open,rename,link,unlink,truncate");
    disk.setCut(true);
    QVERIFY(QDir().mkpath(first));
    const FaultyDisk::Run clean = disk.run({"start", first}, 0);
    QCOMPARE(clean.exitCode, 0);
    QVERIFY(clean.calls > 0);
    // Every call of its first moments (the file made, its first pages written), each rename
    // and the call after it, and calls spread over the rest.
    QList<long> points = pointsOf(clean.calls, mostPoints() + 4);
    for (long n = 1; n <= qMin(clean.calls, 24L); ++n)
        points << n;
    for (int i = 0; i < clean.callLog.size(); ++i) {
        if (clean.callLog.at(i).contains(" rename "))
            points << i + 1 << qMin(clean.calls, long(i) + 2);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (const long nth : qAsConst(points)) {
        QVERIFY(QDir(first).removeRecursively() && QDir().mkpath(first));
        const QString call = QString("cut at call %1 of %2, %3").arg(nth).arg(clean.calls)
                                 .arg(clean.callLog.value(int(nth) - 1));
        const FaultyDisk::Run cut = disk.run({"start", first}, nth);
        QVERIFY2(cut.exitCode == -1, qPrintable(call + "\n" + cut.out));
        const FaultyDisk::Run next = startIn(first);
        QVERIFY2(next.exitCode == 0 && next.out.contains("samples: 0"),
                 qPrintable(call + "\n" + next.out + next.log));
        QVERIFY2(unfinishedIn(first).isEmpty(),
                 qPrintable(call + ": left " + unfinishedIn(first).join(", ")));
        const Held held = heldIn(first + "/JQV_Brenvik_M.mdb");
        QVERIFY2(held.whole && held.samples == 0, qPrintable(call));
    }
}

QTEST_MAIN(tst_FailureSweep)
#include "tst_failuresweep.moc"
