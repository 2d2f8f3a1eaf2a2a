#include "database/QcChartScale.h"

#include <cmath>

QcChartScale::QcChartScale(double target, double sd)
    : m_yMin(target - kAxisSds * sd)
    , m_yMax(target + kAxisSds * sd)
{
}

bool QcChartScale::isDrawable(double target, double sd, double yMin, double yMax)
{
    if (!std::isfinite(target) || !std::isfinite(sd) || !std::isfinite(yMin)
        || !std::isfinite(yMax))
        return false;
    if (!(sd >= kSmallestSd) || !(yMax > yMin) || yMax == 0)
        return false;
    const double range = yMax - yMin;
    if (!std::isfinite(range) || !std::isnormal(range))
        return false;
    // Where the SD vanishes beside the target, the axis ends are rounded to the same few
    // doubles and the eight SD steps no longer fit between them.
    const double steps = range / sd;
    return std::isfinite(steps) && steps > kLevels - 0.5 && steps < kLevels + 0.5;
}

bool QcChartScale::isChartable(double target, double sd)
{
    const QcChartScale scale(target, sd);
    return target >= kMinTarget && isDrawable(target, sd, scale.yMin(), scale.yMax());
}
