#pragma once

#include "database/SampleKey.h"
#include "database/StoreResult.h"
#include "links/RecordSink.h"

#include <QString>

class OruResultMessage;

// How a record that a cable or the LAN brought is stored: the program's record sink
// (ResultRecordSink) hands every record here with the road it came by and the analyzer the
// link knows. The road decides the translation context of the stored words and whether a QC
// record's own targets are taken (the cable's are, the LAN host looks them up); road and
// analyzer name the record in the log.
class ResultRecordImport final
{
public:
    ResultRecordImport() = delete;

    // Dispatches on the record kind: 0 patient, 2 QC; anything else, or a record shorter
    // than 100 positions, is ignored with a warning. `analyzer` is what the link knows of
    // the sender (its port and machine, its device id or address).
    static StoreResult importRecord(const OruResultMessage &message, RecordSink::Origin road,
                                    const QString &analyzer = QString());

    static const char *contextOf(RecordSink::Origin road);

    // The sample a record is about, to name it where it goes astray: the machine and the
    // check time of a patient record, or of a QC record's first result. An unreadable check
    // time stays -1 and an unreadable machine empty.
    static SampleKey sampleKeyOf(const OruResultMessage &message);
    // "the cable analyzer ttyUSB0 (A1B2C3)", "the LAN analyzer 127.0.0.1:40000".
    static QString sourceOf(RecordSink::Origin road, const QString &analyzer);
};
