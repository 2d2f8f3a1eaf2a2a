// Selecting one analyzer's samples of one day, the patient page's own day list (every device,
// newest first) and one sample's tests through the shared models, in a database of 1,000
// samples and in one of 100,000 samples (20 tests each). The indexes should keep the large
// file within three times the small one's cost, the page's day within 1.5 times.
//
// Run: build/bench/bench_database [samples-of-the-large-file]
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
#include "foundation/AppSetting.h"

#include "BenchData.h"
#include "FigureLine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

using BenchData::kDevices;
using BenchData::kSamplesPerDeviceDay;
using BenchData::machine;
// The remainder, 44800 s, is taken off, so the constant is 1599955200, a midnight in UTC. Every
// day boundary below is a whole number of 86400 s steps from it.
const qint64 kFirstDay = 1600000000 - 1600000000 % 86400;
const int kRepeats = 200;

// The midnight that closes the filled days: with room for D whole days in `samples` it is
// kFirstDay + D * 86400, and the integer division drops a part day. The product is widened to
// qint64 before it is scaled to seconds.
qint64 lastDay(int samples)
{
    return kFirstDay + qint64(samples / (kDevices * kSamplesPerDeviceDay)) * 86400;
}

// Must be given the same last day that run() hands to BenchData::fill, or the key built from this
// time matches no stored sample.
qint64 checkTime(int samples, int day, int device, int n)
{
    return BenchData::pastCheckTime(lastDay(samples), samples, day, device, n);
}

// Times are medians over the repeats, in microseconds; the row counts are those of the last repeat
// alone.
struct Figures {
    double dayMicros;
    double testsMicros;
    double pageDayMicros;
    int dayRows;
    int testRows;
    int pageDayRows;
};

// Nanoseconds in, microseconds out.
double median(const QVector<qint64> &v)
{
    return BenchData::median(v) / 1000.0;
}

// Expects the database already filled with `samples` by run(). At least one whole day of samples
// is needed, since the day is picked modulo `days`.
Figures measure(int samples)
{
    AccessInterface *a = AccessInterface::instance();
    PatientInfoSqlTableModel *info = a->patientInfoModel();
    PatientTestSqlTableModel *tests = a->patientTestModel();
    const int days = samples / (kDevices * kSamplesPerDeviceDay);
    QVector<qint64> dayTimes, testTimes, pageDayTimes;
    Figures f{0, 0, 0, 0, 0, 0};
    // The page's own order: newest first.
    info->setSort(5, Qt::DescendingOrder);
    QElapsedTimer timer;
    for (int i = 0; i < kRepeats; ++i) {
        // A different day and device each time, so no answer is simply repeated.
        const int day = (i * 7919) % days;
        // The devices take turns while the day jumps: with 10 days, i = 0, 1, 2 gives days 0, 9,
        // 8.
        const int device = i % kDevices;
        // Midnight of the chosen day, counted back from the end: with 10 days, day 9 starts 86400
        // s before lastDay() and day 0 is kFirstDay.
        const qint64 from = lastDay(samples) - qint64(days - day) * 86400;
        timer.start();
        // Both bounds are inclusive, so the upper one is the day's last second, from + 86399.
        info->setFilter(QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2 "
                                       "and Machine_ID = %3")
                            .arg(from)
                            .arg(from + 86399)
                            .arg(SqlText::literal(machine(device))));
        // rowCount() covers just the rows fetched so far, so the rest is drawn in while the clock
        // runs; otherwise a long list would be timed for its first batch.
        while (info->canFetchMore())
            info->fetchMore();
        f.dayRows = info->rowCount();
        dayTimes << timer.nsecsElapsed();

        // The page's list of every device's day, as the LAN and Cable kinds show it.
        timer.start();
        // The same day as the query before, so part of what it reads may already be in a cache, in
        // the small file and the large one alike.
        info->setFilter(QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2")
                            .arg(from)
                            .arg(from + 86399));
        while (info->canFetchMore())
            info->fetchMore();
        f.pageDayRows = info->rowCount();
        pageDayTimes << timer.nsecsElapsed();

        // The key is made before the clock restarts, so its cost stays out of the tests' figure.
        const QString uid = SampleKey::patientUid(
            checkTime(samples, day, device, i % kSamplesPerDeviceDay), machine(device));
        timer.start();
        tests->setFilter(QStringLiteral("Patient_UID = %1").arg(SqlText::literal(uid)));
        while (tests->canFetchMore())
            tests->fetchMore();
        f.testRows = tests->rowCount();
        testTimes << timer.nsecsElapsed();
    }
    // The median keeps a few slow repeats, such as the first ones on a cold cache, from moving the
    // figure.
    f.dayMicros = median(dayTimes);
    f.testsMicros = median(testTimes);
    f.pageDayMicros = median(pageDayTimes);
    return f;
}

// One complete round in a temporary folder: fill, measure, print, close. The shared instance is
// dropped at both ends, so each size gets a database of its own.
Figures run(int samples, QTextStream &out)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    AccessInterface::destroyInstance();
    AppSetting::instance().open();
    // Called for its side effect: the database is opened before the build clock starts.
    AccessInterface::instance();
    QElapsedTimer build;
    build.start();
    BenchData::fill(samples, lastDay(samples));
    out << QStringLiteral("%1 samples: filled in %2 s\n").arg(samples).arg(build.elapsed() / 1000.0);
    const Figures f = measure(samples);
    out << QStringLiteral("  one device's day: %1 us (%2 rows); one sample's tests: %3 us (%4 rows)\n")
               .arg(f.dayMicros, 0, 'f', 1)
               .arg(f.dayRows)
               .arg(f.testsMicros, 0, 'f', 1)
               .arg(f.testRows);
    out << QStringLiteral("  the page's day, every device, newest first: %1 us (%2 rows)\n")
               .arg(f.pageDayMicros, 0, 'f', 1)
               .arg(f.pageDayRows);
    out.flush();
    // The order matters: the database is closed and the working folder left before `dir` goes out
    // of scope and deletes the files.
    AccessInterface::destroyInstance();
    QDir::setCurrent(previous);
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int large = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    const Figures small = run(1000, out);
    const Figures big = run(large, out);
    // Large over small, so 1 means no slowdown: 300 us against 120 us gives 2.5, within the limit
    // of 3.
    const double dayRatio = big.dayMicros / small.dayMicros;
    const double testRatio = big.testsMicros / small.testsMicros;
    const double pageDayRatio = big.pageDayMicros / small.pageDayMicros;
    out << QStringLiteral("ratio %1/1000: day %2, tests %3 (limit 3); page's day %4 (limit 1.5)\n")
               .arg(large)
               .arg(dayRatio, 0, 'f', 2)
               .arg(testRatio, 0, 'f', 2)
               .arg(pageDayRatio, 0, 'f', 2);
    // The return type is spelled out because, where QStringBuilder is turned on, the sum would
    // otherwise be returned as an expression that refers to dead temporaries.
    const auto us = [](double value) -> QString {
        return FigureLine::number(value, 1) + QStringLiteral(" µs");
    };
    // Measured figures, reference and ratios all keep one order: page's day, one analyzer's day,
    // one sample's tests.
    out << FigureLine::text(
        QStringLiteral("the page's day (every analyzer, newest first) / one analyzer's day / one "
                       "sample's tests, %1 samples")
            .arg(FigureLine::number(large)),
        us(big.pageDayMicros) + QStringLiteral(" / ") + us(big.dayMicros)
            + QStringLiteral(" / ") + us(big.testsMicros),
        QStringLiteral("1,000 samples: ") + us(small.pageDayMicros) + QStringLiteral(" / ")
            + us(small.dayMicros) + QStringLiteral(" / ") + us(small.testsMicros),
        FigureLine::number(pageDayRatio, 2) + QStringLiteral(" (at most 1.5) / ")
            + FigureLine::number(dayRatio, 2) + QStringLiteral(" / ")
            + FigureLine::number(testRatio, 2) + QStringLiteral(" (at most 3)"));
    // Exit code 0 needs all three ratios within their limits; a ratio exactly at its limit passes.
    return dayRatio <= 3 && testRatio <= 3 && pageDayRatio <= 1.5 ? 0 : 1;
}
