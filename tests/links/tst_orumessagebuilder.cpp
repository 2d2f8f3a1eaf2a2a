/*
 * Tests the ORU message that buildOruMessage() makes from a LisPatientRecord. Many cases start
 * from golden(), change the few fields they are about, build the message and pick fields by index
 * through segmentsOf() and fieldsOf(); others compare the whole message, the bytes a GB2312 reader
 * gets, or what the importer reads back. Results travel inside the record as bytes made by
 * LisTestList, so that format is pinned here as well. The clock and the list of test names are
 * global, so init() sets them before each data row and cleanup() resets them.
 */
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "database/PatientRecord.h"
#include "links/LisSampleMessage.h"
#include "links/LisTestList.h"
#include "links/OruMessageBuilder.h"
#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"
#include "links/RecordFields.h"

#include "Gb2312LisReader.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

// QTest::addColumn() and QFETCH need this type registered, because
// addedTestSendsWhatTheOperatorTyped_data() has a column of it.
Q_DECLARE_METATYPE(QVector<SampleTest>)

// The LIS message, byte for byte, with the clock fixed. Runs under more than one TZ: the
// check time goes out as China's wall clock, as the analyzers write it.
class tst_OruMessageBuilder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenMessage();
    void sampleWithoutTests();
    void birthText_data();
    void birthText();
    void birthCountsBackFromTheCheck_data();
    void birthCountsBackFromTheCheck();
    void sexLetter_data();
    void sexLetter();
    void resultSegment_data();
    void resultSegment();
    void addedTestSendsWhatTheOperatorTyped_data();
    void addedTestSendsWhatTheOperatorTyped();
    void textCannotShiftFields();
    void textOutsideGb2312CannotShiftFields_data();
    void textOutsideGb2312CannotShiftFields();
    void testsSerialiseInTheirOrder();
    void truncatedTestBytesAreCut();
    void roundTrip();
};

namespace {
// The result comes before the limits here, which is not the order of the serialised fields. An
// omitted mark is a null string, and omitted linearity limits are 0.
SampleTest test(const QString &name, double result, double low, double high,
                const QString &unit, const QString &mark = QString(), double lineLow = 0,
                double lineHigh = 0)
{
    SampleTest t;
    t.Test_Name = name;
    t.Test_Result = result;
    t.Test_RRLLimit = low;
    t.Test_RRULimit = high;
    t.Test_Unit = unit;
    t.Result_Mark = mark;
    t.Test_LRLLimit = lineLow;
    t.Test_LRULimit = lineHigh;
    return t;
}

// The base record, checked at the very moment init() fixes the clock to. Expected values elsewhere
// rest on it, such as the birth 19890614102030 from 35 years, so a change here also moves
// goldenMessage(), the birth rows and roundTrip().
LisPatientRecord golden()
{
    LisPatientRecord r;
    r.machineId = "000123";
    r.patientName = "张三";
    r.idCard = "110101198001011234";
    r.patientId = "P001";
    r.sex = "男";
    r.age = "35";
    r.ageUnit = "岁";
    r.office = "内科";
    r.patientType = "门诊";
    r.sampleType = "血清";
    r.interference = "黄疸 2+";
    r.checkDate = QDate(2024, 6, 14);
    r.checkTime = QTime(10, 20, 30);
    r.panel = {7, "L1", 5};
    // One result inside its range, one above it, and one whose number is 0 because the mark
    // carries the value: TBIL goes out as >=500 with H although 0 lies below 3.4.
    r.tests = LisTestList::serialize({
        test("ALT", 20, 0, 40, "U/L", QString(), 5, 1000),
        test("GLU", 7.2, 3.9, 6.1, "mmol/L", QString(), 0.5, 33.3),
        test("TBIL", 0, 3.4, 20.5, "umol/L", QString::fromUtf8("≥500"), 1.5, 500),
    });
    return r;
}

// The message ends in CR, so the list closes with an empty text. MSH, PID and OBR are at 0 to 2,
// and one OBX per sent result follows from index 3.
QStringList segmentsOf(const QByteArray &message)
{
    return QTextCodec::codecForName("GB2312")->toUnicode(message).split('\r');
}

// Index 0 is the segment name, so in PID, OBR and OBX the index equals the HL7 field number. The
// bar that closes a segment leaves an empty last entry, which counts in size().
QStringList fieldsOf(const QString &segment)
{
    return segment.split('|');
}
}

// Names in this list count as the analyzer's own tests. With a result of 0 and no mark, CRE is
// sent as a measured 0, while HbA1c, which is not listed, gets no OBX. Rows of both tables below
// depend on which names are absent.
void tst_OruMessageBuilder::init()
{
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 20, 30)));
    GlobalVariable::gs_testnames = QStringList{"ALT", "GLU", "TBIL", "A/G", "CRE"};
}

void tst_OruMessageBuilder::cleanup()
{
    Clock::setFixedNow(QDateTime());
    GlobalVariable::gs_testnames.clear();
}

void tst_OruMessageBuilder::goldenMessage()
{
    // Chinese text stands as GB2312 bytes, so the comparison does not depend on a decoder. ALT 20
    // shows no decimals and GLU 7.2 shows two; the birth is the check moment less 35 years, time
    // of day included.
    const QByteArray expected =
        "MSH|^~\\&|1|RavelleM|||20240614102030|2|ORU^R01|1|p|2.3.1|000123|||0||ASCII|||\r"
        "PID|1||P001||\xD5\xC5\xC8\xFD||19890614102030|M||||||||||\xC3\xC5\xD5\xEF|||"
        "110101198001011234||||||||||\r"
        "OBR|1||P001|1^1|||20240614102030||||||||\xD1\xAA\xC7\xE5||\xC4\xDA\xBF\xC6|"
        "\xBB\xC6\xF0\xE3 2+|||||||||||||||||||||||||||7|L1|5|\r"
        "OBX|1|ST||ALT|20|U/L|0-40|N|||||20|20240614102030||||5|1000|\r"
        "OBX|2|ST||GLU|7.20|mmol/L|3.9-6.1|H|||||7.20|20240614102030||||0.5|33.3|\r"
        "OBX|3|ST||TBIL|>=500|umol/L|3.4-20.5|H|||||>=500|20240614102030||||1.5|500|\r";
    QCOMPARE(buildOruMessage(golden()), expected);
}

void tst_OruMessageBuilder::sampleWithoutTests()
{
    LisPatientRecord r = golden();
    r.tests = LisTestList::serialize({});
    const QByteArray message = buildOruMessage(r);
    QCOMPARE(message.count('\r'), 3);
    // The bars are counted through the whole message: 20 in MSH, 31 in PID and 48 in OBR make 99,
    // hence the 100 positions OruResultMessage needs to call a record usable. Latin-1 gives one
    // character per byte, and no byte of a GB2312 character looks like a bar.
    const QStringList positions = QString::fromLatin1(message).split('|');
    QCOMPARE(positions.size(), 100);
    QCOMPARE(positions.last(), QString("\r"));
    const OruResultMessage parsed(QTextCodec::codecForName("GB2312")->toUnicode(message));
    QVERIFY(parsed.isUsable());
    QVERIFY(parsed.parts().isEmpty());
}

// Births count back from 10:20:30 on 14 June 2024: 20 days give 25 May, 5 months give 14 January.
// An age that is no number counts as 0 and gives the check moment itself, but an empty age or a
// word for unknown leaves the field empty.
void tst_OruMessageBuilder::birthText_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("birth");
    QTest::newRow("years") << "35" << "岁" << "19890614102030";
    QTest::newRow("years, English word") << "35" << "Years" << "19890614102030";
    QTest::newRow("years, Spanish word") << "35" << "Años" << "19890614102030";
    QTest::newRow("months") << "5" << "月" << "20240114102030";
    QTest::newRow("months, Portuguese word") << "5" << "Mês" << "20240114102030";
    QTest::newRow("days") << "20" << "天" << "20240525102030";
    QTest::newRow("other unit counts days") << "1" << "?" << "20240613102030";
    QTest::newRow("no number counts 0") << "x" << "岁" << "20240614102030";
    QTest::newRow("empty age") << "" << "岁" << "";
    QTest::newRow("unknown") << "未知" << "岁" << "";
    QTest::newRow("unknown in English") << "Unknown" << "岁" << "";
}

void tst_OruMessageBuilder::birthText()
{
    QFETCH(QString, age);
    QFETCH(QString, unit);
    QFETCH(QString, birth);
    LisPatientRecord r = golden();
    r.age = age;
    r.ageUnit = unit;
    QCOMPARE(fieldsOf(segmentsOf(buildOruMessage(r)).at(1)).at(7), birth);
}

// The rows cross month and year ends. 14 June is day 166 of 2024, so 200 days back is 34 days
// before 31 December 2023, which is 27 November.
void tst_OruMessageBuilder::birthCountsBackFromTheCheck_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("birth");
    // Checked at 23:59:30 in China: a minute later it is the next day there, and another day
    // on this computer's clock under most zones.
    QTest::newRow("years") << "35" << "岁" << "19890614235930";
    QTest::newRow("years across a leap day") << "4" << "岁" << "20200614235930";
    QTest::newRow("months") << "5" << "月" << "20240114235930";
    QTest::newRow("months across the new year") << "7" << "月" << "20231114235930";
    QTest::newRow("days of a neonate") << "20" << "天" << "20240525235930";
    QTest::newRow("born on the check day") << "0" << "天" << "20240614235930";
    QTest::newRow("days across the new year") << "200" << "天" << "20231127235930";
}

// A sample's stored row as the LIS button reads it, sent a minute after its check and again
// ten days later (as the notice of a stalled LIS invites): the birth date is the check's,
// whatever zone the computer is set to.
void tst_OruMessageBuilder::birthCountsBackFromTheCheck()
{
    QFETCH(QString, age);
    QFETCH(QString, unit);
    QFETCH(QString, birth);
    const qint64 checked = QDateTime(QDate(2024, 6, 14), QTime(23, 59, 30),
                                     RecordFields::recordZone())
                               .toSecsSinceEpoch();
    QSqlRecord row;
    // Values and column names pair up by index, so an entry added to one list needs its partner at
    // the same place in the other. The check time goes in as seconds since the epoch.
    const QVariantList values = {checked, "000123", age, unit, "男", 0, 0};
    const QStringList columns = {"Sample_ChkDatetime", "Machine_ID", "Patient_Age", "Age_Unit",
                                 "Patient_Sex", "Panel_Errcode", "Errcode_Grade"};
    for (int i = 0; i < columns.size(); ++i) {
        QSqlField field(columns.at(i), values.at(i).type());
        field.setValue(values.at(i));
        row.append(field);
    }
    const LisPatientRecord record = LisSampleMessage::recordOf(PatientRecord::fromRow(row), {});
    // A minute after the check it is 00:00:30 on 15 June in China, and in the second round 25
    // June. A birth counted from the clock instead of the check would come out wrong in both.
    for (const qint64 after : {qint64(60), qint64(10 * 86400 + 60)}) {
        Clock::setFixedNow(QDateTime::fromSecsSinceEpoch(checked + after));
        const QStringList segments = segmentsOf(buildOruMessage(record));
        QCOMPARE(fieldsOf(segments.at(1)).at(7), birth);
        QCOMPARE(fieldsOf(segments.at(2)).at(7), QString("20240614235930"));
    }
    // Without a check moment there is nothing to count back from.
    LisPatientRecord unchecked = record;
    unchecked.checkDate = QDate();
    QCOMPARE(fieldsOf(segmentsOf(buildOruMessage(unchecked)).at(1)).at(7), QString());
}

// Mujer begins with M and still means female, so the first letter alone cannot decide. A word for
// neither sex, or no word, gives O and not an empty field.
void tst_OruMessageBuilder::sexLetter_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("letter");
    QTest::newRow("Chinese male") << "男" << "M";
    QTest::newRow("Chinese female") << "女" << "F";
    QTest::newRow("English male") << "Male" << "M";
    QTest::newRow("English female") << "Female" << "F";
    QTest::newRow("Portuguese female") << "Feminino" << "F";
    QTest::newRow("Italian male") << "Maschio" << "M";
    QTest::newRow("Spanish female") << "Mujer" << "F";
    QTest::newRow("other") << "其他" << "O";
    QTest::newRow("empty") << "" << "O";
}

void tst_OruMessageBuilder::sexLetter()
{
    QFETCH(QString, sex);
    QFETCH(QString, letter);
    LisPatientRecord r = golden();
    r.sex = sex;
    QCOMPARE(fieldsOf(segmentsOf(buildOruMessage(r)).at(1)).at(8), letter);
}

// The shown text is expected in both OBX-5 and OBX-13. A mark takes the number's place there, with
// ≥ and ≤ written as >= and <=. For CRE the sign also sets the flag: 0 with ≤5 is L although 0 is
// not below the lower limit 0. With the mark --- the flag follows the number, 0 under 1.2 giving
// L. A ratio gets /1 behind it, but a measured 0 stays 0.00.
void tst_OruMessageBuilder::resultSegment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("result");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("flag");
    QTest::newRow("ratio") << "A/G" << 1.5 << 1.2 << 2.4 << "" << "" << "1.50/1" << "1.2-2.4"
                           << "N";
    QTest::newRow("ratio of 0 with a mark") << "A/G" << 0.0 << 1.2 << 2.4 << "" << "---"
                                            << "---" << "1.2-2.4" << "L";
    QTest::newRow("measured 0 goes out as 0") << "A/G" << 0.0 << 1.2 << 2.4 << "" << ""
                                              << "0.00" << "1.2-2.4" << "L";
    QTest::newRow("above linearity is high") << "CRE" << 0.0 << 1.0 << 100.0 << "umol/L"
                                             << "≥500" << ">=500" << "1-100" << "H";
    QTest::newRow("below linearity is low") << "CRE" << 0.0 << 0.0 << 100.0 << "umol/L"
                                            << "≤5" << "<=5" << "0-100" << "L";
    // The test editor leaves the mark "0" where the operator typed 0.
    QTest::newRow("added item typed 0") << "NEW" << 0.0 << 1.0 << 2.0 << "x" << "0" << "0.00"
                                        << "1-2" << "N";
    QTest::newRow("above range") << "GLU" << 7.2 << 3.5 << 5.5 << "mmol/L" << "" << "7.20"
                                 << "3.5-5.5" << "H";
    QTest::newRow("below range") << "GLU" << 3.0 << 3.5 << 5.5 << "mmol/L" << "" << "3.00"
                                 << "3.5-5.5" << "L";
    QTest::newRow("conventional decimals") << "GLU" << 99.0 << 70.0 << 110.0 << "mg/dL"
                                           << "" << "99.0" << "70-110" << "N";
    // Limits keep six significant digits, so 1234567 turns into 1.23457e+06 and 0.000012 into
    // 1.2e-05. ALT 5 is shown as 5.0 here, while ALT 20 in golden() has no decimals.
    QTest::newRow("limits in general format") << "ALT" << 5.0 << 0.000012 << 1234567.0
                                              << "U/L" << "" << "5.0" << "1.2e-05-1.23457e+06"
                                              << "N";
}

void tst_OruMessageBuilder::resultSegment()
{
    QFETCH(QString, name);
    QFETCH(double, result);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, unit);
    QFETCH(QString, mark);
    QFETCH(QString, shown);
    QFETCH(QString, range);
    QFETCH(QString, flag);
    LisPatientRecord r = golden();
    r.tests = LisTestList::serialize({test(name, result, low, high, unit, mark)});
    const QStringList segments = segmentsOf(buildOruMessage(r));
    QCOMPARE(segments.size(), 5);   // four segments and the empty text behind the last CR
    const QStringList f = fieldsOf(segments.at(3));
    QCOMPARE(f.size(), 21);
    QCOMPARE(f.at(0), QString("OBX"));
    QCOMPARE(f.at(1), QString("1"));
    QCOMPARE(f.at(4), name);
    QCOMPARE(f.at(5), shown);
    QCOMPARE(f.at(13), shown);
    QCOMPARE(f.at(7), range);
    QCOMPARE(f.at(8), flag);
}

// HbA1c and NEW are absent from the names init() sets, so they count as added by hand. For them a
// 0 without a mark means that nothing was typed and no OBX goes out, while the mark 0 makes it a
// real 0.00, flagged N even below the range. OBX-1 counts the segments sent, not places in the
// list.
void tst_OruMessageBuilder::addedTestSendsWhatTheOperatorTyped_data()
{
    // Each OBX as "OBX-1 name OBX-5 OBX-7 OBX-8 OBX-13".
    QTest::addColumn<QVector<SampleTest>>("tests");
    QTest::addColumn<QStringList>("sent");
    const SampleTest alt = test("ALT", 20, 0, 40, "U/L");
    const SampleTest glu = test("GLU", 7.2, 3.9, 6.1, "mmol/L");
    const SampleTest named = test("HbA1c", 0, 4, 6, "%");
    QTest::newRow("added and named, no result: no OBX")
        << QVector<SampleTest>{named} << QStringList{};
    QTest::newRow("between two results: the others numbered on")
        << QVector<SampleTest>{alt, named, glu}
        << QStringList{"1 ALT 20 0-40 N 20", "2 GLU 7.20 3.9-6.1 H 7.20"};
    QTest::newRow("added without a range or unit either")
        << QVector<SampleTest>{alt, test("NEW", 0, 0, 0, "")}
        << QStringList{"1 ALT 20 0-40 N 20"};
    QTest::newRow("typed 0 is a result")
        << QVector<SampleTest>{test("HbA1c", 0, 4, 6, "%", "0")}
        << QStringList{"1 HbA1c 0.00 4-6 N 0.00"};
    QTest::newRow("typed result")
        << QVector<SampleTest>{test("HbA1c", 6.5, 4, 6, "%")}
        << QStringList{"1 HbA1c 6.50 4-6 H 6.50"};
    // OBX-8 is empty here, which join(' ') turns into two blanks in a row; the expected text needs
    // both.
    QTest::newRow("typed word: sent as typed, no flag")
        << QVector<SampleTest>{test("HbA1c", 0, 4, 6, "%", QString::fromUtf8("阳性"))}
        << QStringList{QString::fromUtf8("1 HbA1c 阳性 4-6  阳性")};
    // The same sign gives CRE the flag H in resultSegment(). An added test gets no flag from it,
    // even though 14 lies above the upper limit 6.
    QTest::newRow("typed word with a sign")
        << QVector<SampleTest>{alt, test("HbA1c", 0, 4, 6, "%", QString::fromUtf8("≥14"))}
        << QStringList{"1 ALT 20 0-40 N 20", "2 HbA1c >=14 4-6  >=14"};
    QTest::newRow("measured 0 of an analyzer test")
        << QVector<SampleTest>{test("CRE", 0, 0, 100, "umol/L")}
        << QStringList{"1 CRE 0 0-100 N 0"};
}

void tst_OruMessageBuilder::addedTestSendsWhatTheOperatorTyped()
{
    QFETCH(QVector<SampleTest>, tests);
    QFETCH(QStringList, sent);
    LisPatientRecord r = golden();
    r.tests = LisTestList::serialize(tests);
    QStringList obx;
    for (const QString &segment : segmentsOf(buildOruMessage(r))) {
        const QStringList f = fieldsOf(segment);
        if (f.at(0) == QLatin1String("OBX"))
            obx << QStringList{f.at(1), f.at(4), f.at(5), f.at(7), f.at(8), f.at(13)}.join(' ');
    }
    QCOMPARE(obx, sent);
}

void tst_OruMessageBuilder::textCannotShiftFields()
{
    LisPatientRecord r = golden();
    r.patientName = "A|B^C~D&E\\F\rG";
    r.office = "x|y";
    const QByteArray message = buildOruMessage(r);
    const QStringList segments = segmentsOf(message);
    QCOMPARE(segments.size(), 7);
    QCOMPARE(fieldsOf(segments.at(1)).at(5), QString("A\\F\\B\\S\\C\\R\\D\\T\\E\\E\\F\\X0D\\G"));
    QCOMPARE(fieldsOf(segments.at(2)).at(17), QString("x\\F\\y"));
    QCOMPARE(fieldsOf(segments.at(1)).size(), 32);
    QCOMPARE(fieldsOf(segments.at(2)).size(), 49);
}

void tst_OruMessageBuilder::textOutsideGb2312CannotShiftFields_data()
{
    // GBK's second byte of these is an ASCII delimiter: 東 0x96 0x7C, 誠 0xD5 0x5C, 億 0x83 0x7C.
    QTest::addColumn<QString>("text");
    // The raw field expected in the message. A character GB2312 lacks goes out as \X, the hex
    // digits of its code and a closing backslash; one it has stays as two raw bytes.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("second byte |") << "王東" << QByteArray("\xCD\xF5\\X967C\\");
    QTest::newRow("second byte backslash") << "李誠" << QByteArray("\xC0\xEE\\XD55C\\");
    // Two escapes side by side: the doubled backslash closes the first and opens the second, and
    // is not an escaped backslash.
    QTest::newRow("beside a delimiter") << "億^" << QByteArray("\\X837C\\\\S\\");
    QTest::newRow("GB2312's middle dot of a minority name")
        << "买买提·艾力" << QByteArray("\xC2\xF2\xC2\xF2\xCC\xE1\xA1\xA4\xB0\xAC\xC1\xA6");
    QTest::newRow("GB2312's first and last characters") << "啊齄" << QByteArray("\xB0\xA1\xF7\xFE");
    // Both its bytes, 0xA8 and 0xBB, lie in the range GB2312 uses, so a check of byte ranges alone
    // would send it raw.
    QTest::newRow("GBK's own cell above 0xA1") << "ɑ" << QByteArray("\\XA8BB\\");
    QTest::newRow("GBK's single byte") << "€5" << QByteArray("\\XA2E3\\5");
    // These codes have four bytes, as GB18030 adds them to GBK. The surrogate pair in the next row
    // is one character and gets one escape.
    QTest::newRow("outside GBK") << "Peña" << QByteArray("Pe\\X81308A39\\a");
    QTest::newRow("a surrogate pair") << "😀" << QByteArray("\\X9439FC36\\");
}

void tst_OruMessageBuilder::textOutsideGb2312CannotShiftFields()
{
    // Read as a LIS that knows only GB2312 reads: the bytes are cut at "|" first.
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    LisPatientRecord r = golden();
    r.patientName = text;
    r.office = text;
    r.tests = LisTestList::serialize({test(text, 12, 0, 40, text)});
    const Gb2312LisReader lis(buildOruMessage(r));
    QCOMPARE(lis.segmentCount(), 4);
    QCOMPARE(lis.fieldCount(0), 21);
    QCOMPARE(lis.fieldCount(1), 32);
    QCOMPARE(lis.fieldCount(2), 49);
    QCOMPARE(lis.fieldCount(3), 21);
    QCOMPARE(lis.bytes(1, 5), bytes);
    QCOMPARE(lis.text(1, 5), text);
    QCOMPARE(lis.text(2, 17), text);
    QCOMPARE(lis.text(3, 4), text);
    QCOMPARE(lis.text(3, 6), text);
    QCOMPARE(lis.text(1, 3), QString("P001"));
}

void tst_OruMessageBuilder::testsSerialiseInTheirOrder()
{
    const QVector<SampleTest> tests = {test("ALT", 20, 0, 40, "U/L"),
                                       test("AST", 30, 0, 40, "U/L", "≥9", 1, 2)};
    QByteArray bytes;
    // Despite its name the stream writes: a 32-bit count, then eight fields per test in a fixed
    // order that differs from the arguments of test(). Both serialize() and deserialize() have to
    // keep to it.
    QDataStream in(&bytes, QIODevice::WriteOnly);
    in << quint32(2);
    for (const SampleTest &t : tests)
        in << t.Test_Name << t.Test_RRLLimit << t.Test_RRULimit << t.Test_Unit
           << t.Test_LRLLimit << t.Test_LRULimit << t.Test_Result << t.Result_Mark;
    QCOMPARE(LisTestList::serialize(tests), bytes);
    const QVector<SampleTest> back = LisTestList::deserialize(bytes);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(1).Test_Name, QString("AST"));
    QCOMPARE(back.at(1).Result_Mark, QString("≥9"));
    QCOMPARE(back.at(1).Test_LRULimit, 2.0);
}

void tst_OruMessageBuilder::truncatedTestBytesAreCut()
{
    QByteArray bytes = LisTestList::serialize({test("ALT", 20, 0, 40, "U/L"),
                                                 test("AST", 30, 0, 40, "U/L")});
    // The last test ends in a null mark, which takes 4 bytes in a QDataStream, so cutting 5
    // reaches into its result. The count still says 2, yet the incomplete test has to be left out.
    bytes.chop(5);
    QCOMPARE(LisTestList::deserialize(bytes).size(), 1);
    QByteArray huge;
    QDataStream s(&huge, QIODevice::WriteOnly);
    // A count of 4294967295 with nothing behind it gives an empty list: the bytes present decide
    // how many tests come back, not the count.
    s << quint32(0xFFFFFFFF);
    QCOMPARE(LisTestList::deserialize(huge).size(), 0);
}

void tst_OruMessageBuilder::roundTrip()
{
    // What the builder writes, the record parser reads back field for field.
    const qint64 secs = 1718331630;
    const QDateTime check = QDateTime::fromSecsSinceEpoch(secs, RecordFields::recordZone());
    LisPatientRecord r = golden();
    r.patientName = "O|Brien\r";
    r.checkDate = check.date();
    r.checkTime = check.time();
    r.tests = LisTestList::serialize({
        test("ALT", 20, 0, 40, "U/L"), test("A/G", 1.5, 1.2, 2.4, ""),
        test("TBIL", 0, 3.4, 20.5, "umol/L", "≥500"), test("CRE", 0, 0, 100, "umol/L", "---"),
        test("GLU", 99, 70, 110, "mg/dL"),
    });
    const QString text = QTextCodec::codecForName("GB2312")->toUnicode(buildOruMessage(r));
    PatientSample sample;
    QString error;
    QVERIFY2(PatientResultImporter::readSample(OruResultMessage(text), &sample, &error),
             qPrintable(error));
    QCOMPARE(sample.chkDatetime, secs);
    QCOMPARE(sample.machineId, r.machineId);
    QCOMPARE(sample.name, r.patientName);
    QCOMPARE(sample.patientId, r.patientId);
    QCOMPARE(sample.sex, PatientSample::Sex::Male);
    QCOMPARE(sample.office, r.office);
    QCOMPARE(sample.patientType, r.patientType);
    QCOMPARE(sample.sampleType, r.sampleType);
    QCOMPARE(sample.idCard, r.idCard);
    QCOMPARE(sample.panelId, 7);
    QCOMPARE(sample.errcode, 1);
    QCOMPARE(sample.grade, 2);
    QCOMPARE(sample.unitType, QString("Common"));
    // The 35 years went out as a full birth date, so the age comes back in days: 12784 from 14
    // June 1989 to the check.
    QCOMPARE(sample.ageUnit, PatientSample::AgeUnit::Days);
    QCOMPARE(sample.age, QString::number(QDate(1989, 6, 14).daysTo(check.date())));
    // The ids come from OBX-1. The ratio sent as 1.50/1 is read back as 1.5, and >=500 becomes the
    // mark ≥500 with result 0.
    const QList<QVariantList> expected = {
        {1, "ALT", 20.0, "", "U/L", 0.0, 40.0},
        {2, "A/G", 1.5, "", "", 1.2, 2.4},
        {3, "TBIL", 0.0, "≥500", "umol/L", 3.4, 20.5},
        {4, "CRE", 0.0, "---", "umol/L", 0.0, 100.0},
        {5, "GLU", 99.0, "", "mg/dL", 70.0, 110.0},
    };
    QCOMPARE(sample.tests.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const SampleTest &t = sample.tests.at(i);
        const QVariantList got = {t.Test_ID,   t.Test_Name,     t.Test_Result,  t.Result_Mark,
                                  t.Test_Unit, t.Test_RRLLimit, t.Test_RRULimit};
        QCOMPARE(got, expected.at(i));
    }
}

QTEST_GUILESS_MAIN(tst_OruMessageBuilder)
#include "tst_orumessagebuilder.moc"
