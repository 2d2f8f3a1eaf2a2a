#pragma once

#include "database/ImportOutcome.h"
#include "database/SampleKey.h"

#include <QString>

// The record operations both analyzer links own (SerialCom for a cable, MainWindow for the
// LAN): their parseRecord, importPatientResult and importQcResult forward here with their
// road. The road decides the translation context of the stored words and whether a QC
// record's own targets are taken (the serial link takes them, the LAN host looks them up).
class ResultRecordImport final
{
public:
    ResultRecordImport() = delete;

    enum class Road { Serial, Lan };

    // Dispatches on the record kind: 0 patient, 2 QC; anything else, or a record shorter
    // than 100 positions, is ignored.
    static ImportOutcome parseRecord(const QString &text, Road road);
    static ImportOutcome importPatientResult(const QString &text, Road road);
    static ImportOutcome importQcResult(const QString &text, Road road);

    static const char *contextOf(Road road);

    // The sample a record is about, to name it where it goes astray: the machine and the
    // check time of a patient record, or of a QC record's first result. An unreadable check
    // time stays -1 and an unreadable machine empty.
    static SampleKey sampleKeyOf(const QString &text);
};
