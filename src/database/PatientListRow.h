#pragma once

#include "database/SampleKey.h"

#include <QVariant>
#include <QVector>

// One sample of the patient page's list as the list model holds it: its key and its stored
// values in the column order of PatientInfoTable::Column.
struct PatientListRow
{
    SampleKey key;
    QVector<QVariant> values;
};

// The list's order: newest check time first, then the higher machine number first, as the
// engine compares them (integers, and texts byte by byte). It is total over the samples the
// table can hold once (the table's key), so a window of the list can be read on from the key
// of its last row.
namespace PatientListOrder {

// Whether `a` stands above `b` in the list.
inline bool before(const SampleKey &a, const SampleKey &b)
{
    if (a.chkDatetime != b.chkDatetime)
        return a.chkDatetime > b.chkDatetime;
    return a.machineId.toUtf8() > b.machineId.toUtf8();
}

} // namespace PatientListOrder
