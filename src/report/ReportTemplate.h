#pragma once

#include <QString>
#include <QStringList>

class ReportContext;

// A report layout written in C++. It names the query components it reads; the report object
// runs their SQL before the layout is asked to build its pages.
class ReportTemplate
{
public:
    virtual ~ReportTemplate() = default;
    virtual QStringList components() const = 0;
    // Lays out the pages from the fetched data. Returns false with `error` set when the data
    // cannot be laid out (a missing data set, for instance).
    virtual bool layout(ReportContext &context, QString *error) = 0;
};
