#pragma once

#include "database/SampleKey.h"
#include "database/StoreResult.h"

#include <QString>

class OruResultMessage;

// The record operations both analyzer links own (SerialCom for a cable, MainWindow for the
// LAN): their parseRecord, importPatientResult and importQcResult forward here with their
// road and the analyzer the record came from. The road decides the translation context of
// the stored words and whether a QC record's own targets are taken (the serial link takes
// them, the LAN host looks them up); road and analyzer name the record in the log.
class ResultRecordImport final
{
public:
    ResultRecordImport() = delete;

    enum class Road { Serial, Lan };

    // Dispatches on the record kind: 0 patient, 2 QC; anything else, or a record shorter
    // than 100 positions, is ignored with a warning. `analyzer` is what the link knows of
    // the sender (its port and machine, its device id or address).
    static StoreResult parseRecord(const QString &text, Road road,
                                   const QString &analyzer = QString());
    // The same for a record already read, for a caller that needs more of it afterwards.
    static StoreResult importRecord(const OruResultMessage &message, Road road,
                                    const QString &analyzer = QString());
    static StoreResult importPatientResult(const QString &text, Road road,
                                           const QString &analyzer = QString());
    static StoreResult importQcResult(const QString &text, Road road,
                                      const QString &analyzer = QString());

    static const char *contextOf(Road road);

    // The sample a record is about, to name it where it goes astray: the machine and the
    // check time of a patient record, or of a QC record's first result. An unreadable check
    // time stays -1 and an unreadable machine empty.
    static SampleKey sampleKeyOf(const OruResultMessage &message);
    // "the cable analyzer ttyUSB0 (A1B2C3)", "the LAN analyzer 127.0.0.1:40000".
    static QString sourceOf(Road road, const QString &analyzer);
};
