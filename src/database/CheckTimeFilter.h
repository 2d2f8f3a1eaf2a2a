#pragma once

#include <QString>
#include <QtGlobal>

// The start of the searches' model filters: an optional machine and a span of check times.
// Times are written as integers, so a double column compares as a number, never as text.
class CheckTimeFilter final
{
public:
    CheckTimeFilter() = delete;

    // "Machine_ID = 'A00123' and Sample_ChkDatetime >= 1 and Sample_ChkDatetime <= 2 ", or
    // without the machine when `machineId` is empty; the machine goes in as a literal.
    static QString text(const QString &machineId, qint64 first, qint64 last);
};
