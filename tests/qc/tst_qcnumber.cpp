/*
 * Tables of texts and numbers pin down the rules for QC values from reading to writing. A text
 * first goes through QcNumber::readSent or readTyped, which differ in what they forgive, and each
 * kind of number, result, target or SD, has its own range. On top of that, takeSentTargets accepts
 * a target and an SD together or not at all. The last two tests cover the way out: exactText must
 * not lose decimals, and QcTargets::fromSystem must fill the other unit system without rounding.
 * Each data function feeds the test of the same name.
 */
#include "database/QcNumber.h"
#include "database/QcRun.h"
#include "database/UnitConversion.h"
#include "qc/QcTargets.h"

#include <QtTest>

// What counts as a QC number, on every road and in every QC cell, how a pair of sent target
// texts is taken, how QC values are written back as texts, and how a target and SD of one
// unit system give the other system's pair.
class tst_QcNumber : public QObject
{
    Q_OBJECT
private slots:
    void whatCountsAsAQcNumber_data();
    void whatCountsAsAQcNumber();
    void sentTargetsAreTakenAsAPair_data();
    void sentTargetsAreTakenAsAPair();
    void exactText_data();
    void exactText();
    void targetsOfTheOtherSystemAreUnrounded_data();
    void targetsOfTheOtherSystemAreUnrounded();
};

namespace {
// Chooses the reader a table row is tried with: readSent for Sent, readTyped for Typed. It travels
// through the table as an int, like the kind.
enum Source { Sent, Typed };

// Hands on the reference from newRow, so the cells can be streamed into it with << in the order
// the columns were added.
QTestData &row(const char *name)
{
    return QTest::newRow(name);
}
}

void tst_QcNumber::whatCountsAsAQcNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source"); // sent by an analyzer (record, cloud) or typed
    QTest::addColumn<bool>("ok");
    // Compared where ok is true. In the refused rows the 0.0 merely fills the column and does not
    // mean that 0 was read.
    QTest::addColumn<double>("value");
    const int result = int(QcNumber::Kind::Result);
    const int target = int(QcNumber::Kind::Target);
    const int sd = int(QcNumber::Kind::Sd);

    // Numbers, as analyzers write them: C-locale decimals, blanks around them allowed.
    row("5.5, result, sent") << "5.5" << result << int(Sent) << true << 5.5;
    row("blanks around, result, sent") << " 5.5 " << result << int(Sent) << true << 5.5;
    row("integer, result, sent") << "140" << result << int(Sent) << true << 140.0;
    // Zero and negative numbers are ordinary results. The same texts fare differently further
    // down: a target may be 0 but not -1, and an SD may be neither.
    row("zero is a measurement, result, sent") << "0" << result << int(Sent) << true << 0.0;
    row("-1, result, sent") << "-1" << result << int(Sent) << true << -1.0;
    row("-0.3, result, sent") << "-0.3" << result << int(Sent) << true << -0.3;
    row("1e3, result, sent") << "1e3" << result << int(Sent) << true << 1000.0;
    row("1.5e2, result, sent") << "1.5e2" << result << int(Sent) << true << 150.0;
    // A ratio stands for its number, as the README says the cable stores it.
    row("ratio 1.25/1, result, sent") << "1.25/1" << result << int(Sent) << true << 1.25;
    row("ratio with blanks, result, sent") << " 1.25/1 " << result << int(Sent) << true << 1.25;
    // The part before the slash has to be a number by itself. Here it is empty, and in the next
    // row it is a marked value, so the readable 1 behind the slash does not help.
    row("ratio without a number, result, sent") << "/1" << result << int(Sent) << false << 0.0;
    row("ratio of a mark, result, sent") << ">=5/1" << result << int(Sent) << false << 0.0;
    // A decimal comma is the operator's only: from an analyzer it could as well be "1,234".
    row("5,5, result, sent") << "5,5" << result << int(Sent) << false << 0.0;
    // Refused rather than guessed: taken as a decimal comma this would store 1.234 for a value
    // that may have been 1234. The same text typed as a target is accepted below.
    row("thousands separator, result, sent") << "1,234" << result << int(Sent) << false << 0.0;
    // What measured no value: marked results at a linearity limit, text, nothing.
    row("N/A, result, sent") << "N/A" << result << int(Sent) << false << 0.0;
    row("empty, result, sent") << "" << result << int(Sent) << false << 0.0;
    row("blanks, result, sent") << "   " << result << int(Sent) << false << 0.0;
    row("---, result, sent") << "---" << result << int(Sent) << false << 0.0;
    row("at or above, marked, result, sent")
        << QString::fromUtf8("≥33.3") << result << int(Sent) << false << 0.0;
    // The limit mark arrives either as one character or as two ASCII characters. Both spellings
    // must be refused, or the limit would be stored as if it had been measured.
    row("at or above, as sent, result, sent") << ">=33.3" << result << int(Sent) << false << 0.0;
    row("at or below, marked, result, sent")
        << QString::fromUtf8("≤0.1") << result << int(Sent) << false << 0.0;
    row("at or below, as sent, result, sent") << "<=0.1" << result << int(Sent) << false << 0.0;
    row("text, result, sent") << "abc" << result << int(Sent) << false << 0.0;
    row("number and text, result, sent") << "12abc" << result << int(Sent) << false << 0.0;
    row("nan, result, sent") << "nan" << result << int(Sent) << false << 0.0;
    row("NaN, result, sent") << "NaN" << result << int(Sent) << false << 0.0;
    row("inf, result, sent") << "inf" << result << int(Sent) << false << 0.0;
    row("-inf, result, sent") << "-inf" << result << int(Sent) << false << 0.0;
    // Huge values: what an analyzer measured is stored, however far beyond what the QC
    // pages let the operator type; only what a double cannot hold is no number.
    row("largest, result, sent") << "999999" << result << int(Sent) << true << 999999.0;
    row("lowest, result, sent") << "-999999" << result << int(Sent) << true << -999999.0;
    row("beyond the largest, result, sent")
        << "1000000" << result << int(Sent) << true << 1000000.0;
    row("1e308, result, sent") << "1e308" << result << int(Sent) << true << 1e308;
    // The largest double is about 1.8e308, so this text has no finite value, while 1e308 in the
    // row above still fits.
    row("beyond a double, result, sent") << "1e309" << result << int(Sent) << false << 0.0;

    // Targets and SDs an analyzer sends: numbers a control can have.
    row("5.5, target, sent") << "5.5" << target << int(Sent) << true << 5.5;
    row("blanks around, target, sent") << " 5.5 " << target << int(Sent) << true << 5.5;
    row("1e3, target, sent") << "1e3" << target << int(Sent) << true << 1000.0;
    // Readable as a number in range, yet not enough to set a target: sentTargetsAreTakenAsAPair
    // expects TargetUnusable for the same text. Reading and accepting are separate decisions.
    row("0 is in range, target, sent") << "0" << target << int(Sent) << true << 0.0;
    row("-1, target, sent") << "-1" << target << int(Sent) << false << 0.0;
    row("N/A, target, sent") << "N/A" << target << int(Sent) << false << 0.0;
    row("empty, target, sent") << "" << target << int(Sent) << false << 0.0;
    row("---, target, sent") << "---" << target << int(Sent) << false << 0.0;
    row("marked, target, sent") << QString::fromUtf8("≥33.3") << target << int(Sent) << false
                                << 0.0;
    row("a ratio is no target, target, sent") << "1.25/1" << target << int(Sent) << false << 0.0;
    row("5,5, target, sent") << "5,5" << target << int(Sent) << false << 0.0;
    row("nan, target, sent") << "nan" << target << int(Sent) << false << 0.0;
    row("inf, target, sent") << "inf" << target << int(Sent) << false << 0.0;
    // The same text passes as a sent result. The upper bound holds for targets and SDs from either
    // source, but for results only when they are typed.
    row("beyond the largest, target, sent") << "1000000" << target << int(Sent) << false << 0.0;
    row("0.3, SD, sent") << "0.3" << sd << int(Sent) << true << 0.3;
    // The lower bound of an SD belongs to the range: 0.000001 is taken, while 1e-12 two rows down
    // is refused although it is above zero.
    row("smallest, SD, sent") << "0.000001" << sd << int(Sent) << true << 1e-6;
    row("0, SD, sent") << "0" << sd << int(Sent) << false << 0.0;
    row("1e-12, SD, sent") << "1e-12" << sd << int(Sent) << false << 0.0;
    row("-0.4, SD, sent") << "-0.4" << sd << int(Sent) << false << 0.0;
    row("N/A, SD, sent") << "N/A" << sd << int(Sent) << false << 0.0;
    row("1e308, SD, sent") << "1e308" << sd << int(Sent) << false << 0.0;

    // What the operator types: the same, and a decimal comma; an emptied target or SD cell
    // is 0, not set.
    row("4.5, result, typed") << "4.5" << result << int(Typed) << true << 4.5;
    row("decimal comma, result, typed") << "4,5" << result << int(Typed) << true << 4.5;
    row("blanks, result, typed") << "  5.3 " << result << int(Typed) << true << 5.3;
    row("below zero, result, typed") << "-0.1" << result << int(Typed) << true << -0.1;
    row("ratio, result, typed") << "1.25/1" << result << int(Typed) << true << 1.25;
    row("largest, result, typed") << "999999" << result << int(Typed) << true << 999999.0;
    row("lowest, result, typed") << "-999999" << result << int(Typed) << true << -999999.0;
    // One above the largest value that may be typed. Both ends, -999999 and 999999, are still
    // accepted in the rows before.
    row("beyond, result, typed") << "1000000" << result << int(Typed) << false << 0.0;
    row("1e308, result, typed") << "1e308" << result << int(Typed) << false << 0.0;
    row("1e309, result, typed") << "1e309" << result << int(Typed) << false << 0.0;
    // A result has no state for not set, so an emptied result cell is an error, unlike an emptied
    // target or SD cell.
    row("emptied, result, typed") << "" << result << int(Typed) << false << 0.0;
    row("12abc, result, typed") << "12abc" << result << int(Typed) << false << 0.0;
    row("word, result, typed") << "abc" << result << int(Typed) << false << 0.0;
    row("two commas, result, typed") << "1,2,3" << result << int(Typed) << false << 0.0;
    // With a point present the comma cannot be the decimal mark, and it is not dropped as a
    // thousands mark either, so nothing is read.
    row("comma and point, result, typed") << "1,234.5" << result << int(Typed) << false << 0.0;
    row("nan, result, typed") << "nan" << result << int(Typed) << false << 0.0;
    row("inf, result, typed") << "inf" << result << int(Typed) << false << 0.0;
    row("---, result, typed") << "---" << result << int(Typed) << false << 0.0;
    row("140, target, typed") << "140" << target << int(Typed) << true << 140.0;
    row("decimal comma, target, typed") << "0,4" << target << int(Typed) << true << 0.4;
    // One comma and no point is a decimal comma, also where it could be a thousands mark.
    row("1,234 is a decimal comma, target, typed")
        << "1,234" << target << int(Typed) << true << 1.234;
    row("0, target, typed") << "0" << target << int(Typed) << true << 0.0;
    row("emptied: not set, target, typed") << " " << target << int(Typed) << true << 0.0;
    row("-1, target, typed") << "-1" << target << int(Typed) << false << 0.0;
    row("N/A, target, typed") << "N/A" << target << int(Typed) << false << 0.0;
    row("1e308, target, typed") << "1e308" << target << int(Typed) << false << 0.0;
    row("0.4, SD, typed") << "0.4" << sd << int(Typed) << true << 0.4;
    row("smallest, SD, typed") << "0.000001" << sd << int(Typed) << true << 1e-6;
    // Emptying the cell succeeds and yields 0, while typing 0 in the next row fails. The reader
    // must therefore look for an empty text before it applies the range, or an SD could not be
    // cleared.
    row("emptied: not set, SD, typed") << "" << sd << int(Typed) << true << 0.0;
    row("0, SD, typed") << "0" << sd << int(Typed) << false << 0.0;
    row("negative, SD, typed") << "-0.4" << sd << int(Typed) << false << 0.0;
    row("1e-12, SD, typed") << "1e-12" << sd << int(Typed) << false << 0.0;
    row("1e308, SD, typed") << "1e308" << sd << int(Typed) << false << 0.0;
    row("NaN, SD, typed") << "NaN" << sd << int(Typed) << false << 0.0;
}

void tst_QcNumber::whatCountsAsAQcNumber()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, source);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // A marker that no table row expects as a value. It shows whether readSent wrote to its
    // output: after a refusal it must still be there. For readTyped the output after a refusal is
    // not checked.
    double read = -99;
    const bool readOk = source == Sent ? QcNumber::readSent(text, QcNumber::Kind(kind), &read)
                                       : QcNumber::readTyped(text, QcNumber::Kind(kind), &read);
    QCOMPARE(readOk, ok);
    if (ok)
        QCOMPARE(read, value);
    else if (source == Sent)
        QCOMPARE(read, -99.0);   // nothing read is nothing written
    // A number that arrived as a number (a cloud document's) follows the same range.
    if (ok && source == Sent)
        QVERIFY(QcNumber::isValue(value, QcNumber::Kind(kind)));
}

// Inside this function Sent names QcRun::SentTargets and hides the enumerator Sent used by the
// table above. Rows that are not Taken expect 0 for both numbers, even where one of the texts was
// readable.
void tst_QcNumber::sentTargetsAreTakenAsAPair_data()
{
    using Sent = QcRun::SentTargets;
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sd");
    QTest::addColumn<int>("sent");
    QTest::addColumn<double>("targetValue");
    QTest::addColumn<double>("sdValue");
    row("both numbers") << "5.2" << "0.3" << int(Sent::Taken) << 5.2 << 0.3;
    row("blanks around") << " 5.2" << "0.3 " << int(Sent::Taken) << 5.2 << 0.3;
    row("target N/A") << "N/A" << "0.3" << int(Sent::TargetUnusable) << 0.0 << 0.0;
    row("SD N/A") << "5.2" << "N/A" << int(Sent::SdUnusable) << 0.0 << 0.0;
    // With both texts unusable the target is the one reported, so a caller learns of the SD only
    // once the target is usable.
    row("both N/A") << "N/A" << "N/A" << int(Sent::TargetUnusable) << 0.0 << 0.0;
    // 0 is how the QC parameters write "not set": no analyzer sets a target by it.
    row("target 0, not set") << "0" << "0.3" << int(Sent::TargetUnusable) << 0.0
                                       << 0.0;
    row("SD 0, not set") << "5.2" << "0" << int(Sent::SdUnusable) << 0.0 << 0.0;
    row("target -1") << "-1" << "0.3" << int(Sent::TargetUnusable) << 0.0 << 0.0;
    row("target ---") << "---" << "0.3" << int(Sent::TargetUnusable) << 0.0 << 0.0;
    row("SD nan") << "5.2" << "nan" << int(Sent::SdUnusable) << 0.0 << 0.0;
    // One missing text makes the whole pair count as not sent, even beside a good number. Blanks
    // count as missing too, whereas N/A is something sent that cannot be used.
    row("target empty") << "" << "0.3" << int(Sent::NoneSent) << 0.0 << 0.0;
    row("SD empty") << "5.2" << "" << int(Sent::NoneSent) << 0.0 << 0.0;
    row("SD blank") << "5.2" << " " << int(Sent::NoneSent) << 0.0 << 0.0;
    row("none") << "" << "" << int(Sent::NoneSent) << 0.0 << 0.0;
}

void tst_QcNumber::sentTargetsAreTakenAsAPair()
{
    QFETCH(QString, target);
    QFETCH(QString, sd);
    QFETCH(int, sent);
    QFETCH(double, targetValue);
    QFETCH(double, sdValue);
    QcRun::Result result;
    result.target = 7;   // whatever an earlier reading left
    result.sd = 7;
    // The call has to overwrite both numbers whatever the answer. For 5.2 with N/A it returns
    // SdUnusable, leaves carriesTarget false and sets target and SD to 0, so neither the old 7 nor
    // the readable 5.2 remains.
    QCOMPARE(int(result.takeSentTargets(target, sd)), sent);
    QCOMPARE(result.carriesTarget, sent == int(QcRun::SentTargets::Taken));
    QCOMPARE(result.target, targetValue);
    QCOMPARE(result.sd, sdValue);
}

void tst_QcNumber::exactText_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("text");
    // Na+ and conventional TG are shown without decimals.
    row("Na+ SD 0.4") << "Na+" << 0.4 << "SI" << "0.4";
    row("Na+ target 140") << "Na+" << 140.0 << "SI" << "140";
    row("TG SD 0.3 Common") << "TG" << 0.3 << "Common" << "0.3";
    row("TG SD 12.25 Common") << "TG" << 12.25 << "Common" << "12.25";
    // The usual decimals of a test are the minimum, so 5.3 is padded to 5.30, while 5.333 in the
    // next row keeps its third decimal.
    row("GLU keeps its two decimals") << "GLU" << 5.3 << "SI" << "5.30";
    row("GLU with more decimals") << "GLU" << 5.333 << "SI" << "5.333";
    row("endless fraction stops at six") << "Na+" << 1.0 / 3 << "SI" << "0.333333";
}

void tst_QcNumber::exactText()
{
    QFETCH(QString, test);
    QFETCH(double, value);
    QFETCH(QString, system);
    QFETCH(QString, text);
    QCOMPARE(QcNumber::exactText(test, value, system), text);
}

// Small SDs are chosen on purpose: 0.3 or 0.07 loses much or all of its value when rounded to few
// decimals, which a target of 150 would hardly show.
void tst_QcNumber::targetsOfTheOtherSystemAreUnrounded_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    row("TG conventional") << "TG" << "Common" << 150.0 << 0.3;
    row("GLU SI") << "GLU" << "SI" << 5.3 << 0.17;
    row("CRE conventional (divides)") << "CRE" << "Common" << 1.1 << 0.07;
    row("Na+ has no factor") << "Na+" << "SI" << 140.0 << 0.4;
}

void tst_QcNumber::targetsOfTheOtherSystemAreUnrounded()
{
    QFETCH(QString, test);
    QFETCH(QString, system);
    QFETCH(double, target);
    QFETCH(double, sd);
    const QcTargets t = QcTargets::fromSystem(test, system, target, sd);
    // The pair given must come back unchanged in its own system. The other side is compared with a
    // direct UnitConversion call, so a rounding step added inside fromSystem would show as a
    // difference.
    if (system == QLatin1String("Common")) {
        QCOMPARE(t.targetCommon, target);
        QCOMPARE(t.sdCommon, sd);
        QCOMPARE(t.targetSi, UnitConversion::commonToSi(test, target));
        QCOMPARE(t.sdSi, UnitConversion::commonToSi(test, sd));
    } else {
        QCOMPARE(t.targetSi, target);
        QCOMPARE(t.sdSi, sd);
        QCOMPARE(t.targetCommon, UnitConversion::siToCommon(test, target));
        QCOMPARE(t.sdCommon, UnitConversion::siToCommon(test, sd));
    }
}

// No application object is created, so tests added here cannot rely on an event loop or on a
// database connection.
QTEST_APPLESS_MAIN(tst_QcNumber)
#include "tst_qcnumber.moc"
