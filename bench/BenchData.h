#pragma once

// What the benchmarks share: a database filled with past samples the way a laboratory's
// grows (ten analyzers, ten samples each a day, 20 tests a sample), analyzer records of 20
// tests, and bare SQLite inserts of the same rows as the reference.
#include "database/AccessInterface.h"
#include "database/SampleKey.h"

#include "BareSampleWriter.h"
#include "ProgramFileWriter.h"
#include "RecordText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <algorithm>

namespace BenchData {

const int kDevices = 10;
const int kSamplesPerDeviceDay = 10;
const int kTestsPerSample = SampleWriter::kTests;

inline QString machine(int device)
{
    return QStringLiteral("%1").arg(device + 1, 6, 10, QLatin1Char('0'));
}

// Past days end the day before `lastDay` starts: today's list holds only what a run imports.
inline qint64 pastCheckTime(qint64 lastDay, int samples, int day, int device, int n)
{
    const int days = qMax(1, samples / (kDevices * kSamplesPerDeviceDay));
    return lastDay - qint64(days - day) * 86400 + 8 * 3600 + device * 600 + n * 30;
}

// The rows the benchmarks fill a database with: a sample (panel 7, SI, nothing uploaded) and
// its tests (U/L, reference range 0-40), written straight into the tables.
class SampleRows
{
public:
    explicit SampleRows(const QSqlDatabase &db)
        : m_info(db)
        , m_test(db)
    {
        m_info.prepare("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                       "Machine_ID, Panel_ID, Panel_Errcode, Unit_Type, Upload_Wire, "
                       "Upload_Wireless) VALUES (?, ?, ?, 7, 0, 'SI', '0', '0')");
        m_test.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                       "Test_Result, Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark) "
                       "VALUES (?, ?, ?, ?, 0, 40, 'U/L', '')");
    }

    void addSample(const QString &name, qint64 time, const QString &machine)
    {
        m_info.addBindValue(name);
        m_info.addBindValue(time);
        m_info.addBindValue(machine);
        m_info.exec();
    }

    void addTest(const QString &patientUid, int testId, const QString &name, double result)
    {
        m_test.addBindValue(patientUid);
        m_test.addBindValue(testId);
        m_test.addBindValue(name);
        m_test.addBindValue(result);
        m_test.exec();
    }

private:
    QSqlQuery m_info;
    QSqlQuery m_test;
};

// Fills the open default database with `samples` samples before the day that starts at
// `lastDay` (Unix seconds), in one transaction.
inline void fill(int samples, qint64 lastDay)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    SampleRows rows(db);
    const int days = samples / (kDevices * kSamplesPerDeviceDay);
    for (int day = 0; day < days; ++day) {
        for (int device = 0; device < kDevices; ++device) {
            for (int n = 0; n < kSamplesPerDeviceDay; ++n) {
                const qint64 time = pastCheckTime(lastDay, samples, day, device, n);
                rows.addSample(QStringLiteral("Patient %1").arg(time), time, machine(device));
                const QString uid = SampleKey::patientUid(time, machine(device));
                for (int t = 0; t < kTestsPerSample; ++t)
                    rows.addTest(uid, t + 1, QStringLiteral("T%1").arg(t), 10.0 + t);
            }
        }
    }
    db.commit();
}

// Fills `db` with `samples` samples from `start` on, one every five minutes from the ten
// analyzers in turn, each of 20 tests of which the first is ALT (results 0 to 99, so that a
// range finds some of them), and with `qcRuns` QC runs of 10 tests; one transaction. What the
// searches look through.
inline void fillSearchable(const QSqlDatabase &db, int samples, qint64 start, int qcRuns = 0)
{
    QSqlDatabase(db).transaction();
    SampleRows rows(db);
    for (int i = 0; i < samples; ++i) {
        const qint64 time = start + qint64(i) * 300;
        rows.addSample(QStringLiteral("Patient %1").arg(i), time, machine(i % kDevices));
        const QString uid = SampleKey::patientUid(time, machine(i % kDevices));
        for (int t = 0; t < kTestsPerSample; ++t) {
            rows.addTest(uid, t, t == 0 ? QStringLiteral("ALT") : QStringLiteral("T%1").arg(t),
                         double((i * 7 + t) % 100));
        }
    }
    QSqlQuery qc(db);
    qc.prepare("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
               "Test_Name, Test_Result, Test_Unit) VALUES (?, ?, ?, 3, ?, ?, 'U/L')");
    for (int r = 0; r < qcRuns; ++r) {
        for (int t = 0; t < 10; ++t) {
            qc.addBindValue(machine(r % kDevices));
            qc.addBindValue(QStringLiteral("QC%1").arg(r % 40));
            qc.addBindValue(double(start + qint64(r) * 1500));
            qc.addBindValue(QStringLiteral("T%1").arg(t));
            qc.addBindValue(double(t));
            qc.exec();
        }
    }
    QSqlDatabase(db).commit();
}

// An analyzer's patient record of 20 tests, checked at `checkTime`.
inline QString record(const QString &machineId, qint64 checkTime, const QString &name)
{
    RecordText r;
    r.set(12, QStringLiteral("KV0000000000") + machineId)
        .set(23, QStringLiteral("P001"))
        .set(25, name)
        .set(28, QStringLiteral("M"))
        .set(58, QDateTime::fromSecsSinceEpoch(checkTime, QTimeZone("Asia/Shanghai"))
                     .toString(QStringLiteral("yyyyMMddHHmmss")))
        .set(66, QStringLiteral("serum"))
        .set(96, QStringLiteral("7"));
    for (int t = 0; t < kTestsPerSample; ++t) {
        r.addResult(t + 1, QStringLiteral("T%1").arg(t + 1), QString::number(4.2 + t),
                    QStringLiteral("U/L"), QStringLiteral("1-40"));
    }
    return r.text();
}

// Samples a second for bare inserts of the same rows into `file` (BareSampleWriter): the
// reference the benchmarks measure the program's stores against.
inline double bareInserts(const QString &file, int samples)
{
    BareSampleWriter writer(file, QStringLiteral("bare"));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < samples; ++i)
        writer.write(i);
    return samples / (timer.nsecsElapsed() / 1e9);
}

// Samples a second for the inserts of a sample's rows into `file`, a copy of the program's
// database (ProgramFileWriter). `firstTime` must be a check time no stored sample of machine
// "REF001" has.
inline double programFileInserts(const QString &file, int samples, qint64 firstTime)
{
    ProgramFileWriter writer(file, QStringLiteral("programFile"), firstTime);
    if (!writer.isOpen())
        return 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < samples; ++i)
        writer.write(i);
    return samples / (timer.nsecsElapsed() / 1e9);
}

template <typename T>
T median(QVector<T> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace BenchData
