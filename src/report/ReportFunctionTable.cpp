/*
 * Builds the declarations of script functions, registers them with a report and looks up label
 * texts by name. The label search compares exactly, so table names must be in upper case like the
 * name passed in.
 */
#include "report/ReportFunctionTable.h"

#include "report/ReportObject.h"

#include <QCoreApplication>

ReportFunction ReportFunction::of(const char *name, const char *parameters,
                                  const char *description)
{
    const QString n = QLatin1String(name);
    // For the name "Age" and the parameters "Value:String" this gives "function
    // Age(Value:String):String".
    return {n, QStringLiteral("function %1(%2):String").arg(n, QLatin1String(parameters)),
            QLatin1String(description)};
}

bool ReportFunctionTable::registerAll(ReportObject &report,
                                      const QVector<ReportFunction> &functions)
{
    // Functions registered before a refused one stay registered.
    for (const ReportFunction &f : functions) {
        if (!report.registerFunction(f.declaration, QStringLiteral("User Function"),
                                     f.description))
            return false;
    }
    return true;
}

QString ReportFunctionTable::label(const ReportLabel *labels, int count,
                                   const QString &upperName)
{
    for (int i = 0; i < count; ++i) {
        if (upperName == QLatin1String(labels[i].name))
            return QCoreApplication::translate("QObject", labels[i].text);
    }
    return QString();
}
