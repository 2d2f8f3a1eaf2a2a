// Selecting one analyzer's samples of one day and one sample's tests through the shared
// models, in a database of 1,000 samples and in one of 100,000 samples (20 tests each). The
// indexes should keep the large file within three times the small one's cost.
//
// Run: build/bench/bench_database [samples-of-the-large-file]
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
#include "foundation/AppSetting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int kDevices = 10;
const int kSamplesPerDeviceDay = 10;
const int kTestsPerSample = 20;
const qint64 kFirstDay = 1600000000 - 1600000000 % 86400;
const int kRepeats = 200;

QString machine(int device)
{
    return QStringLiteral("%1").arg(device + 1, 6, 10, QLatin1Char('0'));
}

qint64 checkTime(int day, int device, int n)
{
    return kFirstDay + qint64(day) * 86400 + 8 * 3600 + device * 600 + n * 30;
}

void fill(int samples)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery info(db);
    info.prepare("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID, "
                 "Panel_ID, Panel_Errcode, Unit_Type, Upload_Wire, Upload_Wireless) "
                 "VALUES (?, ?, ?, 7, 0, 'SI', '0', '0')");
    QSqlQuery test(db);
    test.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
                 "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark) "
                 "VALUES (?, ?, ?, ?, 0, 40, 'U/L', '')");
    const int days = samples / (kDevices * kSamplesPerDeviceDay);
    for (int day = 0; day < days; ++day) {
        for (int device = 0; device < kDevices; ++device) {
            for (int n = 0; n < kSamplesPerDeviceDay; ++n) {
                const qint64 time = checkTime(day, device, n);
                info.addBindValue(QStringLiteral("Patient %1").arg(time));
                info.addBindValue(time);
                info.addBindValue(machine(device));
                info.exec();
                const QString uid = SampleKey::patientUid(time, machine(device));
                for (int t = 0; t < kTestsPerSample; ++t) {
                    test.addBindValue(uid);
                    test.addBindValue(t + 1);
                    test.addBindValue(QStringLiteral("T%1").arg(t));
                    test.addBindValue(10.0 + t);
                    test.exec();
                }
            }
        }
    }
    db.commit();
}

struct Figures {
    double dayMicros;
    double testsMicros;
    int dayRows;
    int testRows;
};

double median(QVector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2) / 1000.0;
}

Figures measure(int samples)
{
    AccessInterface *a = AccessInterface::instance();
    PatientInfoSqlTableModel *info = a->patientInfoModel();
    PatientTestSqlTableModel *tests = a->patientTestModel();
    const int days = samples / (kDevices * kSamplesPerDeviceDay);
    QVector<qint64> dayTimes, testTimes;
    Figures f{0, 0, 0, 0};
    QElapsedTimer timer;
    for (int i = 0; i < kRepeats; ++i) {
        // A different day and device each time, so no answer is simply repeated.
        const int day = (i * 7919) % days;
        const int device = i % kDevices;
        const qint64 from = kFirstDay + qint64(day) * 86400;
        timer.start();
        info->setFilter(QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2 "
                                       "and Machine_ID = %3")
                            .arg(from)
                            .arg(from + 86399)
                            .arg(SqlText::literal(machine(device))));
        while (info->canFetchMore())
            info->fetchMore();
        f.dayRows = info->rowCount();
        dayTimes << timer.nsecsElapsed();

        const QString uid = SampleKey::patientUid(checkTime(day, device, i % kSamplesPerDeviceDay),
                                                  machine(device));
        timer.start();
        tests->setFilter(QStringLiteral("Patient_UID = %1").arg(SqlText::literal(uid)));
        while (tests->canFetchMore())
            tests->fetchMore();
        f.testRows = tests->rowCount();
        testTimes << timer.nsecsElapsed();
    }
    f.dayMicros = median(dayTimes);
    f.testsMicros = median(testTimes);
    return f;
}

Figures run(int samples, QTextStream &out)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    AccessInterface::destroyInstance();
    AppSetting::instance().open();
    AccessInterface::instance();
    QElapsedTimer build;
    build.start();
    fill(samples);
    out << QStringLiteral("%1 samples: filled in %2 s\n").arg(samples).arg(build.elapsed() / 1000.0);
    const Figures f = measure(samples);
    out << QStringLiteral("  one device's day: %1 us (%2 rows); one sample's tests: %3 us (%4 rows)\n")
               .arg(f.dayMicros, 0, 'f', 1)
               .arg(f.dayRows)
               .arg(f.testsMicros, 0, 'f', 1)
               .arg(f.testRows);
    out.flush();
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
    const double dayRatio = big.dayMicros / small.dayMicros;
    const double testRatio = big.testsMicros / small.testsMicros;
    out << QStringLiteral("ratio %1/1000: day %2, tests %3 (limit 3)\n")
               .arg(large)
               .arg(dayRatio, 0, 'f', 2)
               .arg(testRatio, 0, 'f', 2);
    return dayRatio <= 3 && testRatio <= 3 ? 0 : 1;
}
