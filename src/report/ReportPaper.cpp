/*
 * Maps the three paper codes to page layouts without margins, from which the sizes are read.
 */
#include "report/ReportPaper.h"

#include <QMarginsF>
#include <QPageSize>
#include <QRectF>

bool ReportPaper::isKnownType(const QString &type)
{
    return type == QLatin1String("ZA5") || type == QLatin1String("HA5")
        || type == QLatin1String("A4");
}

QPageLayout ReportPaper::layoutOf(const QString &type)
{
    if (type == QLatin1String("ZA5"))
        return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
    if (type == QLatin1String("HA5"))
        return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF());
    // Reached by "A4" and by an unknown code alike; a caller that must tell them apart asks
    // isKnownType().
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// An A5 sheet comes out as 420 x 595 points for "ZA5" and 595 x 420 for "HA5".
QSizeF ReportPaper::sizeOf(const QString &type)
{
    return layoutOf(type).fullRect(QPageLayout::Point).size();
}

bool ReportPaper::isHalfSheet(const QString &type)
{
    return type == QLatin1String("ZA5") || type == QLatin1String("HA5");
}
