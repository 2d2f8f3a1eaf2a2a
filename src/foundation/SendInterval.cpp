#include "foundation/SendInterval.h"

#include <QtGlobal>

int SendInterval::shown() const
{
    return qBound(Minimum, m_value, Maximum);
}
