#pragma once

#include <QString>

// The update server's version rule: the parts of a dotted version are weighted by powers of
// ten (a part of 28 adds 280 in the tens place), so "1.0.4.28.4" is worth 10684. Short
// versions get one empty part appended first; the version check pads any version of four parts
// or fewer, the change-log client only one of exactly three, as the server's files expect.
class VersionNumber final
{
public:
    VersionNumber() = delete;

    // The version the program compares itself by (not the one its title shows).
    static QString ownVersion();

    enum class Padding { UpToFourParts, ExactlyThreeParts };

    // Parts are decimal integers with blanks around them ignored; anything else counts 0. The
    // sum saturates at the 32-bit limits instead of wrapping on an absurd version.
    static int value(const QString &version, Padding padding);

    // True when `published` is worth strictly more than `own`.
    static bool isNewer(const QString &published, const QString &own, Padding padding);
};
