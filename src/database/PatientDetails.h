#pragma once

#include "database/SampleKey.h"

#include <QString>

// What a road brings of a sample besides its tests and keeps as it came: the patient, the
// panel and the analyzer. A sample on its way to the store (PatientSample) and a stored row
// (PatientRecord) both hold it, so the one carries over into the other member by member.
struct PatientDetails
{
    QString name;
    QString patientId;
    QString age;                    // decimal text, empty when unknown or impossible
    qint64 chkDatetime = -1;
    QString office;
    QString patientType;
    QString sampleType;
    int panelId = 0;
    QString panelLot;
    int panelIndex = 0;
    int errcode = 0;
    int grade = 0;
    QString machineId;
    QString idCard;
    QString panelInfo;
    QString unitType = QStringLiteral("SI"); // "Common" when a test was in conventional units

    SampleKey key() const { return {chkDatetime, machineId}; }
};
