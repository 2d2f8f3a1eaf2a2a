#pragma once

#include <QDate>
#include <QString>

// The update server's "changelog.log": entries separated by "[###]", newest first; an entry's
// items separated by "[*]", the first item its date ("yyyy-MM-dd"). Items tagged "[M]" or
// "[A]" are listed for the operator; "[V]" alone is not.
class ChangelogParser final
{
public:
    ChangelogParser() = delete;

    // Entries dated on or before this day are older than the notice and list nothing.
    static QDate oldestListedDay() { return QDate(2021, 6, 1); }

    // "1. text\n2. text\n" for the first entry, or "" when its date is not after the oldest
    // listed day, is no valid date, or nothing in it is listed.
    static QString changeList(const QString &text);
};
