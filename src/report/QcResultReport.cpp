/*
 * Makes a report ready to print the ticked QC runs. The steps build on each other: layouts are
 * registered before one is loaded by name, the sink is attached before its functions are
 * registered, and the template is loaded before its query components are looked up. The runs reach
 * the tests query through a temporary table, which exists on the connection m_db alone, so that
 * query has to run on the same connection. The sink is attached as a bare pointer and owned here,
 * so this object must outlive the report's use of it.
 */
#include "report/QcResultReport.h"

#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"
#include "report/QcResultReportFunctions.h"
#include "report/PatientReportDriver.h"
#include "report/QcResultReportTemplate.h"
#include "report/ReportObject.h"
#include "report/ReportPaper.h"
#include "report/ReportTemplateRegistry.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void registerLayouts()
{
    // The static initialiser runs once per process, so repeated setups do not register the layouts
    // again. The inner lambda copies paper because the registry calls it after the loop variable
    // is gone.
    static const bool done = [] {
        for (const char *type : {"ZA5", "HA5", "A4"}) {
            const QString paper = QLatin1String(type);
            ReportTemplateRegistry::add(QcResultReport::templateName(paper), [paper] {
                return std::make_unique<QcResultReportTemplate>(paper);
            });
        }
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

QcResultReport::QcResultReport(QSqlDatabase db) : m_db(db) {}

QcResultReport::~QcResultReport() = default;

QString QcResultReport::templateName(const QString &reportType)
{
    // Registration and loading both build the name here, so they cannot drift apart. An unknown
    // type gives "HA5_qcResult".
    const QString paper = ReportPaper::isKnownType(reportType) ? reportType
                                                               : QStringLiteral("HA5");
    return paper + QStringLiteral("_qcResult");
}

QString QcResultReport::testsSql()
{
    // Position restores the order in which the runs were passed. Lot comes next so that the rows
    // of one lot lie together: the layout starts a new run whenever machine, lot or time changes
    // between neighbours. The rowid settles the order within a lot.
    return QStringLiteral(
        "SELECT q.* FROM Table_QCResult q JOIN temp.Table_QCPrintRuns p "
        "ON q.Sample_ChkDatetime = p.ChkDatetime AND q.Machine_ID = p.Machine_ID "
        "ORDER BY p.Position, q.Lot, q.rowid");
}

bool QcResultReport::setupQcResultReport(ReportObject &report, QString *error)
{
    QString listError;
    // Problems in the lists are logged and do not stop the report; the runs that could be read are
    // still printed.
    const QVector<QcPrintList::Run> runs = QcPrintList::stored(&listError);
    if (!listError.isEmpty())
        qCWarning(lcReport).noquote() << "QC result report: print lists:" << listError;
    return setupQcResultReport(report, runs, error);
}

bool QcResultReport::setupQcResultReport(ReportObject &report,
                                         const QVector<QcPrintList::Run> &runs, QString *error)
{
    registerLayouts();
    // A second setup destroys the sink of the first, so a report set up earlier through this
    // object must no longer be in use.
    m_sink = std::make_unique<QcResultReportFunctions>();
    report.attachSink(m_sink.get());
    // As with the patient report, a function the report refuses leaves the others out but
    // the report still goes on: its labels then stay empty.
    if (!QcResultReportFunctions::registerFunctions(report))
        qCWarning(lcReport).noquote() << "QC result report:" << report.errorString();
    // The layout reads this parameter to decide whether the table gets a column of Chinese names.
    report.setParameter(QStringLiteral("ChineseNames"),
                        LanguageSetting::instance().language() == LanguageSetting::Chinese);
    const auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!report.loadTemplate(templateName(AppSetting::instance().reportType())))
        return failed(report.errorString());
    // fillRunTable has already put the database's reason into error, so it is not replaced by the
    // report's text here.
    if (!fillRunTable(runs, error))
        return false;
    ReportQuery *tests = report.findComponent(QStringLiteral("ADOQuery_QCTest"));
    ReportQuery *hospital = report.findComponent(QStringLiteral("ADOQuery_Hospital"));
    if (!tests || !hospital)
        return failed(report.errorString());
    tests->setSql(testsSql());
    hospital->setSql(PatientReportDriver::hospitalSql(AppSetting::instance().language()));
    return true;
}

bool QcResultReport::fillRunTable(const QVector<QcPrintList::Run> &runs, QString *error)
{
    QSqlQuery query(m_db);
    const auto run = [&](const QString &sql) {
        if (query.exec(sql))
            return true;
        if (error)
            *error = query.lastError().text();
        qCWarning(lcReport).noquote() << "QC result report:" << sql << ":"
                                      << query.lastError().text();
        return false;
    };
    // A temporary table lasts as long as its connection, so the one from an earlier report has to
    // go before it can be created again. The temp. prefix keeps the DROP away from a table of that
    // name in the main database.
    if (!run(QStringLiteral("DROP TABLE IF EXISTS temp.Table_QCPrintRuns"))
        || !run(QStringLiteral("CREATE TEMP TABLE Table_QCPrintRuns (Position INTEGER, "
                               "ChkDatetime INTEGER, Machine_ID TEXT, "
                               "UNIQUE (ChkDatetime, Machine_ID))")))
        return false;
    // A pair ticked twice (two lots of one machine at one time) prints its rows once.
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO temp.Table_QCPrintRuns "
                                 "(Position, ChkDatetime, Machine_ID) VALUES (?, ?, ?)"));
    // The index becomes Position. Runs X, X, Y are stored as 0 and 2, because the second X is
    // ignored; the gap is harmless since the column is used for sorting alone. With no runs the
    // table stays empty and the join finds no rows.
    for (int i = 0; i < runs.size(); ++i) {
        // The values must be added in the order of the placeholders. Each exec starts the count
        // again, so one prepared statement serves all runs.
        query.addBindValue(i);
        query.addBindValue(runs.at(i).chkDatetime);
        query.addBindValue(runs.at(i).machineId);
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            qCWarning(lcReport).noquote() << "QC result report: scratch table:"
                                 << query.lastError().text();
            return false;
        }
    }
    return true;
}
