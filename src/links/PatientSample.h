#pragma once

#include "database/SampleKey.h"
#include "links/RecordFields.h"

#include <QString>
#include <QVector>

class OruResultMessage;

// What one patient result record says, read by the record's field rules and not yet
// translated or stored.
struct PatientSample
{
    struct Test {
        int id = 0;
        QString name;
        double result = 0;
        QString mark;          // empty for a plain result
        QString unit;
        double low = 0;
        double high = 0;
    };

    QString name;
    QString patientId;
    RecordFields::Age age;
    RecordFields::Sex sex = RecordFields::Sex::None;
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
    QString unitType;          // "Common" when any test was measured in conventional units
    QVector<Test> tests;

    SampleKey key() const { return {chkDatetime, machineId}; }

    // Reads a patient record by the field rules; false, with the reason, for a record that
    // is too short or whose check time or machine number cannot be read.
    static bool read(const OruResultMessage &message, PatientSample *sample, QString *error);
};
