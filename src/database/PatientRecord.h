#pragma once

#include "database/PatientDetails.h"
#include "database/TableNames.h"

#include <QString>
#include <QVariantMap>

class QSqlRecord;

// A stored patient row as one value: the details a road brought, the sex and the age unit in
// the words the row keeps (those of the language it was stored or saved in), and what the
// laboratory completes on the patient page. The LIS message, the upload to the analyzers,
// the merge and the patient report read a sample through it; the store writes it.
//
// A text the row holds no value for (NULL) reads as a null QString and is written back as
// NULL, so a text read and written again stays as it was; a number without a value reads as
// 0, as every reader has always taken it.
struct PatientRecord : PatientDetails
{
    QString sex;
    QString ageUnit;
    QString bedId;
    QString diagnosis;
    QString remark;
    qint64 sendDatetime = 0;        // 0: not given
    QString submitter;
    QString operatorName;
    QString reviewer;
    // Where the row stands on its way back to the analyzer and to the cloud: "0" as imported,
    // "1" saved on the page and waiting, "2" acknowledged.
    QString uploadWire;
    QString uploadWireless;

    PatientRecord() = default;
    // The stored form of a road's details: everything the page completes empty.
    explicit PatientRecord(const PatientDetails &details);

    // A row by column name, however it was fetched; a column the row lacks keeps its default.
    static PatientRecord fromRow(const QSqlRecord &row);
    // The same from columns by name.
    static PatientRecord fromFields(const QVariantMap &fields);
    // Every column by name, as the row is written.
    QVariantMap fields() const;

    // `visit(column, member)` for every column of the row and the member it is kept in, in
    // the table's order; `Record` is a PatientRecord or a const one. The one list of which
    // member goes where, for whoever reads or writes the whole row.
    template <typename Record, typename Visit>
    static void forEachColumn(Record &record, Visit &&visit);
};

template <typename Record, typename Visit>
void PatientRecord::forEachColumn(Record &r, Visit &&visit)
{
    namespace Column = PatientInfoTable;
    visit(Column::Patient_Name, r.name);
    visit(Column::Patient_Sex, r.sex);
    visit(Column::Patient_Age, r.age);
    visit(Column::Age_Unit, r.ageUnit);
    visit(Column::Patient_ID, r.patientId);
    visit(Column::Sample_ChkDatetime, r.chkDatetime);
    visit(Column::Patient_BedID, r.bedId);
    visit(Column::Patient_Office, r.office);
    visit(Column::Patient_Type, r.patientType);
    visit(Column::Sample_Type, r.sampleType);
    visit(Column::Panel_ID, r.panelId);
    visit(Column::Panel_Lot, r.panelLot);
    visit(Column::Panel_Index, r.panelIndex);
    visit(Column::Panel_Errcode, r.errcode);
    visit(Column::Machine_ID, r.machineId);
    visit(Column::Patient_Diagnosis, r.diagnosis);
    visit(Column::Patient_Remark, r.remark);
    visit(Column::Sample_SendDatetime, r.sendDatetime);
    visit(Column::Submitter, r.submitter);
    visit(Column::Operator, r.operatorName);
    visit(Column::Reviewer, r.reviewer);
    visit(Column::Unit_Type, r.unitType);
    visit(Column::Upload_Wire, r.uploadWire);
    visit(Column::Upload_Wireless, r.uploadWireless);
    visit(Column::Patient_Idcard, r.idCard);
    visit(Column::Errcode_Grade, r.grade);
    visit(Column::Panel_Info, r.panelInfo);
}
