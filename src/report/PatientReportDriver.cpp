/*
 * Turns chosen samples into the rows, page order and queries of a printed report.
 * splitPrintGroups() comes first in a print run: it settles whether the page's ticks count and
 * sorts the samples by their printable tests. setupPatientReport() then runs once for a group,
 * loading its layout, rebuilding the scratch tables and handing the SQL to the layout's queries.
 * Each rebuild also refills the print queue in GlobalVariable, which PatientReportFunctions uses
 * up as pages are titled. removeScratchTables() clears both tables and queue at the end.
 */
#include "report/PatientReportDriver.h"

#include "database/PatientListRow.h"
#include "database/PatientRecord.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/PrintItemList.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"
#include "report/PatientReportFunctions.h"
#include "report/ReportObject.h"
#include "report/ReportPaper.h"

#include <QDebug>
#include <QAbstractItemModel>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

#include <algorithm>

namespace {

// The panel a sample's names are left out by, as PatientRecord reads it: 0 where the row
// holds none.
const QString kPanel = QStringLiteral("IFNULL(CAST(a.Panel_ID AS INTEGER), 0)");

// The printable test rows of the listed samples (s), with their patient rows (a) and tests
// (b): the names left out are the sample's own (the page's ticks) or its panel's.
QString printableRows()
{
    // Needs both scratch lists, so listSamples() has to succeed first. The CASE picks one kind of
    // left-out row for a sample: with Own_Ticks 1 only the rows with its Patient_UID count, with 0
    // only those of its panel. Counting and filling both build on this text, which keeps their
    // results equal.
    return QStringLiteral(
               " FROM temp.Table_PrintSamples s "
               "JOIN Table_PatientInfo a ON a.Sample_ChkDatetime = s.Sample_ChkDatetime "
               "AND a.Machine_ID = s.Machine_ID "
               "JOIN Table_PatientTest b ON b.Patient_UID = s.Patient_UID "
               "WHERE b.Test_ID >= 0 AND b.Test_Name NOT IN (SELECT l.Test_Name "
               "FROM temp.Table_PrintLeftOut l WHERE CASE WHEN s.Own_Ticks "
               "THEN l.Patient_UID = s.Patient_UID ELSE l.Panel_ID = %1 END)")
        .arg(kPanel);
}

// Every test one line of its own, numbered by its order within the sample, so that tests
// sharing a Test_ID each get a line in the two-column pairing.
const QString kFill = QStringLiteral(
    "CREATE TEMP TABLE Table_temp AS SELECT a.*, b.*, ROW_NUMBER() OVER (PARTITION BY "
    "s.Print_Order ORDER BY b.Test_ID, b.Test_Name) AS ID, s.Print_Order AS Print_Order");

} // namespace

// The test list is held as a plain pointer and not owned, so it must outlive the driver. It may be
// null: then the panel's setting alone decides what is left out.
PatientReportDriver::PatientReportDriver(QAbstractItemModel *tests, QSqlDatabase db)
    : m_tests(tests), m_db(db)
{
}

// Defined here, where PatientReportFunctions is a complete type, as the unique_ptr in the header
// needs for deleting it.
PatientReportDriver::~PatientReportDriver() = default;

bool PatientReportDriver::needsTwoColumns(int printable, const QString &reportType)
{
    // On a half sheet 13 tests still fit one column and 14 go to two; on other paper the count
    // does not matter.
    return printable > kOneColumnLimit && ReportPaper::isHalfSheet(reportType);
}

// Starts from the names the panel leaves out and lets the ticks correct them. With "ALB" left out
// by the panel, a ticked ALB and an unticked TP give just "TP". A name the test list does not show
// keeps the panel's choice.
QStringList PatientReportDriver::leftOutNames(int panelId, const QString &patientUid,
                                              bool usePageTicks) const
{
    QStringList names = PrintItemList(AppSetting::instance().itemsDontPrint(panelId)).names();
    if (!usePageTicks || !m_tests)
        return names;
    // The model may load its rows in portions. Without fetching them all, an unticked test further
    // down would be missed and printed.
    while (m_tests->canFetchMore(QModelIndex()))
        m_tests->fetchMore(QModelIndex());
    for (int r = 0; r < m_tests->rowCount(); ++r) {
        const QModelIndex uid = m_tests->index(r, PatientTestTable::PatientUidColumn);
        if (uid.data(Qt::EditRole).toString() != patientUid)
            continue;
        const QModelIndex nameIndex = m_tests->index(r, PatientTestTable::TestNameColumn);
        const QString name = nameIndex.data(Qt::EditRole).toString();
        const QVariant state = nameIndex.data(Qt::CheckStateRole);
        // A test the list holds no tick for counts as ticked.
        const bool ticked = !state.isValid() || state.toInt() == Qt::Checked;
        if (ticked)
            names.removeAll(name);
        else if (!names.contains(name))
            names << name;
    }
    return names;
}

// Builds the numbered list afresh, then the names left out. listLeftOut() must come last because
// it reads the Own_Ticks written here.
bool PatientReportDriver::listSamples(const QVector<SampleKey> &samples) const
{
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS temp.Table_PrintSamples"))
        || !exec(QStringLiteral(
            "CREATE TEMP TABLE Table_PrintSamples (Print_Order INTEGER PRIMARY KEY, "
            "Patient_UID TEXT NOT NULL, Sample_ChkDatetime INTEGER NOT NULL, "
            "Machine_ID TEXT NOT NULL, Own_Ticks INTEGER NOT NULL)")))
        return false;
    QSqlQuery insert(m_db);
    if (!insert.prepare(QStringLiteral("INSERT INTO temp.Table_PrintSamples VALUES (?, ?, ?, ?, ?)")))
        return false;
    int order = 0;
    QSet<SampleKey> listed;
    for (const SampleKey &key : samples) {
        // A sample ticked twice gets its pages once.
        if (listed.contains(key))
            continue;
        listed.insert(key);
        // The number advances only for a sample that is really listed, so A, B, A, C become 1, 2
        // and 3 without a gap. splitPrintGroups() counts the same way to find its counts again.
        insert.bindValue(0, ++order);
        insert.bindValue(1, key.patientUid());
        insert.bindValue(2, key.chkDatetime);
        insert.bindValue(3, key.machineId);
        insert.bindValue(4, usesPageTicks(key) ? 1 : 0);
        if (!insert.exec()) {
            qCWarning(lcReport).noquote() << "report: cannot list the samples:"
                                          << insert.lastError().text();
            return false;
        }
    }
    return listLeftOut();
}

bool PatientReportDriver::listLeftOut() const
{
    // Test_Name must not be null: a single null in the list would keep NOT IN from ever being
    // true, and no test would print.
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS temp.Table_PrintLeftOut"))
        || !exec(QStringLiteral("CREATE TEMP TABLE Table_PrintLeftOut (Panel_ID INTEGER, "
                                "Patient_UID TEXT, Test_Name TEXT NOT NULL)")))
        return false;
    QVariantList panels;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT DISTINCT %1 FROM temp.Table_PrintSamples s "
                                   "JOIN Table_PatientInfo a ON a.Sample_ChkDatetime = "
                                   "s.Sample_ChkDatetime AND a.Machine_ID = s.Machine_ID "
                                   "WHERE s.Own_Ticks = 0")
                        .arg(kPanel)))
        return false;
    // The panels are collected and the query finished first, so that no select is still open on
    // the scratch tables while add() writes.
    while (query.next())
        panels << query.value(0);
    query.finish();
    const auto add = [this](const QVariant &panel, const QVariant &uid,
                            const QStringList &names) {
        for (const QString &name : names) {
            if (!exec(QStringLiteral("INSERT INTO temp.Table_PrintLeftOut VALUES (?, ?, ?)"),
                      {panel, uid, name}))
                return false;
        }
        return true;
    };
    // Panel rows carry a null Patient_UID and tick rows a null Panel_ID. A null equals nothing in
    // SQL, so neither kind can match through the other's branch in printableRows().
    for (const QVariant &panel : qAsConst(panels)) {
        if (!add(panel, QVariant(QVariant::String), leftOutNames(panel.toInt(), QString(), false)))
            return false;
    }
    if (!m_pageTicksSample.isValid())
        return true;
    // The sample printed with the page's ticks: the names its panel leaves out, as the ticks
    // change them. A sample gone meanwhile has no row to print: its selection finds nothing.
    PatientRecord patient;
    // A sample that cannot be read is treated as panel 0, the same value kPanel gives a row
    // without a panel.
    const int panel = StoredSample::patient(m_pageTicksSample, &patient) ? patient.panelId : 0;
    const QString uid = m_pageTicksSample.patientUid();
    return add(QVariant(QVariant::Int), uid, leftOutNames(panel, uid, true));
}

// Follows the page's ticks if splitPrintGroups() or the last rebuild gave them to this sample. It
// replaces the two scratch lists but leaves Table_temp alone, so rows prepared for a report
// survive the call. A failure is logged and gives an empty list.
QStringList PatientReportDriver::printableTests(const SampleKey &key) const
{
    QStringList names;
    // The method is const and transaction() is not, so it works on a copy of the handle, which
    // shares the same connection.
    QSqlDatabase db = m_db;
    // Commits only what it began itself: where no transaction could be started, perhaps because
    // one is already open, ending it is left to others.
    const bool transaction = db.transaction();
    if (listSamples({key})) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("SELECT b.Test_Name") + printableRows()
                       + QStringLiteral(" ORDER BY b.Test_ID, b.Test_Name"))) {
            while (query.next())
                names << query.value(0).toString();
        } else {
            qCWarning(lcReport).noquote() << "report: cannot read the tests of"
                                          << key.patientUid() << ":" << query.lastError().text();
        }
    }
    if (transaction)
        db.commit();
    return names;
}

PatientReportDriver::Groups
PatientReportDriver::splitPrintGroups(const QVector<SampleKey> &ticked, const SampleKey &current)
{
    // The operator's ticks of the test list belong to the current sample; they count only
    // when that sample is printed alone.
    m_pageTicksSample =
        (ticked.size() == 1 && ticked.first() == current) ? current : SampleKey();
    // Tells buildReportTempTable() that the question of the ticks is settled. Otherwise the
    // current sample, ticked together with others but alone in its group, would look like a sample
    // printed alone and take the page's ticks against the count made here.
    m_split = true;
    const QString type = AppSetting::instance().reportType();
    // The printable count of each listed sample, by its place (1-based) in `ticked`.
    QHash<int, int> printable;
    const bool transaction = m_db.transaction();
    if (listSamples(ticked)) {
        QSqlQuery counts(m_db);
        if (counts.exec(QStringLiteral("SELECT s.Print_Order, COUNT(*)") + printableRows()
                        + QStringLiteral(" GROUP BY s.Print_Order"))) {
            while (counts.next())
                printable.insert(counts.value(0).toInt(), counts.value(1).toInt());
        } else {
            qCWarning(lcReport).noquote() << "report: cannot count the printable tests:"
                                          << counts.lastError().text();
        }
    }
    if (transaction)
        m_db.commit();
    Groups groups;
    QSet<SampleKey> placed;
    int order = 0;
    for (const SampleKey &key : ticked) {
        if (placed.contains(key))
            continue;
        placed.insert(key);
        // A sample without printable tests has no row in the grouped count, so value() gives 0 and
        // it goes to one column; after a failed count all samples do.
        if (needsTwoColumns(printable.value(++order), type))
            groups.twoColumns << key;
        else
            groups.oneColumn << key;
    }
    return groups;
}

// A4 has one layout for both cases, while a half sheet adds "-2" for two columns. Other paper
// gives a null name.
QString PatientReportDriver::templateName(const QString &reportType, bool twoColumns)
{
    if (reportType == QLatin1String("A4"))
        return reportType;
    if (ReportPaper::isHalfSheet(reportType))
        return twoColumns ? reportType + QStringLiteral("-2") : reportType;
    return QString();
}

// Both forms bind the same two places, so the caller need not know which it got. With 30 tests the
// left side takes IDs 1 to 13 and 27 to 30. The first 13 rows are joined with 14 to 26; the last
// four look for 40 to 43, find none and keep null R_ columns through the LEFT JOIN. The pairing
// relies on ID running without gaps, which ROW_NUMBER() in kFill provides and Test_ID would not.
QString PatientReportDriver::patientSql(bool twoColumns)
{
    if (!twoColumns) {
        return QStringLiteral("SELECT * FROM Table_temp WHERE Print_Order BETWEEN ? AND ? "
                              "ORDER BY Print_Order, ID");
    }
    // Test k beside test k + 13, in blocks of 26 so that a sample with more tests goes on
    // over further pages.
    return QStringLiteral(
        "SELECT b.*, c.Test_ID AS R_Test_ID, c.Test_Name AS R_Test_Name, "
        "c.Test_Result AS R_Test_Result, c.Test_RRLLimit AS R_Test_RRLLimit, "
        "c.Test_RRULimit AS R_Test_RRULimit, c.Test_Unit AS R_Test_Unit, "
        "c.Result_Mark AS R_Result_Mark, c.Test_LRLLimit AS R_Test_LRLLimit, "
        "c.Test_LRULimit AS R_Test_LRULimit, c.ID AS R_ID "
        "FROM (SELECT * FROM Table_temp WHERE Print_Order BETWEEN ? AND ? "
        "AND (ID - 1) % 26 < 13) b "
        "LEFT JOIN Table_temp c ON (c.Print_Order = b.Print_Order AND c.ID = b.ID + 13) "
        "ORDER BY b.Print_Order, b.ID");
}

QString PatientReportDriver::hospitalSql(const QString &languageCode)
{
    const QString code = languageCode.toLower();
    const QStringList known = {QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("it"),
                               QStringLiteral("zh"), QStringLiteral("sp")};
    // A table name cannot be bound as a value, so only a code from the list gets into the SQL:
    // "PT" and "pt" read Table_Hospital_PT, "de" reads Table_Hospital_EN.
    const QString suffix = known.contains(code) ? code.toUpper() : QStringLiteral("EN");
    return QStringLiteral("SELECT * FROM Table_Hospital_%1 ORDER BY id").arg(suffix);
}

bool PatientReportDriver::setupPatientReport(ReportObject &report, QVector<SampleKey> samples,
                                             bool twoColumns, const SampleKey &current)
{
    // The driver owns the sink and the report receives a plain pointer. The driver must therefore
    // outlive the report's use of it, and another set-up replaces the sink of the one before.
    m_sink = std::make_unique<PatientReportFunctions>();
    report.attachSink(m_sink.get());
    if (!PatientReportFunctions::registerFunctions(report))
        return false;
    report.setParameter(QStringLiteral("ChineseNames"),
                        LanguageSetting::instance().language() == LanguageSetting::Chinese);
    // The layout is loaded before the tables are built, so a missing one leaves the scratch tables
    // and the print queue as they were.
    if (!report.loadTemplate(templateName(AppSetting::instance().reportType(), twoColumns)))
        return false;

    buildReportTempTable(samples, current);

    ReportQuery *patients = report.findComponent(QStringLiteral("ADOQuery_Patient"));
    ReportQuery *hospital = report.findComponent(QStringLiteral("ADOQuery_Hospital"));
    if (!patients || !hospital)
        return false;
    patients->setSql(patientSql(twoColumns));
    // Counts places in page order, not rows: a sample without printable tests still takes its
    // place and simply yields nothing.
    patients->setUnits(samples.size());
    hospital->setSql(hospitalSql(AppSetting::instance().language()));
    return true;
}

// Binds the values by position and logs a failure itself, because several callers go on without
// looking at the result.
bool PatientReportDriver::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        qCWarning(lcReport).noquote() << "report: cannot prepare" << sql << ":"
                             << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcReport).noquote() << "report:" << sql << ":" << query.lastError().text();
        return false;
    }
    return true;
}

void PatientReportDriver::buildReportTempTable(const QVector<SampleKey> &samples,
                                               const SampleKey &current)
{
    // Without a split before, the current sample printed alone takes the page's ticks.
    if (!m_split && samples.size() == 1 && samples.first() == current)
        m_pageTicksSample = current;

    // Numbered in the order the list shows them: the pages' order.
    QVector<SampleKey> inOrder = samples;
    std::sort(inOrder.begin(), inOrder.end(), PatientListOrder::before);
    const bool transaction = m_db.transaction();
    // Has to go first: kFill creates the table without IF NOT EXISTS and would fail on one left by
    // the previous group. Dropping it also frees the names of its two indexes.
    exec(QStringLiteral("DROP TABLE IF EXISTS temp.Table_temp"));
    // Made empty where the samples cannot be read, so that the layouts find the table.
    if (!listSamples(inOrder) || !exec(kFill + printableRows())) {
        // WHERE 0 copies the columns without a single row, and the two zeros supply the columns
        // that kFill adds, so the same queries and indexes work on the empty table.
        exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Table_temp AS SELECT a.*, b.*, "
                            "0 AS ID, 0 AS Print_Order FROM Table_PatientInfo a, "
                            "Table_PatientTest b WHERE 0"));
    }
    exec(QStringLiteral("CREATE INDEX temp.Index_Temp_Sample ON Table_temp (Patient_UID, ID)"));
    exec(QStringLiteral("CREATE INDEX temp.Index_Temp_Order ON Table_temp (Print_Order, ID)"));
    if (transaction)
        m_db.commit();

    // The queue holds exactly the samples that get pages, in page order.
    GlobalVariable::gs_printuids.clear();
    GlobalVariable::gs_printpanelids.clear();
    QSqlQuery queue(m_db);
    if (queue.exec(QStringLiteral("SELECT Patient_UID, MIN(Panel_ID) FROM temp.Table_temp "
                                  "GROUP BY Print_Order ORDER BY Print_Order"))) {
        while (queue.next()) {
            // Both lists grow together, so that one index means one sample in each;
            // setReportName() removes from them in step. A null panel is queued as 0.
            GlobalVariable::gs_printuids << queue.value(0).toString();
            GlobalVariable::gs_printpanelids << queue.value(1).toInt();
        }
    }
}

// A table that cannot be dropped is logged and the rest still go. Emptying the queue keeps
// leftover entries from lending their titles to the next run. The choice of ticks stays until
// splitPrintGroups() makes it anew.
void PatientReportDriver::removeScratchTables()
{
    for (const char *table : {"Table_temp", "Table_PrintSamples", "Table_PrintLeftOut"})
        exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(table)));
    GlobalVariable::gs_printuids.clear();
    GlobalVariable::gs_printpanelids.clear();
}
