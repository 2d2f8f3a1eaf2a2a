#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// The event sink of a report: it answers the script functions a template calls while the
// report is prepared. `name` arrives in upper case; the parameters come in the types of the
// registered declaration. A sink that does not know the name returns false and leaves
// `result` alone.
class ReportFunctionHandler
{
public:
    virtual ~ReportFunctionHandler() = default;
    virtual bool handleUserFunction(const QString &name, const QVariantList &parameters,
                                    QVariant *result) = 0;
};
