#pragma once

#include "report/QcPrintList.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <memory>

class QcResultReportFunctions;
class ReportObject;

// Sets a report up for the QC runs the result list ticked: the sink and its 13 functions,
// the layout of the paper format, and the two queries. The ticked runs are the (check time,
// machine) pairs of the QC print lists; they go into a scratch table of the connection's
// temporary schema through bound values, and the tests query joins it, so a run of another
// machine at a ticked time is printed only when that pair was ticked.
class QcResultReport final
{
public:
    explicit QcResultReport(QSqlDatabase db = QSqlDatabase::database());
    ~QcResultReport();

    // Reads the print lists of GlobalVariable. False (with the report's or the database's
    // reason in `error`) when the layout or the scratch table cannot be had.
    bool setupQcResultReport(ReportObject &report, QString *error = nullptr);
    bool setupQcResultReport(ReportObject &report, const QVector<QcPrintList::Run> &runs,
                             QString *error = nullptr);

    // "<paper>_qcResult"; a paper format the program does not know prints on A5 landscape.
    static QString templateName(const QString &reportType);
    static QString testsSql();

private:
    bool fillRunTable(const QVector<QcPrintList::Run> &runs, QString *error);

    QSqlDatabase m_db;
    std::unique_ptr<QcResultReportFunctions> m_sink;
};
