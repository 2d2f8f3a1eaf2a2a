#pragma once

#include "database/SampleKey.h"
#include "links/OruResultMessage.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A result record as a link received it: the bytes as they came (the LIS gets a cable's
// record unchanged), the text they decode to, and, read from it at the first ask and kept,
// the record and the sample it names. The LIS forward and the import take the same one, so a
// record is decoded, split and keyed once.
class ReceivedRecord final
{
public:
    ReceivedRecord() = default;

    // A cable's record, in GB2312.
    static ReceivedRecord fromBytes(const QByteArray &bytes);
    // A record that arrived as text (inside a LAN message); it has no bytes of its own.
    static ReceivedRecord fromText(const QString &text);

    const QByteArray &bytes() const { return m_bytes; }
    const QString &text() const { return m_text; }
    const OruResultMessage &message() const;
    // The machine and the check time of a patient record, or of a QC record's first result,
    // to name the record where it goes astray. An unreadable check time stays -1 and an
    // unreadable machine empty.
    const SampleKey &sampleKey() const;

private:
    ReceivedRecord(const QByteArray &bytes, const QString &text);

    QByteArray m_bytes;
    QString m_text;
    mutable std::optional<OruResultMessage> m_message;
    mutable std::optional<SampleKey> m_key;
};
