/*
 * Reads a message in two passes, so that a delimiter byte inside a character does its damage as it
 * would in a real receiver. The constructor cuts the raw bytes into segments and fields and keeps
 * them undecoded. Text is made on request: the bytes must first pass the C library's GB2312
 * converter, then Qt decodes them and the escapes between backslashes are resolved.
 */
#include "Gb2312LisReader.h"

#include <QTextCodec>

#include <iconv.h>

namespace {
// Whether the bytes are ASCII and GB2312 only, by the C library's converter.
bool isGb2312(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray in = bytes;
    // UTF-8 needs at most three bytes for a GB2312 pair, so four per input byte cannot run out and
    // a failure means bad input.
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = size_t(in.size());
    size_t outLeft = size_t(out.size());
    const bool whole = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)
                       && inLeft == 0;
    iconv_close(cd);
    return whole;
}

QString delimiterOf(const QString &name)
{
    static const QString kNames = QStringLiteral("FSRTE");
    static const QString kDelimiters = QStringLiteral("|^~&\\");
    // The length check keeps an empty name or a run such as "FS" from matching inside the list.
    // "T" is at 3 and gives "&".
    const int at = name.size() == 1 ? kNames.indexOf(name) : -1;
    return at < 0 ? QString() : QString(kDelimiters.at(at));
}
} // namespace

Gb2312LisReader::Gb2312LisReader(const QByteArray &message)
{
    QByteArray body = message;
    // Without this, the closing carriage return would add an empty last segment.
    if (body.endsWith('\r'))
        body.chop(1);
    for (const QByteArray &segment : body.split('\r'))
        m_segments.append(segment.split('|'));
}

int Gb2312LisReader::fieldCount(int segment) const
{
    return segment < m_segments.size() ? m_segments.at(segment).size() : 0;
}

QByteArray Gb2312LisReader::bytes(int segment, int field) const
{
    return field < fieldCount(segment) ? m_segments.at(segment).at(field) : QByteArray();
}

QString Gb2312LisReader::text(int segment, int field) const
{
    return textOf(bytes(segment, field));
}

QString Gb2312LisReader::textOf(const QByteArray &field)
{
    if (!isGb2312(field))
        return QString();
    // Within GB2312, GBK reads each character as the program's codec writes it ("·").
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(field);
    QTextCodec *gb18030 = QTextCodec::codecForName("GB18030");
    // Empty but not null, so an empty field differs from a refused one.
    QString out(QLatin1String(""));
    int i = 0;
    while (i < text.size()) {
        // A backslash with no partner is kept as plain text.
        const int end = text.at(i) == QLatin1Char('\\') ? text.indexOf(QLatin1Char('\\'), i + 1)
                                                        : -1;
        if (end < 0) {
            out += text.at(i++);
            continue;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        const QString delimiter = delimiterOf(name);
        if (!delimiter.isEmpty())
            out += delimiter;
        else if (name.startsWith(QLatin1Char('X')))
            out += gb18030->toUnicode(QByteArray::fromHex(name.mid(1).toLatin1()));
        else
            out += QLatin1Char('\\') + name + QLatin1Char('\\');
        i = end + 1;
    }
    return out;
}
