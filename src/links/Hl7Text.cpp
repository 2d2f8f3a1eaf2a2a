/*
 * Works in two stages: escape() treats single field texts before they are joined into a segment,
 * and toGb2312() then encodes the whole segment, whose real separators must pass unchanged.
 * unescape() reverses the first stage only. The delimiter names stand in both
 * delimiterSequenceOf() and kDelimiters, which must agree for a text to survive the round trip.
 */
#include "links/Hl7Text.h"

#include "links/Gb2312Text.h"

#include <QTextCodec>

#include <algorithm>

namespace {
const char kEscape = '\\';

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

const char *delimiterSequenceOf(QChar c)
{
    switch (c.unicode()) {
    case '|': return "F";
    case '^': return "S";
    case '~': return "R";
    case '&': return "T";
    case '\\': return "E";
    default: return nullptr;
    }
}

bool needsEscape(QChar c)
{
    return isControl(c) || delimiterSequenceOf(c);
}

// The name inside the backslashes: "F" for "|", "X0B" for 0x0B.
QString sequenceOf(QChar c)
{
    if (const char *name = delimiterSequenceOf(c))
        return QLatin1String(name);
    // Padded to two digits, 0x0D gives "X0D"; characterOf() accepts no other length.
    return QStringLiteral("X%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// What escape() writes, read back (-1 for any other sequence: another character set's bytes,
// a highlight are none of ours and stay as they stand).
int characterOf(QStringView sequence)
{
    static const struct { const char *name; char c; } kDelimiters[] = {
        {"F", '|'}, {"S", '^'}, {"R", '~'}, {"T", '&'}, {"E", '\\'},
    };
    for (const auto &s : kDelimiters) {
        if (sequence == QLatin1String(s.name))
            return s.c;
    }
    if (sequence.size() != 3 || sequence.at(0) != QLatin1Char('X'))
        return -1;
    bool ok = false;
    const ushort code = sequence.mid(1).toString().toUShort(&ok, 16);
    // "X0D" gives 13, while "X41" gives -1 because "A" is no control character. "X00" gives 0, so
    // callers must test for a negative value, not for zero.
    return ok && isControl(QChar(code)) ? code : -1;
}
}

QString Hl7Text::escape(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), needsEscape))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    // A single pass, so the backslashes added are not escaped again: "A|B" becomes "A\F\B".
    for (const QChar c : text) {
        if (needsEscape(c)) {
            out += QLatin1Char(kEscape);
            out += sequenceOf(c);
            out += QLatin1Char(kEscape);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray Hl7Text::toGb2312(const QString &segment)
{
    // GB18030 covers all of Unicode, so a character outside GBK has bytes too: four of them,
    // written as eight hexadecimal digits.
    static QTextCodec *const gb18030 = QTextCodec::codecForName("GB18030");
    return Gb2312Text::encode(segment, [](const QString &character) {
        QByteArray escaped(1, kEscape);
        escaped += 'X';
        escaped += gb18030->fromUnicode(character).toHex().toUpper();
        escaped += kEscape;
        return escaped;
    });
}

QString Hl7Text::unescape(const QString &text)
{
    if (!text.contains(QLatin1Char(kEscape)))
        return text;
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(kEscape)) {
            const int end = text.indexOf(QLatin1Char(kEscape), i + 1);
            // Without a closing backslash indexOf() gives -1, and the lone one is copied as text.
            if (end > i) {
                const int decoded = characterOf(QStringView(text).mid(i + 1, end - i - 1));
                if (decoded >= 0) {
                    out += QChar(decoded);
                    i = end + 1;
                    continue;
                }
            }
        }
        // For an unknown sequence just the opening backslash is copied here, so its closing one
        // may still open the next: "a\b\F\" becomes "a\b|".
        out += c;
        ++i;
    }
    return out;
}
