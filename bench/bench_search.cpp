// The result searches on a large file: 100,000 samples of 20 tests (10 analyzers) and 20,000
// QC runs of 10 tests. Each step runs on the GUI thread while its window waits, so each should
// stay well under a second.
//
// Run: build/bench/bench_search [samples]
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/QCTestsqlTableModel.h"
#include "database/SampleKey.h"
#include "patient/PatientSearchFilter.h"
#include "qc/QcRunSearch.h"

#include "BenchData.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

const qint64 kStart = 1600000000 - 1600000000 % 86400;
const int kTests = 20;

QString machine(int i)
{
    return BenchData::machine(i % 10);
}

void fill(int samples, int runs)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    BenchData::SampleRows rows(db);
    for (int i = 0; i < samples; ++i) {
        const qint64 time = kStart + qint64(i) * 300;
        rows.addSample(QStringLiteral("Patient %1").arg(i), time, machine(i));
        const QString uid = SampleKey::patientUid(time, machine(i));
        for (int t = 0; t < kTests; ++t) {
            rows.addTest(uid, t, t == 0 ? QStringLiteral("ALT") : QStringLiteral("T%1").arg(t),
                         double((i * 7 + t) % 100));
        }
    }
    QSqlQuery qc(db);
    qc.prepare("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
               "Test_Name, Test_Result, Test_Unit) VALUES (?, ?, ?, 3, ?, ?, 'U/L')");
    for (int r = 0; r < runs; ++r) {
        for (int t = 0; t < 10; ++t) {
            qc.addBindValue(machine(r));
            qc.addBindValue(QStringLiteral("QC%1").arg(r % 40));
            qc.addBindValue(double(kStart + qint64(r) * 1500));
            qc.addBindValue(QStringLiteral("T%1").arg(t));
            qc.addBindValue(double(t));
            qc.exec();
        }
    }
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int samples = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AccessInterface *db = AccessInterface::instance();
    QSqlQuery("PRAGMA synchronous=OFF").exec();
    fill(samples, 20000);
    QTextStream out(stdout);

    // A month of samples: 30 days of the file.
    const DayRange month{kStart, kStart + 30 * 86400 - 1};
    out << "device list: " << medianMs([] { PatientSearchFilter::machines(); }) << " ms\n";
    // A search by a test result: the filter finds each sample's own results by its key.
    PatientInfoSqlTableModel *patients = db->patientInfoModel();
    const auto searchByTest = [&](const char *what, const DayRange &days) {
        PatientSearchFilter::Criteria criteria;
        criteria.days = days;
        criteria.testName = QStringLiteral("ALT");
        criteria.resultFrom = 10;
        criteria.resultTo = 50;
        int listed = 0;
        out << "patient list of " << what << " with ALT, 10 < result < 50: " << medianMs([&] {
            patients->setFilter(PatientSearchFilter::filter(criteria));
            patients->select();
            while (patients->canFetchMore())
                patients->fetchMore();
            listed = patients->rowCount();
        }) << " ms (" << listed << " rows)\n";
    };
    searchByTest("a day", {kStart, kStart + 86400 - 1});
    searchByTest("the month", month);
    searchByTest("the whole file", {kStart, kStart + qint64(samples) * 300});

    out << "QC device and lot lists: "
        << medianMs([] { QcRunSearch::machines(); QcRunSearch::lots(); }) << " ms\n";
    int runs = 0;
    out << "QC runs of the month: " << medianMs([&] {
        runs = QcRunSearch::find(db->qcResultModel(), {month, {}, {}}).size();
    }) << " ms (" << runs << " runs)\n";
    AccessInterface::destroyInstance();
    return 0;
}
