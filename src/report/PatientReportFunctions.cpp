/*
 * Answers the functions that report layouts call for titles, labels, results and ranges.
 * functions() declares their names and parameters, registerFunctions() makes them known to a
 * report, and handleUserFunction() later receives each call under its upper-case name and passes
 * it on. Data from elsewhere comes through the callbacks in m_services, each of which may be empty
 * and is tested before use. setReportName() has to run before the rest of a page, as it takes the
 * sample off the print queue and sets the flag that addItemAlert() reads.
 */
#include "report/PatientReportFunctions.h"

#include "foundation/GlobalVariable.h"
#include "report/ReportObject.h"

#include <QVariant>
#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {

// The context must be the one named in the QT_TRANSLATE_NOOP marks; under another one the lookup
// would miss and return the source text.
QString qobjectTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Keys are in upper case because calls arrive that way. A SetLabel function declared in
// functions() needs its entry here, or handleUserFunction() reports it as unknown.
const ReportLabel kLabels[] = {
    {"SETLABELNAME", QT_TRANSLATE_NOOP("QObject", "姓名")},
    {"SETLABELSEX", QT_TRANSLATE_NOOP("QObject", "性别")},
    {"SETLABELAGE", QT_TRANSLATE_NOOP("QObject", "年龄")},
    {"SETLABELID", QT_TRANSLATE_NOOP("QObject", "病历号")},
    {"SETLABELDEPARTMENT", QT_TRANSLATE_NOOP("QObject", "科室")},
    {"SETLABELPATIENTTYPE", QT_TRANSLATE_NOOP("QObject", "病区")},
    {"SETLABELSAMPLETYPE", QT_TRANSLATE_NOOP("QObject", "样本类型")},
    {"SETLABELBEDNO", QT_TRANSLATE_NOOP("QObject", "床号")},
    {"SETLABELCLINICALDIAGNOSIS", QT_TRANSLATE_NOOP("QObject", "诊断信息")},
    {"SETLABELPANELINFO", QT_TRANSLATE_NOOP("QObject", "盘片批号")},
    {"SETLABELITEMNAME", QT_TRANSLATE_NOOP("QObject", "项目名称")},
    {"SETLABELRESULT", QT_TRANSLATE_NOOP("QObject", "检验结果")},
    {"SETLABELINDICATOR", QT_TRANSLATE_NOOP("QObject", "结果提示")},
    {"SETLABELRANGES", QT_TRANSLATE_NOOP("QObject", "参考范围")},
    {"SETLABELUNIT", QT_TRANSLATE_NOOP("QObject", "参考单位")},
    {"SETLABELSUBMITDATETIME", QT_TRANSLATE_NOOP("QObject", "送检时间")},
    {"SETLABELANALYSISDATETIME", QT_TRANSLATE_NOOP("QObject", "检验时间")},
    {"SETLABELPRINTDATETIME", QT_TRANSLATE_NOOP("QObject", "打印时间")},
    {"SETLABELSUBMITTER", QT_TRANSLATE_NOOP("QObject", "送检者")},
    {"SETLABELOPERATOR", QT_TRANSLATE_NOOP("QObject", "检验者")},
    {"SETLABELREVIEWER", QT_TRANSLATE_NOOP("QObject", "审核者")},
    {"SETLABELREMARK", QT_TRANSLATE_NOOP("QObject", "备注")},
    {"SETLABELRESPONSE", QT_TRANSLATE_NOOP("QObject", "注：本次检验结果仅对该样本负责")},
};

// The star and the title of an added item; a name that differs from an analyzer's only in
// letter case gets neither.
bool namedAsAnalyzerTest(const QString &name)
{
    return GlobalVariable::gs_testnames.contains(name, Qt::CaseInsensitive);
}

// Six significant digits without trailing zeros: 3.50 gives "3.5" and 10.0 gives "10", but 1234567
// turns into "1.23457e+06".
QString shortestNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

PatientReportFunctions::PatientReportFunctions(PatientReportServices services)
    : m_services(std::move(services))
{
}

const QVector<PatientReportFunctions::Function> &PatientReportFunctions::functions()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QVector<Function> table = [] {
        QVector<Function> t;
        const auto add = [&t](const char *name, const char *params, const char *description) {
            t.append(ReportFunction::of(name, params, description));
        };
        const char *text = "Value:String";
        add("SetReportName", text, "set report name");
        add("AddItemAlert", text, "new item alert");
        add("TestEnglishName", text, "Convert Test English to *");
        add("TestChineseName", text, "Convert Test English to Chinese");
        add("TestTips", "Value:Double,Value:Double,Value:Double,Value:String", "Test Tips");
        add("TimeStampToDatetime", "Value:Int,Value:Int",
            "Convert time stamp to datetime format");
        add("ErrcodeToString", "Value:Int,Value:Int", "Convert panel_errcode to string");
        add("ResultFormat", "Value:Double,Value:String,Value:String,Value:String",
            "Test result format");
        add("Referenceranges", "Value:String,Value:Double,Value:Double,Value:Double",
            "Reference ranges");
        add("SetLabelName", text, "Set Label Name");
        add("SetLabelSex", text, "Set Label Sex");
        add("SetLabelAge", text, "Set Label Age");
        add("SetLabelID", text, "Set Label ID");
        add("SetLabelDepartment", text, "Set Label Department");
        add("SetLabelPatientType", text, "Set Label Patient Type");
        add("SetLabelSampleType", text, "Set Label Sample Type");
        add("SetLabelBedNo", text, "Set Label Bed No");
        add("SetLabelClinicalDiagnosis", text, "Set Label Clinical Diagnosis");
        add("SetLabelPanelInfo", text, "Set Label Panel Info");
        add("SetLabelItemName", text, "Set Label Item Name");
        add("SetLabelResult", text, "Set Label Result");
        add("SetLabelIndicator", text, "Set Label Indicator");
        add("SetLabelRanges", text, "Set Label Ranges");
        add("SetLabelUnit", text, "Set Label Unit");
        add("SetLabelSubmitDatetime", text, "Set Label Submit Datetime");
        add("SetLabelAnalysisDatetime", text, "Set Label Analysis Datetime");
        add("SetLabelPrintDatetime", text, "Set Label Print Datetime");
        add("SetLabelSubmitter", text, "Set Label Submitter");
        add("SetLabelOperator", text, "Set Label Operator");
        add("SetLabelReviewer", text, "Set Label Reviewer");
        add("SetLabelRemark", text, "Set Label Remark");
        add("SetLabelResponse", text, "Set Label Response");
        return t;
    }();
    return table;
}

bool PatientReportFunctions::registerFunctions(ReportObject &report)
{
    return ReportFunctionTable::registerAll(report, functions());
}

// Returns false, with `result` untouched, for a name it does not know. A parameter the layout did
// not pass reads as an empty text or 0, since value() gives an invalid variant beyond the end of
// the list.
bool PatientReportFunctions::handleUserFunction(const QString &name, const QVariantList &p,
                                                QVariant *result)
{
    const auto text = [&p](int i) { return p.value(i).toString(); };
    const auto number = [&p](int i) { return p.value(i).toDouble(); };
    const auto integer = [&p](int i) { return p.value(i).toLongLong(); };

    if (name == QLatin1String("TESTENGLISHNAME"))
        *result = testEnglishName(text(0));
    else if (name == QLatin1String("ADDITEMALERT"))
        *result = addItemAlert();
    else if (name == QLatin1String("SETREPORTNAME"))
        *result = setReportName(text(0));
    else if (name == QLatin1String("TESTCHINESENAME"))
        *result = testChineseName(text(0));
    else if (name == QLatin1String("TESTTIPS"))
        *result = testTips(number(0), number(1), number(2));
    else if (name == QLatin1String("TIMESTAMPTODATETIME"))
        *result = timeStampToDatetime(integer(0), integer(1));
    else if (name == QLatin1String("ERRCODETOSTRING"))
        *result = errcodeToString(int(integer(0)), int(integer(1)));
    else if (name == QLatin1String("RESULTFORMAT"))
        *result = resultFormat(number(0), text(1), text(2), text(3));
    else if (name == QLatin1String("REFERENCERANGES"))
        *result = referenceRanges(text(0), number(1), number(2), number(3));
    else {
        // What no branch above claimed can only be a label. An empty answer means there is none of
        // that name, so a label's text must never be empty.
        const QString answer = label(name);
        if (answer.isEmpty())
            return false;
        *result = answer;
    }
    return true;
}

// Uses up one queue entry per call, so it is not a plain getter: calling it twice for a page would
// title the second call from the next sample.
QVariant PatientReportFunctions::setReportName(const QString &sampleKey)
{
    QStringList &uids = GlobalVariable::gs_printuids;
    QList<int> &panels = GlobalVariable::gs_printpanelids;
    // A page names its own sample; entries queued ahead of it belong to samples that got no
    // page, and are dropped so they cannot lend their title to this one.
    if (!sampleKey.isEmpty()) {
        // With A, B and C queued and a page for C, A and B are dropped and C becomes the head.
        // Both lists lose their heads together, or the panels would shift against the samples.
        const int at = uids.indexOf(sampleKey);
        for (int i = 0; i < at; ++i) {
            uids.removeFirst();
            if (!panels.isEmpty())
                panels.removeFirst();
        }
    }
    // With nothing queued the title is an invalid variant, and the flag for added items keeps its
    // last value.
    if (uids.isEmpty())
        return QVariant();

    const QString key = uids.first();
    const int panel = panels.isEmpty() ? 0 : panels.first();
    bool added = false;
    // One test the analyzer does not know is enough to change the title and bring the footnote.
    // Without the callback no test counts as added.
    if (m_services.printedTests) {
        for (const QString &test : m_services.printedTests(key)) {
            if (!namedAsAnalyzerTest(test)) {
                added = true;
                break;
            }
        }
    }
    GlobalVariable::gs_hasadditem = added;
    QString title = added ? qobjectTr(QT_TRANSLATE_NOOP("QObject", "检验报告单"))
                          : qobjectTr(QT_TRANSLATE_NOOP("QObject", "生化检验报告单"));
    // Panel 4 overrides either title but not the flag set above, so the footnote can still appear
    // under this one.
    if (panel == 4)
        title = qobjectTr(QT_TRANSLATE_NOOP("QObject", "演示用检测结果"));

    uids.removeFirst();
    if (!panels.isEmpty())
        panels.removeFirst();
    return title;
}

QString PatientReportFunctions::addItemAlert() const
{
    // Speaks for the sample last titled by setReportName(); asked before it, the answer would
    // belong to the previous page.
    if (!GlobalVariable::gs_hasadditem)
        return QString();
    return qobjectTr(QT_TRANSLATE_NOOP("QObject", "备注：'*' 该检测项目，非本机检测项目"));
}

QString PatientReportFunctions::testEnglishName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (namedAsAnalyzerTest(name))
        return name;
    // The star is what the text of addItemAlert() explains, so the two have to change together.
    return QStringLiteral("*%1").arg(name);
}

QString PatientReportFunctions::testChineseName(const QString &name) const
{
    const QString chinese = m_services.chineseName ? m_services.chineseName(name) : QString();
    // Falls back to the name as given, so a test without a translation still shows in the report.
    return chinese.isEmpty() ? name : chinese;
}

QString PatientReportFunctions::testTips(double value, double low, double high)
{
    // Zero and the four codes are no measured amounts. Without this test 100001 would lie above
    // any ordinary limit and get an up arrow.
    if (value == 0 || value == 100001 || value == 100002 || value == 100003 || value == 100004)
        return QString();
    // The limits themselves are normal: for a range of 3.5 to 5.5, a value of 3.5 gets no arrow
    // and 3.4 gets the down arrow.
    if (value < low)
        return QStringLiteral("↓");
    if (value > high)
        return QStringLiteral("↑");
    return QString();
}

QString PatientReportFunctions::timeStampToDatetime(qint64 first, qint64 second) const
{
    qint64 seconds = first;
    // A first time of 0 means it is not known, and it is reckoned back from the second: 1700000000
    // with an interval of 10 minutes gives 1699999400. The minutes are widened to 64 bits before
    // multiplying.
    if (seconds == 0) {
        const int interval = m_services.intervalMinutes ? m_services.intervalMinutes() : 0;
        seconds = second - qint64(interval) * 60;
    }
    // The zone is fixed, so a report shows the same time whatever the computer is set to:
    // 1700000000 prints as 2023-11-15 06:13.
    static const QTimeZone zone("Asia/Shanghai");
    return QDateTime::fromSecsSinceEpoch(seconds, zone).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString PatientReportFunctions::errcodeToString(int code, int grade) const
{
    // Only the three lowest bits count: 13 is read as 5, and 8 as 0, which leaves out the heading.
    const int bits = code & 7;
    const QString text = m_services.errcodeText ? m_services.errcodeText(bits, grade) : QString();
    if (bits == 0)
        return text;
    return qobjectTr(QT_TRANSLATE_NOOP("QObject", "样本状态:")) + QLatin1Char(' ') + text;
}

// The order of the tests matters. A/G comes first, so even a zero ratio is formatted and gets its
// "/1"; then a zero hands back the stored text; only then are the codes looked at, and what
// remains is formatted as a number.
QString PatientReportFunctions::resultFormat(double value, const QString &name,
                                             const QString &unitSystem, const QString &text) const
{
    const QString system = unitSystem.isEmpty() ? QStringLiteral("SI") : unitSystem;
    const auto format = [&] {
        return m_services.formatResult ? m_services.formatResult(name, value, system)
                                       : QString::number(value);
    };
    if (name == QLatin1String("A/G"))
        return format() + QStringLiteral("/1");
    if (value == 0)
        return text;
    // Rounded before comparing, so a code that comes back from the database slightly off, such as
    // 100001.0001, is still recognised.
    switch (roundHalfUp(value)) {
    case 100001:
        return qobjectTr(QT_TRANSLATE_NOOP("QObject", "阴性"));
    case 100002:
        return qobjectTr(QT_TRANSLATE_NOOP("QObject", "阳性"));
    case 100003:
        return qobjectTr(QT_TRANSLATE_NOOP("QObject", "假阴性"));
    case 100004:
        return qobjectTr(QT_TRANSLATE_NOOP("QObject", "假阳性"));
    default:
        return format();
    }
}

QString PatientReportFunctions::referenceRanges(const QString &name, double low, double high,
                                                double value)
{
    const qint64 rounded = roundHalfUp(value);
    // A test that is not the analyzer's shows no range while its value rounds to 0; an analyzer's
    // test keeps its range even then.
    if (!GlobalVariable::isAnalyzerTest(name) && rounded == 0)
        return QString();
    if (isQualitativeCode(rounded))
        return QString();
    // Limits of 3.5 and 5.5 give "3.5-5.5", and for A/G limits of 1.2 and 2.4 give "1.2-2.4/1",
    // matching the ending resultFormat() puts on the value.
    QString range = shortestNumber(low) + QLatin1Char('-') + shortestNumber(high);
    if (name == QLatin1String("A/G"))
        range += QStringLiteral("/1");
    return range;
}

QString PatientReportFunctions::label(const QString &upperName)
{
    return ReportFunctionTable::label(kLabels, upperName);
}

qint64 PatientReportFunctions::roundHalfUp(double value)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    return qint64(std::floor(value + 0.5));
}

bool PatientReportFunctions::isQualitativeCode(qint64 value)
{
    // Both ends belong to the range. It must cover the same codes as the switch in resultFormat()
    // and the list in testTips(), so a new code has to be added in all three.
    return value >= 100001 && value <= 100004;
}
