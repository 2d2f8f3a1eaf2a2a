#pragma once

#include <QByteArray>
#include <QVariant>

// Writes a value as JSON text in the spacing the analyzers' firmware expects:
// "{ ", members joined by ", ", key " : " value, " }"; arrays "[ ", ", ", " ]". Map members
// stand in the map's (ascending key) order. Strings escape the quotation mark, the backslash
// and \b \f \n \r \t, and any other control character as \u00XX (JSON has no raw one); every
// other character, non-ASCII included, stays as it is. The result is UTF-8, whose bytes of a
// character beyond ASCII are all 0x80 or above: none reads as a quotation mark or a brace.
class AnalyzerJsonWriter final
{
public:
    AnalyzerJsonWriter() = delete;

    static QByteArray serialize(const QVariant &value);
    static QByteArray serialize(const QVariantMap &map);

private:
    static void write(const QVariant &value, QString &out);
    static void writeString(const QString &text, QString &out);
};
