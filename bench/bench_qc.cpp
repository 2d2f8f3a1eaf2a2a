// The QC pages on a large file: 20,000 QC runs of 10 tests on 10 analyzers (one run every 25
// minutes, about a year). Each step runs on the GUI thread while the operator waits, so each
// should stay well under a second.
//
// Run: build/bench/bench_qc [runs]
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "qc/ui/QcChartDialog.h"
#include "qc/ui/QcManagerDialog.h"
#include "qc/ui/CurveChart.h"

#include "BenchTiming.h"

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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AccessInterface::instance();
    QSqlQuery("PRAGMA synchronous=OFF").exec();
    fill(runs);
    QTextStream out(stdout);
    out << runs << " runs, " << runs * kTests << " QC results\n";

    const qint64 last = kStart + qint64(runs - 1) * 1500;
    out << "QC parameters open (panel kinds and lots of the whole file): "
        << medianMs([] { QcManagerDialog dialog; }) << " ms\n";
    QcManagerDialog parameters;
    out << "QC parameters view (newest run of the lot): "
        << medianMs([&] { parameters.search(); }) << " ms\n";

    for (int days : {1, 14, 90}) {
        QcChartDialog page;
        page.fromButton()->setText(day(last - qint64(days - 1) * 86400));
        page.toButton()->setText(day(last));
        out << "chart page, " << days << " day(s): boxes "
            << medianMs([&] { page.reloadDevices(); }) << " ms, search "
            << medianMs([&] { page.search(); }) << " ms ("
            << page.chart()->dataVector().size() << " runs drawn)\n";
    }
    AccessInterface::destroyInstance();
    return 0;
}
