/*
 * Reads sample and QC documents with CloudResultDocument and checks the values, the warnings and
 * the refusals. Most tests take a complete document, change one member through with() and look at
 * one read value by a short name, so a row shows the effect of that change alone. An unreadable
 * key makes the reader return false with a reason, a member of the wrong type gives a default and
 * a warning, and what exceeds a cap goes to a separate list. Ages and the panel information text
 * have tables of their own.
 */
#include "cloud/CloudResultDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// The starting point of the sample rows: it must be readable without a warning, since the rows
// compare the whole list of warnings. It has no "name", which one test uses to tell it from a QC
// document.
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

// Here the target and its SD are texts while the result is a number, and the readers keep to that
// difference. The third hardware version is a blank, which a QC run treats as if it were empty.
QJsonObject qcDocument()
{
    return QJsonDocument::fromJson(R"({
        "machineid": "123456", "chkdatetime": 1700000000, "panelid": 3, "panellot": "L7",
        "panelindex": 2, "name": "GLU", "lot": "QC1", "result": 5.5, "unit": "mmol/L",
        "target": "5.4", "targetsd": "0.2", "softversion": "1.2",
        "hardware1version": "1.0", "hardware2version": "2.0", "hardware3version": " "})")
        .object();
}

// Returns a changed copy and leaves the caller's object alone. A dot in the path leads into a
// nested object, and an undefined value removes the member. For "patientinfo.age" the head is
// "patientinfo"; the call repeats on that object with "age", and the result is put back under the
// head.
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
    // value() hands out a copy of the nested object, so the changed copy has to be inserted again.
    // A head that is missing or no object counts as an empty object and is replaced by one.
    object.insert(head, with(object.value(head).toObject(), path.mid(dot + 1), value));
    return object;
}

// One read value of a sample or QC run by a short name, for the data tables.
QVariant valueOf(const PatientSample &s, const QString &what)
{
    // With no tests the index is -1, for which value() returns a default SampleTest instead of
    // reading outside the list.
    const SampleTest alt = s.tests.value(s.tests.size() - 1); // ALT sorts last
    const QHash<QString, QVariant> values = {
        {"machineid", s.machineId},      {"errcode", s.errcode},
        {"grade", s.grade},              {"panelid", s.panelId},
        {"panellot", s.panelLot},        {"panelinfo", s.panelInfo},
        {"patient id", s.patientId},     {"age", s.age},
        {"tests", s.tests.size()},       {"ALT id", alt.Test_ID},
        {"ALT result", alt.Test_Result}, {"ALT unit", alt.Test_Unit},
        {"ALT high", alt.Test_LRULimit},
    };
    // The name must be one of the keys above. Any other gives an invalid QVariant, whose text is
    // empty and so equals what several rows expect.
    return values.value(what);
}

QVariant valueOf(const QcRun &run, const QString &what)
{
    // A run without results gives a default Result here, so the lookup itself can't fail.
    const QcRun::Result r = run.results.value(0);
    const QHash<QString, QVariant> values = {
        {"name", r.name},     {"lot", r.lot},       {"result", r.result},
        {"measured", r.measured},
        {"target", r.target}, {"sd", r.sd},         {"carries target", r.carriesTarget},
        {"unit", r.unit},     {"panelid", run.panelId},
    };
    return values.value(what);
}

} // namespace

class TestCloudResultDocument : public QObject
{
    Q_OBJECT
private slots:
    void readsSample();
    void refusesOnlyAnUnreadableKey_data();
    void refusesOnlyAnUnreadableKey();
    void readsWhatIsMissingOrOfAnotherType_data();
    void readsWhatIsMissingOrOfAnotherType();
    void readsQc();
    void qcNeedsItsTestName_data();
    void qcNeedsItsTestName();
    void qcReadsWhatIsMissingOrOfAnotherType_data();
    void qcReadsWhatIsMissingOrOfAnotherType();
    void capsWhatNoAnalyzerSends_data();
    void capsWhatNoAnalyzerSends();
    void ages_data();
    void ages();
    void panelInfo_data();
    void panelInfo();
};

void TestCloudResultDocument::readsSample()
{
    PatientSample s;
    QStringList warnings;
    QString why;
    QVERIFY2(CloudResultDocument::readSample(sampleDocument(), &s, &warnings, &why),
             qPrintable(why));
    QCOMPARE(warnings, QStringList());
    QCOMPARE(s.machineId, QStringLiteral("123456"));
    QCOMPARE(s.chkDatetime, qint64(1700000000));
    QCOMPARE(s.errcode, 3);
    QCOMPARE(s.grade, 9);
    QCOMPARE(s.sex, PatientSample::Sex::Female);
    // The document gives the age as 730 days; the reader turns it into 2 with the unit years.
    QCOMPARE(s.age, QStringLiteral("2"));
    QCOMPARE(s.ageUnit, PatientSample::AgeUnit::Years);
    QCOMPARE(s.patientType, QStringLiteral("ward"));
    QCOMPARE(s.office, QStringLiteral("lab"));
    QCOMPARE(s.sampleType, QStringLiteral("serum"));
    // No name in the document: an empty text, not a missing one.
    QVERIFY(s.name.isEmpty() && !s.name.isNull());
    // Descending names: TG is marked before LDL-C.
    QStringList names;
    for (const SampleTest &t : s.tests)
        names << t.Test_Name;
    QCOMPARE(names, (QStringList{"TG", "LDL-C", "ALT"}));
    const SampleTest &alt = s.tests.last();
    // The elements of a test's array are read by place: 0 is the id, 1 the result, 3 goes to
    // Test_RRULimit, 4 and 5 to Test_LRLLimit and Test_LRULimit, and 6 is the unit.
    QCOMPARE(alt.Test_ID, 1);
    QCOMPARE(alt.Test_Result, 30.0);
    QCOMPARE(alt.Test_RRULimit, 40.0);
    QCOMPARE(alt.Test_LRLLimit, 5.0);
    QCOMPARE(alt.Test_LRULimit, 500.0);
    QVERIFY(alt.hasLinearity);
    QCOMPARE(alt.Test_Unit, QStringLiteral("U/L"));
}

void TestCloudResultDocument::refusesOnlyAnUnreadableKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("reason");
    // An undefined value makes with() remove the member, so these rows test a document without it.
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no machine") << "machineid" << gone << "machineid is missing";
    QTest::newRow("machine as a number") << "machineid" << QJsonValue(123456)
                                         << "machineid is not a text";
    QTest::newRow("blank machine") << "machineid" << QJsonValue(" ") << "machineid is empty";
    QTest::newRow("no check time") << "chkdatetime" << gone << "chkdatetime is missing";
    // A text of digits isn't converted for the check time, although a QC result sent as text is.
    QTest::newRow("check time as text") << "chkdatetime" << QJsonValue("1700000000")
                                        << "chkdatetime is not a number";
    QTest::newRow("fractional check time") << "chkdatetime" << QJsonValue(1700000000.5)
                                           << "chkdatetime is not a whole number";
    // This row and the next bound the range from both sides: -5 lies before 1970, and 5000000000
    // seconds lead into the year 2128.
    QTest::newRow("check time before 1970") << "chkdatetime" << QJsonValue(-5)
                                            << "chkdatetime is out of range";
    QTest::newRow("check time in the next century")
        << "chkdatetime" << QJsonValue(5000000000.0) << "chkdatetime is out of range";
    // One character over the limit of 255. In a key this refuses the document, while the same
    // length in another text merely leaves that text out.
    QTest::newRow("machine longer than any stored text")
        << "machineid" << QJsonValue(QString(256, QLatin1Char('A')))
        << "machineid holds 256 characters, more than the 255 a text is stored with";
}

void TestCloudResultDocument::refusesOnlyAnUnreadableKey()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    // Each row runs against both kinds of document, since the two readers have the same rules and
    // the same wording for the machine and the check time.
    for (const QJsonObject &document : {sampleDocument(), qcDocument()}) {
        PatientSample sample;
        QcRun run;
        QStringList warnings;
        QString why;
        const QJsonObject changed = with(document, path, value);
        // The reader is chosen by the unchanged document: a top-level "name" is found in the QC
        // document and not in the sample.
        QVERIFY(document.contains("name")
                    ? !CloudResultDocument::readQc(changed, &run, &warnings, &why)
                    : !CloudResultDocument::readSample(changed, &sample, &warnings, &why));
        QCOMPARE(why, reason);
    }
}

void TestCloudResultDocument::readsWhatIsMissingOrOfAnotherType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("warning"); // empty: none
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    // Three bits hold 0 to 7. The 8 is passed on unchanged and without a warning, so the reader
    // sets no such limit.
    QTest::newRow("errcode beyond the three bits")
        << "errcode" << QJsonValue(8) << "errcode" << QVariant(8) << "";
    QTest::newRow("machine of seven characters")
        << "machineid" << QJsonValue("1234567") << "machineid" << QVariant("1234567") << "";
    // A fraction isn't cut to 3 but read as 0. A whole number too large for an int, as in the next
    // row, gets the same value and the same warning.
    QTest::newRow("fractional panel") << "panelid" << QJsonValue(3.5) << "panelid" << QVariant(0)
                                      << "panelid is not a whole number, read as 0";
    QTest::newRow("panel beyond an int")
        << "panelid" << QJsonValue(3e10) << "panelid" << QVariant(0)
        << "panelid is not a whole number, read as 0";
    // A missing lot is read as empty in silence; a member that is present with the wrong type is
    // what brings a warning, as in the next row.
    QTest::newRow("no lot") << "panellot" << gone << "panellot" << QVariant("") << "";
    QTest::newRow("grade as text") << "grade" << QJsonValue("9") << "grade" << QVariant(0)
                                   << "grade is not a number, read as 0";
    QTest::newRow("no test results") << "testresults" << gone << "tests" << QVariant(0) << "";
    QTest::newRow("empty test results")
        << "testresults" << QJsonValue(QJsonObject()) << "tests" << QVariant(0) << "";
    QTest::newRow("test results as array")
        << "testresults" << QJsonValue(QJsonArray{1}) << "tests" << QVariant(0)
        << "testresults is not an object, read as empty";
    // The short array appears in two rows because a row checks one value: the missing unit is read
    // as empty, and the six numbers that are there are kept.
    QTest::newRow("test of six elements")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500}) << "ALT unit"
        << QVariant("") << "testresults.ALT holds 6 elements, not seven";
    QTest::newRow("test of six elements keeps its numbers")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500}) << "ALT high"
        << QVariant(500.0) << "testresults.ALT holds 6 elements, not seven";
    // One bad element costs just that element. The warning counts from 0, so element 1 is the
    // result.
    QTest::newRow("result as text")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, "30", 0, 40, 5, 500, "U/L"})
        << "ALT result" << QVariant(0.0)
        << "testresults.ALT element 1 is not a number, read as 0";
    QTest::newRow("fractional test id")
        << "testresults.ALT" << QJsonValue(QJsonArray{1.5, 30, 0, 40, 5, 500, "U/L"})
        << "ALT id" << QVariant(0) << "testresults.ALT element 0 is not a whole number, read as 0";
    QTest::newRow("unit as number")
        << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500, 7}) << "ALT unit"
        << QVariant("") << "testresults.ALT unit is not a text, read as \"\"";
    // The test stays in the sample with default values. If it were dropped, the last test would be
    // LDL-C and the id read here would be 3, not 0.
    QTest::newRow("test as text")
        << "testresults.ALT" << QJsonValue("x") << "ALT id" << QVariant(0)
        << "testresults.ALT is not an array, read as empty";
    QTest::newRow("patient info as text")
        << "patientinfo" << QJsonValue("x") << "patient id" << QVariant("")
        << "patientinfo is not an object, read as empty";
    QTest::newRow("age as number") << "patientinfo.age" << QJsonValue(730) << "age" << QVariant("")
                                   << "patientinfo.age is not a text, read as \"\"";
    // An empty software version keeps its separator, hence the two dashes after 123456. An empty
    // third hardware version, as in this document, disappears together with its dash.
    QTest::newRow("software version as array")
        << "softversion" << QJsonValue(QJsonArray{1}) << "panelinfo"
        << QVariant("123456--1.0-2.0-3-L7-2") << "softversion is not a text, read as \"\"";
}

void TestCloudResultDocument::readsWhatIsMissingOrOfAnotherType()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, what);
    QFETCH(QVariant, read);
    QFETCH(QString, warning);
    PatientSample s;
    QStringList warnings;
    QString why;
    QVERIFY2(CloudResultDocument::readSample(with(sampleDocument(), path, value), &s, &warnings,
                                             &why),
             qPrintable(why));
    // Both sides are compared as text, so a row needn't use the exact type of the field: 0 and 0.0
    // both become "0".
    QCOMPARE(valueOf(s, what).toString(), read.toString());
    // The whole list is compared, so a second, unexpected warning fails the row too.
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
}

void TestCloudResultDocument::readsQc()
{
    QcRun run;
    QStringList warnings;
    QString why;
    QVERIFY2(CloudResultDocument::readQc(qcDocument(), &run, &warnings, &why), qPrintable(why));
    QCOMPARE(warnings, QStringList());
    QCOMPARE(run.machineId, QStringLiteral("123456"));
    QCOMPARE(run.panelId, 3);
    // A QC document holds one control result, and the run gets exactly one entry, which carries
    // the check time itself.
    QCOMPARE(run.results.size(), 1);
    const QcRun::Result &r = run.results.first();
    QCOMPARE(r.chkDatetime, qint64(1700000000));
    QCOMPARE(r.name, QStringLiteral("GLU"));
    QCOMPARE(r.lot, QStringLiteral("QC1"));
    QCOMPARE(r.result, 5.5);
    QVERIFY(r.carriesTarget);
    // Target and SD come as the texts "5.4" and "0.2" and are read as numbers; QCOMPARE allows for
    // rounding when it compares doubles.
    QCOMPARE(r.target, 5.4);
    QCOMPARE(r.sd, 0.2);
}

// A QC document has a third key besides the machine and the check time: without a usable test name
// it is refused, by the same rules of missing, empty, wrong type and too long.
void TestCloudResultDocument::qcNeedsItsTestName_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no test name") << QJsonValue(QJsonValue::Undefined) << "name is missing";
    QTest::newRow("blank test name") << QJsonValue(" ") << "name is empty";
    QTest::newRow("test name as number") << QJsonValue(7) << "name is not a text";
    QTest::newRow("test name longer than any stored text")
        << QJsonValue(QString(300, QLatin1Char('G')))
        << "name holds 300 characters, more than the 255 a text is stored with";
}

void TestCloudResultDocument::qcNeedsItsTestName()
{
    QFETCH(QJsonValue, name);
    QFETCH(QString, reason);
    QcRun run;
    QStringList warnings;
    QString why;
    QVERIFY(!CloudResultDocument::readQc(with(qcDocument(), "name", name), &run, &warnings,
                                         &why));
    QCOMPARE(why, reason);
}

void TestCloudResultDocument::qcReadsWhatIsMissingOrOfAnotherType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("warning");
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    // A number sent as text is used, but with a warning, so the odd form doesn't go unnoticed.
    QTest::newRow("result as a text holding a number")
        << "result" << QJsonValue("5.5") << "result" << QVariant(5.5)
        << "result is a text, read as its number";
    QTest::newRow("result as a ratio") << "result" << QJsonValue("1.5/1") << "result"
                                       << QVariant(1.5) << "result is a text, read as its number";
    // A marked value such as "≥33.3" doesn't refuse the run. The document is read and the result
    // is flagged as not measured, so the limit 33.3 isn't taken for a measurement.
    QTest::newRow("marked result") << "result" << QJsonValue(QString::fromUtf8("≥33.3"))
                                   << "measured" << QVariant(false)
                                   << QString::fromUtf8(
                                          "result \"≥33.3\" is no measured value, not stored");
    QTest::newRow("no result") << "result" << gone << "measured" << QVariant(false)
                               << "result is missing, not stored";
    // The lot is changed to another valid one, which leaves the result as it was: this is the
    // normal case beside the two rows where measured is false.
    QTest::newRow("a result is measured") << "lot" << QJsonValue("QC2") << "measured"
                                          << QVariant(true) << "";
    const QString apply =
        QStringLiteral(" is no usable number: the earlier run's or the lot's target and SD apply");
    // Target and SD count as a pair. If one of them is unusable, carriesTarget is false for both,
    // and the warning quotes the one at fault.
    QTest::newRow("target that is no number") << "target" << QJsonValue("N/A")
                                              << "carries target" << QVariant(false)
                                              << "target \"N/A\"" + apply;
    QTest::newRow("SD that is no number") << "targetsd" << QJsonValue("abc") << "carries target"
                                          << QVariant(false) << "targetsd \"abc\"" + apply;
    // The document's SD of "0.2" is valid by itself, yet 0 is read, because an SD isn't taken over
    // without its target.
    QTest::newRow("no SD read beside a target that is no number")
        << "target" << QJsonValue("N/A") << "sd" << QVariant(0.0) << "target \"N/A\"" + apply;
    // The rule of the cable road: what no control can have is no target sent either.
    QTest::newRow("negative target") << "target" << QJsonValue("-1") << "carries target"
                                     << QVariant(false) << "target \"-1\"" + apply;
    QTest::newRow("SD 0, not set") << "targetsd" << QJsonValue("0") << "carries target"
                                   << QVariant(false) << "targetsd \"0\"" + apply;
    QTest::newRow("target with blanks") << "target" << QJsonValue(" 5.4 ") << "target"
                                        << QVariant(5.4) << "";
    QTest::newRow("result beyond what the operator may type is stored")
        << "result" << QJsonValue(1e7) << "measured" << QVariant(true) << "";
    // An empty target means that none was sent, which is allowed and gives no warning, unlike a
    // text such as "N/A".
    QTest::newRow("no target") << "target" << QJsonValue("") << "carries target"
                               << QVariant(false) << "";
    // The number isn't converted: the SD is read as an empty text, which leaves the pair
    // incomplete, so the target doesn't count either. The one warning is about the type.
    QTest::newRow("target SD as number")
        << "targetsd" << QJsonValue(0.2) << "carries target" << QVariant(false)
        << "targetsd is not a text, read as \"\"";
    QTest::newRow("no QC lot") << "lot" << gone << "lot" << QVariant("") << "";
}

void TestCloudResultDocument::qcReadsWhatIsMissingOrOfAnotherType()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, what);
    QFETCH(QVariant, read);
    QFETCH(QString, warning);
    QcRun run;
    QStringList warnings;
    QString why;
    QVERIFY2(CloudResultDocument::readQc(with(qcDocument(), path, value), &run, &warnings, &why),
             qPrintable(why));
    QCOMPARE(valueOf(run, what).toString(), read.toString());
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
}

void TestCloudResultDocument::capsWhatNoAnalyzerSends_data()
{
    // What is over a cap is left out (and named), the rest of the result read.
    QTest::addColumn<bool>("qc");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("leftOut");
    const auto text = [](int size) { return QJsonValue(QString(size, QLatin1Char('7'))); };
    const QString tooLong = QStringLiteral(" holds %1 characters, more than the 255 a text is "
                                           "stored with");
    // Exactly 255 characters are kept in full; the next row shows that one more loses the whole
    // text, which isn't shortened to fit.
    QTest::newRow("a patient id as long as a stored text")
        << false << "patientinfo.id" << text(255) << "patient id"
        << QVariant(QString(255, QLatin1Char('7'))) << "";
    QTest::newRow("a patient id one character longer")
        << false << "patientinfo.id" << text(256) << "patient id" << QVariant("")
        << "patientinfo.id" + tooLong.arg(256);
    // 4 << 20 is 4194304 characters. The message states the length and not the text, so it stays
    // short whatever was sent.
    QTest::newRow("a patient id of 4 MiB")
        << false << "patientinfo.id" << text(4 << 20) << "patient id" << QVariant("")
        << "patientinfo.id" + tooLong.arg(4 << 20);
    QTest::newRow("an age text") << false << "patientinfo.age" << text(300) << "age"
                                 << QVariant("") << "patientinfo.age" + tooLong.arg(300);
    QTest::newRow("a panel lot") << false << "panellot" << text(300) << "panellot"
                                 << QVariant("") << "panellot" + tooLong.arg(300);
    QTest::newRow("a test's unit")
        << false << "testresults.ALT" << QJsonValue(QJsonArray{1, 30, 0, 40, 5, 500, text(300)})
        << "ALT unit" << QVariant("") << "testresults.ALT unit" + tooLong.arg(300);
    // The name is over the limit, so the fourth test is left out and the three of the document
    // remain. The message says "a test" and doesn't repeat the long name.
    QTest::newRow("a test's name")
        << false << "testresults." + QString(300, QLatin1Char('Z'))
        << QJsonValue(QJsonArray{9, 1, 0, 2, 0, 5, "U/L"}) << "tests" << QVariant(3)
        << "testresults: a test" + tooLong.arg(300);
    QJsonObject many;
    for (int i = 0; i < 20000; ++i)
        many.insert(QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')),
                    QJsonArray{i, 1, 0, 2, 0, 5, "U/L"});
    // Of 20,000 tests 100 are kept, so 19900 are reported, in one message for all of them and not
    // one for each.
    QTest::newRow("20,000 tests")
        << false << "testresults" << QJsonValue(many) << "tests" << QVariant(100)
        << "testresults holds more than the 100 tests a sample is stored with: the last 19900 "
           "in name order not stored";
    QTest::newRow("a control lot") << true << "lot" << text(300) << "lot" << QVariant("")
                                   << "lot" + tooLong.arg(300);
    QTest::newRow("a QC unit") << true << "unit" << text(256) << "unit" << QVariant("")
                               << "unit" + tooLong.arg(256);
}

void TestCloudResultDocument::capsWhatNoAnalyzerSends()
{
    QFETCH(bool, qc);
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, what);
    QFETCH(QVariant, read);
    QFETCH(QString, leftOut);
    QStringList warnings;
    QStringList left;
    QString why;
    QVariant got;
    if (qc) {
        QcRun run;
        // The reader gets a further list here for what it leaves out. The check at the end
        // requires the warnings to stay empty, so a cap is reported in this list and not in both.
        QVERIFY2(CloudResultDocument::readQc(with(qcDocument(), path, value), &run, &warnings,
                                             &why, &left),
                 qPrintable(why));
        got = valueOf(run, what);
        // A member that can't be the changed one shows that the rest of the document was still
        // read.
        QCOMPARE(valueOf(run, "name").toString(), QString("GLU"));
    } else {
        PatientSample s;
        QVERIFY2(CloudResultDocument::readSample(with(sampleDocument(), path, value), &s,
                                                 &warnings, &why, &left),
                 qPrintable(why));
        got = valueOf(s, what);
        QCOMPARE(s.machineId, QString("123456"));
        QVERIFY(s.tests.size() <= CloudResultDocument::kMostTests);
    }
    QCOMPARE(got.toString(), read.toString());
    QCOMPARE(left, leftOut.isEmpty() ? QStringList() : QStringList{leftOut});
    QCOMPARE(warnings, QStringList());
}

void TestCloudResultDocument::ages_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("unit");
    const int years = int(PatientSample::AgeUnit::Years);
    // The number is in days. 730 is 2 x 365 and becomes 2 years, 60 is 2 x 30 and becomes 2
    // months, and 45, a multiple of neither, stays 45 days.
    QTest::newRow("730 days, 2 years") << "730" << "2" << years;
    QTest::newRow("60 days, 2 months") << "60" << "2" << int(PatientSample::AgeUnit::Months);
    QTest::newRow("45 days") << "45" << "45" << int(PatientSample::AgeUnit::Days);
    QTest::newRow("0") << "0" << "0" << years;
    // An empty text gives an empty age but keeps the unit years, as "0" does. A blank, further
    // down, counts as unreadable and has no unit.
    QTest::newRow("empty") << "" << "" << years;
    const int none = int(PatientSample::AgeUnit::None);
    QTest::newRow("not a number: no age, no unit") << "abc" << "" << none;
    QTest::newRow("a number and text: no age") << "45d" << "" << none;
    QTest::newRow("negative: no age") << "-30" << "" << none;
    QTest::newRow("blank: no age") << " " << "" << none;
    // 10950 is also 365 x 30-day months, so years must be tried before months; otherwise the age
    // would be 365 months.
    QTest::newRow("365 x 30 days are years") << "10950" << "30" << years;
}

void TestCloudResultDocument::ages()
{
    QFETCH(QString, days);
    QFETCH(QString, age);
    QFETCH(int, unit);
    QString gotAge;
    // ageOf has to set both outputs in every row, also where there is no age, because gotUnit
    // starts without a value.
    PatientSample::AgeUnit gotUnit;
    CloudResultDocument::ageOf(days, &gotAge, &gotUnit);
    QCOMPARE(gotAge, age);
    QCOMPARE(int(gotUnit), unit);
}

void TestCloudResultDocument::panelInfo_data()
{
    QTest::addColumn<QString>("third");
    QTest::addColumn<bool>("qc");
    QTest::addColumn<QString>("info");
    // The text joins machine, software version, the hardware versions, panel id, lot and index
    // with dashes. An empty third version is left out with its dash, so 2.0 is followed directly
    // by the panel id 3.
    QTest::newRow("empty third") << "" << false << "123456-1.2-1.0-2.0-3-L7-2";
    QTest::newRow("third 3.1") << "3.1" << false << "123456-1.2-1.0-2.0-3.1-3-L7-2";
    // The same blank is treated in two ways: a sample keeps it between its dashes, a QC run drops
    // it like an empty one.
    QTest::newRow("blank third, sample") << " " << false << "123456-1.2-1.0-2.0- -3-L7-2";
    QTest::newRow("blank third, QC") << " " << true << "123456-1.2-1.0-2.0-3-L7-2";
}

void TestCloudResultDocument::panelInfo()
{
    QFETCH(QString, third);
    QFETCH(bool, qc);
    QFETCH(QString, info);
    QStringList warnings;
    QString why;
    // Reads with the reader the row asks for. A refused document ends in the empty text, which
    // matches no expected value, so a failed read can't pass as a good one.
    auto read = [&](const QJsonObject &document) {
        PatientSample sample;
        QcRun run;
        const QJsonObject changed = with(document, "hardware3version", third);
        if (qc && CloudResultDocument::readQc(changed, &run, &warnings, &why))
            return run.panelInfo;
        if (!qc && CloudResultDocument::readSample(changed, &sample, &warnings, &why))
            return sample.panelInfo;
        return QString();
    };
    const QJsonObject document = qc ? qcDocument() : sampleDocument();
    QCOMPARE(read(document), info);
    // The lot of 80 characters is short enough to be read, but the joined text would be over 100
    // characters long; it is cut to 60, for samples and QC runs alike.
    QCOMPARE(read(with(document, "panellot", QString(80, 'x'))).size(), 60);
}

QTEST_GUILESS_MAIN(TestCloudResultDocument)
#include "tst_cloudresultdocument.moc"
