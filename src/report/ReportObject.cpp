/*
 * Runs a report from template to finished pages, then passes them on for preview, printing or PDF
 * export. Loading a template creates its query components; preparing reads their rows into a
 * context and lets the template's layout add pages to the document. A component with units is read
 * in blocks, one per prepareNext(), so that pages can appear while the rest is still to be read.
 * The state of a preparation lives in m_run, which exists only while it is under way. Failures
 * pass through fail(), which keeps the message and logs it.
 */
#include "report/ReportObject.h"

#include "foundation/LogCategories.h"
#include "report/ReportContext.h"
#include "report/ReportFunctionHandler.h"
#include "report/ReportPresenter.h"
#include "report/ReportTemplate.h"
#include "report/ReportTemplateRegistry.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

ReportObject::ReportObject(QObject *parent)
    : QObject(parent)
{
}

ReportObject::~ReportObject()
{
    // The run refers to the pages and to the template: it goes first.
    endRun();
}

void ReportObject::attachSink(ReportFunctionHandler *sink)
{
    m_sink = sink;
}

// Takes the identifier between "function" and the opening parenthesis, so "function
// Age(Value:String):String" gives "Age". A declaration of another form gives an empty name, which
// registerFunction() refuses.
QString ReportObject::functionName(const QString &declaration)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*function\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(declaration);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool ReportObject::registerFunction(const QString &declaration, const QString &category,
                                    const QString &description)
{
    Q_UNUSED(category)
    Q_UNUSED(description)
    const QString name = functionName(declaration);
    if (name.isEmpty())
        return fail(tr("报表函数声明无效: %1").arg(declaration));
    // The upper-case key makes lookups ignore case, and registering a name again replaces its
    // declaration.
    m_functions.insert(name.toUpper(), declaration);
    return true;
}

bool ReportObject::isRegistered(const QString &name) const
{
    return m_functions.contains(name.toUpper());
}

QStringList ReportObject::registeredFunctions() const
{
    QStringList names;
    // Names are taken from the declarations because the keys have lost their original spelling.
    for (const QString &declaration : m_functions)
        names << functionName(declaration);
    names.sort();
    return names;
}

void ReportObject::setParameter(const QString &key, const QVariant &value)
{
    m_parameters.insert(key, value);
}

QVariant ReportObject::parameter(const QString &key) const
{
    return m_parameters.value(key);
}

bool ReportObject::loadTemplate(const QString &name)
{
    // A preparation under way reads the components and the layout this replaces.
    endRun();
    std::unique_ptr<ReportTemplate> layout = ReportTemplateRegistry::create(name);
    if (!layout) {
        // After a failed load no earlier template remains, so a following prepare fails instead of
        // printing the wrong report.
        m_template.reset();
        m_components.clear();
        m_templateName.clear();
        return fail(tr("找不到报表模板 \"%1\"").arg(name));
    }
    m_template = std::move(layout);
    m_templateName = name;
    m_components.clear();
    for (const QString &component : m_template->components())
        m_components[component] = std::make_unique<ReportQuery>(component);
    return true;
}

// The report keeps ownership of the query; the pointer is valid until the next loadTemplate().
ReportQuery *ReportObject::findComponent(const QString &name)
{
    const auto it = m_components.find(name);
    if (it == m_components.end()) {
        fail(tr("报表模板 \"%1\" 中没有组件 \"%2\"").arg(m_templateName, name));
        return nullptr;
    }
    return it->second.get();
}

namespace {

// Every row of the query, by field name.
ReportDataSet readRows(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    QVector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = query.value(i);
        rows.append(row);
    }
    return ReportDataSet(fields, rows);
}

} // namespace

// A preparation under way: the layout's run over its context, and where the query read by
// blocks stands.
struct ReportObject::Run {
    Run(ReportObject &report, ReportDocument &document,
        const QHash<QString, ReportDataSet> &dataSets)
        : context(report, document, dataSets)
    {
    }
    ReportContext context;
    // Declared after the context so that it is destroyed before the context it works on.
    std::unique_ptr<ReportLayoutRun> layout;
    // Null when no component is read by blocks; the layout then runs in a single step.
    ReportQuery *blocks = nullptr;
    // Units are counted from 1, so this is also one more than the number already read.
    int nextUnit = 1;
    // Prepared once, finished after every block: no read stays open between two steps.
    QSqlQuery blockQuery;
};

bool ReportObject::prepare(bool clearLast)
{
    if (!beginPrepare(clearLast))
        return false;
    while (isPreparing()) {
        if (!prepareNext())
            return false;
    }
    return true;
}

bool ReportObject::beginPrepare(bool clearLast)
{
    // A run still open refers to the document, so it must end before the pages are cleared.
    endRun();
    if (clearLast)
        m_document.clear();
    if (!m_template)
        return fail(tr("没有载入报表模板"));

    QHash<QString, ReportDataSet> dataSets;
    ReportQuery *blocks = nullptr;
    QSqlDatabase db = QSqlDatabase::database();
    for (const auto &entry : m_components) {
        const QString sql = entry.second->sql();
        // A component without SQL gets no data set at all, which a template can tell from an empty
        // one through hasDataSet().
        if (sql.trimmed().isEmpty())
            continue;
        // The first component with units is set aside for readBlock(); the others are read whole
        // here.
        if (entry.second->units() > 0 && !blocks) {
            blocks = entry.second.get();
            continue;
        }
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            return fail(tr("报表数据读取失败 (%1): %2")
                            .arg(entry.first, query.lastError().text()));
        }
        dataSets.insert(entry.first, readRows(query));
    }
    m_run = std::make_unique<Run>(*this, m_document, dataSets);
    m_run->blocks = blocks;
    if (blocks) {
        m_run->blockQuery = QSqlQuery(db);
        m_run->blockQuery.setForwardOnly(true);
        if (!m_run->blockQuery.prepare(blocks->sql())) {
            // The error text is copied first, because endRun() destroys the query that holds it.
            const QString why = m_run->blockQuery.lastError().text();
            endRun();
            return fail(tr("报表数据读取失败 (%1): %2").arg(blocks->name(), why));
        }
    }
    // The layout starts last, as it works on the context inside m_run, which must already hold the
    // data sets read whole. The block component has no rows yet at this point.
    m_run->layout = m_template->start(m_run->context);
    return true;
}

bool ReportObject::readBlock()
{
    Run &run = *m_run;
    QSqlQuery &query = run.blockQuery;
    // The range is inclusive and cut at the last unit: with blocks of 50 and 120 units it runs 1
    // to 50, 51 to 100 and 101 to 120. The two ends are bound by position, so the SQL needs its
    // first placeholder for the lower end and its second for the upper.
    const int last = std::min(run.nextUnit + kUnitsPerBlock - 1, run.blocks->units());
    query.bindValue(0, run.nextUnit);
    query.bindValue(1, last);
    if (!query.exec())
        return fail(tr("报表数据读取失败 (%1): %2")
                        .arg(run.blocks->name(), query.lastError().text()));
    run.context.setDataSet(run.blocks->name(), readRows(query));
    // Releases the result set but keeps the statement prepared for the next block.
    query.finish();
    run.nextUnit = last + 1;
    return true;
}

// Does one step: reads a block if there is one, then lays it out. The run ends itself after the
// last unit or on a failure, so a true result does not mean that more is to come; isPreparing()
// tells that. Pages laid out before a failure stay in the document.
bool ReportObject::prepareNext()
{
    if (!m_run)
        return false;
    if (m_run->blocks && !readBlock()) {
        endRun();
        return false;
    }
    QString error;
    if (!m_run->layout->layOut(&error)) {
        endRun();
        return fail(error);
    }
    if (!m_run->blocks || m_run->nextUnit > m_run->blocks->units()) {
        m_run->layout->finish();
        endRun();
    }
    return true;
}

// Lets the layout finish what it has begun, so the pages prepared so far remain usable.
void ReportObject::stopPreparing()
{
    if (m_run && m_run->layout)
        m_run->layout->finish();
    endRun();
}

void ReportObject::endRun()
{
    m_run.reset();
}

// With blocks of 50 this is 50 after the first step; it falls back to 0 once the run has ended.
int ReportObject::unitsPrepared() const
{
    return m_run && m_run->blocks ? m_run->nextUnit - 1 : 0;
}

int ReportObject::units() const
{
    return m_run && m_run->blocks ? m_run->blocks->units() : 0;
}

bool ReportObject::showPrepared(QObject *parent, ReportPreparation *preparing)
{
    if (m_document.isEmpty())
        return fail(tr("报表没有可显示的页面"));
    ReportPresenter *presenter = ReportPresenter::current();
    if (!presenter)
        return fail(tr("报表预览失败"));
    QString error;
    return presenter->preview(m_document, preparing, parent, &error) || fail(error);
}

bool ReportObject::printPrepared(QPagedPaintDevice *printer, QObject *parent)
{
    if (m_document.isEmpty())
        return fail(tr("报表没有可打印的页面"));
    ReportPresenter *presenter = ReportPresenter::current();
    if (!presenter)
        return fail(tr("没有可用的打印机"));
    QString error;
    if (presenter->print(m_document, printer, parent, &error))
        return true;
    // An empty message is how the presenter marks a stop by the operator, so callers must check
    // the error text to tell it from a failure.
    if (error.isEmpty()) {
        // The operator stopped it: nothing to tell.
        m_error.clear();
        return false;
    }
    return fail(error);
}

bool ReportObject::exportPdf(const QString &fileName)
{
    QString error;
    return m_document.exportPdf(fileName, &error) || fail(error);
}

QVariant ReportObject::callFunction(const QString &name, const QVariantList &arguments)
{
    const QString upper = name.toUpper();
    if (!m_sink || !m_functions.contains(upper))
        return QVariant();
    QVariant result;
    // The handler's answer can be ignored: if it does not know the name, the result stays an
    // invalid QVariant, which reads as empty text.
    m_sink->handleUserFunction(upper, arguments, &result);
    return result;
}

// Returns false in every case, so callers can record the error and leave in one statement.
bool ReportObject::fail(const QString &message)
{
    m_error = message;
    qCWarning(lcReport).noquote() << "report:" << message;
    return false;
}
