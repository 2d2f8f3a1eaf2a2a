#pragma once

#include "links/LisPanelRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// One sample on its way to the LIS: the patient row's values as the page shows them, the
// check moment as wall-clock date and time, and the sample's tests serialised as
// LisTestList::serialize() writes them.
struct LisPatientRecord
{
    QString machineId;
    QString patientName;
    QString idCard;
    QString patientId;
    QString sex;
    QString age;
    QString ageUnit;
    QString office;
    QString patientType;
    QString sampleType;
    QString interference;
    QDate checkDate;
    QTime checkTime;
    LisPanelRecord panel;
    QByteArray tests;
};
