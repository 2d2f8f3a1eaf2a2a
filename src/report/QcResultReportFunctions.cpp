/*
 * Answers the function calls of the QC result layouts. handleUserFunction sends three names to
 * methods that compute a text from the parameters and treats any other name as a label. Test names
 * and result formats come from the two callables in m_services, and each has a fallback, so the
 * sink also works when one of them is not set.
 */
#include "report/QcResultReportFunctions.h"

#include "database/AccessInterface.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariant>

#include <cmath>

namespace {

// The keys are the registered names in upper case: "SetLabelQClot" is found as SETLABELQCLOT. A
// key in mixed case would not match.
const ReportLabel kLabels[] = {
    {"SETLABELQUALITYCONTROLINSPECTIONREPORT", QT_TRANSLATE_NOOP("QObject", "质控检验报告单")},
    {"SETLABELDEVICENUMBER", QT_TRANSLATE_NOOP("QObject", "设备编号")},
    {"SETLABELQCLOT", QT_TRANSLATE_NOOP("QObject", "质控批号")},
    {"SETLABELANALYSISDATETIME", QT_TRANSLATE_NOOP("QObject", "检验日期")},
    {"SETLABELITEMNAME", QT_TRANSLATE_NOOP("QObject", "项目名称")},
    {"SETLABELRESULT", QT_TRANSLATE_NOOP("QObject", "检验结果")},
    {"SETLABELUNIT", QT_TRANSLATE_NOOP("QObject", "参考单位")},
    {"SETLABELREMARK", QT_TRANSLATE_NOOP("QObject", "备注")},
    {"SETLABELPRINTDATETIME", QT_TRANSLATE_NOOP("QObject", "打印时间")},
    {"SETLABELPANELINFO", QT_TRANSLATE_NOOP("QObject", "盘片批号")},
};

} // namespace

QcResultReportFunctions::QcResultReportFunctions(PatientReportServices services)
    : m_services(std::move(services))
{
}

const QVector<ReportFunction> &QcResultReportFunctions::functions()
{
    const char *text = "Value:String";
    // The parameter list of an entry has to agree with the positions read in handleUserFunction:
    // ResultFormat takes the number first, then the test name, then the unit.
    static const QVector<ReportFunction> table = {
        ReportFunction::of("TestChineseName", text, "Convert Test English to Chinese"),
        ReportFunction::of("TimeStampToDatetime", "Value:Double",
                           "Convert time stamp to datetime format"),
        ReportFunction::of("ResultFormat", "Value:Double,Value:String,Value:String",
                           "Test result format"),
        ReportFunction::of("SetLabelQualityControlInspectionReport", text,
                           "Set Label Quality Control Inspection Report"),
        ReportFunction::of("SetLabelDeviceNumber", text, "Set Label Device Number"),
        ReportFunction::of("SetLabelQClot", text, "Set Label QC lot"),
        ReportFunction::of("SetLabelAnalysisDatetime", text, "Set Label Analysis Datetime"),
        ReportFunction::of("SetLabelItemName", text, "Set Label Item Name"),
        ReportFunction::of("SetLabelResult", text, "Set Label Result"),
        ReportFunction::of("SetLabelUnit", text, "Set Label Unit"),
        ReportFunction::of("SetLabelRemark", text, "Set Label Remark"),
        ReportFunction::of("SetLabelPrintDatetime", text, "Set Label Print Datetime"),
        ReportFunction::of("SetLabelPanelInfo", text, "Set Label Panel Info"),
    };
    return table;
}

bool QcResultReportFunctions::registerFunctions(ReportObject &report)
{
    return ReportFunctionTable::registerAll(report, functions());
}

bool QcResultReportFunctions::handleUserFunction(const QString &name, const QVariantList &p,
                                                 QVariant *result)
{
    // QVariantList::value returns an invalid QVariant past the end, so a missing parameter counts
    // as 0 or an empty text instead of failing.
    if (name == QLatin1String("TESTCHINESENAME")) {
        *result = testChineseName(p.value(0).toString());
    } else if (name == QLatin1String("TIMESTAMPTODATETIME")) {
        *result = timeStampToDatetime(p.value(0).toDouble());
    } else if (name == QLatin1String("RESULTFORMAT")) {
        *result = resultFormat(p.value(0).toDouble(), p.value(1).toString(),
                               p.value(2).toString());
    } else {
        const QString answer = label(name);
        // The label lookup gives an empty text for an unknown name. The call is then refused and
        // *result is left alone.
        if (answer.isEmpty())
            return false;
        *result = answer;
    }
    return true;
}

QString QcResultReportFunctions::testChineseName(const QString &name) const
{
    // Without a lookup service, or without a Chinese name for the test, the given name is printed,
    // so the cell is not left blank.
    const QString chinese = m_services.chineseName ? m_services.chineseName(name) : QString();
    return chinese.isEmpty() ? name : chinese;
}

QString QcResultReportFunctions::timeStampToDatetime(double value)
{
    // NaN and infinity have to be caught before the cast below, because converting them to an
    // integer is undefined.
    if (!std::isfinite(value))
        return QString();
    // Truncates toward zero, so 0.9 and -0.5 both become 0 and count as no time at all.
    const qint64 seconds = qint64(std::trunc(value));
    if (seconds == 0)
        return QString();
    // Shanghai time is used whatever the computer's zone is. A value of 60 prints 08:01 on the
    // epoch day; hh runs to 23, as the format has no AM/PM part.
    static const QTimeZone zone("Asia/Shanghai");
    return QDateTime::fromSecsSinceEpoch(seconds, zone)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString QcResultReportFunctions::resultFormat(double value, const QString &name,
                                              const QString &unit) const
{
    // The unit stored with the result decides the unit system. The service takes the name before
    // the value, the reverse of this method's order. Without a service QString::number keeps six
    // significant digits: 5.25 stays "5.25", but 1234567 becomes "1.23457e+06".
    const QString system = AccessInterface::unitSystemOf(name, unit);
    return m_services.formatResult ? m_services.formatResult(name, value, system)
                                   : QString::number(value);
}

QString QcResultReportFunctions::label(const QString &upperName)
{
    return ReportFunctionTable::label(kLabels, upperName);
}
