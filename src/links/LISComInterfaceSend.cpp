#include "links/LISComInterface.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
#include "links/LisTestRecord.h"
#include "links/OruMessageBuilder.h"
#include "links/RecordFields.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

// Turning a stored sample into a message needs the database; the port itself does not.

bool LISComInterface::send(LisPatientRecord record)
{
    return writeFramed(buildOruMessage(std::move(record)));
}

namespace {

// One stored sample as the message builder wants it: the patient row and its test rows, read
// by column name, whichever way they were fetched.
LisPatientRecord lisRecordOf(const QSqlRecord &patient, const QVector<QSqlRecord> &testRows)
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

    QVector<LisTestRecord> results;
    for (const QSqlRecord &t : testRows) {
        LisTestRecord r;
        r.Test_ID = t.value(QStringLiteral("Test_ID")).toInt();
        r.Test_Name = t.value(QStringLiteral("Test_Name")).toString();
        r.Test_Result = t.value(QStringLiteral("Test_Result")).toDouble();
        r.Test_RRLLimit = t.value(QStringLiteral("Test_RRLLimit")).toDouble();
        r.Test_RRULimit = t.value(QStringLiteral("Test_RRULimit")).toDouble();
        r.Test_LRLLimit = t.value(QStringLiteral("Test_LRLLimit")).toDouble();
        r.Test_LRULimit = t.value(QStringLiteral("Test_LRULimit")).toDouble();
        r.Test_Unit = t.value(QStringLiteral("Test_Unit")).toString();
        r.Result_Mark = t.value(QStringLiteral("Result_Mark")).toString();
        results.append(r);
    }
    record.tests = LisTestRecord::serialize(results);
    return record;
}

} // namespace

bool LISComInterface::sendResult(int row)
{
    AccessInterface *access = AccessInterface::instance();
    PatientInfoSqlTableModel *patients = access->patientInfoModel();
    PatientTestSqlTableModel *tests = access->patientTestModel();
    if (!patients || !tests || row < 0 || row >= patients->rowCount())
        return false;

    const QSqlRecord patient = patients->record(row);
    const qint64 secs = patient.value(QStringLiteral("Sample_ChkDatetime")).toLongLong();
    const QString machineId = patient.value(QStringLiteral("Machine_ID")).toString();
    // The test model is shared: it shows the sent sample's tests afterwards, as the page
    // expects after a send.
    tests->setFilter(SqlText::equals(QStringLiteral("Patient_UID"),
                                     SampleKey::patientUid(secs, machineId.right(6))));
    while (tests->canFetchMore())
        tests->fetchMore();
    QVector<QSqlRecord> testRows;
    for (int i = 0; i < tests->rowCount(); ++i)
        testRows.append(tests->record(i));
    return send(lisRecordOf(patient, testRows));
}

bool LISComInterface::sendSample(const SampleKey &key)
{
    if (!isOpen() || !key.isValid())
        return false;
    // Read straight from the tables: the shared models may hold the operator's unsaved edits,
    // which re-filtering them would throw away.
    QSqlQuery patient;
    patient.prepare(QStringLiteral("SELECT * FROM Table_PatientInfo "
                                   "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"));
    patient.addBindValue(key.chkDatetime);
    patient.addBindValue(key.machineId);
    if (!patient.exec() || !patient.next())
        return false;
    QSqlQuery tests;
    tests.prepare(QStringLiteral("SELECT * FROM Table_PatientTest WHERE Patient_UID = ? "
                                 "ORDER BY rowid"));
    tests.addBindValue(key.patientUid());
    if (!tests.exec())
        return false;
    QVector<QSqlRecord> testRows;
    while (tests.next())
        testRows.append(tests.record());
    return send(lisRecordOf(patient.record(), testRows));
}
