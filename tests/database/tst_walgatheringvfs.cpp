#include "database/VfsShim.h"
#include "database/WalGatheringVfs.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

// The log's frames gathered into one write, on real files through the engine's own access:
// a counting access under it sees what reaches the files. Other connections must read every
// commit whatever the connection's flushing, a transaction too large for the page cache must
// read back what it wrote, and a write the disk refuses must fail the commit it belongs to.
namespace {

sqlite3_vfs s_counting;
std::atomic<int> s_logWrites{0};
std::atomic<int> s_failNextLogWrite{0}; // the engine's code to answer the next log write with

int countingLogWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    ++s_logWrites;
    if (const int code = s_failNextLogWrite.exchange(0))
        return code;
    return VfsShim::realMethods(file)->xWrite(VfsShim::real(file), data, amount, offset);
}

sqlite3_io_methods makeLogMethods()
{
    sqlite3_io_methods m = VfsShim::passingMethods();
    m.xWrite = countingLogWrite;
    return m;
}

const sqlite3_io_methods s_logMethods = makeLogMethods();
const sqlite3_io_methods s_otherMethods = VfsShim::passingMethods();

int countingOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                 int *outFlags)
{
    int rc = SQLITE_OK;
    if (!VfsShim::openReal(vfs, name, file, flags, outFlags, &rc))
        return rc;
    reinterpret_cast<VfsShim::File *>(file)->base.pMethods =
        (flags & SQLITE_OPEN_WAL) ? &s_logMethods : &s_otherMethods;
    return rc;
}

struct Connection {
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

int exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The first column of the statement's first row as `read` takes it; `none` where there is no
// row or the statement failed.
template <typename T, typename Read>
T firstValue(sqlite3 *db, const char *sql, T none, Read read)
{
    sqlite3_stmt *stmt = nullptr;
    T value = none;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = read(stmt);
    sqlite3_finalize(stmt);
    return value;
}

qint64 single(sqlite3 *db, const char *sql)
{
    return firstValue<qint64>(db, sql, -1,
                              [](sqlite3_stmt *stmt) { return sqlite3_column_int64(stmt, 0); });
}

QString text(sqlite3 *db, const char *sql)
{
    return firstValue(db, sql, QString(), [](sqlite3_stmt *stmt) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    });
}

// Inserts `rows` rows of some 500 bytes each in one transaction; the engine's code.
int insertRows(sqlite3 *db, int rows)
{
    if (exec(db, "BEGIN") != SQLITE_OK)
        return sqlite3_extended_errcode(db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(v, pad) VALUES (?, randomblob(500))", -1, &stmt,
                       nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int(stmt, 1, i);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            const int code = sqlite3_extended_errcode(db);
            sqlite3_finalize(stmt);
            exec(db, "ROLLBACK");
            return code;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    const int rc = exec(db, "COMMIT");
    const int code = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
    if (rc != SQLITE_OK)
        exec(db, "ROLLBACK");
    return code;
}

} // namespace

class tst_WalGatheringVfs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aCommitsFramesGoOutInOneWrite();
    void otherConnectionsReadEveryCommit_data();
    void otherConnectionsReadEveryCommit();
    void aReaderOnAnotherThreadNeverSeesAHalfCommit();
    void aRefusedWriteFailsItsCommit_data();
    void aRefusedWriteFailsItsCommit();
    void framesABarrierCouldNotWriteAreWrittenAgain();

private:
    void open(Connection *c, const char *synchronous = "FULL");

    QTemporaryDir m_dir;
    QByteArray m_file;
    int m_run = 0;
};

void tst_WalGatheringVfs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The counting access under the gathering one: what it counts is what reaches the files.
    VfsShim::makeVfs(&s_counting, "test-counting", countingOpen);
    QCOMPARE(sqlite3_vfs_register(&s_counting, 1), SQLITE_OK);
    WalGatheringVfs::install();
    QVERIFY(QByteArray(sqlite3_vfs_find(nullptr)->zName) != "test-counting");
}

void tst_WalGatheringVfs::init()
{
    m_file = QFile::encodeName(m_dir.filePath(QStringLiteral("run%1.db").arg(++m_run)));
    s_failNextLogWrite = 0;
}

void tst_WalGatheringVfs::open(Connection *c, const char *synchronous)
{
    QCOMPARE(sqlite3_open(m_file.constData(), &c->db), SQLITE_OK);
    // As the program's connections wait: a reader that catches the index's header while a
    // writer changes it holds the writer's lock a moment.
    sqlite3_busy_timeout(c->db, 5000);
    QCOMPARE(text(c->db, "PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    QCOMPARE(exec(c->db, QByteArray("PRAGMA synchronous=").append(synchronous).constData()),
             SQLITE_OK);
    QCOMPARE(exec(c->db, "CREATE TABLE IF NOT EXISTS t(v INTEGER, pad BLOB)"), SQLITE_OK);
}

void tst_WalGatheringVfs::aCommitsFramesGoOutInOneWrite()
{
    Connection c;
    open(&c);
    s_logWrites = 0;
    QCOMPARE(insertRows(c.db, 40), SQLITE_OK);
    // Some five pages of rows and the table's root: as the engine writes them, a header and a
    // page each (twelve writes or more).
    QVERIFY2(s_logWrites <= 2, qPrintable(QString::number(s_logWrites)));
    QCOMPARE(single(c.db, "SELECT count(*) FROM t"), qint64(40));
    QCOMPARE(text(c.db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void tst_WalGatheringVfs::otherConnectionsReadEveryCommit_data()
{
    QTest::addColumn<QByteArray>("synchronous");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cachePages");
    // Without a flush at each commit (NORMAL, OFF) only the index's barrier writes the frames
    // out before the other connection can see them.
    for (const char *sync : {"FULL", "NORMAL", "OFF"}) {
        QTest::addRow("%s, small commits", sync) << QByteArray(sync) << 3 << 2000;
        // A cache of ten pages spills the transaction into the log before its commit and
        // writes some of those frames again in place.
        QTest::addRow("%s, larger than the cache", sync) << QByteArray(sync) << 400 << 10;
    }
}

void tst_WalGatheringVfs::otherConnectionsReadEveryCommit()
{
    QFETCH(QByteArray, synchronous);
    QFETCH(int, rows);
    QFETCH(int, cachePages);
    Connection writer;
    open(&writer, synchronous.constData());
    QCOMPARE(exec(writer.db, QByteArray("PRAGMA cache_size=")
                                 .append(QByteArray::number(cachePages)).constData()),
             SQLITE_OK);
    Connection reader;
    QCOMPARE(sqlite3_open(m_file.constData(), &reader.db), SQLITE_OK);
    qint64 expected = 0;
    for (int commit = 1; commit <= 12; ++commit) {
        QCOMPARE(insertRows(writer.db, rows), SQLITE_OK);
        expected += rows;
        QCOMPARE(single(reader.db, "SELECT count(*) FROM t"), expected);
        QCOMPARE(single(reader.db, "SELECT sum(length(pad)) FROM t"), expected * 500);
        if (commit % 4 == 0)
            QCOMPARE(single(writer.db, "PRAGMA wal_checkpoint(PASSIVE)"), qint64(0));
    }
    QCOMPARE(text(reader.db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // What is on the files once every connection is gone.
    sqlite3_close(writer.db);
    writer.db = nullptr;
    sqlite3_close(reader.db);
    reader.db = nullptr;
    Connection again;
    QCOMPARE(sqlite3_open(m_file.constData(), &again.db), SQLITE_OK);
    QCOMPARE(single(again.db, "SELECT count(*) FROM t"), expected);
    QCOMPARE(text(again.db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void tst_WalGatheringVfs::aReaderOnAnotherThreadNeverSeesAHalfCommit()
{
    Connection writer;
    open(&writer, "NORMAL");
    const int commits = 200;
    const int rows = 5;
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::atomic<int> reads{0};
    // Each commit adds `rows` rows: a reader that counts anything else read a part of one.
    std::thread reader([&] {
        sqlite3 *db = nullptr;
        sqlite3_open(m_file.constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        qint64 last = 0;
        while (!done) {
            const qint64 count = single(db, "SELECT count(*) FROM t");
            const qint64 padded = single(db, "SELECT count(*) FROM t WHERE length(pad) = 500");
            if (count < 0)
                continue; // busy with the writer's checkpoint: read again
            if (count % rows != 0 || count < last || (padded >= 0 && padded < count))
                ++broken;
            last = count;
            ++reads;
        }
        sqlite3_close(db);
    });
    for (int i = 0; i < commits; ++i)
        QCOMPARE(insertRows(writer.db, rows), SQLITE_OK);
    done = true;
    reader.join();
    QCOMPARE(broken.load(), 0);
    QVERIFY(reads > 0);
    QCOMPARE(single(writer.db, "SELECT count(*) FROM t"), qint64(commits * rows));
}

void tst_WalGatheringVfs::aRefusedWriteFailsItsCommit_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("disk full") << SQLITE_FULL;
    QTest::newRow("write error") << SQLITE_IOERR_WRITE;
}

void tst_WalGatheringVfs::aRefusedWriteFailsItsCommit()
{
    QFETCH(int, refusal);
    Connection c;
    open(&c);
    QCOMPARE(insertRows(c.db, 10), SQLITE_OK);
    s_failNextLogWrite = refusal;
    QCOMPARE(insertRows(c.db, 10), refusal);
    // Nothing of the refused transaction is read; the next one is stored.
    QCOMPARE(single(c.db, "SELECT count(*) FROM t"), qint64(10));
    QCOMPARE(insertRows(c.db, 7), SQLITE_OK);
    QCOMPARE(single(c.db, "SELECT count(*) FROM t"), qint64(17));
    Connection other;
    QCOMPARE(sqlite3_open(m_file.constData(), &other.db), SQLITE_OK);
    QCOMPARE(single(other.db, "SELECT count(*) FROM t"), qint64(17));
    QCOMPARE(text(other.db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void tst_WalGatheringVfs::framesABarrierCouldNotWriteAreWrittenAgain()
{
    Connection writer;
    open(&writer);
    QCOMPARE(exec(writer.db, "PRAGMA cache_size=10"), SQLITE_OK);
    Connection reader;
    QCOMPARE(sqlite3_open(m_file.constData(), &reader.db), SQLITE_OK);
    QCOMPARE(exec(writer.db, "BEGIN"), SQLITE_OK);
    // Rows until the transaction outgrows the cache: the page it spills into the log is
    // gathered, nothing has reached the file yet.
    const int writesBefore = s_logWrites;
    int rows = 0;
    int spills = 0;
    while (spills == 0 && rows < 1000) {
        QCOMPARE(exec(writer.db, "INSERT INTO t(v, pad) VALUES (1, randomblob(500))"),
                 SQLITE_OK);
        ++rows;
        int highest = 0;
        sqlite3_db_status(writer.db, SQLITE_DBSTATUS_CACHE_SPILL, &spills, &highest, 0);
    }
    QVERIFY(spills > 0);
    QCOMPARE(s_logWrites.load(), writesBefore);
    // The reader's barrier writes the spilled frames out, and the disk refuses them.
    s_failNextLogWrite = SQLITE_IOERR_WRITE;
    QCOMPARE(single(reader.db, "SELECT count(*) FROM t"), qint64(0));
    QCOMPARE(s_failNextLogWrite.load(), 0);
    // The commit writes them again with the rest.
    QCOMPARE(exec(writer.db, "COMMIT"), SQLITE_OK);
    QCOMPARE(single(reader.db, "SELECT count(*) FROM t"), qint64(rows));
    QCOMPARE(single(reader.db, "SELECT sum(length(pad)) FROM t"), qint64(rows) * 500);
    QCOMPARE(text(reader.db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(tst_WalGatheringVfs)
#include "tst_walgatheringvfs.moc"
