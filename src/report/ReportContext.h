#pragma once

#include "report/ReportDataSet.h"
#include "report/ReportDocument.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

class ReportObject;

// What a template sees while it lays out pages: the fetched data sets, the report's
// parameters, the script functions of the attached sink and the pages it adds.
class ReportContext final
{
public:
    ReportContext(ReportObject &report, ReportDocument &document,
                  const QHash<QString, ReportDataSet> &dataSets);

    bool hasDataSet(const QString &component) const { return m_dataSets.contains(component); }
    ReportDataSet dataSet(const QString &component) const { return m_dataSets.value(component); }
    // The rows of a component read by blocks: the block to lay out next.
    void setDataSet(const QString &component, const ReportDataSet &rows)
    {
        m_dataSets.insert(component, rows);
    }
    QVariant parameter(const QString &key) const;
    // Calls a registered script function and answers its result as text; an unregistered
    // function or one the sink leaves unanswered gives an empty text.
    QString call(const QString &function, const QVariantList &arguments = {});

    ReportPage &newPage(const QPageLayout &layout) { return m_document.addPage(layout); }
    ReportDocument &document() { return m_document; }

private:
    ReportObject &m_report;
    ReportDocument &m_document;
    QHash<QString, ReportDataSet> m_dataSets;
};
