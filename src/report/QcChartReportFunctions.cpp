/*
 * Answers the chart report's calls by function name. A call enters at handleUserFunction, which
 * passes the name to answer(). That tries the title, panel, target, SD and period first and the
 * label table last, and the text goes back as a QVariant. Names are registered in mixed case but
 * matched in upper case, so a new function needs an entry in functions() and, under its upper-case
 * name, a branch in answer() or a row in kLabels.
 */
#include "report/QcChartReportFunctions.h"

#include "report/ReportObject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

namespace {

// Keys must be upper case, since the lookup gets the name in that form. QT_TRANSLATE_NOOP marks a
// text for translation in the "QObject" context and leaves it unchanged, so the table does not
// depend on a translator being installed when it is built.
const ReportLabel kLabels[] = {
    {"SETLABELDATE", QT_TRANSLATE_NOOP("QObject", "日期")},
    {"SETLABELDEVICE", QT_TRANSLATE_NOOP("QObject", "设备编号")},
    {"SETLABELDISCTYPE", QT_TRANSLATE_NOOP("QObject", "盘片种类")},
    {"SETLABELUNIT", QT_TRANSLATE_NOOP("QObject", "项目单位")},
    {"SETLABELBATCHNUMBER", QT_TRANSLATE_NOOP("QObject", "质控批号")},
    {"SETLABELITEM", QT_TRANSLATE_NOOP("QObject", "质控项目")},
    {"SETLABELTARGETVALUE", QT_TRANSLATE_NOOP("QObject", "靶值")},
    {"SETLABELSD", QT_TRANSLATE_NOOP("QObject", "标准差")},
    {"SETLABELQUALITYCONTROLDATE", QT_TRANSLATE_NOOP("QObject", "质控日期")},
    {"SETLABELTO", QT_TRANSLATE_NOOP("QObject", "至")},
    {"SETLABELPANELINFO", QT_TRANSLATE_NOOP("QObject", "盘片批号")},
};

} // namespace

QcChartReportFunctions::QcChartReportFunctions(const QcChartInfo &info, const QString &hospitalName)
    : m_info(info), m_hospitalName(hospitalName)
{
}

const QVector<ReportFunction> &QcChartReportFunctions::functions()
{
    const char *text = "Value:String";
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QVector<ReportFunction> table = {
        ReportFunction::of("SetReportNameQC", text, "set report name"),
        ReportFunction::of("SetPanleID", text, "set panleID"),
        ReportFunction::of("SetTarget", text, "set target"),
        ReportFunction::of("SetSD", text, "set sd"),
        ReportFunction::of("SetDateFrom", text, "set date from"),
        ReportFunction::of("SetDateTo", text, "set date to"),
        ReportFunction::of("SetLabelDate", text, "Set Label Date"),
        ReportFunction::of("SetLabelDevice", text, "Set Label Device"),
        ReportFunction::of("SetLabelDiscType", text, "Set Label DiscType"),
        ReportFunction::of("SetLabelUnit", text, "Set Label Unit"),
        ReportFunction::of("SetLabelBatchNumber", text, "Set Label Batch Number"),
        ReportFunction::of("SetLabelItem", text, "Set Label Item"),
        ReportFunction::of("SetLabelTargetValue", text, "Set Label Target Value"),
        ReportFunction::of("SetLabelSD", text, "Set Label SD"),
        ReportFunction::of("SetLabelQualityControlDate", text, "Set Label Quality Control Date"),
        ReportFunction::of("SetLabelTo", text, "Set Label To"),
        ReportFunction::of("SetLabelPanelInfo", text, "Set Label Panel Info"),
    };
    return table;
}

bool QcChartReportFunctions::registerFunctions(ReportObject &report)
{
    return ReportFunctionTable::registerAll(report, functions());
}

// The zone is fixed, so the computer's own time zone has no effect on the text. With secs = 57600,
// 16:00 UTC on the epoch day, Shanghai is eight hours ahead and "yyyy-MM-dd" already gives the
// following day.
QString QcChartReportFunctions::analyzerTime(qint64 secs, const QString &format)
{
    static const QTimeZone zone(QByteArrayLiteral("Asia/Shanghai"));
    return QDateTime::fromSecsSinceEpoch(secs, zone).toString(format);
}

QString QcChartReportFunctions::dayText(qint64 secs)
{
    return analyzerTime(secs, QStringLiteral("yyyy-MM-dd"));
}

bool QcChartReportFunctions::answer(const QString &upperName, QString *text) const
{
    // Writes the answer and returns true, so that a branch is a single return statement. A name
    // nobody answers leaves *text as it was.
    const auto give = [text](const QString &value) {
        *text = value;
        return true;
    };
    if (upperName == QLatin1String("SETREPORTNAMEQC")) {
        // The two leading spaces belong to the translation key and separate the hospital name from
        // the title; changing them loses the translation.
        return give(m_hospitalName
                    + QCoreApplication::translate("QObject",
                                                  QT_TRANSLATE_NOOP("QObject", "  质控图")));
    }
    if (upperName == QLatin1String("SETPANLEID"))
        return give(m_info.panel);
    if (upperName == QLatin1String("SETTARGET"))
        return give(m_info.target);
    if (upperName == QLatin1String("SETSD"))
        return give(m_info.sd);
    if (upperName == QLatin1String("SETDATEFROM"))
        return give(dayText(m_info.dateFrom));
    if (upperName == QLatin1String("SETDATETO"))
        return give(dayText(m_info.dateTo));
    const QString label = ReportFunctionTable::label(kLabels, upperName);
    // An empty label stands for an unknown name, which is why it becomes false and not an empty
    // answer.
    return !label.isEmpty() && give(label);
}

bool QcChartReportFunctions::handleUserFunction(const QString &name, const QVariantList &,
                                                QVariant *result)
{
    QString text;
    // The parameters are ignored, because these functions are answered from the stored chart data
    // alone. *result is written only after a match.
    if (!answer(name, &text))
        return false;
    *result = text;
    return true;
}
