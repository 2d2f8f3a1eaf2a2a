#include "database/PatientRecord.h"

#include "database/TableNames.h"

#include <QSqlRecord>
#include <QVariant>

#include <type_traits>

namespace {

namespace Column = PatientInfoTable;

// Reads every member from `value(column)`, which gives an invalid QVariant for a column the
// source does not hold: that member keeps its default.
template <typename Source>
PatientRecord read(const Source &value)
{
    PatientRecord r;
    const auto text = [&value](QLatin1String column, QString *member) {
        const QVariant v = value(column);
        if (v.isValid())
            *member = v.toString();
    };
    const auto number = [&value](QLatin1String column, auto *member) {
        const QVariant v = value(column);
        if (v.isValid())
            *member = v.value<std::remove_pointer_t<decltype(member)>>();
    };
    text(Column::Patient_Name, &r.name);
    text(Column::Patient_Sex, &r.sex);
    text(Column::Patient_Age, &r.age);
    text(Column::Age_Unit, &r.ageUnit);
    text(Column::Patient_ID, &r.patientId);
    number(Column::Sample_ChkDatetime, &r.chkDatetime);
    text(Column::Patient_BedID, &r.bedId);
    text(Column::Patient_Office, &r.office);
    text(Column::Patient_Type, &r.patientType);
    text(Column::Sample_Type, &r.sampleType);
    number(Column::Panel_ID, &r.panelId);
    text(Column::Panel_Lot, &r.panelLot);
    number(Column::Panel_Index, &r.panelIndex);
    number(Column::Panel_Errcode, &r.errcode);
    text(Column::Machine_ID, &r.machineId);
    text(Column::Patient_Diagnosis, &r.diagnosis);
    text(Column::Patient_Remark, &r.remark);
    number(Column::Sample_SendDatetime, &r.sendDatetime);
    text(Column::Submitter, &r.submitter);
    text(Column::Operator, &r.operatorName);
    text(Column::Reviewer, &r.reviewer);
    text(Column::Unit_Type, &r.unitType);
    text(Column::Upload_Wire, &r.uploadWire);
    text(Column::Upload_Wireless, &r.uploadWireless);
    text(Column::Patient_Idcard, &r.idCard);
    number(Column::Errcode_Grade, &r.grade);
    text(Column::Panel_Info, &r.panelInfo);
    return r;
}

} // namespace

PatientRecord::PatientRecord(const PatientDetails &details)
    : PatientDetails(details)
{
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
    return {
        {Column::Patient_Name, name},
        {Column::Patient_Sex, sex},
        {Column::Patient_Age, age},
        {Column::Age_Unit, ageUnit},
        {Column::Patient_ID, patientId},
        {Column::Sample_ChkDatetime, chkDatetime},
        {Column::Patient_BedID, bedId},
        {Column::Patient_Office, office},
        {Column::Patient_Type, patientType},
        {Column::Sample_Type, sampleType},
        {Column::Panel_ID, panelId},
        {Column::Panel_Lot, panelLot},
        {Column::Panel_Index, panelIndex},
        {Column::Panel_Errcode, errcode},
        {Column::Machine_ID, machineId},
        {Column::Patient_Diagnosis, diagnosis},
        {Column::Patient_Remark, remark},
        {Column::Sample_SendDatetime, sendDatetime},
        {Column::Submitter, submitter},
        {Column::Operator, operatorName},
        {Column::Reviewer, reviewer},
        {Column::Unit_Type, unitType},
        {Column::Upload_Wire, uploadWire},
        {Column::Upload_Wireless, uploadWireless},
        {Column::Patient_Idcard, idCard},
        {Column::Errcode_Grade, grade},
        {Column::Panel_Info, panelInfo},
    };
}
