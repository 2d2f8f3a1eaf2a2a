#pragma once

#include "links/RecordSink.h"

#include <functional>

// The program's record sink: raw cable records go to the LIS port, and every record goes to
// the import that the record area installs. Without an import a record is reported as not
// stored (a LAN analyzer then hears `result` 1 and may send it again).
class LinkRecordSink final : public RecordSink
{
public:
    using Import = std::function<bool(const QString &text, Origin origin)>;

    static LinkRecordSink *instance();
    // Makes the instance the current sink.
    static void install();

    void setImport(Import import) { m_import = std::move(import); }

    void forwardToLis(const QByteArray &record) override;
    bool storeRecord(const QString &text, Origin origin) override;

private:
    LinkRecordSink() = default;
    Import m_import;
};
