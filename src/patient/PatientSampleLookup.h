#pragma once

#include "database/SampleKey.h"
#include "database/SampleTest.h"

#include <QString>
#include <QVector>

// What the patient page reads of samples past the shared models' filters (other users rely
// on those): existence of a key, the stored row and tests of a sample and the data the test
// editor needs. Every value is bound; the writes belong to the sample store.
class PatientSampleLookup final
{
public:
    PatientSampleLookup() = delete;

    struct SampleInfo
    {
        bool found = false;
        double age = 0;
        QString sex;
        QString unitType;
    };

    static bool exists(qint64 chkDatetime, const QString &machineId);
    // Machine numbers of the stored samples with this check time.
    static QStringList machinesWithCheckTime(qint64 chkDatetime);
    static SampleInfo sampleInfo(const SampleKey &key);

    // The sample's tests in Test_ID order (the merge's input).
    static QVector<SampleTest> tests(const QString &patientUid);
};
