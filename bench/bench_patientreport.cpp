// How long the patient page stands still while a report of 50 samples (20 tests each) is
// prepared: grouping, scratch tables, layout, for each paper format. The page is blocked for
// exactly this time (the wait dialog is up), so it must stay within a moment.
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>

namespace {

void createDatabase(int samples, int tests)
{
    QSqlQuery q;
    q.exec("UPDATE Table_Hospital_ZH SET Hospital_Name = '第一人民医院'");
    QSqlDatabase::database().transaction();
    for (int s = 0; s < samples; ++s) {
        const qint64 time = 1609459200 + s * 60;
        q.prepare("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Panel_ID, "
                  "Machine_ID, Unit_Type) VALUES (?, ?, 1, '000123', 'SI')");
        q.addBindValue(QString::fromUtf8("病人%1").arg(s));
        q.addBindValue(time);
        q.exec();
        for (int t = 1; t <= tests; ++t) {
            q.prepare("INSERT INTO Table_PatientTest VALUES (?, ?, ?, ?, 0, 100, 'U/L', '', 0, "
                      "100000)");
            q.addBindValue(SampleKey::patientUid(time, "000123"));
            q.addBindValue(t);
            q.addBindValue(QString("T%1").arg(t));
            q.addBindValue(10.0 * t);
            q.exec();
        }
    }
    QSqlDatabase::database().commit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AppSetting::instance().setLanguage("zh");
    LanguageSetting::instance().reload();
    if (!AccessInterface::instance()->isOpen()) {
        std::fprintf(stderr, "database: %s\n",
                     qPrintable(AccessInterface::instance()->openError()));
        return 1;
    }
    const int samples = 50;
    createDatabase(samples, 20);
    for (int t = 1; t <= 20; ++t)
        GlobalVariable::gs_testnames << QString("T%1").arg(t);

    PatientListModel &patients = *AccessInterface::instance()->patientListModel();
    patients.setFilter(QString());
    QVector<SampleKey> rows;
    for (int i = 0; i < samples; ++i)
        rows << patients.sampleKey(i);

    std::printf("report of %d samples with 20 tests each (median of 5 runs)\n", samples);
    for (const char *type : {"HA5", "ZA5", "A4"}) {
        AppSetting::instance().setReportType(type);
        QVector<qint64> times;
        int pages = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            PatientReportDriver driver(AccessInterface::instance()->patientTestModel());
            const auto groups = driver.splitPrintGroups(rows, SampleKey());
            ReportObject report;
            bool clear = true;
            for (const bool two : {false, true}) {
                const QVector<SampleKey> &g = two ? groups.twoColumns : groups.oneColumn;
                if (g.isEmpty())
                    continue;
                driver.setupPatientReport(report, g, two, SampleKey());
                report.prepare(clear);
                clear = false;
            }
            times << timer.elapsed();
            pages = report.preparedDocument().pageCount();
        }
        std::sort(times.begin(), times.end());
        std::printf("  %-3s  %3d pages  prepared in %4lld ms\n", type, pages,
                    static_cast<long long>(times.at(2)));
    }
    AccessInterface::destroyInstance();
    return 0;
}
