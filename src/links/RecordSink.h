#pragma once

#include "database/SampleKey.h"

#include <QString>

class ReceivedRecord;

// Where the roads hand the result records they receive: the LIS forward and the record import
// belong to other parts of the program, which install one sink for the whole process (tests
// install their own).
class RecordSink
{
public:
    enum class Origin { Serial, Lan };
    // What became of a record handed to storeRecord.
    enum class Fate {
        Handled,   // stored, or rightly left out (a duplicate, a record ignored on purpose)
        Kept,      // refused by the database, kept (a cable result) and stored once it takes it
        NotStored, // neither stored nor kept: logged, and the operator is told
    };

    virtual ~RecordSink() = default;

    // A record from a cable, to go to the LIS as its bytes came before it is imported; the
    // same record, read once, goes on to storeRecord.
    virtual void forwardToLis(const ReceivedRecord &record) = 0;
    // Stores a patient or QC record. `analyzer` is what the link knows of the sender, for the
    // log: a cable's port and machine, a LAN analyzer's id or address.
    virtual Fate storeRecord(const ReceivedRecord &record, Origin origin,
                             const QString &analyzer) = 0;
    // A sample another road (the cloud) has just stored, to go to the LIS. A sink that has no
    // LIS ignores it.
    virtual void forwardStoredSample(const SampleKey &key) { Q_UNUSED(key) }

    // ResultRecordSink in the program (main() installs it); tests install their own.
    static RecordSink *current();
    static void setCurrent(RecordSink *sink);
};
