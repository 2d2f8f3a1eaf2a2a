/*
 * Writes a run as one text and reads it back, with a negative time as the mark of an invalid key.
 */
#include "qc/QcRunKey.h"

#include <cmath>

QString QcRunKey::text() const
{
    return lot + separator() + machineId + separator() + QString::number(chkDatetime);
}

QcRunKey QcRunKey::fromText(const QString &key)
{
    const QString sep = separator();
    // Searching from the right, "A#&#B#&#M7#&#1700000000" gives the time 1700000000, the machine
    // "M7" and the lot "A#&#B".
    const int timeAt = key.lastIndexOf(sep);
    if (timeAt < 0)
        return {};
    // The machine's separator ends before the time's begins.
    const int machineAt = timeAt >= sep.size() ? key.lastIndexOf(sep, timeAt - sep.size()) : -1;
    if (machineAt < 0)
        return {};
    bool ok = false;
    const qint64 time = key.mid(timeAt + sep.size()).toLongLong(&ok);
    // An empty or exponent-form time fails the conversion.
    if (!ok || time < 0)
        return {};
    QcRunKey run;
    run.lot = key.left(machineAt);
    run.machineId = key.mid(machineAt + sep.size(), timeAt - machineAt - sep.size());
    run.chkDatetime = time;
    return run;
}

qint64 QcRunKey::checkTimeOf(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // The range is checked before rounding, because llround has no defined result for a number it
    // cannot hold.
    if (!ok || !std::isfinite(value) || value < 0 || value > 9.0e15)
        return -1;
    return std::llround(value);
}
