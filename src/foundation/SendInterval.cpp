/*
 * Checks a stored number of minutes and clamps only what is shown: 120 shows as 99 but stays 120.
 */
#include "foundation/SendInterval.h"

#include <QtGlobal>

bool SendInterval::parse(const QString &stored, int *minutes)
{
    bool whole = false;
    const qlonglong value = stored.trimmed().toLongLong(&whole);
    if (!whole || value < 0 || value > LargestStored)
        return false;
    *minutes = int(value);
    return true;
}

int SendInterval::shown() const
{
    return qBound(Minimum, m_value, Maximum);
}
