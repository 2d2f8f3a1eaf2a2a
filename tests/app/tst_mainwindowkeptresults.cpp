// The main window in the Cable kind while the database refuses results: an analyzer on a
// pseudo-terminal sends, the database refuses (a full file, a trigger), and what the cable
// cannot send again must not be lost: the results wait, named on the status line, until the
// database takes them (in the order they came, each once), also across a new start; at the
// end, those that not even a file could keep are named in a box.
#include "app/MainWindow.h"
#include "app/ProgramShutdown.h"
#include "database/DurableFile.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/KeptCableResults.h"
#include "links/RecordFields.h"
#include "links/ResultRecordSink.h"
#include "widgets/ElidingLabel.h"

#include "LogCapture.h"
#include "MainWindowInspection.h"
#include "MessageBoxCatcher.h"
#include "ProgramTranslation.h"
#include "PtyPair.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace MainWindowInspection;

namespace {

// 2024-12-17 09:41:00 on the analyzers' clock.
const qint64 kChecked = 1734399660;

// A patient record of A1B2C3 checked `minutes` after kChecked. A bulky one needs new pages of
// the database file, so a file that may not grow refuses it.
QByteArray cableRecord(const QString &name, int minutes, bool bulky = false)
{
    RecordText record;
    record.set(12, QStringLiteral("KV0000000000A1B2C3"))
        .set(25, name)
        .set(58, RecordFields::recordTimeText(kChecked + 60 * minutes))
        .addResult(1, QStringLiteral("ALT"), QStringLiteral("20"), QStringLiteral("U/L"),
                   QStringLiteral("0-40"));
    if (bulky)
        record.set(95, QString(20000, QLatin1Char('x')));
    return framed(gb2312(record.text()));
}

// Writes in pieces the line holds, letting the program (this process) read between them.
bool send(PtyPair &analyzer, const QByteArray &bytes)
{
    constexpr int kPiece = 1024;
    for (int at = 0; at < bytes.size(); at += kPiece) {
        if (!analyzer.write(bytes.mid(at, kPiece)))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The names the database holds, in the order they were stored.
QStringList storedInOrder()
{
    QStringList names;
    QSqlQuery q(QStringLiteral("SELECT Patient_Name FROM Table_PatientInfo ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

int keptFiles()
{
    return QDir(QStringLiteral("KeptResults")).entryList(QDir::Files | QDir::Hidden).size();
}

} // namespace

class tst_MainWindowKeptResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedResultsAreNamedThenStoredInOrder_data();
    void refusedResultsAreNamedThenStoredInOrder();
    void noteStaysUntilEveryKeptResultIsStored();
    void keptResultsOutlastTheProgram_data();
    void keptResultsOutlastTheProgram();
    void resultsNoFileKeepsAreNamedAtTheEnd_data();
    void resultsNoFileKeepsAreNamedAtTheEnd();

private:
    // The analyzer greeted and shown; the window as on a lab PC's screen.
    bool start(PtyPair &analyzer);
    // Then the database refuses every sample, and 张三 (09:41) and 李四 (09:45) arrive.
    void sendTwoRefused(PtyPair &analyzer);
    QLabel *note() const;
    // "full": the database file may not grow; "trigger": it refuses every sample, or only
    // the sample of `name`; "" takes them again.
    void refuse(const QString &cause, const QString &name = QString());

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
};

void tst_MainWindowKeptResults::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
    GlobalVariable::gs_testnames.clear();
    ResultRecordSink::install();
}

void tst_MainWindowKeptResults::cleanup()
{
    delete m_window;
    DurableFile::setFault(nullptr);
    RecordSink::setCurrent(nullptr);
    m_start.reset();
    m_db.reset();
}

bool tst_MainWindowKeptResults::start(PtyPair &analyzer)
{
    m_start->ports.addBridge(analyzer.slaveName());
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    return showOnLabScreen(m_window) && identify(m_window, analyzer, "A1B2C3");
}

void tst_MainWindowKeptResults::sendTwoRefused(PtyPair &analyzer)
{
    QVERIFY(start(analyzer));
    refuse(QStringLiteral("trigger"));
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("张三"), 0)));
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("李四"), 4)));
}

QLabel *tst_MainWindowKeptResults::note() const
{
    return m_window ? m_window->findChild<QLabel *>(QStringLiteral("keptResultsLabel"))
                    : nullptr;
}

void tst_MainWindowKeptResults::refuse(const QString &cause, const QString &name)
{
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    QVERIFY(q.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse")));
    if (cause == QLatin1String("full")) {
        QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
        QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
    } else if (cause == QLatin1String("trigger")) {
        const QString when = name.isEmpty()
                                 ? QStringLiteral("1")
                                 : QStringLiteral("NEW.Patient_Name = '%1'").arg(name);
        QVERIFY(q.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON "
                                      "Table_PatientInfo WHEN %1 BEGIN SELECT RAISE(ABORT, "
                                      "'refused by the test'); END")
                           .arg(when)));
    }
}

void tst_MainWindowKeptResults::refusedResultsAreNamedThenStoredInOrder_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("listed"); // the tooltip's lines after its first
    const QStringList zhList{QString::fromUtf8("12-17 09:41:00 张三 (分析仪 A1B2C3)"),
                             QString::fromUtf8("12-17 09:45:00 李四 (分析仪 A1B2C3)")};
    const QStringList enList{QString::fromUtf8("12-17 09:41:00 张三 (analyzer A1B2C3)"),
                             QString::fromUtf8("12-17 09:45:00 李四 (analyzer A1B2C3)")};
    QTest::newRow("disk full")
        << "full" << "zh"
        << QString::fromUtf8("2 个结果未能保存，将自动重试：12-17 09:41:00 张三，12-17 09:45:00 李四 "
                             "(分析仪 A1B2C3：磁盘已满)")
        << zhList;
    QTest::newRow("refused")
        << "trigger" << "zh"
        << QString::fromUtf8("2 个结果未能保存，将自动重试：12-17 09:41:00 张三，12-17 09:45:00 李四 "
                             "(分析仪 A1B2C3：数据库没有接受)")
        << zhList;
    QTest::newRow("disk full, English")
        << "full" << "en"
        << QString::fromUtf8("2 results could not be stored and are tried again automatically: "
                             "12-17 09:41:00 张三, 12-17 09:45:00 李四 (analyzer A1B2C3: the disk is "
                             "full)")
        << enList;
    QTest::newRow("refused, English")
        << "trigger" << "en"
        << QString::fromUtf8("2 results could not be stored and are tried again automatically: "
                             "12-17 09:41:00 张三, 12-17 09:45:00 李四 (analyzer A1B2C3: the database "
                             "did not accept them)")
        << enList;
}

void tst_MainWindowKeptResults::refusedResultsAreNamedThenStoredInOrder()
{
    QFETCH(QString, cause);
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QFETCH(QStringList, listed);
    const ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    PtyPair analyzer;
    QVERIFY(start(analyzer));
    const int width = m_window->width();
    refuse(cause);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("张三"), 0, true)));
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("李四"), 4, true)));
    // Each is in its own file before the note names it.
    QTRY_COMPARE(keptFiles(), 2);
    QCOMPARE(storedInOrder(), QStringList());
    QLabel *status = note();
    QVERIFY(status);
    QTRY_COMPARE(status->text(), shown);
    QVERIFY(status->isVisible());
    QCOMPARE(status->toolTip().split(QLatin1Char('\n')).mid(1), listed);
    // The note of a refusal the analyzer acts on is not this one.
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"))->isHidden());
    // Cut off with "…" where it does not fit; the window does not widen.
    auto *eliding = qobject_cast<ElidingLabel *>(status);
    QVERIFY(eliding);
    const QString painted = eliding->shownText();
    QVERIFY2(status->fontMetrics().horizontalAdvance(painted) <= status->contentsRect().width(),
             qPrintable(painted));
    QVERIFY2(painted == shown || painted.endsWith(QChar(0x2026)), qPrintable(painted));
    QCOMPARE(m_window->width(), width);

    // Room again: the next result is stored after those that waited, each once.
    refuse(QString());
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("王五"), 9, true)));
    QTRY_COMPARE(storedInOrder(), (QStringList{"张三", "李四", "王五"}));
    QVERIFY(status->isHidden());
    QVERIFY(status->toolTip().isEmpty());
    QCOMPARE(keptFiles(), 0);
}

void tst_MainWindowKeptResults::noteStaysUntilEveryKeptResultIsStored()
{
    PtyPair analyzer;
    sendTwoRefused(analyzer);
    QTRY_COMPARE(keptFiles(), 2);
    // The database takes all but one: that analyzer's next result is stored, 张三 before it,
    // and the note stays for 李四.
    refuse(QStringLiteral("trigger"), QStringLiteral("李四"));
    QVERIFY(send(analyzer, cableRecord(QStringLiteral("王五"), 9)));
    QTRY_COMPARE(storedInOrder(), (QStringList{"张三", "王五"}));
    QLabel *status = note();
    QVERIFY(status);
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(),
             QString::fromUtf8("1 个结果未能保存，将自动重试：12-17 09:45:00 李四 "
                               "(分析仪 A1B2C3：数据库没有接受)"));
    QCOMPARE(keptFiles(), 1);

    // Taken on the program's clock, without another result arriving.
    refuse(QString());
    Clock::advanceMonotonic(KeptCableResults::DefaultRetryMs);
    QTRY_COMPARE(storedInOrder(), (QStringList{"张三", "王五", "李四"}));
    QVERIFY(status->isHidden());
    QCOMPARE(keptFiles(), 0);
}

void tst_MainWindowKeptResults::keptResultsOutlastTheProgram_data()
{
    QTest::addColumn<bool>("refusedAtNextStart");
    QTest::newRow("taken at the next start") << false;
    QTest::newRow("still refused at the next start") << true;
}

void tst_MainWindowKeptResults::keptResultsOutlastTheProgram()
{
    QFETCH(bool, refusedAtNextStart);
    {
        PtyPair analyzer;
        sendTwoRefused(analyzer);
        QTRY_COMPARE(keptFiles(), 2);
        // The program ends as the exit button ends it.
        delete m_window;
        MessageBoxCatcher boxes;
        ProgramShutdown::run(0);
        QCOMPARE(boxes.count(), 0);
    }
    QCOMPARE(keptFiles(), 2);

    // The next start, on the same data folder: the database opens, then the sink starts.
    m_db->restart();
    if (refusedAtNextStart)
        refuse(QStringLiteral("trigger"));
    ResultRecordSink::install();
    PtyPair analyzer;
    QVERIFY(start(analyzer));
    if (refusedAtNextStart) {
        QLabel *status = note();
        QVERIFY(status);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(),
                 QString::fromUtf8("2 个结果未能保存，将自动重试：12-17 09:41:00 张三，12-17 09:45:00 李四 "
                                   "(分析仪 A1B2C3：数据库没有接受)"));
        QCOMPARE(storedInOrder(), QStringList());
        refuse(QString());
        Clock::advanceMonotonic(KeptCableResults::DefaultRetryMs);
    }
    QTRY_COMPARE(storedInOrder(), (QStringList{"张三", "李四"}));
    QCOMPARE(keptFiles(), 0);
    QVERIFY(note());
    QVERIFY(note()->isHidden());
}

void tst_MainWindowKeptResults::resultsNoFileKeepsAreNamedAtTheEnd_data()
{
    QTest::addColumn<bool>("takenAtTheEnd");
    QTest::newRow("still refused at the end: named as lost") << false;
    QTest::newRow("taken at the end: nothing lost") << true;
}

void tst_MainWindowKeptResults::resultsNoFileKeepsAreNamedAtTheEnd()
{
    QFETCH(bool, takenAtTheEnd);
    // The disk takes no file either.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("KeptResults"));
    DurableFile::setFault([folder](const QString &call, const QString &path) {
        return call == QLatin1String("write") && path.startsWith(folder) ? ENOSPC : 0;
    });
    PtyPair analyzer;
    sendTwoRefused(analyzer);
    QLabel *status = note();
    QVERIFY(status);
    // The operator is told not to end the program while they are only in memory.
    QTRY_COMPARE(status->text(),
                 QString::fromUtf8("2 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序："
                                   "12-17 09:41:00 张三，12-17 09:45:00 李四 (分析仪 A1B2C3：数据库没有接受)"));
    QVERIFY(status->toolTip().endsWith(QString::fromUtf8("李四 (分析仪 A1B2C3)，未能暂存到磁盘")));
    QCOMPARE(keptFiles(), 0);

    if (takenAtTheEnd)
        refuse(QString());
    delete m_window;
    const LogCapture log;
    MessageBoxCatcher boxes;
    ProgramShutdown::run(0);
    if (takenAtTheEnd) {
        QCOMPARE(boxes.count(), 0);
        m_db->restart();
        QCOMPARE(storedInOrder(), (QStringList{"张三", "李四"}));
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("以下 2 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：\n"
                               "12-17 09:41:00 张三 (分析仪 A1B2C3)\n"
                               "12-17 09:45:00 李四 (分析仪 A1B2C3)\n"
                               "请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。"));
    // The log names each with its analyzer, check time and patient.
    QStringList lost;
    for (const QString &line : log.lines()) {
        if (line.contains(QLatin1String("is LOST")))
            lost << line;
    }
    QCOMPARE(lost.size(), 2);
    QVERIFY2(lost.at(0).contains(
                 QString::fromUtf8("analyzer A1B2C3, checked 2024-12-17 09:41:00, 张三")),
             qPrintable(lost.at(0)));
    QVERIFY2(lost.at(1).contains(
                 QString::fromUtf8("analyzer A1B2C3, checked 2024-12-17 09:45:00, 李四")),
             qPrintable(lost.at(1)));
}

QTEST_MAIN(tst_MainWindowKeptResults)
#include "tst_mainwindowkeptresults.moc"
