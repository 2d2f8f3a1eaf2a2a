#pragma once

#include "report/PatientReportServices.h"
#include "report/ReportFunctionHandler.h"
#include "report/ReportFunctionTable.h"

#include <QString>
#include <QVector>

class ReportObject;

// The sink of the QC result report: the Chinese test names, check times, result texts and
// the labels of the QC layouts. Its functions differ from their patient namesakes: a check
// time is one number of seconds, a result is formatted in the unit it was stored in, and the
// test date is labelled "检验日期".
class QcResultReportFunctions final : public ReportFunctionHandler
{
public:
    explicit QcResultReportFunctions(
        PatientReportServices services = PatientReportServices::fromDatabase());

    // The 13 functions in the order they are registered.
    static const QVector<ReportFunction> &functions();
    // Registers them with the category "User Function"; stops at the first the report
    // refuses, and answers whether all went in.
    static bool registerFunctions(ReportObject &report);

    bool handleUserFunction(const QString &name, const QVariantList &parameters,
                            QVariant *result) override;

    QString testChineseName(const QString &name) const;
    // Whole seconds of `value` in Asia/Shanghai as "yyyy-MM-dd hh:mm"; empty for 0.
    static QString timeStampToDatetime(double value);
    QString resultFormat(double value, const QString &name, const QString &unit) const;
    // The label functions, by upper-case name; an empty text for any other name.
    static QString label(const QString &upperName);

private:
    PatientReportServices m_services;
};
