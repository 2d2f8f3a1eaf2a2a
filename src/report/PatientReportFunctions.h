#pragma once

#include "report/PatientReportServices.h"
#include "report/ReportFunctionHandler.h"
#include "report/ReportFunctionTable.h"

#include <QString>
#include <QVector>

class ReportObject;

// The sink of the patient report: titles, labels and result texts for the patient layouts.
// It reads the print queue and the added-item flag of GlobalVariable, and the analyzers'
// test names there.
class PatientReportFunctions final : public ReportFunctionHandler
{
public:
    using Function = ReportFunction;

    explicit PatientReportFunctions(
        PatientReportServices services = PatientReportServices::fromDatabase());

    // The 32 functions in the order they are registered.
    static const QVector<Function> &functions();
    // Registers every function with the report; stops at the first the report refuses.
    static bool registerFunctions(ReportObject &report);

    bool handleUserFunction(const QString &name, const QVariantList &parameters,
                            QVariant *result) override;

    // The functions themselves, callable one by one.
    QVariant setReportName(const QString &sampleKey);
    QString addItemAlert() const;
    static QString testEnglishName(const QString &name);
    QString testChineseName(const QString &name) const;
    static QString testTips(double value, double low, double high);
    QString timeStampToDatetime(qint64 first, qint64 second) const;
    QString errcodeToString(int code, int grade) const;
    QString resultFormat(double value, const QString &name, const QString &unitSystem,
                         const QString &text) const;
    static QString referenceRanges(const QString &name, double low, double high, double value);
    // The label functions, by upper-case name; an empty text for any other name.
    static QString label(const QString &upperName);

    // Nearest integer, a half rounding upward (2.5 -> 3, -2.5 -> -2).
    static qint64 roundHalfUp(double value);
    static bool isQualitativeCode(qint64 value);

private:
    PatientReportServices m_services;
};
