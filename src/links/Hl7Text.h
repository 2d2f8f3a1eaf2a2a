#pragma once

#include <QString>

// HL7 escaping of field text. A name or an ID with "|", "^", "~", "&", "\" or a line break
// in it must not shift the fields of a message, so such characters travel as escape
// sequences (\F\ \S\ \R\ \T\ \E\, \X0D\ and \X0A\ for carriage return and line feed).
class Hl7Text final
{
public:
    Hl7Text() = delete;

    static QString escape(const QString &text);
    // Undoes escape(); a backslash that starts no known sequence is kept as it stands.
    static QString unescape(const QString &text);
};
