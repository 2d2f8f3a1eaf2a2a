#include "links/Hl7Text.h"

#include <algorithm>

namespace {
const char kEscape = '\\';

const char *sequenceOf(QChar c)
{
    switch (c.unicode()) {
    case '|': return "F";
    case '^': return "S";
    case '~': return "R";
    case '&': return "T";
    case '\\': return "E";
    case '\r': return "X0D";
    case '\n': return "X0A";
    default: return nullptr;
    }
}

QChar characterOf(QStringView sequence)
{
    static const struct { const char *name; char c; } kSequences[] = {
        {"F", '|'}, {"S", '^'}, {"R", '~'}, {"T", '&'}, {"E", '\\'},
        {"X0D", '\r'}, {"X0A", '\n'}, {"X0d", '\r'}, {"X0a", '\n'},
    };
    for (const auto &s : kSequences) {
        if (sequence == QLatin1String(s.name))
            return QLatin1Char(s.c);
    }
    return {};
}
}

QString Hl7Text::escape(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return sequenceOf(c); }))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (const char *sequence = sequenceOf(c)) {
            out += QLatin1Char(kEscape);
            out += QLatin1String(sequence);
            out += QLatin1Char(kEscape);
        } else {
            out += c;
        }
    }
    return out;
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
            if (end > i) {
                const QChar decoded = characterOf(QStringView(text).mid(i + 1, end - i - 1));
                if (!decoded.isNull()) {
                    out += decoded;
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}
