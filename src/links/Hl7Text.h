#pragma once

#include <QByteArray>
#include <QString>

// HL7 escaping of field text. A name or an ID with "|", "^", "~", "&", "\" or a line break
// in it must not shift the fields of a message, and no byte of a text may end the LIS frame
// early (0x0B starts one, 0x1C ends it): "|^~&\" travel as \F\ \S\ \R\ \T\ \E\, and every
// control byte (0x00 to 0x1F and 0x7F) as its hexadecimal escape, \X0D\ for a carriage
// return, \X1C\ for 0x1C. Any other character is left as it is, for toGb2312().
class Hl7Text final
{
public:
    Hl7Text() = delete;

    static QString escape(const QString &text);
    // The bytes of a segment whose texts are escaped, for a LIS that reads GB2312: GB2312 as
    // it is (Gb2312Text), and a character outside it as the hexadecimal escape of its GB18030
    // bytes, which are GBK's for every character GBK has: 東 goes out as \X967C\, € as
    // \XA2E3\. No byte of such a character can then read as a delimiter, and a LIS that
    // turns hexadecimal escapes back into bytes of GBK or GB18030 gets the character back.
    static QByteArray toGb2312(const QString &segment);
    // Undoes escape(); a backslash that starts no known sequence is kept as it stands.
    static QString unescape(const QString &text);
};
