#pragma once

#include "links/RecordSink.h"

// The program's record sink: a cable record goes to the LIS port as its bytes came, every
// record into the database. main() installs it once with install().
class ResultRecordSink final : public RecordSink
{
public:
    static ResultRecordSink *instance();
    static void install();

    void forwardToLis(const ReceivedRecord &record) override;
    // False when the record could not be stored: unreadable check time or machine, or the
    // database refused it. Duplicates and records of no known kind count as handled.
    bool storeRecord(const ReceivedRecord &record, Origin origin,
                     const QString &analyzer) override;
    void forwardStoredSample(const SampleKey &key) override;

private:
    ResultRecordSink() = default;
};
