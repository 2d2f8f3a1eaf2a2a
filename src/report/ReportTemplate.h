#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class ReportContext;

// One preparation of a layout's pages over a context whose data sets the report object fills
// anew before each call: with the whole data, or with the next block of a query read by
// blocks (ReportQuery::setUnits), so the pages come a few units at a time.
class ReportLayoutRun
{
public:
    virtual ~ReportLayoutRun() = default;
    // Lays out the pages of the rows the context holds now. Returns false with `error` set
    // when they cannot be laid out (a missing data set, for instance).
    virtual bool layOut(QString *error) = 0;
    // No rows follow: the last page is closed.
    virtual void finish() {}
};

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
    // A run over `context` that lays out each block as it comes; a layout that reads no query
    // by blocks lays everything out at its one call (layout()).
    virtual std::unique_ptr<ReportLayoutRun> start(ReportContext &context);
};
