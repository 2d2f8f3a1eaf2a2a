#pragma once

#include "database/SampleTest.h"
#include "links/LisPatientRecord.h"

#include <QByteArray>
#include <QVector>

struct PatientRecord;
struct SampleKey;

// The LIS message of a stored sample: its patient row and test rows as the message builder
// wants them, built into the ORU message the LIS port frames and sends.
class LisSampleMessage final
{
public:
    LisSampleMessage() = delete;

    // A stored sample found by its key, read from the tables rather than the shared models
    // (they may hold the operator's unsaved edits); the shared models are left as they were.
    // Empty when it is not stored.
    static QByteArray ofStoredSample(const SampleKey &key);

    // The patient row and its tests as the message builder takes them.
    static LisPatientRecord recordOf(const PatientRecord &patient,
                                     const QVector<SampleTest> &tests);
};
