#include "links/LisSampleMessage.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/SampleKey.h"
#include "links/LisTestList.h"
#include "links/OruMessageBuilder.h"
#include "links/RecordFields.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

LisPatientRecord LisSampleMessage::recordOf(const QSqlRecord &patient,
                                            const QVector<QSqlRecord> &testRows)
{
    auto text = [&patient](const char *column) {
        return patient.value(QLatin1String(column)).toString();
    };
    const qint64 secs = patient.value(QStringLiteral("Sample_ChkDatetime")).toLongLong();
    LisPatientRecord record;
    record.machineId = text("Machine_ID");
    record.patientName = text("Patient_Name");
    record.idCard = text("Patient_Idcard");
    record.patientId = text("Patient_ID");
    record.sex = text("Patient_Sex");
    record.age = text("Patient_Age");
    record.ageUnit = text("Age_Unit");
    record.office = text("Patient_Office");
    record.patientType = text("Patient_Type");
    record.sampleType = text("Sample_Type");
    record.interference =
        AccessInterface::errcodeText(patient.value(QStringLiteral("Panel_Errcode")).toInt(),
                                     patient.value(QStringLiteral("Errcode_Grade")).toInt());
    // China's wall clock, as the analyzers write it, whatever zone this computer is set to.
    const QDateTime check = QDateTime::fromSecsSinceEpoch(secs, RecordFields::recordZone());
    record.checkDate = check.date();
    record.checkTime = check.time();
    record.panel.Panel_ID = patient.value(QStringLiteral("Panel_ID")).toInt();
    record.panel.Panel_Lot = text("Panel_Lot");
    record.panel.Panel_Index = patient.value(QStringLiteral("Panel_Index")).toInt();

    QVector<SampleTest> results;
    for (const QSqlRecord &t : testRows)
        results.append(SampleTest::fromRow(t));
    record.tests = LisTestList::serialize(results);
    return record;
}

namespace {

// The sample's test rows as stored, by its whole key; the shared test model is not touched
// (the patient page shows and edits another sample's tests there).
bool storedTestRows(const SampleKey &key, QVector<QSqlRecord> *rows)
{
    QSqlQuery tests;
    tests.prepare(QStringLiteral("SELECT * FROM Table_PatientTest WHERE Patient_UID = ? "
                                 "ORDER BY rowid"));
    tests.addBindValue(key.patientUid());
    if (!tests.exec())
        return false;
    while (tests.next())
        rows->append(tests.record());
    return true;
}

} // namespace

QByteArray LisSampleMessage::ofModelRow(int row)
{
    const PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    if (!patients || row < 0 || row >= patients->rowCount())
        return QByteArray();
    QVector<QSqlRecord> testRows;
    if (!storedTestRows(patients->sampleKey(row), &testRows))
        return QByteArray();
    return buildOruMessage(recordOf(patients->record(row), testRows));
}

QByteArray LisSampleMessage::ofStoredSample(const SampleKey &key)
{
    if (!key.isValid())
        return QByteArray();
    QSqlQuery patient;
    patient.prepare(QStringLiteral("SELECT * FROM Table_PatientInfo "
                                   "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"));
    patient.addBindValue(key.chkDatetime);
    patient.addBindValue(key.machineId);
    QVector<QSqlRecord> testRows;
    if (!patient.exec() || !patient.next() || !storedTestRows(key, &testRows))
        return QByteArray();
    return buildOruMessage(recordOf(patient.record(), testRows));
}
