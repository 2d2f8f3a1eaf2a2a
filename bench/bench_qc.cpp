// The QC pages on a large file: 20,000 QC runs of 10 tests on 10 analyzers (one run every 25
// minutes, about a year). Each step runs on the GUI thread while the operator waits, so each
// should stay well under a second, and none should grow with the file: the reference, in the
// same run, is a file of 1,000 runs (about 17 days), whose last 14 days hold as many runs as
// the large file's.
//
// Run: build/bench/bench_qc [runs]
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "qc/ui/QcChartDialog.h"
#include "qc/ui/QcManagerDialog.h"
#include "qc/ui/CurveChart.h"

#include "BenchTiming.h"
#include "FigureLine.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

const qint64 kStart = 1600000000 - 1600000000 % 86400;
const int kTests = 10;
const int kMachines = 10;

void fill(int runs)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery qc(db);
    qc.prepare("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
               "Test_Name, Test_Result, Test_Unit, Target_Common, SD_Common, Target_SI, SD_SI) "
               "VALUES (?, ?, ?, ?, ?, ?, 'U/L', 40, 2, 40, 2)");
    for (int r = 0; r < runs; ++r) {
        for (int t = 0; t < kTests; ++t) {
            qc.addBindValue(QStringLiteral("%1").arg(r % kMachines + 1, 6, 10, QLatin1Char('0')));
            qc.addBindValue(QStringLiteral("QC%1").arg(r / 500));
            qc.addBindValue(double(kStart + qint64(r) * 1500));
            qc.addBindValue(double(r % 3 + 1));
            qc.addBindValue(t == 0 ? QStringLiteral("ALT") : QStringLiteral("T%1").arg(t));
            qc.addBindValue(40.0 + (r % 7) - 3);
            qc.exec();
        }
    }
    db.commit();
}

QString day(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).date().toString(QStringLiteral("yyyy/MM/dd"));
}

const int kSmall = 1000;

struct Figures {
    double chartBoxesMs = 0;
    double chartSearchMs = 0;
    int drawn = 0;
};

// The QC pages over a new file of `runs` runs; the chart page's 14 days as the figures.
Figures measure(int runs, QTextStream &out)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AccessInterface::instance();
    QSqlQuery("PRAGMA synchronous=OFF").exec();
    fill(runs);
    out << runs << " runs, " << runs * kTests << " QC results\n";

    const qint64 last = kStart + qint64(runs - 1) * 1500;
    out << "QC parameters open (panel kinds and lots of the whole file): "
        << medianMs([] { QcManagerDialog dialog; }) << " ms\n";
    QcManagerDialog parameters;
    out << "QC parameters view (newest run of the lot): "
        << medianMs([&] { parameters.search(); }) << " ms\n";

    Figures f;
    for (int days : {1, 14, 90}) {
        QcChartDialog page;
        page.fromButton()->setText(day(last - qint64(days - 1) * 86400));
        page.toButton()->setText(day(last));
        const double boxes = medianMs([&] { page.reloadDevices(); });
        const double search = medianMs([&] { page.search(); });
        const int drawn = page.chart()->dataVector().size();
        out << "chart page, " << days << " day(s): boxes " << boxes << " ms, search " << search
            << " ms (" << drawn << " runs drawn)\n";
        if (days == 14)
            f = {boxes, search, drawn};
    }
    out.flush();
    AccessInterface::destroyInstance();
    QDir::setCurrent(previous);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTextStream out(stdout);
    const Figures small = measure(kSmall, out);
    const Figures big = measure(runs, out);
    const auto cell = [](const Figures &f) -> QString {
        return FigureLine::number(f.chartBoxesMs, 2) + QStringLiteral(" + ")
               + FigureLine::number(f.chartSearchMs, 2) + QStringLiteral(" ms (")
               + FigureLine::number(f.drawn) + QStringLiteral(" runs drawn)");
    };
    out << FigureLine::text(
        QStringLiteral("the QC chart page's 14 days: its boxes + its search, %1 QC runs of %2 "
                       "tests on %3 analyzers")
            .arg(FigureLine::number(runs))
            .arg(kTests)
            .arg(kMachines),
        cell(big), FigureLine::number(kSmall) + QStringLiteral(" runs: ") + cell(small),
        FigureLine::number((big.chartBoxesMs + big.chartSearchMs)
                               / qMax(0.001, small.chartBoxesMs + small.chartSearchMs),
                           2));
    return 0;
}
