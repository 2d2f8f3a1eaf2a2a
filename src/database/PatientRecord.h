#pragma once

#include "database/PatientDetails.h"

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
};
