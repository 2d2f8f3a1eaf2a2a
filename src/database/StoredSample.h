#pragma once

#include "database/PatientRecord.h"
#include "database/SampleKey.h"
#include "database/SampleTest.h"

#include <QVector>

// A sample as it is stored, read by its key on the default connection: past the shared
// models' filters, and past what the operator typed into them and has not saved.
class StoredSample final
{
public:
    StoredSample() = delete;

    // False when no stored row has the key, or the database refused the read (logged).
    static bool patient(const SampleKey &key, PatientRecord *record);
    // The sample's tests in the test list's order: by Test_ID, tests that share a number as
    // they were stored. False when the read was refused.
    static bool tests(const SampleKey &key, QVector<SampleTest> *tests);
};
