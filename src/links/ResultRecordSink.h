#pragma once

#include "links/RecordSink.h"

#include <memory>

class KeptCableResults;

// The program's record sink: a cable record goes to the LIS port as its bytes came, every
// record into the database; a cable result the database refused is kept until it takes it
// (KeptCableResults). main() installs it once with install().
class ResultRecordSink final : public RecordSink
{
public:
    static ResultRecordSink *instance();
    // Makes it the process's sink and starts its kept cable results anew on the working
    // folder: what an earlier run kept is stored now, so the database must be open.
    static void install();

    void forwardToLis(const ReceivedRecord &record) override;
    // False when the record could not be stored: unreadable check time or machine, or the
    // database refused it (a cable result is then kept, see KeptCableResults). Duplicates and
    // records of no known kind count as handled.
    Fate storeRecord(const ReceivedRecord &record, Origin origin,
                     const QString &analyzer) override;
    void forwardStoredSample(const SampleKey &key) override;

    KeptCableResults *keptResults() const { return m_kept.get(); }

private:
    ResultRecordSink();
    ~ResultRecordSink() override;

    std::unique_ptr<KeptCableResults> m_kept;
};
