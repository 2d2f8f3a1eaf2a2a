#pragma once

#include <QString>

// HL7 escaping of field text. A name or an ID with "|", "^", "~", "&", "\" or a line break
// in it must not shift the fields of a message, and no byte of a text may end the LIS frame
// early (0x0B starts one, 0x1C ends it): "|^~&\" travel as \F\ \S\ \R\ \T\ \E\, and every
// control byte (0x00 to 0x1F and 0x7F) as its hexadecimal escape, \X0D\ for a carriage
// return, \X1C\ for 0x1C. Any other character goes out as it stands.
class Hl7Text final
{
public:
    Hl7Text() = delete;

    static QString escape(const QString &text);
    // Undoes escape(); a backslash that starts no known sequence is kept as it stands.
    static QString unescape(const QString &text);
};
