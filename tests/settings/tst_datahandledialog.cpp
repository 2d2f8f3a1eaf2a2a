/*
 * Operates the backup and restore dialog as a user would: a button is clicked, the file dialog it
 * opens is answered with a path or cancelled, and the message boxes that follow are collected and
 * compared. FakeWriters takes the place of the parts that write to the database and records when
 * the dialog stops them. A restore that passes its check ends the event loop, so those tests run
 * inside a loop of their own and restart the database before they count rows. Database, box
 * catcher, writers and dialog are set up anew for each test.
 */
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/DatabaseWriters.h"

#include "ButtonNamed.h"
#include "../patient/PatientFixture.h"
#include "FileDialogAnswer.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Covers the main file only, not the log beside it. It returns an empty array if the file cannot
// be opened.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Each sample needs its own time, 1700000000 + i, so a second call in one test starts at 100 to
// stay clear of the first range.
void insertSamples(int from, int count)
{
    QSqlDatabase::database().transaction();
    for (int i = from; i < from + count; ++i)
        PatientFixture::insertSample(1700000000 + i, "000123");
    QSqlDatabase::database().commit();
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
    // Counts the call and notes the state of the database at that moment, then runs the hook if
    // one is set.
    void stopDatabaseWriters() override
    {
        ++stops;
        // The second argument keeps Qt from opening the connection while it is being looked up.
        // Without it the question itself could reopen a closed database and hide that it had been
        // closed.
        openWhenStopped = AccessInterface::instance()->isOpen()
                          && QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                                 .isOpen();
        if (then)
            then();
    }
    int stops = 0;
    bool openWhenStopped = false;
    // Runs in the middle of a restore, after the source was checked and before it is copied, so a
    // test can change things at that point.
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
    void cancelledDialogsChangeNothing();
    void refusedRestoreKeepsTheDatabase_data();
    void refusedRestoreKeepsTheDatabase();
    void validRestoreEndsTheProgramAndTheNextStartHasItsRows();
    void failedCopyKeepsTheOldDatabase();

private:
    void click(const QString &button, const QString &answerPath);
    // Runs a restore from `source` inside the event loop; its exit code, or 99 when the
    // program did not end.
    int restoreInLoop(const QString &source);
    QString makeBackup(int samples);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    FakeWriters m_writers;
    QPointer<DataHandleDialog> m_dialog;
    // The path the file dialog offered before it was answered; click() sets it.
    QString m_proposed;
};

void tst_DataHandleDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_boxes = std::make_unique<MessageBoxCatcher>();
    // Clears the counter, the flag and above all the hook, so nothing set by one test acts in the
    // next. The dialog is given the address of this member, which the assignment leaves unchanged.
    m_writers = FakeWriters();
    m_dialog = new DataHandleDialog(&m_writers);
    m_dialog->show();
    m_proposed.clear();
}

void tst_DataHandleDialog::cleanup()
{
    // The dialog goes first, while the writers, the box catcher and the database it works with
    // still exist.
    delete m_dialog;
    m_boxes.reset();
    m_db.reset();
}

// Clicks the named button and answers the file dialog that opens; an empty answerPath cancels it.
// The answer is set up before the click, because the file dialog appears while click() is still
// running.
void tst_DataHandleDialog::click(const QString &button, const QString &answerPath)
{
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        // Read before the answer is given, since answering replaces the proposed name. The value
        // is empty if nothing was proposed.
        m_proposed = files->selectedFiles().value(0);
        answerFileDialog(files, answerPath);
    });
    buttonNamed(m_dialog, button)->click();
    QVERIFY(answer.answered());
}

// Fills the database with samples and backs it up, returning the path of the backup. It returns an
// empty string on failure, because QVERIFY cannot be used in a function that returns a value;
// callers check for that.
QString tst_DataHandleDialog::makeBackup(int samples)
{
    insertSamples(0, samples);
    const QString backup = m_db->dir().filePath("Backup202601010800.mdb");
    QString error;
    if (!DatabaseBackup::backUp(QSqlDatabase::database(), m_db->filePath(), backup, &error))
        return QString();
    return backup;
}

void tst_DataHandleDialog::backupProposesATimedNameInHome()
{
    // The proposed name contains the minute, which can change while the dialog is open. The name
    // for the time before the click or for the time after it is accepted.
    const QDateTime before = QDateTime::currentDateTime();
    click("数据备份", QString());
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(QFileInfo(m_proposed).absolutePath(), QDir::homePath());
    QVERIFY2(QFileInfo(m_proposed).fileName() == DatabaseBackup::proposedFileName(before)
                 || QFileInfo(m_proposed).fileName() == DatabaseBackup::proposedFileName(after),
             qPrintable(m_proposed));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(m_dialog->windowTitle(), QString("数据备份/恢复"));
}

void tst_DataHandleDialog::backupHoldsEveryRow()
{
    insertSamples(0, 40);
    const QString target = m_db->dir().filePath("mine.mdb");
    click("数据备份", target);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("备份成功"));
    QCOMPARE(m_boxes->last().title, QString("提示"));
    int rows = -1;
    {
        // The block ends the life of the query and the connection object before the connection is
        // removed by name.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "count");
        other.setDatabaseName(target);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("SELECT COUNT(*) FROM Table_PatientInfo") && q.next());
        rows = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("count");
    QCOMPARE(rows, 40);
}

void tst_DataHandleDialog::backupOntoTheLiveFileIsRefused()
{
    // The file dialog's own question (replace the existing file?) is answered Yes.
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    insertSamples(0, 3);
    const QByteArray before = digestOf(m_db->filePath());
    click("数据备份", m_db->filePath());
    // Only the last box is examined here, because the file dialog's own question about replacing
    // the file can be caught as well.
    QCOMPARE(m_boxes->last().text, QString("备份失败"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(digestOf(m_db->filePath()), before);
    QCOMPARE(storedSamples(), 3);
}

void tst_DataHandleDialog::cancelledDialogsChangeNothing()
{
    insertSamples(0, 2);
    click("数据备份", QString());
    click("数据恢复", QString());
    QCOMPARE(m_boxes->count(), 0);
    // A cancelled file dialog ends the matter at once: no box appears, the writers keep running
    // and the database stays open.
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
}

void tst_DataHandleDialog::refusedRestoreKeepsTheDatabase()
{
    QFETCH(QString, kind);
    insertSamples(0, 5);
    QString source;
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
    } else {
        source = m_db->filePath();
    }
    // Brings the rows from the log into the main file first, so the digest covers them and a later
    // checkpoint has nothing left to change.
    QVERIFY(m_db->db()->checkpoint());
    const QByteArray before = digestOf(m_db->filePath());
    click("数据恢复", source);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("恢复数据失败"));
    QCOMPARE(m_boxes->last().title, QString("警告"));
    // The source is checked before the writers are stopped, so a refused file does not interrupt
    // the running program.
    QCOMPARE(m_writers.stops, 0);
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(storedSamples(), 5);
    QCOMPARE(digestOf(m_db->filePath()), before);
}

// The click is queued so that it happens inside exec(). A request to quit has no effect while no
// event loop is running, so clicking first would leave the loop waiting. After 20 seconds the
// fallback timer ends it with 99, which tells a restore that never quit from a normal end with 0.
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
    // These six samples are not in the backup. After the restore 4 rows must remain; 10 would mean
    // that the old file is still in place.
    insertSamples(100, 6);
    QCOMPARE(restoreInLoop(backup), 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    QCOMPARE(m_boxes->last().title, QString("提示"));
    QCOMPARE(m_writers.stops, 1);
    // The writers are stopped while the database is still open, so they can finish their work
    // before it is closed.
    QVERIFY(m_writers.openWhenStopped);
    m_db->restart();
    QCOMPARE(storedSamples(), 4);
}

void tst_DataHandleDialog::failedCopyKeepsTheOldDatabase()
{
    const QString backup = makeBackup(4);
    QVERIFY(!backup.isEmpty());
    insertSamples(100, 6);
    // Between the check and the copy the source goes away.
    m_writers.then = [backup] { QFile::remove(backup); };
    // The program ends with 0 here too. The writers have already been stopped when the copy fails,
    // and the box asks for a restart just as it does after a success.
    QCOMPARE(restoreInLoop(backup), 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("恢复数据失败，请重新启动管理平台软件"));
    m_db->restart();
    // The old database is still complete, with 4 + 6 = 10 samples.
    QCOMPARE(storedSamples(), 10);
}

// The dialog under test is a widget, so a full application object is needed.
QTEST_MAIN(tst_DataHandleDialog)
#include "tst_datahandledialog.moc"
