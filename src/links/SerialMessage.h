#pragma once

#include <QByteArray>
#include <QVariantMap>

// The messages this program writes to an analyzer's serial line.
class SerialMessage final
{
public:
    SerialMessage() = delete;

    // "MSG_CONNECT": asks the analyzer to name itself.
    static QByteArray hello();
    // "MSG_M_UPDATE" "HEAD" <entry as JSON text> "END": one edited patient record.
    static QByteArray upload(const QVariantMap &entry);
    // "MSG_M_TIMESTAMP_<start>_<end>": asks for the results of a period again; both times
    // are Unix seconds, zero-padded to at least ten digits.
    static QByteArray resendRequest(qint64 startSecs, qint64 endSecs);
};
