#include "report/PatientReportDriver.h"

#include "database/PatientListRow.h"
#include "database/PatientRecord.h"
#include "database/SampleKey.h"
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
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

#include <algorithm>

namespace {

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// The printable tests of one sample, from the patient row and its test rows.
QString sampleSelection(int leftOut)
{
    QString sql = QStringLiteral(
        "SELECT a.*, b.* FROM Table_PatientInfo a JOIN Table_PatientTest b "
        "ON b.Patient_UID = ? WHERE a.Sample_ChkDatetime = ? AND a.Machine_ID = ? "
        "AND b.Test_ID >= 0");
    if (leftOut > 0)
        sql += QStringLiteral(" AND b.Test_Name NOT IN (%1)").arg(placeholders(leftOut));
    return sql;
}

} // namespace

PatientReportDriver::PatientReportDriver(QAbstractItemModel *tests, QSqlDatabase db)
    : m_tests(tests), m_db(db)
{
}

PatientReportDriver::~PatientReportDriver() = default;

bool PatientReportDriver::needsTwoColumns(int printable, const QString &reportType)
{
    return printable > kOneColumnLimit && ReportPaper::isHalfSheet(reportType);
}

PatientReportDriver::Sample PatientReportDriver::sampleOf(const SampleKey &key)
{
    Sample s;
    s.chkDatetime = key.chkDatetime;
    s.machineId = key.machineId;
    // A sample gone meanwhile has no row to print: its selection finds nothing.
    PatientRecord patient;
    if (StoredSample::patient(key, &patient))
        s.panelId = patient.panelId;
    s.key = key.patientUid();
    return s;
}

QStringList PatientReportDriver::leftOutNames(const Sample &sample, bool usePageTicks) const
{
    QStringList names = PrintItemList(AppSetting::instance().itemsDontPrint(sample.panelId))
                            .names();
    if (!usePageTicks || !m_tests)
        return names;
    while (m_tests->canFetchMore(QModelIndex()))
        m_tests->fetchMore(QModelIndex());
    for (int r = 0; r < m_tests->rowCount(); ++r) {
        const QModelIndex uid = m_tests->index(r, PatientTestTable::PatientUidColumn);
        if (uid.data(Qt::EditRole).toString() != sample.key)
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

QStringList PatientReportDriver::printableTests(const SampleKey &key) const
{
    const Sample sample = sampleOf(key);
    const QStringList leftOut = leftOutNames(sample, usesPageTicks(key));
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Test_Name FROM (%1) ORDER BY Test_ID")
                      .arg(sampleSelection(leftOut.size())));
    query.addBindValue(sample.key);
    query.addBindValue(sample.chkDatetime);
    query.addBindValue(sample.machineId);
    for (const QString &name : leftOut)
        query.addBindValue(name);
    QStringList names;
    if (!query.exec()) {
        qCWarning(lcReport).noquote() << "report: cannot read the tests of" << sample.key << ":"
                             << query.lastError().text();
        return names;
    }
    while (query.next())
        names << query.value(0).toString();
    return names;
}

PatientReportDriver::Groups
PatientReportDriver::splitPrintGroups(const QVector<SampleKey> &ticked, const SampleKey &current)
{
    // The operator's ticks of the test list belong to the current sample; they count only
    // when that sample is printed alone.
    m_pageTicksSample =
        (ticked.size() == 1 && ticked.first() == current) ? current : SampleKey();
    m_split = true;
    const QString type = AppSetting::instance().reportType();
    Groups groups;
    for (const SampleKey &key : ticked) {
        if (needsTwoColumns(printableTests(key).size(), type))
            groups.twoColumns << key;
        else
            groups.oneColumn << key;
    }
    return groups;
}

QString PatientReportDriver::templateName(const QString &reportType, bool twoColumns)
{
    if (reportType == QLatin1String("A4"))
        return reportType;
    if (ReportPaper::isHalfSheet(reportType))
        return twoColumns ? reportType + QStringLiteral("-2") : reportType;
    return QString();
}

QString PatientReportDriver::patientSql(bool twoColumns)
{
    if (!twoColumns) {
        return QStringLiteral(
            "SELECT * FROM Table_temp ORDER BY Sample_ChkDatetime DESC, Machine_ID DESC, ID");
    }
    // Test k beside test k + 13, in blocks of 26 so that a sample with more tests goes on
    // over further pages.
    return QStringLiteral(
        "SELECT b.*, c.Test_ID AS R_Test_ID, c.Test_Name AS R_Test_Name, "
        "c.Test_Result AS R_Test_Result, c.Test_RRLLimit AS R_Test_RRLLimit, "
        "c.Test_RRULimit AS R_Test_RRULimit, c.Test_Unit AS R_Test_Unit, "
        "c.Result_Mark AS R_Result_Mark, c.Test_LRLLimit AS R_Test_LRLLimit, "
        "c.Test_LRULimit AS R_Test_LRULimit, c.ID AS R_ID "
        "FROM (SELECT * FROM Table_temp WHERE (ID - 1) % 26 < 13) b "
        "LEFT JOIN Table_temp c ON (c.Patient_UID = b.Patient_UID AND c.ID = b.ID + 13) "
        "ORDER BY b.Sample_ChkDatetime DESC, b.Machine_ID DESC, b.ID");
}

QString PatientReportDriver::hospitalSql(const QString &languageCode)
{
    const QString code = languageCode.toLower();
    const QStringList known = {QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("it"),
                               QStringLiteral("zh"), QStringLiteral("sp")};
    const QString suffix = known.contains(code) ? code.toUpper() : QStringLiteral("EN");
    return QStringLiteral("SELECT * FROM Table_Hospital_%1 ORDER BY id").arg(suffix);
}

bool PatientReportDriver::setupPatientReport(ReportObject &report, QVector<SampleKey> samples,
                                             bool twoColumns, const SampleKey &current)
{
    m_sink = std::make_unique<PatientReportFunctions>();
    report.attachSink(m_sink.get());
    if (!PatientReportFunctions::registerFunctions(report))
        return false;
    report.setParameter(QStringLiteral("ChineseNames"),
                        LanguageSetting::instance().language() == LanguageSetting::Chinese);
    if (!report.loadTemplate(templateName(AppSetting::instance().reportType(), twoColumns)))
        return false;

    // In the order the list shows them.
    std::sort(samples.begin(), samples.end(), PatientListOrder::before);
    buildReportTempTable(samples, current);

    ReportQuery *patients = report.findComponent(QStringLiteral("ADOQuery_Patient"));
    ReportQuery *hospital = report.findComponent(QStringLiteral("ADOQuery_Hospital"));
    if (!patients || !hospital)
        return false;
    patients->setSql(patientSql(twoColumns));
    hospital->setSql(hospitalSql(AppSetting::instance().language()));
    return true;
}

bool PatientReportDriver::exec(const QString &sql, const QVariantList &values)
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

    const bool transaction = m_db.transaction();
    exec(QStringLiteral("DROP TABLE IF EXISTS temp.Table_temp"));
    // Made empty first, so that the layouts find the table even when no sample has a
    // printable test.
    exec(QStringLiteral("CREATE TEMP TABLE Table_temp AS SELECT a.*, b.*, 0 AS ID "
                        "FROM Table_PatientInfo a, Table_PatientTest b WHERE 0"));
    for (const SampleKey &key : samples) {
        const Sample sample = sampleOf(key);
        const QStringList leftOut = leftOutNames(sample, usesPageTicks(key));
        QVariantList values{sample.key, sample.chkDatetime, sample.machineId};
        for (const QString &name : leftOut)
            values << name;
        exec(QStringLiteral("DROP TABLE IF EXISTS temp.\"temp\""));
        if (exec(QStringLiteral("CREATE TEMP TABLE \"temp\" AS ") + sampleSelection(leftOut.size()),
                 values)) {
            // Tests sharing a Test_ID are numbered by their order, so every test has a line
            // of its own in the two-column pairing.
            exec(QStringLiteral("INSERT INTO temp.Table_temp SELECT *, ROW_NUMBER() OVER "
                                "(ORDER BY Test_ID, Test_Name) FROM temp.\"temp\""));
        }
        exec(QStringLiteral("DROP TABLE IF EXISTS temp.\"temp\""));
    }
    if (transaction)
        m_db.commit();

    // The queue holds exactly the samples that get pages, in page order.
    GlobalVariable::gs_printuids.clear();
    GlobalVariable::gs_printpanelids.clear();
    QSqlQuery queue(m_db);
    if (queue.exec(QStringLiteral(
            "SELECT Patient_UID, MIN(Panel_ID) FROM temp.Table_temp GROUP BY Patient_UID "
            "ORDER BY MIN(Sample_ChkDatetime) DESC, MIN(Machine_ID) DESC"))) {
        while (queue.next()) {
            GlobalVariable::gs_printuids << queue.value(0).toString();
            GlobalVariable::gs_printpanelids << queue.value(1).toInt();
        }
    }
}
