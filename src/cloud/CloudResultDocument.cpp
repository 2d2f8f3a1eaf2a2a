#include "cloud/CloudResultDocument.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The latest check time taken for real: 2100-01-01.
constexpr double kLatestCheckTime = 4102444800.0;

class Reader
{
public:
    Reader(const QJsonObject &object, QString *why, const QString &where = QString())
        : m_object(object)
        , m_why(why)
        , m_where(where)
    {
    }

    bool ok() const { return m_ok; }

    // Required text.
    QString text(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isString())
            fail(key, v.isUndefined() ? "is missing" : "is not a text");
        return v.toString();
    }

    // Text that may be missing (then empty), but not of another type.
    QString optionalText(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return QString();
        if (!v.isString())
            fail(key, "is not a text");
        return v.toString();
    }

    double whole(const char *key, double low, double high, bool required = true)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!required && (v.isUndefined() || v.isNull()))
            return 0;
        if (!v.isDouble()) {
            fail(key, v.isUndefined() ? "is missing" : "is not a number");
            return 0;
        }
        const double d = v.toDouble();
        if (std::trunc(d) != d) {
            fail(key, "is not a whole number");
            return 0;
        }
        if (d < low || d > high) {
            fail(key, "is out of range");
            return 0;
        }
        return d;
    }

    double number(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isDouble())
            fail(key, v.isUndefined() ? "is missing" : "is not a number");
        return v.toDouble();
    }

    QJsonObject object(const char *key, bool required)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!required && (v.isUndefined() || v.isNull()))
            return QJsonObject();
        if (!v.isObject())
            fail(key, v.isUndefined() ? "is missing" : "is not an object");
        return v.toObject();
    }

    QString machine()
    {
        const QString id = text("machineid");
        if (m_ok && id.size() != 6)
            fail("machineid", "is not six characters");
        return id;
    }

    void fail(const char *key, const char *what)
    {
        failText(QString::fromLatin1(key), QString::fromLatin1(what));
    }

    void failText(const QString &key, const QString &what)
    {
        if (!m_ok)
            return;
        m_ok = false;
        if (m_why) {
            *m_why = (m_where.isEmpty() ? QString() : m_where + QLatin1Char('.')) + key
                + QLatin1Char(' ') + what;
        }
    }

private:
    const QJsonObject &m_object;
    QString *m_why;
    QString m_where;
    bool m_ok = true;
};

bool readCommon(Reader &r, CloudResultDocument *out)
{
    out->machineId = r.machine();
    out->chkDatetime = qint64(r.whole("chkdatetime", 1, kLatestCheckTime));
    out->panelId = int(r.whole("panelid", 0, 2147483647.0));
    out->panelLot = r.text("panellot");
    out->panelIndex = int(r.whole("panelindex", 0, 2147483647.0));
    out->softVersion = r.optionalText("softversion");
    out->hardware1 = r.optionalText("hardware1version");
    out->hardware2 = r.optionalText("hardware2version");
    out->hardware3 = r.optionalText("hardware3version");
    return r.ok();
}

bool readTest(const QString &name, const QJsonValue &value, CloudResultDocument::Test *test,
              QString *why)
{
    auto refuse = [&](const QString &what) {
        if (why)
            *why = QStringLiteral("testresults.") + name + QLatin1Char(' ') + what;
        return false;
    };
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("has no name"));
    if (!value.isArray())
        return refuse(QStringLiteral("is not an array"));
    const QJsonArray a = value.toArray();
    if (a.size() != 7)
        return refuse(QStringLiteral("does not hold seven elements"));
    for (int i = 0; i < 6; ++i) {
        if (!a.at(i).isDouble())
            return refuse(QStringLiteral("element %1 is not a number").arg(i));
    }
    if (!a.at(6).isString())
        return refuse(QStringLiteral("unit is not a text"));
    const double id = a.at(0).toDouble();
    if (std::trunc(id) != id || id < 0 || id > 2147483647.0)
        return refuse(QStringLiteral("test id is not a whole number"));
    test->name = name;
    test->id = int(id);
    test->result = a.at(1).toDouble();
    test->referenceLow = a.at(2).toDouble();
    test->referenceHigh = a.at(3).toDouble();
    test->linearityLow = a.at(4).toDouble();
    test->linearityHigh = a.at(5).toDouble();
    test->unit = a.at(6).toString();
    return true;
}

bool isNumberText(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

bool CloudResultDocument::readSample(const QJsonObject &document, CloudResultDocument *out,
                                     QString *why)
{
    *out = CloudResultDocument();
    Reader r(document, why);
    if (!readCommon(r, out))
        return false;
    out->errcode = int(r.whole("errcode", 0, 7, false));
    out->grade = int(r.whole("grade", 0, 511, false));
    out->sampleType = r.optionalText("sampletype");
    const QJsonObject patient = r.object("patientinfo", false);
    const QJsonObject results = r.object("testresults", true);
    if (!r.ok())
        return false;
    Reader p(patient, why, QStringLiteral("patientinfo"));
    out->age = p.optionalText("age");
    out->division = p.optionalText("division");
    out->patientId = p.optionalText("id");
    out->office = p.optionalText("office");
    out->sex = p.optionalText("sex");
    if (!p.ok())
        return false;
    if (results.isEmpty()) {
        if (why)
            *why = QStringLiteral("testresults holds no test");
        return false;
    }
    QStringList names = results.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) > 0;
    });
    for (const QString &name : names) {
        Test test;
        if (!readTest(name, results.value(name), &test, why))
            return false;
        out->tests << test;
    }
    return true;
}

bool CloudResultDocument::readQc(const QJsonObject &document, CloudResultDocument *out,
                                 QString *why)
{
    *out = CloudResultDocument();
    Reader r(document, why);
    if (!readCommon(r, out))
        return false;
    out->name = r.text("name");
    out->lot = r.text("lot");
    out->result = r.number("result");
    out->unit = r.optionalText("unit");
    out->target = r.optionalText("target");
    out->targetSd = r.optionalText("targetsd");
    if (!r.ok())
        return false;
    if (out->name.trimmed().isEmpty()) {
        r.fail("name", "is empty");
        return false;
    }
    if (!out->target.isEmpty() && !isNumberText(out->target)) {
        r.fail("target", "is no number");
        return false;
    }
    if (!out->targetSd.isEmpty() && !isNumberText(out->targetSd)) {
        r.fail("targetsd", "is no number");
        return false;
    }
    return true;
}

void CloudResultDocument::ageOf(const QString &days, QString *age, AgeUnit *unit)
{
    *unit = Years;
    if (days.isEmpty()) {
        age->clear();
        return;
    }
    bool ok = false;
    qint64 n = days.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        n = 0;
    if (n == 0) {
        *age = QStringLiteral("0");
    } else if (n % 365 == 0) {
        *age = QString::number(n / 365);
    } else if (n % 30 == 0) {
        *age = QString::number(n / 30);
        *unit = Months;
    } else {
        *age = QString::number(n);
        *unit = Days;
    }
}

QString CloudResultDocument::panelInfo(bool qc) const
{
    QString hardware = hardware1 + QLatin1Char('-') + hardware2;
    const bool blankThird = hardware3 == QLatin1String(" ");
    if (!hardware3.isEmpty() && !(qc && blankThird))
        hardware += QLatin1Char('-') + hardware3;
    return QStringLiteral("%1-%2-%3-%4-%5-%6")
        .arg(machineId, softVersion, hardware, QString::number(panelId), panelLot,
             QString::number(panelIndex))
        .left(60);
}
