#include "cloud/CloudResultDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject sampleDocument()
{
    return QJsonDocument::fromJson(R"({
        "machineid": "123456", "chkdatetime": 1700000000, "errcode": 3, "grade": 9,
        "panelid": 3, "panellot": "L7", "panelindex": 2, "sampletype": "serum",
        "softversion": "1.2", "hardware1version": "1.0", "hardware2version": "2.0",
        "hardware3version": "",
        "patientinfo": {"age": "730", "division": "ward", "id": "P1", "office": "lab",
                        "sex": "female"},
        "testresults": {"ALT": [1, 30, 0, 40, 5, 500, "U/L"],
                        "TG": [2, 1.2, 0, 1.7, 0.1, 11.3, "mmol/L"],
                        "LDL-C": [3, 2.0, 0, 3.4, 0.1, 12, "mmol/L"]}})")
        .object();
}

QJsonObject qcDocument()
{
    return QJsonDocument::fromJson(R"({
        "machineid": "123456", "chkdatetime": 1700000000, "panelid": 3, "panellot": "L7",
        "panelindex": 2, "name": "GLU", "lot": "QC1", "result": 5.5, "unit": "mmol/L",
        "target": "5.4", "targetsd": "0.2", "softversion": "1.2",
        "hardware1version": "1.0", "hardware2version": "2.0", "hardware3version": " "})")
        .object();
}

QJsonObject with(QJsonObject object, const QString &path, const QJsonValue &value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (value.isUndefined())
            object.remove(path);
        else
            object.insert(path, value);
        return object;
    }
    const QString head = path.left(dot);
    object.insert(head, with(object.value(head).toObject(), path.mid(dot + 1), value));
    return object;
}

} // namespace

class TestCloudResultDocument : public QObject
{
    Q_OBJECT
private slots:
    void readsSample();
    void refusesSample_data();
    void refusesSample();
    void optionalMembersMayBeMissing();
    void readsQc();
    void refusesQc_data();
    void refusesQc();
    void ages_data();
    void ages();
    void panelInfo_data();
    void panelInfo();
};

void TestCloudResultDocument::readsSample()
{
    CloudResultDocument doc;
    QString why;
    QVERIFY2(CloudResultDocument::readSample(sampleDocument(), &doc, &why), qPrintable(why));
    QCOMPARE(doc.machineId, QStringLiteral("123456"));
    QCOMPARE(doc.chkDatetime, qint64(1700000000));
    QCOMPARE(doc.errcode, 3);
    QCOMPARE(doc.grade, 9);
    QCOMPARE(doc.sex, QStringLiteral("female"));
    QCOMPARE(doc.age, QStringLiteral("730"));
    // Descending names: TG is processed before LDL-C.
    QStringList names;
    for (const auto &t : doc.tests)
        names << t.name;
    QCOMPARE(names, (QStringList{"TG", "LDL-C", "ALT"}));
    const CloudResultDocument::Test &alt = doc.tests.last();
    QCOMPARE(alt.id, 1);
    QCOMPARE(alt.result, 30.0);
    QCOMPARE(alt.referenceHigh, 40.0);
    QCOMPARE(alt.linearityLow, 5.0);
    QCOMPARE(alt.linearityHigh, 500.0);
    QCOMPARE(alt.unit, QStringLiteral("U/L"));
}

void TestCloudResultDocument::refusesSample_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("reason");
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no machine") << "machineid" << gone << "machineid is missing";
    QTest::newRow("machine as a number") << "machineid" << QJsonValue(123456)
                                         << "machineid is not a text";
    QTest::newRow("machine of seven characters")
        << "machineid" << QJsonValue("1234567") << "machineid is not six characters";
    QTest::newRow("check time as text") << "chkdatetime" << QJsonValue("1700000000")
                                        << "chkdatetime is not a number";
    QTest::newRow("check time before 1970") << "chkdatetime" << QJsonValue(-5)
                                            << "chkdatetime is out of range";
    QTest::newRow("check time in the next century")
        << "chkdatetime" << QJsonValue(5000000000.0) << "chkdatetime is out of range";
    QTest::newRow("fractional panel") << "panelid" << QJsonValue(3.5)
                                      << "panelid is not a whole number";
    QTest::newRow("no lot") << "panellot" << gone << "panellot is missing";
    QTest::newRow("errcode beyond the three bits") << "errcode" << QJsonValue(8)
                                                   << "errcode is out of range";
    QTest::newRow("grade as text") << "grade" << QJsonValue("9") << "grade is not a number";
    QTest::newRow("no test results") << "testresults" << gone << "testresults is missing";
    QTest::newRow("empty test results") << "testresults" << QJsonValue(QJsonObject())
                                        << "testresults holds no test";
    QTest::newRow("test of six elements")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500})
        << "testresults.ALT does not hold seven elements";
    QTest::newRow("result as text")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, "30", 0, 40, 5, 500, "U/L"})
        << "testresults.ALT element 1 is not a number";
    QTest::newRow("unit as number")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500, 7})
        << "testresults.ALT unit is not a text";
    QTest::newRow("patient info as text") << "patientinfo" << QJsonValue("x")
                                          << "patientinfo is not an object";
    QTest::newRow("age as number") << "patientinfo.age" << QJsonValue(730)
                                   << "patientinfo.age is not a text";
    QTest::newRow("software version as array") << "softversion" << QJsonValue(QJsonArray{1})
                                               << "softversion is not a text";
}

void TestCloudResultDocument::refusesSample()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    CloudResultDocument doc;
    QString why;
    QVERIFY(!CloudResultDocument::readSample(with(sampleDocument(), path, value), &doc, &why));
    QCOMPARE(why, reason);
}

void TestCloudResultDocument::optionalMembersMayBeMissing()
{
    QJsonObject document = sampleDocument();
    for (const char *key : {"errcode", "grade", "sampletype", "softversion", "hardware1version",
                            "hardware2version", "hardware3version", "patientinfo"})
        document.remove(QLatin1String(key));
    CloudResultDocument doc;
    QString why;
    QVERIFY2(CloudResultDocument::readSample(document, &doc, &why), qPrintable(why));
    QCOMPARE(doc.errcode, 0);
    QCOMPARE(doc.sex, QString());
    QCOMPARE(doc.age, QString());
}

void TestCloudResultDocument::readsQc()
{
    CloudResultDocument doc;
    QString why;
    QVERIFY2(CloudResultDocument::readQc(qcDocument(), &doc, &why), qPrintable(why));
    QCOMPARE(doc.name, QStringLiteral("GLU"));
    QCOMPARE(doc.lot, QStringLiteral("QC1"));
    QCOMPARE(doc.result, 5.5);
    QCOMPARE(doc.target, QStringLiteral("5.4"));
    QVERIFY(CloudResultDocument::readQc(with(qcDocument(), "target", ""), &doc, &why));
}

void TestCloudResultDocument::refusesQc_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no test name") << "name" << QJsonValue(QJsonValue::Undefined)
                                  << "name is missing";
    QTest::newRow("blank test name") << "name" << QJsonValue(" ") << "name is empty";
    QTest::newRow("result as text") << "result" << QJsonValue("5.5") << "result is not a number";
    QTest::newRow("target that is no number") << "target" << QJsonValue("abc")
                                              << "target is no number";
    QTest::newRow("target as number") << "targetsd" << QJsonValue(0.2)
                                      << "targetsd is not a text";
    QTest::newRow("no QC lot") << "lot" << QJsonValue(QJsonValue::Undefined) << "lot is missing";
}

void TestCloudResultDocument::refusesQc()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    CloudResultDocument doc;
    QString why;
    QVERIFY(!CloudResultDocument::readQc(with(qcDocument(), path, value), &doc, &why));
    QCOMPARE(why, reason);
}

void TestCloudResultDocument::ages_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("unit");
    QTest::newRow("730 days, 2 years") << "730" << "2" << int(CloudResultDocument::Years);
    QTest::newRow("60 days, 2 months") << "60" << "2" << int(CloudResultDocument::Months);
    QTest::newRow("45 days") << "45" << "45" << int(CloudResultDocument::Days);
    QTest::newRow("0") << "0" << "0" << int(CloudResultDocument::Years);
    QTest::newRow("empty") << "" << "" << int(CloudResultDocument::Years);
    QTest::newRow("not a number counts 0") << "abc" << "0" << int(CloudResultDocument::Years);
    QTest::newRow("365 x 30 days are years") << "10950" << "30" << int(CloudResultDocument::Years);
}

void TestCloudResultDocument::ages()
{
    QFETCH(QString, days);
    QFETCH(QString, age);
    QFETCH(int, unit);
    QString gotAge;
    CloudResultDocument::AgeUnit gotUnit;
    CloudResultDocument::ageOf(days, &gotAge, &gotUnit);
    QCOMPARE(gotAge, age);
    QCOMPARE(int(gotUnit), unit);
}

void TestCloudResultDocument::panelInfo_data()
{
    QTest::addColumn<QString>("third");
    QTest::addColumn<bool>("qc");
    QTest::addColumn<QString>("info");
    QTest::newRow("empty third") << "" << false << "123456-1.2-1.0-2.0-3-L7-2";
    QTest::newRow("third 3.1") << "3.1" << false << "123456-1.2-1.0-2.0-3.1-3-L7-2";
    QTest::newRow("blank third, sample") << " " << false << "123456-1.2-1.0-2.0- -3-L7-2";
    QTest::newRow("blank third, QC") << " " << true << "123456-1.2-1.0-2.0-3-L7-2";
}

void TestCloudResultDocument::panelInfo()
{
    QFETCH(QString, third);
    QFETCH(bool, qc);
    QFETCH(QString, info);
    CloudResultDocument doc;
    QString why;
    QVERIFY(CloudResultDocument::readSample(with(sampleDocument(), "hardware3version", third),
                                            &doc, &why));
    QCOMPARE(doc.panelInfo(qc), info);
    doc.panelLot = QString(80, 'x');
    QCOMPARE(doc.panelInfo(qc).size(), 60);
}

QTEST_GUILESS_MAIN(TestCloudResultDocument)
#include "tst_cloudresultdocument.moc"
