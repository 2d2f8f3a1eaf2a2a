/*
 * Turns a dotted version into one whole number, so that two versions compare with a plain integer
 * comparison under the same padding rule.
 */
#include "cloud/VersionNumber.h"

#include <QStringList>

#include <cmath>
#include <limits>

QString VersionNumber::ownVersion()
{
    return QStringLiteral("1.0.4.28.4");
}

int VersionNumber::value(const QString &version, Padding padding)
{
    QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if ((padding == Padding::UpToFourParts && parts.size() <= 4)
        || (padding == Padding::ExactlyThreeParts && parts.size() == 3)) {
        parts << QString();
    }
    const double low = std::numeric_limits<int>::min();
    const double high = std::numeric_limits<int>::max();
    double sum = 0;
    double weight = 1;
    for (int i = parts.size() - 1; i >= 0; --i) {
        bool ok = false;
        const int part = parts.at(i).trimmed().toInt(&ok, 10);
        if (ok)
            sum = std::trunc(qBound(low, sum + double(part) * weight, high));
        // The cap keeps the weight finite; an infinite weight times a zero part would make the sum
        // not a number.
        weight = qMin(weight * 10, 1e300);
    }
    return int(sum);
}

bool VersionNumber::isNewer(const QString &published, const QString &own, Padding padding)
{
    return value(published, padding) > value(own, padding);
}
