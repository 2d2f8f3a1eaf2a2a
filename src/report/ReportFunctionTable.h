#pragma once

#include <QString>
#include <QVector>

class ReportObject;

// The script functions a report sink answers, as its layouts call them: a name, the
// declaration the report registers ("function Name(Value:String):String") and a description.
struct ReportFunction
{
    QString name;
    QString declaration;
    QString description;

    // `parameters` as in the declaration, "Value:Double,Value:String".
    static ReportFunction of(const char *name, const char *parameters, const char *description);
};

// A label function's upper-case name and its source text (context "QObject").
struct ReportLabel
{
    const char *name;
    const char *text;
};

class ReportFunctionTable final
{
public:
    ReportFunctionTable() = delete;

    // Registers the functions in order with the category "User Function"; stops at the first
    // the report refuses and answers whether all went in.
    static bool registerAll(ReportObject &report, const QVector<ReportFunction> &functions);
    // The translated text of the label named `upperName`, or an empty text.
    template <int N>
    static QString label(const ReportLabel (&labels)[N], const QString &upperName)
    {
        return label(labels, N, upperName);
    }

private:
    static QString label(const ReportLabel *labels, int count, const QString &upperName);
};
