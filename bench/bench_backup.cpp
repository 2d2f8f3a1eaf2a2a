// A backup, the file check the main window runs and a restore's preparation, at a laboratory's
// size (100,000 samples of 20 tests by default), with the patient page on "show all": its model
// keeps a statement open on the program's connection, as it does after "显示全部" or a month's
// search. The reference is a plain copy of the same file in the same run; a backup should cost
// no more than a few copies, and none of it waits for the pages.
//
// Run: build-rel/bench/bench_backup [samples]
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseBackupJob.h"
#include "database/DatabaseIntegrityCheck.h"
#include "database/DurableFile.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/RestoreCopy.h"
#include "database/RestoreCopyJob.h"
#include "database/SideConnection.h"
#include "foundation/AppSetting.h"

#include "BenchData.h"
#include "BenchTiming.h"
#include "FigureLine.h"
#include "LoopPause.h"
#include "ResultWrites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QTimer>

namespace {
const qint64 kLastDay = 1700000000 - 1700000000 % 86400;
const int kRepeats = 5;
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int samples = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    AppSetting::instance().open();
    AccessInterface *db = AccessInterface::instance();
    QElapsedTimer build;
    build.start();
    BenchData::fill(samples, kLastDay);
    db->checkpoint();
    const QString live = QFileInfo(AccessInterface::databaseFileName()).absoluteFilePath();
    out << QStringLiteral("%1 samples: filled in %2 s, %3 MB\n")
               .arg(samples)
               .arg(build.elapsed() / 1000.0, 0, 'f', 1)
               .arg(QFileInfo(live).size() / 1e6, 0, 'f', 1);

    // "Show all": the first rows are read, the rest wait behind an open statement.
    PatientInfoSqlTableModel *patients = db->patientInfoModel();
    patients->setFilter(QString());
    patients->select();
    out << QStringLiteral("page on show all: %1 rows read, more to fetch: %2\n")
               .arg(patients->rowCount())
               .arg(patients->canFetchMore() ? "yes" : "no");

    const QString copyTarget = dir.filePath("copy.mdb");
    const double copyMs = medianMs([&] {
        QFile::remove(copyTarget);
        QFile::copy(live, copyTarget);
    }, kRepeats);
    const QString backup = dir.filePath("Backup202601010800.mdb");
    bool backedUp = true;
    QString reason;
    const double backupMs = medianMs([&] {
        backedUp = DatabaseBackup::backUp(live, backup, &reason) && backedUp;
    }, kRepeats);
    out << QStringLiteral("backup (VACUUM INTO on a read-only connection of its own): %1 ms, "
                          "%2 MB%3\n")
               .arg(backupMs, 0, 'f', 0)
               .arg(QFileInfo(backup).size() / 1e6, 0, 'f', 1)
               .arg(backedUp ? QString() : QStringLiteral(" FAILED: ") + reason);
    out << QStringLiteral("reference, a plain copy of the file: %1 ms; ratio %2\n")
               .arg(copyMs, 0, 'f', 0)
               .arg(backupMs / copyMs, 0, 'f', 2);

    // As the backup dialog runs it: in a thread of its own while the event loop goes on, a
    // tick every 10 ms standing for the window's drawing and a result stored every 50 ms.
    QFile::remove(backup);
    DatabaseBackupJob job(live, backup);
    LoopPause pause;
    ResultWrites result(QStringLiteral("bench"));
    bool jobWritten = false;
    qint64 jobMs = 0;
    QObject::connect(&job, &DatabaseBackupJob::finished, [&](bool written, const QString &why) {
        jobWritten = written;
        jobMs = pause.elapsed();
        if (!written)
            reason = why;
        app.quit();
    });
    pause.start();
    // "noresults" as the second argument: the pause of the event loop alone.
    const bool results = argc < 3 || QString::fromLatin1(argv[2]) != QLatin1String("noresults");
    if (results)
        result.start(50);
    job.start();
    app.exec();
    // The tick goes on beside the steps below, which block the loop on purpose.
    const qint64 jobPauseMs = pause.longest();
    backedUp = backedUp && jobWritten;
    out << QStringLiteral("backup in its thread (the dialog's road): %1 ms; the event loop's "
                          "longest pause meanwhile %2 ms (10 ms ticks); results written "
                          "meanwhile %3, refused %4, the longest of them %5 ms%6\n")
               .arg(jobMs)
               .arg(jobPauseMs)
               .arg(result.stored())
               .arg(result.refused())
               .arg(result.longestMs(), 0, 'f', 1)
               .arg(jobWritten ? QString() : QStringLiteral(" FAILED: ") + reason);

    DatabaseIntegrityCheck::Outcome outcome;
    const double checkMs = medianMs([&] { outcome = DatabaseIntegrityCheck::run(live); }, 3);
    out << QStringLiteral("file check (PRAGMA quick_check, off the GUI thread in the program): "
                          "%1 ms, %2\n")
               .arg(checkMs, 0, 'f', 0)
               .arg(outcome.sound() ? QStringLiteral("sound") : QStringLiteral("NOT sound"));

    QString problem;
    const double prepareMs = medianMs([&] {
        RestoreCopy copy(live);
        problem = copy.prepare(backup);
    }, 3);
    out << QStringLiteral("restore's preparation (a look at the source, the engine's copy, its "
                          "check and schema steps): "
                          "%1 ms%2\n")
               .arg(prepareMs, 0, 'f', 0)
               .arg(problem.isEmpty() ? QString() : QStringLiteral(" REFUSED: ") + problem);
    // The copy steps alone: the byte copy of the file the restore made before (which left the
    // rows of a log beside the source behind), and the engine's copy it makes now.
    const double byteCopyMs = medianMs([&] {
        QTemporaryFile copy(dir.filePath("bytes-XXXXXX"));
        QString error;
        if (copy.open())
            DurableFile::copyContent(backup, copy, &error);
    }, 3);
    const double engineCopyMs = medianMs([&] {
        QTemporaryFile copy(dir.filePath("engine-XXXXXX"));
        if (!copy.open())
            return;
        copy.close();
        SideConnection side(backup, SideConnection::Mode::ReadOnly);
        QString error;
        if (side.open(&error))
            DatabaseBackup::writeCopy(side.database(), copy.fileName());
    }, 3);
    out << QStringLiteral("restore's copy step: the byte copy of the file %1 ms, the engine's "
                          "copy (VACUUM INTO) %2 ms\n")
               .arg(byteCopyMs, 0, 'f', 0)
               .arg(engineCopyMs, 0, 'f', 0);

    // As the restore dialog runs it before its question: in a thread of its own, while the
    // event loop goes on and (but with "noresults") a result is stored every 50 ms.
    LoopPause restorePause;
    RestoreCopyJob restoreJob(live, backup);
    qint64 restoreMs = 0;
    ResultWrites restoreResult(QStringLiteral("restore"));
    QObject::connect(&restoreJob, &RestoreCopyJob::finished, [&](const QString &why) {
        restoreMs = restorePause.elapsed();
        problem = why;
        app.quit();
    });
    restorePause.start();
    if (results)
        restoreResult.start(50);
    restoreJob.start();
    app.exec();
    out << QStringLiteral("restore's preparation in its thread (the dialog's road): %1 ms, %2 "
                          "samples; the event loop's longest pause meanwhile %3 ms; results "
                          "written meanwhile %4, refused %5, the longest of them %6 ms%7\n")
               .arg(restoreMs)
               .arg(restoreJob.copy().samples())
               .arg(restorePause.longest())
               .arg(restoreResult.stored())
               .arg(restoreResult.refused())
               .arg(restoreResult.longestMs(), 0, 'f', 1)
               .arg(problem.isEmpty() ? QString() : QStringLiteral(" REFUSED: ") + problem);
    out << FigureLine::text(
        QStringLiteral("a backup (VACUUM INTO), %1 samples of 20 tests (%2 MB), the page on "
                       "show all; in the dialog's thread, the window's longest pause")
            .arg(FigureLine::number(samples))
            .arg(FigureLine::number(QFileInfo(live).size() / 1e6, 1)),
        FigureLine::number(backupMs) + QStringLiteral(" ms; ") + FigureLine::number(jobMs)
            + QStringLiteral(" ms, the window's longest pause ")
            + FigureLine::number(jobPauseMs) + QStringLiteral(" ms"),
        QStringLiteral("a plain copy of the file: ") + FigureLine::number(copyMs)
            + QStringLiteral(" ms"),
        FigureLine::number(backupMs / copyMs, 2));

    // What the restore question counts on the GUI thread, at its opening, every second while it
    // stands and at the answer: the database's samples the copy lacks, counted whole in the
    // preparation and then for the rows stored since. References in the same run: the same
    // count over every row, and the count by check time the question made before.
    // Results that arrive while the question stands: samples of their own.
    const int arriving = 200;
    {
        QSqlQuery insert;
        insert.prepare(QStringLiteral("INSERT INTO Table_PatientInfo (Machine_ID, "
                                      "Sample_ChkDatetime) VALUES ('ARRIVE', ?)"));
        for (int i = 0; i < arriving; ++i) {
            insert.addBindValue(kLastDay + 86400 + i);
            insert.exec();
        }
    }
    int gone = -1;
    const double goneMs = medianMs([&] { restoreJob.copy().samplesGone(&gone); }, kRepeats);
    int whole = -1;
    int newer = -1;
    double wholeMs = 0;
    double newerMs = 0;
    {
        SideConnection side(restoreJob.copy().copyPath(), SideConnection::Mode::ReadOnly);
        QString error;
        if (side.open(&error)) {
            QSqlQuery q(side.database());
            q.exec(QStringLiteral("ATTACH DATABASE '%1' AS live").arg(live));
            wholeMs = medianMs([&] {
                if (q.exec(QStringLiteral(
                        "SELECT count(*) FROM live.Table_PatientInfo AS l WHERE NOT EXISTS "
                        "(SELECT 1 FROM main.Table_PatientInfo AS c WHERE c.Machine_ID IS "
                        "l.Machine_ID AND c.Sample_ChkDatetime IS l.Sample_ChkDatetime)"))
                    && q.next())
                    whole = q.value(0).toInt();
            }, kRepeats);
            newerMs = medianMs([&] {
                if (q.exec(QStringLiteral("SELECT count(*) FROM live.Table_PatientInfo WHERE "
                                          "Sample_ChkDatetime > %1")
                               .arg(restoreJob.copy().copySamples().newest))
                    && q.next())
                    newer = q.value(0).toInt();
            }, kRepeats);
            q.finish();
        }
    }
    out << QStringLiteral("restore question's count of what goes (%7 samples stored since the "
                          "preparation): %1 ms, %2 samples; reference, the same count over every "
                          "row: %3 ms, %4 samples; the count by check time the question made "
                          "before: %5 ms, %6 samples\n")
               .arg(goneMs, 0, 'f', 1)
               .arg(gone)
               .arg(wholeMs, 0, 'f', 1)
               .arg(whole)
               .arg(newerMs, 0, 'f', 1)
               .arg(newer)
               .arg(arriving);
    out.flush();
    AccessInterface::destroyInstance();
    return backedUp && outcome.sound() && problem.isEmpty() ? 0 : 1;
}
