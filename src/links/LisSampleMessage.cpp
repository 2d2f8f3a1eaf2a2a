#include "links/LisSampleMessage.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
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

QByteArray LisSampleMessage::ofModelRow(int row)
{
    AccessInterface *access = AccessInterface::instance();
    PatientInfoSqlTableModel *patients = access->patientInfoModel();
    PatientTestSqlTableModel *tests = access->patientTestModel();
    if (!patients || !tests || row < 0 || row >= patients->rowCount())
        return QByteArray();

    const QSqlRecord patient = patients->record(row);
    const qint64 secs = patient.value(QStringLiteral("Sample_ChkDatetime")).toLongLong();
    const QString machineId = patient.value(QStringLiteral("Machine_ID")).toString();
    tests->setFilter(SqlText::equals(QStringLiteral("Patient_UID"),
                                     SampleKey::patientUid(secs, machineId.right(6))));
    while (tests->canFetchMore())
        tests->fetchMore();
    QVector<QSqlRecord> testRows;
    for (int i = 0; i < tests->rowCount(); ++i)
        testRows.append(tests->record(i));
    return buildOruMessage(recordOf(patient, testRows));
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
    if (!patient.exec() || !patient.next())
        return QByteArray();
    QSqlQuery tests;
    tests.prepare(QStringLiteral("SELECT * FROM Table_PatientTest WHERE Patient_UID = ? "
                                 "ORDER BY rowid"));
    tests.addBindValue(key.patientUid());
    if (!tests.exec())
        return QByteArray();
    QVector<QSqlRecord> testRows;
    while (tests.next())
        testRows.append(tests.record());
    return buildOruMessage(recordOf(patient.record(), testRows));
}
