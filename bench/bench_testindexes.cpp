// What each set of indexes on the test table costs and what it gives, in a file of 100,000
// samples (20 tests each, one every five minutes from ten analyzers, ALT the first test of
// each). Every set is made on its own copy of the same file; then, in turns over the rounds
// so that every set meets the same load, a fresh copy of each takes 1,000 samples' rows (a
// sample row and its 20 test rows, one transaction a sample, committed as the store commits
// them) beside bare SQLite inserts of the same rows into plain tables without any secondary
// index, and the reads that need the test table's indexes are timed on it: a sample's tests
// as the test list reads them (its UID, ordered by Test_ID), as the LIS message and the merge
// read them (ordered by Test_ID, then as stored), and the patient search by a test over a day
// and over a month (the page's list with ALT between 10 and 50).
//
// The sample table keeps its key and indexes in every set; only the test table's change.
//
// Run: build-rel/bench/bench_testindexes [samples [rounds]]
#include "database/AccessInterface.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "patient/PatientSearchFilter.h"

#include "BenchData.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

const qint64 kStart = 1600000000 - 1600000000 % 86400;
const int kInserts = 1000;
const int kReads = 200;

// A list's model as the pages have it, its statement open to the plans below.
class ListModel final : public QSqlTableModel
{
public:
    ListModel(const QSqlDatabase &db, const QString &table, int sortColumn, Qt::SortOrder order)
        : QSqlTableModel(nullptr, db)
    {
        setTable(table);
        setSort(sortColumn, order);
    }
    using QSqlTableModel::selectStatement;
};

PatientSearchFilter::Criteria altBetween10And50(const DayRange &days)
{
    PatientSearchFilter::Criteria criteria;
    criteria.days = days;
    criteria.testName = QStringLiteral("ALT");
    criteria.resultFrom = 10;
    criteria.resultTo = 50;
    return criteria;
}

struct IndexSet {
    const char *name;
    QStringList statements;
};

const QVector<IndexSet> &indexSets()
{
    static const QVector<IndexSet> sets = {
        {"before: UID, and the partial search index",
         {"CREATE INDEX Index_PatientTest_UID ON Table_PatientTest(Patient_UID)",
          "CREATE INDEX Index_PatientTest_Search ON Table_PatientTest(Patient_UID, Test_Name, "
          "Test_Result) WHERE Test_Result IS NOT NULL"}},
        {"(Patient_UID, Test_ID)",
         {"CREATE INDEX Index_PatientTest_Id ON Table_PatientTest(Patient_UID, Test_ID)"}},
        {"now: (Patient_UID, Test_Name, Test_Result)",
         {"CREATE INDEX Index_PatientTest_Sample ON Table_PatientTest(Patient_UID, Test_Name, "
          "Test_Result)"}},
        {"(Patient_UID, Test_ID, Test_Name, Test_Result)",
         {"CREATE INDEX Index_PatientTest_IdName ON Table_PatientTest(Patient_UID, Test_ID, "
          "Test_Name, Test_Result)"}},
        {"(Patient_UID) alone", {"CREATE INDEX Index_PatientTest_UID ON "
                                 "Table_PatientTest(Patient_UID)"}},
    };
    return sets;
}

struct Reads {
    double testListUs = 0;
    double storedOrderUs = 0;
    double dayMs = 0;
    double monthMs = 0;
    int dayRows = 0;
    int monthRows = 0;
};

struct SetFigures {
    QString file;
    double buildMs = 0;
    QVector<double> insertRates;
    QVector<Reads> reads;
};

// A connection of the bench's own to `file`, set up as the program sets up its own.
class Connection final
{
public:
    explicit Connection(const QString &file)
        : m_name(QStringLiteral("bench-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        QString error;
        m_open = db.open() && AccessInterface::setUpConnection(db, &error);
    }
    ~Connection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool exec(const QString &sql, QTextStream &out) const
    {
        QSqlQuery q(db());
        if (q.exec(sql))
            return true;
        out << "  failed: " << sql << ": " << q.lastError().text() << "\n";
        return false;
    }

private:
    QString m_name;
    bool m_open = false;
    static int s_count;
};
int Connection::s_count = 0;

void removeFile(const QString &file)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

// The program's file with the samples, and without any index on the test table.
bool makeBase(const QString &dir, int samples, QTextStream &out)
{
    QDir::setCurrent(dir);
    AppSetting::instance().open();
    if (!AccessInterface::instance()->isOpen())
        return false;
    AccessInterface::destroyInstance();
    const QString file = QDir(dir).filePath(AccessInterface::databaseFileName());
    Connection c(file);
    if (!c.isOpen())
        return false;
    QSqlQuery indexes(c.db());
    indexes.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                "tbl_name = 'Table_PatientTest' AND sql IS NOT NULL"));
    QStringList names;
    while (indexes.next())
        names << indexes.value(0).toString();
    indexes.finish();
    for (const QString &name : names)
        c.exec(QStringLiteral("DROP INDEX %1").arg(name), out);
    c.exec(QStringLiteral("PRAGMA synchronous = OFF"), out);
    BenchData::fillSearchable(c.db(), samples, kStart);
    return c.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), out);
}

QString planOf(const QSqlDatabase &db, const QString &select)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + select))
        return q.lastError().text();
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join(QStringLiteral("; "));
}

// Samples spread over the whole file, for the reads by key.
SampleKey sampleAt(int i, int samples)
{
    const int n = int((qint64(i) * 7919) % samples);
    return {kStart + qint64(n) * 300, BenchData::machine(n % BenchData::kDevices)};
}

// The patient page's list as the search sets it: every row of the filter read.
double searchMs(const QSqlDatabase &db, const DayRange &days, int repeats, int *rows)
{
    ListModel model(db, PatientInfoTable::table, PatientInfoTable::ChkDatetimeColumn,
                    Qt::DescendingOrder);
    return medianMs(
        [&] {
            model.setFilter(PatientSearchFilter::filter(altBetween10And50(days)));
            model.select();
            while (model.canFetchMore())
                model.fetchMore();
            *rows = model.rowCount();
        },
        repeats);
}

const char kStoredOrder[] = "SELECT * FROM Table_PatientTest WHERE Patient_UID = ? "
                            "ORDER BY Test_ID, rowid";

Reads timeReads(const QSqlDatabase &db, int samples)
{
    Reads r;
    // The test list: the shared test model with the sample's filter, sorted by Test_ID.
    ListModel tests(db, PatientTestTable::table, PatientTestTable::TestIdColumn,
                    Qt::AscendingOrder);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kReads; ++i) {
        tests.setFilter(SqlText::equals(PatientTestTable::Patient_UID,
                                        sampleAt(i, samples).patientUid()));
        tests.select();
    }
    r.testListUs = timer.nsecsElapsed() / 1e3 / kReads;
    QSqlQuery stored(db);
    stored.prepare(QLatin1String(kStoredOrder));
    timer.start();
    for (int i = 0; i < kReads; ++i) {
        stored.addBindValue(sampleAt(i + kReads, samples).patientUid());
        stored.exec();
        while (stored.next()) {
        }
    }
    r.storedOrderUs = timer.nsecsElapsed() / 1e3 / kReads;
    stored.finish();
    r.dayMs = searchMs(db, {kStart + 7 * 86400, kStart + 8 * 86400 - 1}, 9, &r.dayRows);
    r.monthMs = searchMs(db, {kStart, kStart + 30 * 86400 - 1}, 3, &r.monthRows);
    return r;
}

void printPlans(const QSqlDatabase &db, int samples, QTextStream &out)
{
    const QString uid = SqlText::literal(sampleAt(1, samples).patientUid());
    ListModel tests(db, PatientTestTable::table, PatientTestTable::TestIdColumn,
                    Qt::AscendingOrder);
    tests.setFilter(SqlText::equals(PatientTestTable::Patient_UID,
                                    sampleAt(1, samples).patientUid()));
    out << "    test list: " << planOf(db, tests.selectStatement()) << "\n";
    out << "    stored order: "
        << planOf(db, QString::fromLatin1(kStoredOrder).replace(QLatin1Char('?'), uid)) << "\n";
    ListModel search(db, PatientInfoTable::table, PatientInfoTable::ChkDatetimeColumn,
                     Qt::DescendingOrder);
    search.setFilter(PatientSearchFilter::filter(altBetween10And50({kStart, kStart + 86399})));
    out << "    search: " << planOf(db, search.selectStatement()) << "\n";
}

double bare(const QString &dir)
{
    const QString file = QDir(dir).filePath(QStringLiteral("bare.db"));
    removeFile(file);
    const double rate = BenchData::bareInserts(file, kInserts);
    removeFile(file);
    return rate;
}

// One round's figures of a set: its inserts into a fresh copy, then its reads there.
bool round(SetFigures &set, const QString &dir, int samples, QTextStream &out)
{
    const QString copy = QDir(dir).filePath(QStringLiteral("round.mdb"));
    removeFile(copy);
    if (!QFile::copy(set.file, copy))
        return false;
    const qint64 firstNew = kStart + qint64(samples) * 300 + 60;
    set.insertRates << BenchData::programFileInserts(copy, kInserts, firstNew);
    {
        Connection c(copy);
        if (!c.isOpen())
            return false;
        set.reads << timeReads(c.db(), samples);
    }
    removeFile(copy);
    out.flush();
    return true;
}

template <typename Member>
double medianOf(const QVector<Reads> &reads, Member member)
{
    QVector<double> values;
    for (const Reads &r : reads)
        values << double(r.*member);
    return BenchData::median(values);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int samples = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5;
    QTextStream out(stdout);
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    if (!makeBase(dir.path(), samples, out)) {
        out << "the file could not be made\n";
        return 1;
    }
    const QString base = QDir(dir.path()).filePath(AccessInterface::databaseFileName());
    out << samples << " samples filled in " << timer.elapsed() / 1000.0 << " s, "
        << QFileInfo(base).size() / 1e6 << " MB; " << kInserts << " inserts a round, "
        << rounds << " rounds, in " << QDir::tempPath() << "\n";

    QVector<SetFigures> sets;
    for (const IndexSet &candidate : indexSets()) {
        SetFigures set;
        set.file = QDir(dir.path()).filePath(QStringLiteral("set-%1.mdb").arg(sets.size()));
        QFile::copy(base, set.file);
        Connection c(set.file);
        timer.start();
        for (const QString &statement : candidate.statements)
            c.exec(statement, out);
        set.buildMs = timer.nsecsElapsed() / 1e6;
        c.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), out);
        out << candidate.name << ": made in " << set.buildMs << " ms; the plans:\n";
        printPlans(c.db(), samples, out);
        sets << set;
    }
    out.flush();

    QVector<double> bareRates;
    for (int r = 0; r < rounds; ++r) {
        // In turns, each round starting one further on, the bare inserts among them.
        for (int step = 0; step <= sets.size(); ++step) {
            const int which = (r + step) % (sets.size() + 1);
            if (which == sets.size())
                bareRates << bare(dir.path());
            else if (!round(sets[which], dir.path(), samples, out))
                return 1;
        }
        out << "round " << r + 1 << ": bare " << bareRates.constLast() << "/s";
        for (const SetFigures &set : qAsConst(sets))
            out << ", " << set.insertRates.constLast() << "/s";
        out << "\n";
        out.flush();
    }

    const double bareRate = BenchData::median(bareRates);
    out << "\nbare inserts (no secondary index): " << bareRate << " samples/s (median)\n";
    for (int i = 0; i < sets.size(); ++i) {
        const SetFigures &set = sets.at(i);
        QVector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios << set.insertRates.at(r) / bareRates.at(r);
        out << indexSets().at(i).name << ":\n"
            << "  1,000 inserts: " << BenchData::median(set.insertRates)
            << " samples/s, same-round ratio to bare " << BenchData::median(ratios)
            << " (rounds:";
        for (double ratio : qAsConst(ratios))
            out << " " << QString::number(ratio, 'f', 2);
        out << ")\n"
            << "  a sample's tests: the test list " << medianOf(set.reads, &Reads::testListUs)
            << " us, ordered by Test_ID then as stored "
            << medianOf(set.reads, &Reads::storedOrderUs) << " us\n"
            << "  search by ALT: a day " << medianOf(set.reads, &Reads::dayMs) << " ms ("
            << set.reads.constFirst().dayRows << " rows), a month "
            << medianOf(set.reads, &Reads::monthMs) << " ms ("
            << set.reads.constFirst().monthRows << " rows)\n"
            << "  made on the full file in " << set.buildMs << " ms\n";
    }
    return 0;
}
