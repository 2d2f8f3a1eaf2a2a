/*
 * Converts a stored patient row to one value and back, with PatientRecord::forEachColumn as the
 * single list that pairs columns with members. Both ways in go through read() and differ only in
 * how they look a column up; fields() walks the same list outwards.
 */
#include "database/PatientRecord.h"

#include <QSqlRecord>
#include <QVariant>

#include <type_traits>

namespace {

// Reads every member from `value(column)`, which gives an invalid QVariant for a column the
// source does not hold: that member keeps its default.
template <typename Source>
PatientRecord read(const Source &value)
{
    PatientRecord r;
    PatientRecord::forEachColumn(r, [&value](QLatin1String column, auto &member) {
        const QVariant v = value(column);
        // decltype(member) is a reference here, so decay_t reduces it to the plain type that
        // QVariant::value needs.
        if (v.isValid())
            member = v.value<std::decay_t<decltype(member)>>();
    });
    return r;
}

} // namespace

PatientRecord::PatientRecord(const PatientDetails &details)
    : PatientDetails(details)
{
    // Empty but not null, so these columns are written as an empty text rather than as NULL.
    const QString empty(QLatin1String(""));
    bedId = empty;
    diagnosis = empty;
    submitter = empty;
    operatorName = empty;
    reviewer = empty;
}

PatientRecord PatientRecord::fromRow(const QSqlRecord &row)
{
    return read([&row](QLatin1String column) {
        const int index = row.indexOf(column);
        return index < 0 ? QVariant() : row.value(index);
    });
}

PatientRecord PatientRecord::fromFields(const QVariantMap &fields)
{
    return read([&fields](QLatin1String column) { return fields.value(column); });
}

QVariantMap PatientRecord::fields() const
{
    QVariantMap fields;
    forEachColumn(*this, [&fields](QLatin1String column, const auto &member) {
        fields.insert(column, QVariant::fromValue(member));
    });
    return fields;
}
