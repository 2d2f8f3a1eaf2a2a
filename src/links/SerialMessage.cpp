/*
 * Composes the outgoing messages from fixed markers and their payload, without a port or any
 * state.
 */
#include "links/SerialMessage.h"

#include "links/AnalyzerJsonWriter.h"

QByteArray SerialMessage::hello()
{
    return QByteArrayLiteral("MSG_CONNECT");
}

QByteArray SerialMessage::upload(const QVariantMap &entry)
{
    return QByteArrayLiteral("MSG_M_UPDATE") + QByteArrayLiteral("HEAD")
        + AnalyzerJsonWriter::serialize(entry) + QByteArrayLiteral("END");
}

QByteArray SerialMessage::resendRequest(qint64 startSecs, qint64 endSecs)
{
    // Fills up but never cuts: 5 becomes "0000000005", and an eleven-digit time keeps its digits.
    const auto padded = [](qint64 secs) {
        return QString::number(secs).rightJustified(10, QLatin1Char('0')).toLatin1();
    };
    return QByteArrayLiteral("MSG_M_TIMESTAMP_") + padded(startSecs) + '_' + padded(endSecs);
}
