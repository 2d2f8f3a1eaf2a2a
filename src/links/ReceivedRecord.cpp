/*
 * Pairs a record's bytes with its text and builds the message, then the sample key from it, inside
 * const getters without a lock, so threads sharing a record must not make the first call together.
 */
#include "links/ReceivedRecord.h"

#include "links/ResultRecordImport.h"

#include <QTextCodec>

ReceivedRecord::ReceivedRecord(const QByteArray &bytes, const QString &text)
    : m_bytes(bytes)
    , m_text(text)
{
}

ReceivedRecord ReceivedRecord::fromBytes(const QByteArray &bytes)
{
    static QTextCodec *const gb2312 = QTextCodec::codecForName("GB2312");
    // Without the codec each byte becomes one Latin-1 character, so ASCII fields still read
    // correctly but Chinese text does not.
    return ReceivedRecord(bytes, gb2312 ? gb2312->toUnicode(bytes) : QString::fromLatin1(bytes));
}

ReceivedRecord ReceivedRecord::fromText(const QString &text)
{
    return ReceivedRecord(QByteArray(), text);
}

const OruResultMessage &ReceivedRecord::message() const
{
    if (!m_message)
        m_message.emplace(m_text);
    return *m_message;
}

const SampleKey &ReceivedRecord::sampleKey() const
{
    if (!m_key)
        m_key = ResultRecordImport::sampleKeyOf(message());
    return *m_key;
}
