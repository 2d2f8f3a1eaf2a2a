/*
 * Checks how ResultMerger::merge() makes one sample out of several: its patient fields, its
 * averaged tests and its new check time. No database is involved, as a small Environment supplies
 * conversion factors, units and the keys already taken. The helpers sample() and rec() build the
 * input and merged() the expected tests, while describe() turns both sides into text for
 * comparison. Each test hands its samples to merge() and looks at the result, whose valid flag
 * tells whether there was anything to merge.
 */
#include "patient/ResultMerger.h"

#include <QSet>
#include <QtTest>

using Sample = ResultMerger::Sample;
// Lets lists of samples serve as a test data column. The macro needs the global namespace, hence
// its place above the helpers.
Q_DECLARE_METATYPE(QList<ResultMerger::Sample>)
Q_DECLARE_METATYPE(QVector<SampleTest>)
using StoredKeys = QList<QPair<qint64, QString>>;

namespace {

// Factors and parameter units of a handful of tests, as the stored parameters hold them.
class Environment final : public ResultMerger::Environment
{
public:
    // The check time and machine id of samples that count as already stored. It is empty unless a
    // test fills it before merging.
    QSet<QPair<qint64, QString>> stored;

    // A factor of 0 means there is none, so GLU, ALB and NOF have one and K does not.
    bool hasFactor(const QString &test) const override { return factor(test) != 0; }
    double siToCommon(const QString &test, double value) const override
    {
        // The sign picks the operation: GLU 5 becomes 5 * 18 = 90, ALB 42 becomes 42 / 10 = 4.2,
        // and a test without a factor keeps its value.
        const double f = factor(test);
        return f > 0 ? value * f : f < 0 ? value / -f : value;
    }
    double commonToSi(const QString &test, double value) const override
    {
        // The exact reverse of siToCommon(): GLU 108 becomes 108 / 18 = 6, and ALB 4 becomes 4 *
        // 10 = 40. Change both together, or the expected values no longer agree.
        const double f = factor(test);
        return f > 0 ? value / f : f < 0 ? value * -f : value;
    }
    QString parameterUnit(const QString &test, bool common) const override
    {
        if (test == "GLU")
            return common ? "mg/dL" : "mmol/L";
        if (test == "ALB")
            return common ? "g/dL" : "g/L";
        return {}; // NOF has a factor but no parameter row; K has neither
    }
    bool sampleExists(qint64 time, const QString &machine) const override
    {
        // Time and machine must both match, so the same second on another analyzer counts as free.
        return stored.contains({time, machine});
    }

private:
    // Positive: multiply into the conventional system; negative: divide.
    static double factor(const QString &test)
    {
        if (test == "GLU")
            return 18;
        if (test == "ALB")
            return -10;
        if (test == "NOF")
            return 2;
        return 0;
    }
};

// Builds a test as an analyzer would deliver it. Left out, the range is 0 to 0 and unit and mark
// are empty; Test_ID is not set here.
SampleTest rec(const QString &name, double result, double low = 0, double high = 0,
               const QString &unit = QString(), const QString &mark = QString())
{
    SampleTest r;
    r.Test_Name = name;
    r.Test_Result = result;
    r.Test_RRLLimit = low;
    r.Test_RRULimit = high;
    r.Test_Unit = unit;
    r.Result_Mark = mark;
    return r;
}

// Samples made here agree in all patient fields unless the caller passes differences in extra, so
// a test row shows just what it is about.
Sample sample(qint64 time, const QString &machine, const QString &unitType,
              const QVector<SampleTest> &tests, const QVariantMap &extra = {})
{
    QVariantMap fields = {
        {"Sample_ChkDatetime", time}, {"Machine_ID", machine}, {"Unit_Type", unitType},
        {"Patient_Name", "Li Lei"}, {"Patient_Sex", "M"}, {"Patient_Age", "40"},
        {"Sample_SendDatetime", 500}, {"Panel_ID", 3}, {"Panel_Lot", "L1"},
        {"Panel_Index", 1}, {"Panel_Errcode", 0},
    };
    // insert() replaces the value of an existing key, so extra must be applied after the defaults
    // to win over them.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fields.insert(it.key(), it.value());
    Sample s;
    s.patient = PatientRecord::fromFields(fields);
    s.tests = tests;
    return s;
}

// An expected test: the same as rec() plus the id, which merge() is to assign from 0 upwards.
SampleTest merged(int id, const QString &name, double result, double low, double high,
                  const QString &unit, const QString &mark = QString())
{
    SampleTest t = rec(name, result, low, high, unit, mark);
    t.Test_ID = id;
    return t;
}

// Puts all compared fields into one line, so a failure shows the complete test. Numbers are
// printed with six significant digits, which hides tiny rounding differences.
QString describe(const SampleTest &t)
{
    return QStringLiteral("%1 %2 %3 [%4..%5] %6 '%7'").arg(t.Test_ID).arg(t.Test_Name)
        .arg(t.Test_Result).arg(t.Test_RRLLimit).arg(t.Test_RRULimit)
        .arg(t.Test_Unit, t.Result_Mark);
}

} // namespace

class tst_ResultMerger : public QObject
{
    Q_OBJECT
private slots:
    void patientFields_data();
    void patientFields();
    void noTextOfTheRowIsLost_data();
    void noTextOfTheRowIsLost();
    void tests_data();
    void tests();
    void checkTimeMovesPastStoredSamples_data();
    void checkTimeMovesPastStoredSamples();
    void fewerThanTwoSamples();
};

// Each expected map names only the fields its row is about, and patientFields() checks no others.
void tst_ResultMerger::patientFields_data()
{
    QTest::addColumn<QList<Sample>>("samples");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("equal names kept")
        << QList<Sample>{sample(1000, "000001", "SI", {}), sample(2000, "000001", "SI", {})}
        << QVariantMap{{"Patient_Name", "Li Lei"}, {"Patient_Sex", "M"}};
    // The third sample agrees with the first again, but one deviation is enough. The merged name
    // is a single space, not an empty text.
    QTest::newRow("different names become a blank")
        << QList<Sample>{sample(1000, "000001", "SI", {}),
                         sample(2000, "000001", "SI", {}, {{"Patient_Name", "Li Lie"}}),
                         sample(3000, "000001", "SI", {})}
        << QVariantMap{{"Patient_Name", " "}, {"Patient_Age", "40"}};
    // A number has no blank, so 500 against 600 gives 0.
    QTest::newRow("different send times give 0")
        << QList<Sample>{sample(1000, "000001", "SI", {}),
                         sample(2000, "000001", "SI", {}, {{"Sample_SendDatetime", 600}})}
        << QVariantMap{{"Sample_SendDatetime", 0}};
    QTest::newRow("equal send times kept")
        << QList<Sample>{sample(1000, "000001", "SI", {}), sample(2000, "000001", "SI", {})}
        << QVariantMap{{"Sample_SendDatetime", 500}};
    // The newest sample is found by its check time, not by its place in the list, where it comes
    // first here. The merged time is 2000 + 1 = 2001, since 2000 belongs to that sample.
    QTest::newRow("newest sample gives key, panel and unit system")
        << QList<Sample>{sample(2000, "000002", "Common", {},
                                {{"Panel_ID", 7}, {"Panel_Lot", "L7"}, {"Panel_Index", 4},
                                 {"Panel_Errcode", 2}}),
                         sample(1000, "000001", "SI", {})}
        << QVariantMap{{"Sample_ChkDatetime", 2001}, {"Machine_ID", "000002"},
                       {"Unit_Type", "Common"}, {"Panel_ID", 7}, {"Panel_Lot", "L7"},
                       {"Panel_Index", 4}, {"Panel_Errcode", 2}};
    // A later sample with the same time must not replace the one found first, so the comparison of
    // times has to be strict.
    QTest::newRow("equal newest times: the earlier visited wins")
        << QList<Sample>{sample(2000, "000001", "SI", {}, {{"Panel_ID", 1}}),
                         sample(2000, "000002", "Common", {}, {{"Panel_ID", 2}})}
        << QVariantMap{{"Machine_ID", "000001"}, {"Panel_ID", 1}, {"Unit_Type", "SI"}};
    // These fields are taken over from the newest sample without comparing them: the ID cards
    // differ, yet the result is the newer one and no blank.
    QTest::newRow("newest sample gives ID card, grade and panel info")
        << QList<Sample>{sample(1000, "000001", "SI", {},
                                {{"Patient_Idcard", "11010519491231002X"},
                                 {"Errcode_Grade", 1}, {"Panel_Info", "old"}}),
                         sample(2000, "000001", "SI", {},
                                {{"Patient_Idcard", "110105194912310021"},
                                 {"Errcode_Grade", 5}, {"Panel_Info", "new"}})}
        << QVariantMap{{"Patient_Idcard", "110105194912310021"}, {"Errcode_Grade", 5},
                       {"Panel_Info", "new"}};
}

void tst_ResultMerger::patientFields()
{
    QFETCH(QList<Sample>, samples);
    QFETCH(QVariantMap, expected);
    const ResultMerger::Result result = ResultMerger::merge(samples, Environment());
    QVERIFY(result.valid);
    // Compares as text, so that an int in the expected map and a 64-bit number in the record don't
    // differ by type alone.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(result.patient.fields().value(it.key()).toString(), it.value().toString());
}

void tst_ResultMerger::noTextOfTheRowIsLost_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("the samples agree on every text") << true;
    QTest::newRow("the samples differ in every text") << false;
}

void tst_ResultMerger::noTextOfTheRowIsLost()
{
    // Every text column a stored row has (a column added later comes along by itself), each
    // sample holding a text of its own in it: the merged row holds, in every one of them, the
    // samples' common text, a blank where they differ, or the newest sample's. A text the
    // merge has no rule for would come out empty, and the merged report would lose it.
    QFETCH(bool, agree);
    QStringList texts;
    // The columns come from an empty record's own field map, picked by value type, so no list of
    // names has to be maintained here.
    const QVariantMap columns = PatientRecord().fields();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (it.value().userType() == QMetaType::QString)
            texts << it.key();
    }
    // Guards against an empty or shortened list, with which the loops below would check little or
    // nothing and still pass.
    QVERIFY(texts.size() >= 20);
    // The check times fix which sample is the newest. Apart from them and the text columns, both
    // records keep their defaults.
    QVariantMap older{{"Sample_ChkDatetime", 1000}};
    QVariantMap newer{{"Sample_ChkDatetime", 2000}};
    for (const QString &column : qAsConst(texts)) {
        older.insert(column, QString("older " + column));
        // Each text contains its column's name, so a value copied into the wrong column is noticed
        // too. When the samples agree, both get the "older" text.
        newer.insert(column, QString((agree ? "older " : "newer ") + column));
    }
    const ResultMerger::Result result =
        ResultMerger::merge({Sample{PatientRecord::fromFields(older), {}},
                             Sample{PatientRecord::fromFields(newer), {}}},
                            Environment());
    QVERIFY(result.valid);
    const QVariantMap merged = result.patient.fields();
    for (const QString &column : qAsConst(texts)) {
        const QString value = merged.value(column).toString();
        // A merged sample is new: nothing of it has gone back to an analyzer or the cloud.
        if (column == "Upload_Wire" || column == "Upload_Wireless") {
            QCOMPARE(value, QStringLiteral("0"));
            continue;
        }
        // If the samples differ, Patient_Name may be a blank and Panel_Lot "newer Panel_Lot", for
        // example. An empty text fails, and so does one from the older sample.
        const QStringList allowed =
            agree ? QStringList{"older " + column}
                  : QStringList{QStringLiteral(" "), "newer " + column};
        // Names the column and its value, as the loop would otherwise not tell which of the texts
        // failed.
        QVERIFY2(allowed.contains(value),
                 qPrintable(QStringLiteral("%1 came out as \"%2\"").arg(column, value)));
    }
}

void tst_ResultMerger::tests_data()
{
    QTest::addColumn<QList<Sample>>("samples");
    QTest::addColumn<QVector<SampleTest>>("expected");

    // The values are converted to the newest sample's system before averaging: 5.0 * 18 = 90, and
    // (90 + 108) / 2 = 99. The converted range 70.2 to 109.8 lies within 70 to 110, which
    // therefore stays.
    QTest::newRow("SI glucose merged into a conventional sample")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("GLU", 5.0, 3.9, 6.1, "mmol/L")}),
                         sample(2000, "000001", "Common",
                                {rec("GLU", 108, 70, 110, "mg/dL")})}
        << QVector<SampleTest>{merged(0, "GLU", 99, 70, 110, "mg/dL")};
    // The other direction with a dividing factor: 4.0 * 10 = 40, and (40 + 42) / 2 = 41. The
    // ranges 35 to 50 and 35 to 52 join to 35 to 52.
    QTest::newRow("conventional albumin merged into an SI sample")
        << QList<Sample>{sample(1000, "000001", "Common", {rec("ALB", 4.0, 3.5, 5.0, "g/dL")}),
                         sample(2000, "000001", "SI", {rec("ALB", 42, 35, 52, "g/L")})}
        << QVector<SampleTest>{merged(0, "ALB", 41, 35, 52, "g/L")};
    // GLU occurs in the older sample only but is still converted: 5.0 * 18 = 90, and 3.9 to 6.1
    // becomes 70.2 to 109.8. Its unit changes along with the numbers.
    QTest::newRow("empty unit system counts as SI")
        << QList<Sample>{sample(1000, "000001", "", {rec("GLU", 5.0, 3.9, 6.1, "mmol/L")}),
                         sample(2000, "000001", "Common", {rec("ALT", 20, 0, 40, "U/L")})}
        << QVector<SampleTest>{merged(0, "GLU", 90, 70.2, 109.8, "mg/dL"),
                             merged(1, "ALT", 20, 0, 40, "U/L")};
    // A result of 0 with a limit mark must survive, since the mark carries the information here.
    QTest::newRow("test of one sample keeps result, range and mark")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("CK-MB", 0, 0, 24, "U/L",
                                                          QString::fromUtf8("≤2"))}),
                         sample(2000, "000001", "SI", {rec("ALT", 20, 0, 40, "U/L")})}
        << QVector<SampleTest>{merged(0, "CK-MB", 0, 0, 24, "U/L", QString::fromUtf8("≤2")),
                             merged(1, "ALT", 20, 0, 40, "U/L")};
    // The mean is (4 + 6) / 2 = 5. Counting the zero would give 10 / 3.
    QTest::newRow("zero left out of the mean")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0)}),
                         sample(2000, "000001", "SI", {rec("ALT", 4)}),
                         sample(3000, "000001", "SI", {rec("ALT", 6)})}
        << QVector<SampleTest>{merged(0, "ALT", 5, 0, 0, "")};
    // With all zeros left out no value remains to divide by, so the result has to be 0.
    QTest::newRow("all zero gives zero")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0)}),
                         sample(2000, "000001", "SI", {rec("ALT", 0)})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "")};
    // The lowest lower limit and the highest upper limit win, each from a different sample: 0 from
    // the second and 50 from the third. A lower limit of 0 counts like any other.
    QTest::newRow("range spans all")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 10, 5, 40)}),
                         sample(2000, "000001", "SI", {rec("ALT", 20, 0, 35)}),
                         sample(3000, "000001", "SI", {rec("ALT", 30, 7, 50)})}
        << QVector<SampleTest>{merged(0, "ALT", 20, 0, 50, "")};
    QTest::newRow("empty mark then ascii limit mark")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0)}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", ">=500")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", ">=500")};
    // Between two limit marks the earlier sample's stays, even if the later one points the other
    // way.
    QTest::newRow("first limit mark stays")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0, 0, 0, "", ">=500")}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "<=2")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", ">=500")};
    // The sign ≥ counts as a limit mark just like the two ASCII characters >=, so the later "0"
    // does not replace it.
    QTest::newRow("analyzer's high mark stays")
        << QList<Sample>{sample(1000, "000001", "SI",
                                {rec("ALT", 0, 0, 0, "", QString::fromUtf8("≥500"))}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "0")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", QString::fromUtf8("≥500"))};
    QTest::newRow("analyzer's low mark stays")
        << QList<Sample>{sample(1000, "000001", "SI",
                                {rec("ALT", 0, 0, 0, "", QString::fromUtf8("≤2"))}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "haemolysed")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", QString::fromUtf8("≤2"))};
    // The three dashes are protected in the same way as the limit marks, and a later plain mark
    // does not displace them.
    QTest::newRow("detection mark stays")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "---")}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "x")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", "---")};
    // Marks without special meaning give way to later ones, so "a" is replaced by "b".
    QTest::newRow("plain marks: the last wins")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "a")}),
                         sample(2000, "000001", "SI", {rec("ALT", 0, 0, 0, "", "b")})}
        << QVector<SampleTest>{merged(0, "ALT", 0, 0, 0, "", "b")};
    // Ids follow the first appearance across the samples: ALB 0, TP 1, then CRE 2. ALB occurs in
    // both and keeps its number, with (40 + 44) / 2 = 42.
    QTest::newRow("tests numbered by first occurrence")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("ALB", 40), rec("TP", 70)}),
                         sample(2000, "000001", "SI", {rec("ALB", 44), rec("CRE", 80)})}
        << QVector<SampleTest>{merged(0, "ALB", 42, 0, 0, ""), merged(1, "TP", 70, 0, 0, ""),
                             merged(2, "CRE", 80, 0, 0, "")};
    // The mean of the two codes would be 100001.5, which is no code at all. The newest sample
    // stands first here, so taking the last in the list would be wrong as well.
    QTest::newRow("qualitative code of the newest sample kept, not averaged")
        << QList<Sample>{sample(2000, "000001", "SI", {rec("HCG", 100002)}),
                         sample(1000, "000001", "SI", {rec("HCG", 100001)})}
        << QVector<SampleTest>{merged(0, "HCG", 100002, 0, 0, "")};
    // The newest value is a code, so the older 100 is left out altogether. The unit comes from the
    // newest sample too and stays empty.
    QTest::newRow("qualitative code never converted")
        << QList<Sample>{sample(1000, "000001", "Common", {rec("GLU", 100, 0, 0, "mg/dL")}),
                         sample(2000, "000001", "SI", {rec("GLU", 100003, 0, 0, "")})}
        << QVector<SampleTest>{merged(0, "GLU", 100003, 0, 0, "")};
    // The newest value is a number, so only numbers count. Averaging in the code would give
    // (100002 + 12) / 2 = 50007.
    QTest::newRow("older qualitative code left out of a number")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("HCG", 100002)}),
                         sample(2000, "000001", "SI", {rec("HCG", 12)})}
        << QVector<SampleTest>{merged(0, "HCG", 12, 0, 0, "")};
    // The merged sample is conventional, but K has no factor, so its result, range and unit pass
    // through unchanged.
    QTest::newRow("test without a factor keeps its numbers and unit")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("K", 4.0, 3.5, 5.5, "mmol/L")}),
                         sample(2000, "000001", "Common", {rec("ALT", 20)})}
        << QVector<SampleTest>{merged(0, "K", 4.0, 3.5, 5.5, "mmol/L"),
                             merged(1, "ALT", 20, 0, 0, "")};
    // Having a factor and having a unit are separate matters: NOF is doubled to 6 with the range 2
    // to 8, while "u1" stays because the environment returns no unit for it.
    QTest::newRow("test without a parameter row keeps its unit")
        << QList<Sample>{sample(1000, "000001", "SI", {rec("NOF", 3, 1, 4, "u1")}),
                         sample(2000, "000001", "Common", {rec("ALT", 20)})}
        << QVector<SampleTest>{merged(0, "NOF", 6, 2, 8, "u1"), merged(1, "ALT", 20, 0, 0, "")};
}

void tst_ResultMerger::tests()
{
    QFETCH(QList<Sample>, samples);
    QFETCH(QVector<SampleTest>, expected);
    const ResultMerger::Result result = ResultMerger::merge(samples, Environment());
    QVERIFY(result.valid);
    // Comparing lists of text reports the first differing test in readable form, and it checks
    // number and order of the tests as well.
    QStringList actual;
    QStringList wanted;
    for (const SampleTest &t : result.tests)
        actual << describe(t);
    for (const SampleTest &t : expected)
        wanted << describe(t);
    QCOMPARE(actual, wanted);
    // Catches differences that the six digits of describe() hide. Both lists have the same length
    // by now, because a failed QCOMPARE leaves the function.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY(qAbs(result.tests.at(i).Test_Result - expected.at(i).Test_Result) < 1e-9);
}

void tst_ResultMerger::checkTimeMovesPastStoredSamples_data()
{
    QTest::addColumn<StoredKeys>("stored");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("next second free") << StoredKeys{} << qint64(2001);
    // The search begins one second after the newest sample and moves on while the key is taken:
    // 2001 and 2002 are, so 2003 is used.
    QTest::newRow("next two seconds taken")
        << StoredKeys{{2001, "000001"}, {2002, "000001"}} << qint64(2003);
    // The merged sample keeps machine 000001, so a sample of 000009 in that second is no conflict.
    QTest::newRow("taken by another analyzer only")
        << StoredKeys{{2001, "000009"}} << qint64(2001);
}

void tst_ResultMerger::checkTimeMovesPastStoredSamples()
{
    QFETCH(StoredKeys, stored);
    QFETCH(qint64, expected);
    Environment environment;
    // The keys must be in place before merge(), which asks the environment while it looks for a
    // free second.
    for (const auto &key : stored)
        environment.stored.insert(key);
    const ResultMerger::Result result = ResultMerger::merge(
        {sample(1000, "000001", "SI", {}), sample(2000, "000001", "SI", {})}, environment);
    QCOMPARE(result.patient.chkDatetime, expected);
    // The moved time has to reach the field map as well as the member, as otherwise the two would
    // name different samples.
    QCOMPARE(result.patient.fields().value("Sample_ChkDatetime").toLongLong(), expected);
    QCOMPARE(result.patient.machineId, QStringLiteral("000001"));
}

void tst_ResultMerger::fewerThanTwoSamples()
{
    // Nothing and a single sample both count as nothing to merge. The other tests therefore check
    // valid before they read fields or tests.
    QVERIFY(!ResultMerger::merge({}, Environment()).valid);
    QVERIFY(!ResultMerger::merge({sample(1000, "000001", "SI", {rec("ALT", 1)})},
                                 Environment()).valid);
}

// Runs without an application object, as these tests use no event loop and no database driver.
QTEST_APPLESS_MAIN(tst_ResultMerger)
#include "tst_resultmerger.moc"
