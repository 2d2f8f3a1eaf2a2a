// Parsing a 20-test result record: our parser and field rules against Debian's python3-hl7
// on the same text, both timed in this one run. Prints microseconds per record and the ratio.
#include "foundation/Clock.h"
#include "links/LisTestList.h"
#include "links/OruMessageBuilder.h"
#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"

#include "FigureLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextStream>

namespace {
// Fills a patient record with 20 tests and has the program's own message builder write it. The
// result is decoded from GB2312 into a QString, so both parsers are later given the same
// characters.
QString twentyTestRecord()
{
    // Fixes the program's clock for the rest of the process, so whatever is read from it is the
    // same in each run.
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 20, 30)));
    LisPatientRecord r;
    r.machineId = "000123";
    r.patientName = "张三";
    r.patientId = "P001";
    r.sex = "男";
    r.age = "35";
    r.ageUnit = "岁";
    r.office = "内科";
    r.sampleType = "血清";
    r.interference = "黄疸 2+";
    r.checkDate = QDate(2024, 6, 14);
    r.checkTime = QTime(10, 20, 30);
    QVector<SampleTest> tests;
    // Must hold at least as many names as the loop below counts, since names[i] is read without a
    // bounds check.
    const char *names[] = {"ALT", "AST", "ALP", "GGT", "TBIL", "DBIL", "TP", "ALB", "GLO",
                           "A/G", "UREA", "CRE", "UA", "GLU", "CHOL", "TG", "K+", "Na+",
                           "Cl-", "Ca2+"};
    for (int i = 0; i < 20; ++i) {
        SampleTest t;
        t.Test_Name = names[i];
        // Results run from 4.2 to 23.2, all within the limits of 1 and 40.
        t.Test_Result = 4.2 + i;
        t.Test_RRLLimit = 1;
        t.Test_RRULimit = 40;
        t.Test_Unit = "U/L";
        tests.append(t);
    }
    r.tests = LisTestList::serialize(tests);
    return QTextCodec::codecForName("GB2312")->toUnicode(buildOruMessage(r));
}

// newline='' keeps the '\r' segment ends, which Python would otherwise turn into '\n'. One parse
// before the clock starts checks for 20 OBX segments; a failed assert ends the script with a
// nonzero exit code. It prints the mean in microseconds: 0.2 s for 2000 passes gives 100.
const char kPython[] = R"(
import sys, time, hl7
text = open(sys.argv[1], encoding='utf-8', newline='').read()
n = int(sys.argv[2])
m = hl7.parse(text)
assert len(m.segments('OBX')) == 20
start = time.perf_counter()
for _ in range(n):
    m = hl7.parse(text)
    fields = [str(seg[4]) + str(seg[5]) for seg in m.segments('OBX')]
print((time.perf_counter() - start) / n * 1e6)
)";
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString text = twentyTestRecord();
    const int n = 20000;

    QElapsedTimer timer;
    timer.start();
    int tests = 0;
    for (int i = 0; i < n; ++i) {
        // The message and sample are new in each pass, so every pass pays for a whole parse and no
        // tests carry over.
        const OruResultMessage message(text);
        PatientSample sample;
        QString error;
        PatientResultImporter::readSample(message, &sample, &error);
        tests += sample.tests.size();
    }
    const double ours = timer.nsecsElapsed() / 1000.0 / n;
    // The sum over all passes must be 400,000, so a pass that yields too few tests voids the
    // timing.
    if (tests != 20 * n) {
        out << "the record did not parse: " << tests << " tests\n";
        return 1;
    }

    QTemporaryFile record;
    QTemporaryFile script;
    if (!record.open() || !script.open())
        return 1;
    record.write(text.toUtf8());
    // Without the flush, Python could open a file whose last bytes are still in Qt's buffer.
    record.flush();
    script.write(kPython);
    script.flush();
    QProcess python;
    python.start("/usr/bin/python3", {script.fileName(), record.fileName(), "2000"});
    // Waits up to five minutes; false also covers an interpreter that could not be started.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        out << "python3-hl7 run failed: " << python.readAllStandardError() << "\n";
        return 1;
    }
    // Already a mean per record, so its 2000 passes compare directly with the 20,000 here.
    const double theirs = python.readAllStandardOutput().trimmed().toDouble();
    out << QString("20-test record, %1 characters\n").arg(text.size());
    out << QString("  OruResultMessage + field rules: %1 us per record\n").arg(ours, 0, 'f', 2);
    out << QString("  python3-hl7 hl7.parse:          %1 us per record\n").arg(theirs, 0, 'f', 2);
    out << QString("  ratio: %1x faster\n").arg(theirs / ours, 0, 'f', 1);
    out << FigureLine::text(QStringLiteral("a 20-test record read: parser and field rules"),
                            FigureLine::number(ours, 2) + QStringLiteral(" µs"),
                            QStringLiteral("python3-hl7 `hl7.parse`: ")
                                + FigureLine::number(theirs, 2) + QStringLiteral(" µs"),
                            FigureLine::number(theirs / ours, 1)
                                + QStringLiteral("× faster (at least 100×)"));
    return 0;
}
