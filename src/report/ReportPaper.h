#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

// The paper formats of the "Report/type" setting. Sizes are in points (1/72 inch), the unit
// every report layout works in.
class ReportPaper final
{
public:
    ReportPaper() = delete;

    static bool isKnownType(const QString &type);
    // A5 portrait for "ZA5", A5 landscape for "HA5", A4 portrait for "A4"; A4 for anything else.
    static QPageLayout layoutOf(const QString &type);
    static QSizeF sizeOf(const QString &type);
    // True for the two A5 formats, the ones whose pages are too small for more than 13 tests
    // in one column.
    static bool isHalfSheet(const QString &type);
};
