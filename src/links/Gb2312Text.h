#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Text in true GB2312 (EUC-CN), the character set a LIS reads: ASCII as it stands and each
// GB2312 character as two bytes, both 0xA1 or above, so no byte of a character can be read
// as an ASCII delimiter. Qt's "GB2312" codec is GBK, whose second byte runs down to 0x40:
// 東 is 0x96 0x7C, a "|" to a GB2312 reader, and 誠 ends in 0x5C, a backslash.
//
// A character's two bytes are the ones Qt's codec gives (the common Chinese convention: "·"
// U+00B7 is 0xA1 0xA4), kept only where they are an assigned GB2312 code, as the C library's
// EUC-CN converter decodes it.
class Gb2312Text final
{
public:
    Gb2312Text() = delete;

    // What encode() writes for a character outside ASCII and GB2312: the character (one
    // code unit, or a surrogate pair) in, its bytes out.
    using Outside = std::function<QByteArray(const QString &character)>;

    // The two bytes of `c` in GB2312, or none when it has no GB2312 code (ASCII has none).
    static QByteArray codeOf(QChar c);
    static QByteArray encode(const QString &text, const Outside &outside);
};
