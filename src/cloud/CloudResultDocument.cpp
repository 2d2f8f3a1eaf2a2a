#include "cloud/CloudResultDocument.h"

#include "database/QcNumber.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// The latest check time taken for real: 2100-01-01.
constexpr double kLatestCheckTime = 4102444800.0;
constexpr double kLargestInt = 2147483647.0;

// Reads the members of one object by the document's rules and notes what it had to read
// otherwise.
class Reader
{
public:
    Reader(const QJsonObject &object, QStringList *warnings, QStringList *leftOut,
           const QString &where = QString())
        : m_object(object)
        , m_warnings(warnings)
        , m_leftOut(leftOut)
        , m_where(where)
    {
    }

    QString text(const char *key) { return textOf(key, value(key)); }

    // Never a null text: what is missing is stored as the empty text, not as NULL.
    QString textOf(const QString &key, const QJsonValue &v)
    {
        if (v.isString() && isTooLong(v.toString())) {
            leaveOut(key, tooLong(v.toString()));
            return QString(QLatin1String(""));
        }
        if (v.isString())
            return v.toString();
        if (!isAbsent(v))
            warn(key, QStringLiteral("is not a text, read as \"\""));
        return QString(QLatin1String(""));
    }

    double number(const char *key) { return numberOf(key, value(key)); }

    double numberOf(const QString &key, const QJsonValue &v)
    {
        if (isAbsent(v))
            return 0;
        if (!v.isDouble()) {
            warn(key, QStringLiteral("is not a number, read as 0"));
            return 0;
        }
        if (!std::isfinite(v.toDouble())) {
            warn(key, QStringLiteral("is no finite number, read as 0"));
            return 0;
        }
        return v.toDouble();
    }

    int whole(const char *key) { return wholeOf(key, value(key)); }

    int wholeOf(const QString &key, const QJsonValue &v)
    {
        const double d = numberOf(key, v);
        if (std::trunc(d) != d || std::fabs(d) > kLargestInt) {
            warn(key, QStringLiteral("is not a whole number, read as 0"));
            return 0;
        }
        return int(d);
    }

    QJsonObject object(const char *key)
    {
        const QJsonValue v = value(key);
        if (!v.isObject() && !isAbsent(v))
            warn(key, QStringLiteral("is not an object, read as empty"));
        return v.toObject();
    }

    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }

    void warn(const QString &key, const QString &what) { note(m_warnings, key, what); }
    // What is not stored for its size.
    void leaveOut(const QString &key, const QString &what) { note(m_leftOut, key, what); }

    static bool isTooLong(const QString &text)
    {
        return text.size() > CloudResultDocument::kMostTextCharacters;
    }
    static QString tooLong(const QString &text)
    {
        return QStringLiteral("holds %1 characters, more than the %2 a text is stored with")
            .arg(text.size())
            .arg(CloudResultDocument::kMostTextCharacters);
    }

private:
    static bool isAbsent(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

    void note(QStringList *list, const QString &key, const QString &what) const
    {
        if (list) {
            list->append((m_where.isEmpty() ? QString() : m_where + QLatin1Char('.')) + key
                         + QLatin1Char(' ') + what);
        }
    }

    const QJsonObject &m_object;
    QStringList *m_warnings;
    QStringList *m_leftOut;
    QString m_where;
};

struct Key
{
    QString machineId;
    qint64 chkDatetime = -1;
};

// The key alone decides whether a document can be stored at all.
bool readKey(const Reader &r, Key *key, QString *why)
{
    const QJsonValue machine = r.value("machineid");
    if (!machine.isString() || machine.toString().trimmed().isEmpty()) {
        *why = machine.isUndefined() ? QStringLiteral("machineid is missing")
            : machine.isString()     ? QStringLiteral("machineid is empty")
                                     : QStringLiteral("machineid is not a text");
        return false;
    }
    if (Reader::isTooLong(machine.toString())) {
        *why = QStringLiteral("machineid ") + Reader::tooLong(machine.toString());
        return false;
    }
    const QJsonValue time = r.value("chkdatetime");
    if (!time.isDouble()) {
        *why = time.isUndefined() ? QStringLiteral("chkdatetime is missing")
                                  : QStringLiteral("chkdatetime is not a number");
        return false;
    }
    const double seconds = time.toDouble();
    if (std::trunc(seconds) != seconds) {
        *why = QStringLiteral("chkdatetime is not a whole number");
        return false;
    }
    if (seconds < 1 || seconds > kLatestCheckTime) {
        *why = QStringLiteral("chkdatetime is out of range");
        return false;
    }
    key->machineId = machine.toString();
    key->chkDatetime = qint64(seconds);
    return true;
}

struct Panel
{
    int id = 0;
    QString lot;
    int index = 0;
    QString softVersion;
    QString hardware1;
    QString hardware2;
    QString hardware3;
};

Panel readPanel(Reader &r)
{
    Panel panel;
    panel.id = r.whole("panelid");
    panel.lot = r.text("panellot");
    panel.index = r.whole("panelindex");
    panel.softVersion = r.text("softversion");
    panel.hardware1 = r.text("hardware1version");
    panel.hardware2 = r.text("hardware2version");
    panel.hardware3 = r.text("hardware3version");
    return panel;
}

// "machine-soft-hardware-panel-lot-index", at most 60 characters. The hardware part is
// "hw1-hw2", then "-hw3" when hw3 is not empty (for a QC result also not one blank).
QString panelInfo(const QString &machineId, const Panel &panel, bool qc)
{
    QString hardware = panel.hardware1 + QLatin1Char('-') + panel.hardware2;
    const bool blankThird = panel.hardware3 == QLatin1String(" ");
    if (!panel.hardware3.isEmpty() && !(qc && blankThird))
        hardware += QLatin1Char('-') + panel.hardware3;
    return QStringLiteral("%1-%2-%3-%4-%5-%6")
        .arg(machineId, panel.softVersion, hardware, QString::number(panel.id), panel.lot,
             QString::number(panel.index))
        .left(60);
}

// A sample and a QC run carry the machine and its panel alike.
template <typename Run>
void setPanel(const Key &key, const Panel &panel, bool qc, Run *run)
{
    run->machineId = key.machineId;
    run->panelId = panel.id;
    run->panelLot = panel.lot;
    run->panelIndex = panel.index;
    run->panelInfo = panelInfo(key.machineId, panel, qc);
}

// One member of testresults: test id, result, reference low and high, linearity low and
// high, unit.
SampleTest readTest(const QString &name, const QJsonValue &value, Reader &r)
{
    const QString where = QStringLiteral("testresults.") + name;
    if (!value.isArray())
        r.warn(where, QStringLiteral("is not an array, read as empty"));
    const QJsonArray a = value.toArray();
    if (value.isArray() && a.size() != 7)
        r.warn(where, QStringLiteral("holds %1 elements, not seven").arg(a.size()));
    auto element = [&](int i) { return QStringLiteral("%1 element %2").arg(where).arg(i); };
    SampleTest test;
    test.Test_Name = name;
    test.Test_ID = r.wholeOf(element(0), a.at(0));
    test.Test_Result = r.numberOf(element(1), a.at(1));
    test.Test_RRLLimit = r.numberOf(element(2), a.at(2));
    test.Test_RRULimit = r.numberOf(element(3), a.at(3));
    test.Test_LRLLimit = r.numberOf(element(4), a.at(4));
    test.Test_LRULimit = r.numberOf(element(5), a.at(5));
    test.hasLinearity = true;
    test.Test_Unit = r.textOf(where + QStringLiteral(" unit"), a.at(6));
    return test;
}

QVector<SampleTest> readTests(const QJsonObject &results, Reader &r)
{
    QStringList names = results.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) > 0;
    });
    QVector<SampleTest> tests;
    int beyond = 0;
    for (const QString &name : qAsConst(names)) {
        if (Reader::isTooLong(name)) {
            r.leaveOut(QStringLiteral("testresults: a test"), Reader::tooLong(name));
        } else if (tests.size() == CloudResultDocument::kMostTests) {
            ++beyond;
        } else {
            tests.append(readTest(name, results.value(name), r));
        }
    }
    if (beyond > 0) {
        r.leaveOut(QStringLiteral("testresults"),
                   QStringLiteral("holds more than the %1 tests a sample is stored with: "
                                  "the last %2 in name order not stored")
                       .arg(CloudResultDocument::kMostTests)
                       .arg(beyond));
    }
    return tests;
}

void readPatientInfo(const QJsonObject &patient, QStringList *warnings, QStringList *leftOut,
                     PatientSample *s)
{
    Reader p(patient, warnings, leftOut, QStringLiteral("patientinfo"));
    CloudResultDocument::ageOf(p.text("age"), &s->age, &s->ageUnit);
    s->patientType = p.text("division");
    s->patientId = p.text("id");
    s->office = p.text("office");
    const QString sex = p.text("sex");
    if (sex == QLatin1String("female"))
        s->sex = PatientSample::Sex::Female;
    else if (sex == QLatin1String("male"))
        s->sex = PatientSample::Sex::Male;
    else
        s->sexText = sex;
}

// The result a QC document measured: a number, or a text that holds one ("5.5", "1.2/1"), by
// the rule of every road (QcNumber). A marked or other text, a missing result and one of
// another type measured none: such a result is not stored, since the chart would draw its 0
// as a measurement.
bool readQcResult(Reader &r, double *value)
{
    const QJsonValue v = r.value("result");
    if (v.isDouble() && QcNumber::isValue(v.toDouble(), QcNumber::Kind::Result)) {
        *value = v.toDouble();
        return true;
    }
    if (v.isString() && QcNumber::readSent(v.toString(), QcNumber::Kind::Result, value)) {
        r.warn(QStringLiteral("result"), QStringLiteral("is a text, read as its number"));
        return true;
    }
    *value = 0;
    const QString what = v.isString()
        ? QStringLiteral("\"%1\" is no measured value").arg(v.toString().left(32))
        : v.isUndefined() || v.isNull() ? QStringLiteral("is missing")
        : v.isDouble()                  ? QStringLiteral("%1 is no measured value")
                                              .arg(v.toDouble())
                                        : QStringLiteral("is not a number");
    r.warn(QStringLiteral("result"), what + QStringLiteral(", not stored"));
    return false;
}

// The target and SD the analyzer sent, by the rule of the cable road (QcRun::readSentTargets):
// a pair with a text that holds no number a control can have ("N/A") counts as not sent, so
// the earlier run's or the lot's target and SD apply, as for a document without them.
void readQcTarget(Reader &r, QcRun::Result *result)
{
    const QString target = r.text("target");
    const QString sd = r.text("targetsd");
    const QcRun::SentTargets sent = result->takeSentTargets(target, sd);
    if (sent == QcRun::SentTargets::TargetUnusable || sent == QcRun::SentTargets::SdUnusable) {
        const bool ofTarget = sent == QcRun::SentTargets::TargetUnusable;
        r.warn(QLatin1String(ofTarget ? "target" : "targetsd"),
               QStringLiteral("\"%1\" is no usable number: the earlier run's or the lot's "
                              "target and SD apply")
                   .arg((ofTarget ? target : sd).left(32)));
    }
}

} // namespace

bool CloudResultDocument::readSample(const QJsonObject &document, PatientSample *sample,
                                     QStringList *warnings, QString *why, QStringList *leftOut)
{
    Reader r(document, warnings, leftOut);
    Key key;
    if (!readKey(r, &key, why))
        return false;
    PatientSample s;
    // The document names no patient and no identity card.
    s.name = QLatin1String("");
    s.idCard = QLatin1String("");
    s.chkDatetime = key.chkDatetime;
    setPanel(key, readPanel(r), false, &s);
    s.errcode = r.whole("errcode");
    s.grade = r.whole("grade");
    s.sampleType = r.text("sampletype");
    readPatientInfo(r.object("patientinfo"), warnings, leftOut, &s);
    s.tests = readTests(r.object("testresults"), r);
    *sample = s;
    return true;
}

bool CloudResultDocument::readQc(const QJsonObject &document, QcRun *run, QStringList *warnings,
                                 QString *why, QStringList *leftOut)
{
    Reader r(document, warnings, leftOut);
    Key key;
    if (!readKey(r, &key, why))
        return false;
    QcRun qc;
    setPanel(key, readPanel(r), true, &qc);
    // A QC result is stored under its test as well: without a name it cannot be told from
    // the other results of its run.
    const QJsonValue name = r.value("name");
    if (!name.isString() || name.toString().trimmed().isEmpty()) {
        *why = name.isUndefined() ? QStringLiteral("name is missing")
            : name.isString()     ? QStringLiteral("name is empty")
                                  : QStringLiteral("name is not a text");
        return false;
    }
    if (Reader::isTooLong(name.toString())) {
        *why = QStringLiteral("name ") + Reader::tooLong(name.toString());
        return false;
    }
    QcRun::Result result;
    result.chkDatetime = key.chkDatetime;
    result.name = name.toString();
    result.lot = r.text("lot");
    result.measured = readQcResult(r, &result.result);
    result.unit = r.text("unit");
    readQcTarget(r, &result);
    qc.results.append(result);
    *run = qc;
    return true;
}

void CloudResultDocument::ageOf(const QString &days, QString *age, PatientSample::AgeUnit *unit)
{
    *unit = PatientSample::AgeUnit::Years;
    if (days.isEmpty()) {
        *age = QString();
        return;
    }
    bool ok = false;
    const qint64 n = days.trimmed().toLongLong(&ok);
    // A text that is no number of days, or a negative one, is no age: stored empty, without
    // a unit, rather than as a newborn's "0".
    if (!ok || n < 0) {
        *age = QString();
        *unit = PatientSample::AgeUnit::None;
        return;
    }
    if (n == 0) {
        *age = QStringLiteral("0");
    } else if (n % 365 == 0) {
        *age = QString::number(n / 365);
    } else if (n % 30 == 0) {
        *age = QString::number(n / 30);
        *unit = PatientSample::AgeUnit::Months;
    } else {
        *age = QString::number(n);
        *unit = PatientSample::AgeUnit::Days;
    }
}
