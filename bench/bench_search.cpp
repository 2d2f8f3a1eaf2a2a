// The result searches, in a file of 1,000 samples and in one of 100,000 (20 tests each, 10
// analyzers, a sample every five minutes), the large one also with 20,000 QC runs of 10
// tests. Each step runs on the GUI thread while its window waits, so each should stay well
// under a second.
//
// The patient search by a test result must not grow with the file: a day's list with a test
// (the same day, the same 288 samples and the same matches in both files) may take at most
// 1.5 times as long in the large file as in the small one; the two files are searched in
// turns, so both meet the same load. The month's and the whole file's lists are shown beside
// it; the whole file's list grows with the file, as it should.
//
// The large file is then searched and started as a file stored before the test table had its
// one index: the day's and the month's search with the two it had, the first start that puts
// the one in their place (once), a later start that finds it.
//
// Run: build/bench/bench_search [samples-of-the-large-file]
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "patient/PatientSearchFilter.h"
#include "qc/QcRunSearch.h"

#include "BenchData.h"
#include "BenchTiming.h"
#include "FigureLine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

const qint64 kStart = 1600000000 - 1600000000 % 86400;
const int kSmall = 1000;
// The compared figure is a few milliseconds: more repeats keep a loaded machine's bursts
// out of its median.
const int kDayRepeats = 15;
const int kRounds = 7;

struct Figures {
    double dayMs = 0;
    int dayRows = 0;
};

// The patient page's list of `days` with ALT between 10 and 50, as the search dialog sets it.
double searchByTest(const DayRange &days, int repeats, int *listed)
{
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    PatientSearchFilter::Criteria criteria;
    criteria.days = days;
    criteria.testName = QStringLiteral("ALT");
    criteria.resultFrom = 10;
    criteria.resultTo = 50;
    return medianMs(
        [&] {
            patients->setFilter(PatientSearchFilter::filter(criteria));
            patients->select();
            while (patients->canFetchMore())
                patients->fetchMore();
            *listed = patients->rowCount();
        },
        repeats);
}

void searchQc(QTextStream &out, const DayRange &month)
{
    out << "  QC device and lot lists: "
        << medianMs([] { QcRunSearch::machines(); QcRunSearch::lots(); }) << " ms\n";
    int runs = 0;
    out << "  QC runs of the month: " << medianMs([&] {
        runs = QcRunSearch::find(AccessInterface::instance()->qcResultModel(), {month, {}, {}})
                   .size();
    }) << " ms (" << runs << " runs)\n";
}

// A start of the file as it is, in ms: the database opened and brought up to date.
double startMs()
{
    AccessInterface::destroyInstance();
    QElapsedTimer timer;
    timer.start();
    const bool open = AccessInterface::instance()->isOpen();
    return open ? timer.nsecsElapsed() / 1e6 : -1;
}

// The file as an installation before the test table's one index left it: an index on the
// UID and a partial one for the search. The day's and the month's search with those (the same
// run's reference), then the first start that puts the one index in their place (once) and a
// later start that finds it.
void startAsStoredBefore(QTextStream &out, const DayRange &day)
{
    // Changed through a connection of its own: the program's lists keep reads open on theirs.
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("older"));
        side.setDatabaseName(QSqlDatabase::database().databaseName());
        QSqlQuery q(side);
        const bool older = side.open()
            && q.exec(QStringLiteral("DROP INDEX Index_PatientTest_Sample"))
            && q.exec(QStringLiteral("CREATE INDEX Index_PatientTest_UID "
                                     "ON Table_PatientTest(Patient_UID)"))
            && q.exec(QStringLiteral("CREATE INDEX Index_PatientTest_Search "
                                     "ON Table_PatientTest(Patient_UID, Test_Name, Test_Result) "
                                     "WHERE Test_Result IS NOT NULL"));
        if (!older) {
            out << "  the older indexes could not be made: " << q.lastError().text() << "\n";
            return;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    int listed = 0;
    const double dayMs = searchByTest(day, kDayRepeats, &listed);
    out << "  with the indexes stored before (the UID's and the search's), a day: " << dayMs
        << " ms (" << listed << " rows)";
    const double month = searchByTest({day.first, day.first + 30 * 86400 - 1}, 5, &listed);
    out << ", the month: " << month << " ms (" << listed << " rows)\n";
    const double first = startMs();
    const double later = startMs();
    out << "  first start of that file (its two indexes replaced by the one): " << first
        << " ms; a later start: " << later << " ms\n";
}

// The database of the file in `dir`, opened as the program opens it.
void openIn(const QTemporaryDir &dir)
{
    AccessInterface::destroyInstance();
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AccessInterface::instance();
}

const DayRange kDay{kStart, kStart + 86400 - 1};

void fillAndShow(const QTemporaryDir &dir, int samples, bool large, QTextStream &out)
{
    openIn(dir);
    QSqlQuery("PRAGMA synchronous=OFF").exec();
    BenchData::fillSearchable(QSqlDatabase::database(), samples, kStart, large ? 20000 : 0);
    out << samples << " samples:\n";
    if (large)
        out << "  device list: " << medianMs([] { PatientSearchFilter::machines(); }) << " ms\n";
    const DayRange month{kStart, kStart + 30 * 86400 - 1};
    int listed = 0;
    const double monthMs = searchByTest(month, 5, &listed);
    out << "  patient list of the month with ALT, 10 < result < 50: " << monthMs << " ms ("
        << listed << " rows)\n";
    const double fileMs = searchByTest({kStart, kStart + qint64(samples) * 300}, 5, &listed);
    out << "  ... of the whole file: " << fileMs << " ms (" << listed << " rows)\n";
    if (large)
        searchQc(out, month);
    out.flush();
}

// The compared figure, the two files taken in turns so that both meet the same load: the
// median of each round's median.
Figures dayInTurns(const QTemporaryDir &small, const QTemporaryDir &large, Figures *big)
{
    QVector<double> smallMs, largeMs;
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        openIn(small);
        smallMs << searchByTest(kDay, kDayRepeats, &f.dayRows);
        openIn(large);
        largeMs << searchByTest(kDay, kDayRepeats, &big->dayRows);
    }
    std::sort(smallMs.begin(), smallMs.end());
    std::sort(largeMs.begin(), largeMs.end());
    f.dayMs = smallMs.at(kRounds / 2);
    big->dayMs = largeMs.at(kRounds / 2);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int samples = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    const QString previous = QDir::currentPath();
    QTemporaryDir smallDir, largeDir;
    fillAndShow(smallDir, kSmall, false, out);
    fillAndShow(largeDir, samples, true, out);
    Figures big;
    const Figures small = dayInTurns(smallDir, largeDir, &big);
    const double ratio = big.dayMs / small.dayMs;
    out << "patient list of a day with ALT, 10 < result < 50 (" << kRounds
        << " rounds in turns): " << kSmall << " samples " << small.dayMs << " ms ("
        << small.dayRows << " rows), " << samples << " samples " << big.dayMs << " ms ("
        << big.dayRows << " rows); " << samples << " / " << kSmall << ": " << ratio
        << " (at most 1.5)\n";
    startAsStoredBefore(out, kDay);
    out << FigureLine::text(
        QStringLiteral("the patient list of a day with a test result (ALT, 10 < result < 50), "
                       "%1 samples of 20 tests")
            .arg(FigureLine::number(samples)),
        FigureLine::number(big.dayMs, 2) + QStringLiteral(" ms (")
            + FigureLine::number(big.dayRows) + QStringLiteral(" rows)"),
        FigureLine::number(kSmall) + QStringLiteral(" samples: ")
            + FigureLine::number(small.dayMs, 2) + QStringLiteral(" ms"),
        FigureLine::number(ratio, 2) + QStringLiteral(" (at most 1.5)"));
    out.flush();
    AccessInterface::destroyInstance();
    QDir::setCurrent(previous);
    return small.dayRows == big.dayRows && ratio <= 1.5 ? 0 : 1;
}
