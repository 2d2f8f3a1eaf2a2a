// Importing patient records into a database file with synchronous=FULL, one transaction per
// sample, against bare SQLite inserts of the same rows into a file with the same settings,
// both timed in this one run.
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "links/PatientResultImporter.h"

#include "BenchData.h"
#include "FigureLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// Builds one message by flat position: the 100 elements are joined with '|', so an index counts
// separators from the start of the text, not within a segment. "\rPID" at 20 ends the MSH segment
// and starts the next, so 23 is PID field 3; with "\rOBR" at 51, 58 is OBR field 7.
QString record(int i)
{
    QStringList pos;
    for (int k = 0; k < 100; ++k)
        pos << QString();
    pos[0] = "MSH"; pos[1] = "^~\\&"; pos[7] = "2"; pos[8] = "ORU^R01";
    pos[12] = "KV0000000000000123"; pos[15] = "0"; pos[20] = "\rPID"; pos[23] = "P001";
    pos[25] = QString::fromUtf8("张三"); pos[27] = "19800101"; pos[28] = "M";
    pos[51] = "\rOBR";
    // The one field that depends on i, which keeps the samples one minute apart: i = 61 gives
    // 20240101090100.
    pos[58] = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60)
                  .toString("yyyyMMddHHmmss");
    pos[66] = "serum"; pos[69] = "icterus 1+"; pos[96] = "7";
    QString text = pos.join('|');
    // Both %1 markers take t + 1 and both %2 markers the result, so t = 0 gives T1 with 4.2 and t
    // = 19 gives T20 with 23.2. The leading '\r' closes the segment before.
    for (int t = 0; t < 20; ++t) {
        text += QString("\rOBX|%1|ST||T%1|%2|U/L|1-40|N|||||%2|20240101080000||||||")
                    .arg(t + 1).arg(4.2 + t);
    }
    return text + '\r';
}
}


int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int samples = argc > 1 ? QString(argv[1]).toInt() : 300;
    QTemporaryDir dir;
    // Must come before the settings and database are opened, because the database file is made in
    // the current directory.
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    if (!AccessInterface::instance()->isOpen()) {
        out << "database did not open\n";
        return 1;
    }
    // The texts are built before the timer starts, so only the import is timed.
    QStringList records;
    for (int i = 0; i < samples; ++i)
        records << record(i);
    PatientResultImporter importer;
    QElapsedTimer timer;
    timer.start();
    int stored = 0;
    for (const QString &r : records)
        stored += importer.import(r).isStored() ? 1 : 0;
    // Nanoseconds become seconds first: 300 samples in 1.5e9 ns are 200 samples/s.
    const double ours = samples / (timer.nsecsElapsed() / 1e9);
    if (stored != samples) {
        out << "only " << stored << " of " << samples << " stored\n";
        return 1;
    }
    const double bare = BenchData::bareInserts(dir.filePath("bare.db"), samples);
    out << QString("%1 samples of 20 tests, synchronous=FULL, one transaction each\n")
               .arg(samples);
    out << QString("  PatientResultImporter: %1 samples/s\n").arg(ours, 0, 'f', 1);
    out << QString("  bare SQLite inserts:   %1 samples/s\n").arg(bare, 0, 'f', 1);
    out << QString("  ratio: %1\n").arg(ours / bare, 0, 'f', 2);
    out << FigureLine::text(
        QStringLiteral("%1 records of 20 tests stored by the importer, one transaction each")
            .arg(FigureLine::number(samples)),
        FigureLine::number(ours, 1) + QStringLiteral(" samples/s"),
        QStringLiteral("bare SQLite inserts of the same rows: ") + FigureLine::number(bare, 1)
            + QStringLiteral(" samples/s"),
        FigureLine::number(ours / bare, 2));
    // Done while the temporary folder still exists; dir removes it when main returns.
    AccessInterface::destroyInstance();
    return 0;
}
