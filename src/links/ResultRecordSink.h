#pragma once

#include "links/RecordSink.h"

// The program's record sink: a raw cable record goes to the LIS port unchanged, every
// record's text into the database. main() installs it once with install().
class ResultRecordSink final : public RecordSink
{
public:
    static ResultRecordSink *instance();
    static void install();

    void forwardToLis(const QByteArray &record) override;
    // False when the record could not be stored: unreadable check time or machine, or the
    // database refused it. Duplicates and records of no known kind count as handled.
    bool storeRecord(const QString &text, Origin origin, const QString &analyzer) override;
    void forwardStoredSample(const SampleKey &key) override;

private:
    ResultRecordSink() = default;
};
