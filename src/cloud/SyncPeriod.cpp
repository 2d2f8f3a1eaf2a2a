/*
 * Turns a range of local days into two Unix times and writes them into the device request, the
 * cloud query and the patient filter. All three read the same pair, so a start moved by raiseTo()
 * shows in whichever is built afterwards.
 */
#include "cloud/SyncPeriod.h"

#include "cloud/MongoFilterText.h"
#include "database/TableNames.h"

#include <QDateTime>

#include <limits>

namespace {
// Clamps, as a bare cast would wrap: -1 becomes 0 here, not 4294967295.
quint32 seconds(qint64 value)
{
    return quint32(qBound<qint64>(0, value, std::numeric_limits<quint32>::max()));
}

QByteArray tenDigits(quint32 value)
{
    return QByteArray::number(value).rightJustified(10, '0');
}
} // namespace

// The end is the next day's first second less one, so days of 23 or 25 hours at a clock change are
// covered whole.
SyncPeriod::SyncPeriod(const QDate &firstDay, const QDate &lastDay)
    : m_from(seconds(firstDay.startOfDay().toSecsSinceEpoch()))
    , m_to(seconds(lastDay.addDays(1).startOfDay().toSecsSinceEpoch() - 1))
{
}

bool SyncPeriod::raiseTo(quint32 floor)
{
    if (m_from >= floor)
        return false;
    m_from = floor;
    return true;
}

QByteArray SyncPeriod::serialRequest() const
{
    return "MSG_M_TIMESTAMP_" + tenDigits(m_from) + '_' + tenDigits(m_to);
}

QString SyncPeriod::cloudFilter(const QString &deviceNo) const
{
    return MongoFilterText::rangeFilter(deviceNo.right(6), m_from, m_to);
}

QString SyncPeriod::patientFilter() const
{
    return QStringLiteral("%1 >= %2 and %1 <= %3")
        .arg(PatientInfoTable::Sample_ChkDatetime)
        .arg(m_from)
        .arg(m_to);
}
