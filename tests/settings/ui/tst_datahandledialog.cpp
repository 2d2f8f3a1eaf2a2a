/*
 * Drives the backup and restore dialog from the button click to its last message box, on a fresh
 * database for each test. A click opens a file dialog that ModalAnswer answers from inside; the
 * work then runs aside while the dialog reports itself busy, and MessageBoxCatcher records and
 * answers the boxes. An accepted restore ends the event loop, so those tests go through
 * restoreInLoop() and read the installed rows after m_db->restart(). SideTaskHold stops the work
 * at its start for tests that look at the dialog meanwhile, while DurableFile faults and
 * FakeWriters::then change what happens in the middle.
 */
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DurableFile.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/RestoreCopyJob.h"
#include "database/SchemaSteps.h"
#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "patient/ui/PatientListView.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/DatabaseWriters.h"
#include "widgets/WaitDialog.h"

#include "ButtonNamed.h"
#include "DamagedPage.h"
#include "PatientFixture.h"
#include "FileDialogAnswer.h"
#include "LogCapture.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "NamedPipe.h"
#include "RunningCopy.h"
#include "SideTaskHold.h"
#include "ScopedHome.h"
#include "TestDatabase.h"
#include "UserFileRights.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <numeric>
#include <memory>

namespace {

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Sample i gets the time 1700000000 + i and the same machine number, so the time is what keeps
// samples apart and the ranges within one test must not overlap. The tests therefore start later
// batches at 100, 1000, 2000, 3000 or 5000. A count of 0 stores nothing. One transaction covers
// the batch, which spares a commit for each row.
void insertSamples(int from, int count)
{
    QSqlDatabase::database().transaction();
    for (int i = from; i < from + count; ++i)
        PatientFixture::insertSample(1700000000 + i, "000123");
    QSqlDatabase::database().commit();
}

// Samples in another database file, read on a connection of its own.
int samplesIn(const QString &path)
{
    // Stays -1 when the file has no readable sample table, so that a broken backup cannot pass for
    // an empty one with 0 rows.
    int rows = -1;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "count");
        other.setDatabaseName(path);
        QSqlQuery q(other);
        if (other.open() && q.exec("SELECT COUNT(*) FROM Table_PatientInfo") && q.next())
            rows = q.value(0).toInt();
    }
    // The connection and its query live in the block above because Qt wants no object using a
    // connection when it is removed. Outside the block they would still hold the file open, and
    // the name "count" would not be cleanly free for the next call.
    QSqlDatabase::removeDatabase("count");
    return rows;
}

// The check time of a stored sample as the patient list shows it to the operator.
QString listedTime(qint64 time, const QString &machine)
{
    // The real list view does the formatting, so the expected text follows its format and the
    // computer's time zone without repeating either here. The result is empty when no listed row
    // has both this time and this machine.
    PatientListView list(nullptr);
    list.showAll();
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        if (list.sampleAt(row) == SampleKey{time, machine})
            return list.model()->index(row, PatientInfoTable::ChkDatetimeColumn).data().toString();
    }
    return QString();
}

int storedSamples()
{
    return PatientFixture::count("SELECT COUNT(*) FROM Table_PatientInfo");
}

// Stands in for the shell's links and cloud workers; records whether the database was
// still open when they were asked to stop.
class FakeWriters final : public DatabaseWriters
{
public:
    void stopDatabaseWriters() override
    {
        ++stops;
        // Both the program's own flag and Qt's default connection must be open. The false argument
        // keeps QSqlDatabase::database() from opening a closed connection by itself, which would
        // make this true whatever the dialog had done.
        openWhenStopped = AccessInterface::instance()->isOpen()
                          && QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                                 .isOpen();
        // Runs inside the stop, after the state was recorded. That is the moment between the
        // operator's Yes and the installing of the checked copy, so a test can store late samples
        // or take the copy away here.
        if (then)
            then();
    }
    int stops = 0;
    bool openWhenStopped = false;
    std::function<void()> then;
};

} // namespace

// The backup and restore dialog: the file dialogs it asks, the boxes it shows for every
// outcome, and the end of the program after a restore that passed its checks.
class tst_DataHandleDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupProposesATimedNameInHome();
    void backupHoldsEveryRow();
    void backupOntoTheLiveFileIsRefused();
    void backupTheDiskDidNotConfirmIsToldAsWritten();
    void backupRemovesWhatAnUnfinishedBackupLeft();
    void restoreQuestionSaysWhatGoes_data();
    void restoreQuestionSaysWhatGoes();
    void resultsArrivingWhileTheQuestionStandsAreCounted_data();
    void resultsArrivingWhileTheQuestionStandsAreCounted();
    void samplesTheBackupLacksAreCountedWhateverTheirTime();
    void cancelledDialogsChangeNothing();
    void refusedRestoreKeepsTheDatabase_data();
    void refusedRestoreKeepsTheDatabase();
    void validRestoreEndsTheProgramAndTheNextStartHasItsRows();
    void failedCopyKeepsTheOldDatabase();
    void unconfirmedReplacementIsToldAsARestore();
    void restoreInstallsTheRowsOfTheSourcesLog();
    void backupAfterShowAll();
    void backupNameFromWhatIsTyped_data();
    void backupNameFromWhatIsTyped();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void backupRunsWhileTheWindowGoesOn();
    void waitBoxStaysWhileTheBackupRuns();
    void dialogGoneDuringABackupNeitherHoldsTheWindowNorLosesTheEnd();
    void restoreCheckRunsWhileTheWindowGoesOn();
    void dialogGoneDuringARestoreCheckLeavesNoCopy_data();
    void dialogGoneDuringARestoreCheckLeavesNoCopy();
    void restoreDialogStartsWhereBackupsAre_data();
    void restoreDialogStartsWhereBackupsAre();

private:
    // The end of the backup or the restore's check a click started, with its box.
    void finishBackup();
    void click(const QString &button, const QString &answerPath);
    // Types `name` into the save dialog's name field in `folder` and presses Save; cancels the
    // dialog when it stays open. True when it stayed open.
    bool typeBackupName(const QString &folder, const QString &name);
    // Runs a restore from `source` inside the event loop; its exit code, or 99 when the
    // program did not end.
    int restoreInLoop(const QString &source);
    QString makeBackup(int samples);
    // Starts the backup or restore of `button` with `path` answered in its file dialog; the
    // hold keeps its work at its start.
    void startHeld(const QString &button, const QString &path, SideTaskHold &hold);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    FakeWriters m_writers;
    QPointer<DataHandleDialog> m_dialog;
    // What the file dialog held just before click() answered it: the path it proposed and its name
    // filters. typeBackupName() records the filters as well.
    QString m_proposed;
    QStringList m_filters;
};

void tst_DataHandleDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_boxes = std::make_unique<MessageBoxCatcher>();
    // Drops the stop count and the `then` callback of the previous test, which would otherwise run
    // in this one.
    m_writers = FakeWriters();
    // The folder is remembered outside the dialog object, so a new dialog alone would still start
    // where an earlier test wrote its backup.
    DataHandleDialog::forgetLastFolder();
    m_dialog = new DataHandleDialog(&m_writers);
    m_dialog->show();
    m_proposed.clear();
}

void tst_DataHandleDialog::cleanup()
{
    // The fault is shared by the whole process and may refer to local variables of the test that
    // set it. It is cleared here as well as in a test because a failed check returns at once and
    // skips the rest of the test.
    DurableFile::setFault({});
    delete m_dialog;
    m_boxes.reset();
    m_db.reset();
}

// Presses a button of the dialog, answers the file dialog it opens and waits for the work to end.
// The proposed path and the filters are read before the answer, since answering changes the
// selection and closes the dialog. An empty answerPath cancels; no work starts then and the wait
// returns at once. It cannot be used where a test wants to look at the dialog while the work runs;
// startHeld() is for that.
void tst_DataHandleDialog::click(const QString &button, const QString &answerPath)
{
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        m_proposed = files->selectedFiles().value(0);
        m_filters = files->nameFilters();
        answerFileDialog(files, answerPath);
    });
    buttonNamed(m_dialog, button)->click();
    QVERIFY(answer.answered());
    finishBackup();
}

void tst_DataHandleDialog::finishBackup()
{
    // Events are handled while this waits, which lets the end of the side work and the boxes after
    // it arrive. The 60000 ms are an upper limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isBusy(), 60000);
}

// Stores the first `samples` rows in the live database and backs that database up without the
// dialog. Live database and backup hold the same rows afterwards, so whatever a test inserts later
// is exactly what the backup lacks. With 30 samples the backup's newest time is 1700000029. An
// empty result means the backup failed, so callers check it before use.
QString tst_DataHandleDialog::makeBackup(int samples)
{
    insertSamples(0, samples);
    const QString backup = m_db->dir().filePath("Backup202601010800.mdb");
    QString error;
    if (!DatabaseBackup::backUp(m_db->filePath(), backup, &error))
        return QString();
    return backup;
}

void tst_DataHandleDialog::backupProposesATimedNameInHome()
{
    const QDateTime before = QDateTime::currentDateTime();
    click("数据备份", QString());
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(QFileInfo(m_proposed).absolutePath(), QDir::homePath());
    // The proposed name depends on the time, which may move on during the click, so the name for
    // the moment before and the one for the moment after are both accepted.
    QVERIFY2(QFileInfo(m_proposed).fileName() == DatabaseBackup::proposedFileName(before)
                 || QFileInfo(m_proposed).fileName() == DatabaseBackup::proposedFileName(after),
             qPrintable(m_proposed));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_dialog->windowTitle(), QString("数据备份/恢复"));
    // In the window's language, and with the pattern the restore lists.
    QCOMPARE(m_filters, QStringList("数据库备份 (*.mdb)"));
    click("数据恢复", QString());
    QCOMPARE(m_filters, QStringList("数据库备份 (*.mdb)"));
}

void tst_DataHandleDialog::backupHoldsEveryRow()
{
    insertSamples(0, 40);
    const QString target = m_db->dir().filePath("mine.mdb");
    click("数据备份", target);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    QCOMPARE(m_boxes->last().title, QString("提示"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Information);
    QCOMPARE(m_boxes->last().informativeText, "备份文件: " + QDir::toNativeSeparators(target));
    QCOMPARE(samplesIn(target), 40);
}

void tst_DataHandleDialog::backupOntoTheLiveFileIsRefused()
{
    // The file dialog's own question (replace the existing file?) is answered Yes.
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    insertSamples(0, 3);
    const QByteArray before = digestOf(m_db->filePath());
    click("数据备份", m_db->filePath());
    // The last box is read and their number is not checked, because the file dialog's own question
    // about replacing the file can be among the caught ones.
    QCOMPARE(m_boxes->last().text, QString("备份失败"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(storedSamples(), 3);
}

void tst_DataHandleDialog::backupTheDiskDidNotConfirmIsToldAsWritten()
{
    insertSamples(0, 40);
    QVERIFY(QDir().mkpath(m_db->dir().filePath("backups")));
    // The file "x" need not exist: QFileInfo works out the path from the text alone. This gives
    // the folder in the same absolute spelling that the fault below compares with.
    const QString folder = QFileInfo(m_db->dir().filePath("backups/x")).absolutePath();
    const QString target = folder + "/mine.mdb";
    // The file is renamed into place and whole; only the folder's flush fails.
    DurableFile::setFault([&](const QString &call, const QString &path) {
        // The number returned is the error the call should fail with, and 0 lets it through.
        // Comparing the path leaves the flush of the backup file itself working, so the file is
        // complete when the warning comes.
        return call == "fsync" && QFileInfo(path).absoluteFilePath() == folder ? EIO : 0;
    });
    click("数据备份", target);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().text, QString("备份文件已写入, 但磁盘没有确认"));
    QVERIFY2(m_boxes->last().informativeText.contains(QDir::toNativeSeparators(target)),
             qPrintable(m_boxes->last().informativeText));
    QVERIFY2(m_boxes->last().informativeText.contains("断电"),
             qPrintable(m_boxes->last().informativeText));
    QCOMPARE(samplesIn(target), 40);
}

void tst_DataHandleDialog::backupRemovesWhatAnUnfinishedBackupLeft()
{
    insertSamples(0, 5);
    QVERIFY(QDir().mkpath(m_db->dir().filePath("backups")));
    // A backup killed while the engine wrote, and files of the lab's beside it.
    m_db->dir().writeFile("backups/Backup.part-aBcDeF", QByteArray(4096, 'x'));
    m_db->dir().writeFile("backups/Backup.part-aBcDeF-journal", QByteArray(512, 'j'));
    // The names cover what must go and what must stay. "aBcDeF" and its journal are expected to be
    // removed; "notes" shares their beginning but has five characters after the dash where they
    // have six, and it stays, as does the finished older backup.
    m_db->dir().writeFile("backups/Backup.part-notes", "the lab's");
    m_db->dir().writeFile("backups/Backup202601010800.mdb", "an older backup");
    // This one has six characters after the dash like a real leftover, but it is a link to the
    // live database. It is expected to survive the clean-up untouched.
    QVERIFY(QFile::link(m_db->filePath(), m_db->dir().filePath("backups/Backup.part-LiNkEd")));
    LogCapture log;
    click("数据备份", m_db->dir().filePath("backups/Backup202601020800.mdb"));
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    // Comparing the whole listing also shows that the new backup left no temporary file of its own
    // beside the finished one.
    QCOMPARE(QDir(m_db->dir().filePath("backups")).entryList(QDir::Files | QDir::System,
                                                             QDir::Name),
             (QStringList{"Backup.part-LiNkEd", "Backup.part-notes", "Backup202601010800.mdb",
                          "Backup202601020800.mdb"}));
    QVERIFY2(!log.infos().filter("Backup.part-aBcDeF").isEmpty(),
             qPrintable(log.infos().join('\n')));
    QCOMPARE(samplesIn(m_db->dir().filePath("backups/Backup202601020800.mdb")), 5);
}

void tst_DataHandleDialog::restoreQuestionSaysWhatGoes_data()
{
    QTest::addColumn<int>("inBackup");
    QTest::addColumn<int>("newer"); // samples stored after the backup was made
    QTest::newRow("eleven samples newer than the backup") << 30 << 11;
    QTest::newRow("nothing newer than the backup") << 4 << 0;
    QTest::newRow("an empty backup") << 0 << 3;
}

void tst_DataHandleDialog::restoreQuestionSaysWhatGoes()
{
    QFETCH(int, inBackup);
    QFETCH(int, newer);
    const QString backup = makeBackup(inBackup);
    QVERIFY(!backup.isEmpty());
    insertSamples(1000, newer);
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::No);
    click("数据恢复", backup);
    QVERIFY(m_boxes->count() >= 1);
    const QString question = m_boxes->boxes().first().text;
    // The times beside the list's: what the list shows of the same samples, whatever the
    // computer's zone.
    const auto when = [](qint64 time) {
        // The list shows the minute; the question adds the seconds, which no zone changes.
        const QString listed = listedTime(time, "000123");
        // The time 1700000029, the newest in a backup of 30, lies 49 seconds past its minute, so
        // ":49" is appended to the minute the list shows.
        return listed.isEmpty()
                   ? QString("not listed")
                   : listed + QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString(":ss");
    };
    const QLocale locale;
    if (inBackup > 0) {
        QVERIFY2(question.contains(QString("所选备份中最新的样本检测于 %1, 共 %2 个样本")
                                       .arg(when(1700000000 + inBackup - 1),
                                            locale.toString(inBackup))),
                 qPrintable(question));
    } else {
        QVERIFY2(question.contains("所选备份中没有样本"), qPrintable(question));
    }
    // Samples added after the backup start at 1700001000, so 11 of them end at 1700001010. With
    // none added, the newest is the backup's own last sample, for example 1700000003 for a backup
    // of 4.
    const qint64 newest = newer > 0 ? 1700001000 + newer - 1 : 1700000000 + inBackup - 1;
    QVERIFY2(question.contains(QString("现在的数据库中最新的样本检测于 %1, 共 %2 个样本")
                                   .arg(when(newest), locale.toString(inBackup + newer))),
             qPrintable(question));
    // With nothing to lose the question uses a sentence of its own and does not speak of 0
    // samples, so the two cases need different texts.
    if (newer > 0)
        QVERIFY2(question.contains(QString("现在的数据库中有 %1 个样本不在所选备份中").arg(newer)),
                 qPrintable(question));
    else
        QVERIFY2(question.contains("现在的数据库中的样本都在所选备份中"), qPrintable(question));
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), inBackup + newer);
}

namespace {
// The text of the question that stands now.
QString standingQuestion()
{
    // Reads the text from the visible box itself. The catcher's record holds the text the question
    // had when it appeared, so a later count shows only here. The result is empty when no question
    // stands.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->icon() == QMessageBox::Question)
            return box->text();
    }
    return QString();
}
} // namespace

void tst_DataHandleDialog::resultsArrivingWhileTheQuestionStandsAreCounted_data()
{
    // Results stored while the question stands, before each answer; whether the standing
    // question then counts again (a second on the test's clock) before the answer comes, or
    // the answer comes first; the operator's answers.
    QTest::addColumn<QList<int>>("arriving");
    QTest::addColumn<QList<bool>>("recounted");
    QTest::addColumn<QList<int>>("answers"); // QMessageBox::Yes or No, a question each
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("restored");
    // Stored after the Yes, before the links stopped.
    QTest::addColumn<int>("atStop");
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    // The first question names 13 samples. The 34 that arrive are not shown before the Yes, so
    // that Yes does not cover them and a second question names 13 + 34 = 47. Nothing more arrives
    // during it, and its Yes is acted on.
    QTest::newRow("34 arrive just before the Yes: asked again, then restored")
        << QList<int>{34, 0} << QList<bool>{false, false} << QList<int>{yes, yes} << 2 << true
        << 0;
    QTest::newRow("34 arrive and the question shows them: the Yes is for them")
        << QList<int>{34} << QList<bool>{true} << QList<int>{yes} << 1 << true << 0;
    QTest::newRow("more arrive while it is asked again, shown before the Yes")
        << QList<int>{34, 5} << QList<bool>{false, true} << QList<int>{yes, yes} << 2 << true
        << 0;
    // Both batches go unseen, so the count goes from 13 to 47 to 52 and each unseen change costs
    // another question: three in all. In the row before, the 5 are shown while the second question
    // still stands, and its Yes is enough.
    QTest::newRow("more arrive while it is asked again")
        << QList<int>{34, 5, 0} << QList<bool>{false, false, false}
        << QList<int>{yes, yes, yes} << 3 << true << 0;
    QTest::newRow("No when asked again keeps everything")
        << QList<int>{34, 0} << QList<bool>{false, false} << QList<int>{yes, no} << 2 << false
        << 0;
    QTest::newRow("No once they are shown keeps everything")
        << QList<int>{34} << QList<bool>{true} << QList<int>{no} << 1 << false << 0;
    // The operator has already agreed when these 3 are stored, so there is no further question and
    // the closing note has to report them.
    QTest::newRow("3 arrive between the Yes and the stop: the note names them")
        << QList<int>{0} << QList<bool>{true} << QList<int>{yes} << 1 << true << 3;
    QTest::newRow("none arrive")
        << QList<int>{0} << QList<bool>{true} << QList<int>{yes} << 1 << true << 0;
}

void tst_DataHandleDialog::resultsArrivingWhileTheQuestionStandsAreCounted()
{
    QFETCH(QList<int>, arriving);
    QFETCH(QList<bool>, recounted);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(bool, restored);
    QFETCH(int, atStop);
    const QString backup = makeBackup(30);
    QVERIFY(!backup.isEmpty());
    insertSamples(1000, 13);
    // Called when the dialog stops the writers, which it does after an accepted question. In the
    // rows that end with No it is not reached, so atStop plays no part in their totals.
    m_writers.then = [this, atStop] { insertSamples(3000, atStop); };
    // The standing question counts again on the test's clock.
    ClockTimer::drive(true, 1000000);
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    int asked = 0;
    int next = 2000;
    QStringList shownAtAnswer;
    m_boxes->setWhileStanding([&](const MessageBoxCatcher::Box &box) {
        // The closing note also passes through here. Leaving early keeps it from storing results
        // or using up an entry of the lists.
        if (box.icon != QMessageBox::Question)
            return QMessageBox::NoButton;
        // Results arrive as the question stands, then the operator answers it.
        insertSamples(next, arriving.value(asked));
        // Moves the start past the batch just stored so the next one gets fresh times: 34 samples
        // from 2000 end at 2033, and the next batch begins at 2034.
        next += arriving.value(asked);
        // Order matters from here on: the results are stored, the clock moves one second so that
        // the question counts them, and then its text is read. Without the step the text stays as
        // it was before they arrived.
        if (recounted.value(asked))
            Clock::advanceMonotonic(1000);
        shownAtAnswer << standingQuestion();
        // `asked` moves on last because the three lists share it as their index. value() gives 0
        // or false past the end of a list.
        return QMessageBox::StandardButton(answers.value(asked++));
    });
    // After a No the program goes on, so there is no exit to wait for and restoreInLoop() would
    // end with its fallback code 99. Those rows click without a loop of their own.
    if (restored)
        QCOMPARE(restoreInLoop(backup), 0);
    else
        click("数据恢复", backup);
    QList<MessageBoxCatcher::Box> asks;
    for (const MessageBoxCatcher::Box &box : m_boxes->boxes()) {
        if (box.icon == QMessageBox::Question)
            asks << box;
    }
    // Given back before the checks below, since a failed one returns from the test at once.
    ClockTimer::drive(false);
    QCOMPARE(asks.size(), questions);
    // Each question names what goes at the moment it is asked, and what came meanwhile; one
    // that counted again shows at the answer what goes then.
    int going = 13;
    // The added sentence counts from the first question, not from the one before. With batches of
    // 34 and 5 the text must begin with 34 and a total of 47, then with 39 and a total of 52.
    // While `going` is still 13 nothing has arrived and no such beginning is asked for.
    const auto names = [&going](const QString &text) {
        const QString grown = QString("这个问题显示期间又存入了 %1 个样本").arg(going - 13);
        return (going == 13 || text.startsWith(grown))
               && text.contains(QString("现在的数据库中有 %1 个样本不在所选备份中").arg(going));
    };
    for (int i = 0; i < asks.size(); ++i) {
        QVERIFY2(names(asks.at(i).text), qPrintable(asks.at(i).text));
        going += arriving.value(i);
        if (recounted.value(i))
            QVERIFY2(names(shownAtAnswer.value(i)), qPrintable(shownAtAnswer.value(i)));
    }
    // For the first row this is 30 + 13 + 34 = 77, and the note must name 77 - 30 = 47 samples. In
    // the row with 3 late ones it is 30 + 13 + 3 = 46, with 16 missing and 3 of them stored after
    // the Yes.
    const int all =
        30 + 13 + std::accumulate(arriving.cbegin(), arriving.cend(), 0) + (restored ? atStop : 0);
    if (!restored) {
        QVERIFY(AccessInterface::instance()->isOpen());
        QCOMPARE(storedSamples(), all);
        QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
        return;
    }
    // The note after it says how many went, and where they are.
    QCOMPARE(m_boxes->last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    QVERIFY2(m_boxes->last().informativeText.contains(
                 QString("原来的数据库中有 %1 个样本不在恢复的数据中, 它们仍在 JQV_Brenvik_M.mdb.bak 里")
                     .arg(all - 30)),
             qPrintable(m_boxes->last().informativeText));
    // Compared with a condition, not just searched for: the sentence about late samples must be
    // absent when there were none.
    QCOMPARE(m_boxes->last().informativeText.contains(
                 QString("其中 %1 个是确认恢复之后、停止接收结果之前存入的").arg(atStop)),
             atStop > 0);
    // The kept file has to hold the late samples too, which shows that the old database was set
    // aside after the writers had stopped.
    QCOMPARE(samplesIn(m_db->dir().filePath("JQV_Brenvik_M.mdb.bak")), all);
    m_db->restart();
    QCOMPARE(storedSamples(), 30);
}

void tst_DataHandleDialog::samplesTheBackupLacksAreCountedWhateverTheirTime()
{
    // A sample checked before the backup's newest but stored after the backup was made (a
    // result kept while the disk was full, one sent again with 同步) goes as well.
    const QString backup = makeBackup(30);
    QVERIFY(!backup.isEmpty());
    insertSamples(1000, 2);
    QSqlDatabase::database().transaction();
    // This time lies inside the backup's range of 1700000000 to 1700000029, and the backup has a
    // sample of that very time from another machine. Counting what is newer than the backup would
    // find 2; comparing time and machine together finds the expected 3.
    PatientFixture::insertSample(1700000000 + 5, "000777");
    QSqlDatabase::database().commit();
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    QCOMPARE(restoreInLoop(backup), 0);
    const MessageBoxCatcher::Box question = m_boxes->boxes().first();
    QVERIFY2(question.text.contains("现在的数据库中有 3 个样本不在所选备份中"),
             qPrintable(question.text));
    QVERIFY2(m_boxes->last().informativeText.contains("原来的数据库中有 3 个样本不在恢复的数据中"),
             qPrintable(m_boxes->last().informativeText));
}

void tst_DataHandleDialog::cancelledDialogsChangeNothing()
{
    insertSamples(0, 2);
    click("数据备份", QString());
    click("数据恢复", QString());
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_writers.stops, 0);
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), 2);
}

void tst_DataHandleDialog::refusedRestoreKeepsTheDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("SQLite file without the tables") << "foreign";
    QTest::newRow("the live file") << "live";
    QTest::newRow("the two tables with other columns") << "columns";
    QTest::newRow("a damaged backup") << "damaged";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a file without read permission") << "unreadable";
    QTest::newRow("a file of a newer version") << "newer";
}

void tst_DataHandleDialog::refusedRestoreKeepsTheDatabase()
{
    QFETCH(QString, kind);
    insertSamples(0, 5);
    QString source;
    std::unique_ptr<NamedPipe> pipe;
    if (kind == "text") {
        source = m_db->dir().writeFile("text.mdb", "hello\n");
    } else if (kind == "empty") {
        source = m_db->dir().writeFile("empty.mdb", "");
    } else if (kind == "foreign") {
        source = m_db->dir().filePath("foreign.mdb");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
            other.setDatabaseName(source);
            QVERIFY(other.open());
            QSqlQuery(other).exec("CREATE TABLE notes (x text)");
            other.close();
        }
        QSqlDatabase::removeDatabase("make");
    } else if (kind == "columns") {
        // Both table names are present, so only a look at the columns can tell this file from a
        // real backup.
        source = m_db->dir().filePath("columns.mdb");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
            other.setDatabaseName(source);
            QVERIFY(other.open());
            QSqlQuery(other).exec("CREATE TABLE Table_PatientInfo (Patient_Name varchar(255))");
            QSqlQuery(other).exec("CREATE TABLE Table_PatientTest (Patient_UID varchar(255))");
            other.close();
        }
        QSqlDatabase::removeDatabase("make");
    } else if (kind == "damaged") {
        // Adds no rows, so the backup carries the five samples stored above and the live database
        // still has to hold 5 at the end.
        source = makeBackup(0);
        QVERIFY(DamagedPage::scrambleAfterFirstPage(source));
    } else if (kind == "pipe") {
        // Opening a pipe for reading blocks until someone writes to it, so the dialog has to
        // recognise it without a plain open. The object is kept outside this branch because it is
        // asked afterwards whether a reader was caught.
        pipe = std::make_unique<NamedPipe>(m_db->dir().filePath("pipe.mdb"));
        QVERIFY(pipe->isValid());
        source = pipe->path();
    } else if (kind == "unreadable") {
        source = makeBackup(0);
        QVERIFY(QFile::setPermissions(source, QFileDevice::Permissions()));
    } else if (kind == "newer") {
        source = makeBackup(0);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "make");
            other.setDatabaseName(source);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QString("UPDATE Table_Versions SET version = %1")
                                              .arg(SchemaSteps::kCurrentVersion + 1)));
            other.close();
        }
        QSqlDatabase::removeDatabase("make");
    } else {
        source = m_db->filePath();
    }
    // Brings the rows waiting in the log into the main file first, so that the digest covers them.
    // A later difference then comes from the restore and not from a delayed checkpoint.
    QVERIFY(m_db->db()->checkpoint());
    const QByteArray before = digestOf(m_db->filePath());
    {
        // As the operator, whom the file's rights hold (the tests may run as root).
        const UserFileRights asAUser;
        click("数据恢复", source);
    }
    QVERIFY2(!pipe || !pipe->heldAReader(), "the window waited in the pipe for a writer");
    // One box, the refusal: the file is turned down before the operator is asked to confirm
    // anything.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("恢复数据失败"));
    QCOMPARE(m_boxes->last().title, QString("警告"));
    // What happened and what to do, in the window's language; the engine's words are logged.
    const QString why = m_boxes->last().informativeText;
    QVERIFY2(why.contains("数据库没有改变"), qPrintable(why));
    for (const char *raw : {"malformed", "constraint", "ensureKeysAndIndexes", "无法执行语句",
                            "无法获取行", "denied", "readonly"})
        QVERIFY2(!why.contains(QString::fromUtf8(raw)), qPrintable(why));
    QCOMPARE(m_writers.stops, 0);
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), 5);
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
}

// The click is queued with a zero timer so that it happens once exec() is running; an exit
// requested before that would be lost. The fallback ends the loop with 99 after 20 seconds, so a
// dialog that does not end the program fails the test and does not hang it. The timer is a local
// and goes with the return, so it cannot end a later loop.
int tst_DataHandleDialog::restoreInLoop(const QString &source)
{
    QTimer::singleShot(0, this, [this, source] { click("数据恢复", source); });
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    fallback.start(20000);
    return QCoreApplication::exec();
}

void tst_DataHandleDialog::validRestoreEndsTheProgramAndTheNextStartHasItsRows()
{
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    QCOMPARE(restoreInLoop(backup), 0);
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    QCOMPARE(m_boxes->last().title, QString("提示"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Information);
    QCOMPARE(m_boxes->last().informativeText,
             QString("原来的数据库保留为 JQV_Brenvik_M.mdb.bak\n"
                     "原来的数据库中有 6 个样本不在恢复的数据中, 它们仍在 JQV_Brenvik_M.mdb.bak 里。"));
    QCOMPARE(m_writers.stops, 1);
    // The writers must be stopped while the database is still open, so that what they have in hand
    // can still be stored.
    QVERIFY(m_writers.openWhenStopped);
    m_db->restart();
    QCOMPARE(storedSamples(), 4);
}

void tst_DataHandleDialog::failedCopyKeepsTheOldDatabase()
{
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    // Between the check and the install the checked copy goes away.
    const QString folder = m_db->dir().path();
    // Runs after the check has passed and the operator has said Yes, so the loss is first met by
    // the install. The folder is captured by value because the callback stays in m_writers after
    // this function returns.
    m_writers.then = [folder] {
        for (const QString &copy : QDir(folder).entryList({"*.restore-*"}, QDir::Files))
            QFile::remove(QDir(folder).filePath(copy));
    };
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    // The program ends here as it does after a success: the writers are already stopped, and the
    // message asks for a restart either way.
    QCOMPARE(restoreInLoop(backup), 0);
    QCOMPARE(m_boxes->count(), 2);
    // This text has a full-width comma where the success text has a plain one, and the comparison
    // is exact.
    QCOMPARE(m_boxes->last().text, QString("恢复数据失败，请重新启动管理平台软件"));
    QVERIFY(m_boxes->last().informativeText.contains("数据库没有改变"));
    m_db->restart();
    QCOMPARE(storedSamples(), 10);
}

void tst_DataHandleDialog::unconfirmedReplacementIsToldAsARestore()
{
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    // The disk takes the rename but the folder's sync afterwards fails: the restored file is
    // the database from then on.
    const QString folder = m_db->dir().path();
    // The pattern wants exactly six characters after "restore-". While such a file is in the
    // folder fsync works as usual; once it has been renamed to the database's name, fsync reports
    // EIO. The failure thus falls after the replacement and not while the copy is being written.
    DurableFile::setFault([folder](const QString &call, const QString &) {
        // The copy itself, not its note.
        const bool renamed =
            QDir(folder).entryList({"*.restore-??????"}, QDir::Files).isEmpty();
        return call == "fsync" && renamed ? EIO : 0;
    });
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    QCOMPARE(restoreInLoop(backup), 0);
    // Cleared before m_db->restart(), so the next start works with a disk that answers normally.
    DurableFile::setFault({});
    QCOMPARE(m_boxes->count(), 2);
    const MessageBoxCatcher::Box told = m_boxes->last();
    QCOMPARE(told.text, QString("恢复数据成功,请重新启动管理平台软件"));
    QCOMPARE(told.icon, QMessageBox::Warning);
    QVERIFY2(!told.informativeText.contains("没有改变"), qPrintable(told.informativeText));
    QVERIFY2(told.informativeText.contains("原来的数据库保留为 JQV_Brenvik_M.mdb.bak"),
             qPrintable(told.informativeText));
    QVERIFY2(told.informativeText.contains("未能确认"), qPrintable(told.informativeText));
    QVERIFY2(told.informativeText.contains("重新启动计算机"), qPrintable(told.informativeText));
    QCOMPARE(samplesIn(m_db->dir().filePath("JQV_Brenvik_M.mdb.bak")), 10);
    m_db->restart();
    QCOMPARE(storedSamples(), 4);
}

void tst_DataHandleDialog::restoreInstallsTheRowsOfTheSourcesLog()
{
    // A hand copy of a running program's folder: 50 samples in the file, 30 in its log.
    const QString running = makeBackup(50);
    QVERIFY(!running.isEmpty());
    QVERIFY(QDir().mkpath(m_db->dir().filePath("copied")));
    const QString source = m_db->dir().filePath("copied/x.mdb");
    // The 30 extra samples are in the log beside x.mdb and not in x.mdb itself. A restore that
    // took the main file alone would end with 50 rows and not 80.
    QVERIFY(RunningCopy::copyWhileRunning(running, 30, source));
    insertSamples(100, 6);
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    LogCapture log;
    QCOMPARE(restoreInLoop(source), 0);
    QCOMPARE(m_boxes->last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    // The log line of the success says how many samples went in.
    QVERIFY2(!log.infos().filter(QRegularExpression("restored from .* with 80 samples")).isEmpty(),
             qPrintable(log.infos().join('\n')));
    m_db->restart();
    QCOMPARE(storedSamples(), 80);
}

// Puts the name into the field as typed text, so the dialog's own checks on it run when Save is
// pressed. A refused name leaves the dialog visible, and it must then be rejected or the click
// would not return. The result is false both when the name was taken and when no file dialog was
// answered.
bool tst_DataHandleDialog::typeBackupName(const QString &folder, const QString &name)
{
    bool stayedOpen = false;
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        m_filters = files->nameFilters();
        files->setDirectory(folder);
        auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        // Called by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(files, "accept");
        stayedOpen = files->isVisible();
        if (stayedOpen)
            files->reject();
    });
    buttonNamed(m_dialog, "数据备份")->click();
    finishBackup();
    return answer.answered() && stayedOpen;
}

void tst_DataHandleDialog::backupAfterShowAll()
{
    // More samples than the page's model reads at once: its statement stays open.
    insertSamples(0, 300);
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    patients->setFilter(QString());
    QVERIFY(patients->select());
    // Makes sure the setup holds: with rows left to fetch, the model's query is still active on
    // the live database while the backup runs.
    QVERIFY(patients->canFetchMore());
    const QString target = m_db->dir().filePath("Backup202601010800.mdb");
    click("数据备份", target);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    QCOMPARE(samplesIn(target), 300);
}

void tst_DataHandleDialog::backupNameFromWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty: the dialog says why and stays open
    QTest::addColumn<QString>("said");
    QTest::newRow("no ending") << "mine" << "mine.mdb" << "";
    QTest::newRow("the ending") << "mine.mdb" << "mine.mdb" << "";
    // Only ".mdb" counts as the ending. Another suffix is kept as part of the name and not
    // replaced, so "mine.v1" becomes "mine.v1.mdb".
    QTest::newRow("another ending") << "mine.v1" << "mine.v1.mdb" << "";
    QTest::newRow("double quotes") << "a\"b\"c" << "" << "双引号";
    QTest::newRow("300 characters") << QString(300, 'x') << "" << "太长";
    // The limit is on bytes, not characters. This character takes 3 bytes in UTF-8, so 100 of them
    // make 300, more than the 255 a file name usually may have.
    QTest::newRow("100 Chinese characters") << QString(100, QChar(0x8840)) << "" << "太长";
}

void tst_DataHandleDialog::backupNameFromWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, said);
    insertSamples(0, 3);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const bool stayedOpen = typeBackupName(folder.path(), typed);
    QCOMPARE(stayedOpen, written.isEmpty());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList(written));
    // One box in both cases: the reason for refusing the name, or the report of the finished
    // backup.
    QCOMPARE(m_boxes->count(), 1);
    if (written.isEmpty()) {
        QCOMPARE(m_boxes->last().title, QString("提示"));
        QVERIFY2(m_boxes->last().text.contains(said), qPrintable(m_boxes->last().text));
    } else {
        QCOMPARE(m_boxes->last().text, QString("备份成功"));
        QCOMPARE(m_boxes->last().informativeText,
                 "备份文件: " + QDir::toNativeSeparators(folder.filePath(written)));
    }
}

void tst_DataHandleDialog::restoreAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the database") << false;
    QTest::newRow("Yes replaces it") << true;
}

void tst_DataHandleDialog::restoreAsksFirst()
{
    QFETCH(bool, yes);
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    m_boxes = std::make_unique<MessageBoxCatcher>(yes ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(m_db->db()->checkpoint());
    const QByteArray before = digestOf(m_db->filePath());
    if (yes) {
        QCOMPARE(restoreInLoop(backup), 0);
    } else {
        click("数据恢复", backup);
    }
    QVERIFY(m_boxes->count() >= 1);
    const MessageBoxCatcher::Box question = m_boxes->boxes().first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(backup)), qPrintable(question.text));
    QVERIFY2(question.text.contains("JQV_Brenvik_M.mdb.bak"), qPrintable(question.text));
    QCOMPARE(question.buttons.size(), 2);
    // The expected label comes from a real No button, so it follows whatever translation is
    // loaded. No is the default so that a hasty Enter does not replace the database.
    QCOMPARE(question.defaultButton, QMessageBox(QMessageBox::Question, "", "",
                                                 QMessageBox::No).button(QMessageBox::No)->text());
    if (yes) {
        QCOMPARE(m_boxes->count(), 2);
        m_db->restart();
        QCOMPARE(storedSamples(), 4);
    } else {
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_writers.stops, 0);
        QVERIFY(AccessInterface::instance()->isOpen());
        QCOMPARE(storedSamples(), 10);
        QCOMPARE(digestOf(m_db->filePath()), before);
        QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
    }
}

QTEST_MAIN(tst_DataHandleDialog)
void tst_DataHandleDialog::backupRunsWhileTheWindowGoesOn()
{
    // A large database took seconds in which the window neither drew nor stored a result.
    insertSamples(0, 2000);
    const QString target = m_db->dir().filePath("big.mdb");
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) { answerFileDialog(files, target); });
    // Set up before the click so that the signal cannot be missed. click() is not used here
    // because it would wait for the end of the backup, and the middle is what this test looks at.
    QSignalSpy done(m_dialog.data(), &DataHandleDialog::backupDone);
    buttonNamed(m_dialog, "数据备份")->click();
    QVERIFY(answer.answered());
    // Back from the click before the backup ended: the box comes afterwards.
    QVERIFY(m_dialog->isBackingUp());
    QCOMPARE(m_boxes->count(), 0);
    auto *wait = m_dialog->findChild<WaitDialog *>();
    QVERIFY(wait);
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->caption(), QString("正在备份数据库…"));
    QVERIFY(wait->movieFileName().endsWith("waitPlease.gif"));
    QVERIFY(!buttonNamed(m_dialog, "数据备份")->isEnabled());
    // A result arriving meanwhile is stored on the program's own connection.
    insertSamples(5000, 1);
    QCOMPARE(storedSamples(), 2001);
    QVERIFY(done.wait(60000));
    QCOMPARE(done.first().first().toBool(), true);
    QVERIFY(!wait->isVisible());
    QVERIFY(buttonNamed(m_dialog, "数据备份")->isEnabled());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    // The extra sample was stored while the backup was running, so it may or may not have been
    // taken along. Both counts are right; any other would mean a torn copy.
    const int backedUp = samplesIn(target);
    QVERIFY2(backedUp == 2000 || backedUp == 2001, qPrintable(QString::number(backedUp)));
}

// Like click(), but returns while the work is still held at its start. The caller creates the hold
// beforehand, looks at what it wants and then calls hold.open(), without which the work does not
// go on in good time.
void tst_DataHandleDialog::startHeld(const QString &button, const QString &path,
                                     SideTaskHold &hold)
{
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) { answerFileDialog(files, path); });
    buttonNamed(m_dialog, button)->click();
    QVERIFY(answer.answered());
    QVERIFY(hold.holding());
    QVERIFY(m_dialog->isBusy());
}

void tst_DataHandleDialog::waitBoxStaysWhileTheBackupRuns()
{
    insertSamples(0, 20);
    const QString target = m_db->dir().filePath("held.mdb");
    SideTaskHold hold;
    startHeld("数据备份", target, hold);
    auto *wait = m_dialog->findChild<WaitDialog *>();
    QVERIFY(wait);
    QVERIFY(wait->isVisible());
    // The operator presses Escape on the please-wait box, then the dialog's close button.
    QTest::keyClick(wait, Qt::Key_Escape);
    QVERIFY(wait->isVisible());
    QCloseEvent close;
    // Sent to the native window, the way a press on the title bar's close button arrives, so it
    // takes the dialog's whole closing path.
    QCoreApplication::sendEvent(m_dialog->windowHandle(), &close);
    // A dialog that had closed and scheduled its own deletion would be destroyed here. Without
    // this the pointer checked next could still be set for a dialog about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(wait->isVisible());
    QCOMPARE(m_boxes->count(), 0);
    hold.open();
    finishBackup();
    // Shows that the work was held during the checks above, and that they did not look at a backup
    // that had gone on by itself.
    QVERIFY(!hold.openedByItself());
    QVERIFY(!wait->isVisible());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    QCOMPARE(samplesIn(target), 20);
}

void tst_DataHandleDialog::dialogGoneDuringABackupNeitherHoldsTheWindowNorLosesTheEnd()
{
    insertSamples(0, 20);
    const QString target = m_db->dir().filePath("held.mdb");
    SideTaskHold hold;
    startHeld("数据备份", target, hold);
    // The dialog goes while the backup runs (its window ends, say): the window must not wait
    // for the engine.
    delete m_dialog;
    QVERIFY2(!hold.openedByItself(), "the window waited for the backup to end");
    hold.open();
    // finishBackup() asks the dialog whether it is busy, and the dialog is gone, so the box is
    // what this waits for. The report has to come without its window.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 60000);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    QCOMPARE(m_boxes->last().informativeText,
             "备份文件: " + QDir::toNativeSeparators(target));
    QCOMPARE(samplesIn(target), 20);
}

void tst_DataHandleDialog::restoreCheckRunsWhileTheWindowGoesOn()
{
    // At a laboratory's size the check and the copy take seconds in which the window stood.
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    SideTaskHold hold;
    startHeld("数据恢复", backup, hold);
    auto *wait = m_dialog->findChild<WaitDialog *>();
    QVERIFY(wait);
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->caption(), QString("正在检查所选文件…"));
    QTest::keyClick(wait, Qt::Key_Escape);
    QVERIFY(wait->isVisible());
    QVERIFY(!buttonNamed(m_dialog, "数据恢复")->isEnabled());
    // A result arriving meanwhile is stored; nothing was asked yet, nothing replaced.
    insertSamples(5000, 1);
    // 4 from the backup, 6 added after it and 1 that arrived during the check.
    QCOMPARE(storedSamples(), 11);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_writers.stops, 0);
    // The operator then says No to the question: the database stays, with the new result.
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::No);
    // The catcher answering No has to be in place before this, because the question appears as
    // soon as the check has ended.
    hold.open();
    finishBackup();
    QVERIFY(!hold.openedByItself());
    QVERIFY(!wait->isVisible());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Question);
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), 11);
    QCOMPARE(DatabaseBackup::restoreLeftovers(m_db->filePath()), QStringList());
}

void tst_DataHandleDialog::dialogGoneDuringARestoreCheckLeavesNoCopy_data()
{
    QTest::addColumn<bool>("afterTheEnd"); // the dialog goes once the check has ended
    QTest::newRow("while the check runs") << false;
    QTest::newRow("as the check's end arrives") << true;
}

void tst_DataHandleDialog::dialogGoneDuringARestoreCheckLeavesNoCopy()
{
    QFETCH(bool, afterTheEnd);
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    SideTaskHold hold;
    startHeld("数据恢复", backup, hold);
    // Looked up while the dialog still exists, as it is found as the dialog's child. The pointer
    // turns null when the job is destroyed, which is how the test later knows that the thread's
    // work is over.
    const QPointer<RestoreCopyJob> job = m_dialog->findChild<RestoreCopyJob *>();
    QVERIFY(job);
    // The window ends while the check runs, or just as its end arrives (before the dialog
    // took it up): it must not wait for the check, nor ask anything after, nor keep the copy.
    if (afterTheEnd)
        connect(job, &RestoreCopyJob::finished, this, [this] { delete m_dialog; });
    else
        delete m_dialog;
    QVERIFY2(!hold.openedByItself(), "the window waited for the restore's check");
    hold.open();
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, 60000);
    // The copy is looked for once the job has gone with it: before, the thread may not even
    // have made it yet, and an empty folder would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!job, 60000);
    const QDir folder(m_db->dir().path());
    QCOMPARE(folder.entryList({"*.restore-*"}, QDir::Files), QStringList());
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_writers.stops, 0);
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), 4);
}

void tst_DataHandleDialog::restoreDialogStartsWhereBackupsAre_data()
{
    QTest::addColumn<bool>("documents"); // whether the home has a Documents folder
    QTest::addColumn<bool>("backedUp");  // whether a backup was written before
    QTest::newRow("nothing yet: home") << false << false;
    QTest::newRow("nothing yet: Documents") << true << false;
    QTest::newRow("after a backup: its folder") << true << true;
}

void tst_DataHandleDialog::restoreDialogStartsWhereBackupsAre()
{
    QFETCH(bool, documents);
    QFETCH(bool, backedUp);
    // Stands in for the home folder during this test, so the real one's Documents folder does not
    // decide the outcome.
    const ScopedHome home;
    QString expected = documents ? home.make("Documents") : home.path();
    if (backedUp) {
        expected = home.make("backups");
        // The folder of a written backup is remembered and takes precedence over Documents, which
        // exists in this row too. init() forgets it again for the next row.
        click("数据备份", QDir(expected).filePath("mine.mdb"));
        QCOMPARE(m_boxes->last().text, QString("备份成功"));
    }
    QString started;
    // Reads the starting folder before leaving the dialog. click() does not record it, and with
    // the dialog cancelled there is no work to wait for.
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        started = files->directory().absolutePath();
        files->reject();
    });
    buttonNamed(m_dialog, "数据恢复")->click();
    QVERIFY(answer.answered());
    QCOMPARE(started, QDir(expected).absolutePath());
    QVERIFY(started != "/");
}

#include "tst_datahandledialog.moc"
