/*
 * Builds the LIS message for one stored sample. ofStoredSample() reads the patient row and the
 * tests by key, recordOf() turns them into the flat record, and buildOruMessage() makes the bytes
 * from it.
 */
#include "links/LisSampleMessage.h"

#include "database/AccessInterface.h"
#include "database/PatientRecord.h"
#include "database/SampleKey.h"
#include "database/StoredSample.h"
#include "links/LisTestList.h"
#include "links/OruMessageBuilder.h"
#include "links/RecordFields.h"

#include <QDateTime>

LisPatientRecord LisSampleMessage::recordOf(const PatientRecord &patient,
                                            const QVector<SampleTest> &tests)
{
    LisPatientRecord record;
    record.machineId = patient.machineId;
    record.patientName = patient.name;
    record.idCard = patient.idCard;
    record.patientId = patient.patientId;
    record.sex = patient.sex;
    record.age = patient.age;
    record.ageUnit = patient.ageUnit;
    record.office = patient.office;
    record.patientType = patient.patientType;
    record.sampleType = patient.sampleType;
    // The interference text is derived from the error code and grade together, not copied from a
    // field of the row.
    record.interference = AccessInterface::errcodeText(patient.errcode, patient.grade);
    // China's wall clock, as the analyzers write it, whatever zone this computer is set to.
    const QDateTime check =
        QDateTime::fromSecsSinceEpoch(patient.chkDatetime, RecordFields::recordZone());
    // Date and time come from the same zoned moment; taken in different zones, they could disagree
    // around midnight.
    record.checkDate = check.date();
    record.checkTime = check.time();
    record.panel.Panel_ID = patient.panelId;
    record.panel.Panel_Lot = patient.panelLot;
    record.panel.Panel_Index = patient.panelIndex;
    record.tests = LisTestList::serialize(tests);
    return record;
}

QByteArray LisSampleMessage::ofStoredSample(const SampleKey &key)
{
    PatientRecord patient;
    QVector<SampleTest> tests;
    // If either read fails, the result is empty, so callers must check for that before sending.
    if (!StoredSample::patient(key, &patient) || !StoredSample::tests(key, &tests))
        return QByteArray();
    return buildOruMessage(recordOf(patient, tests));
}
