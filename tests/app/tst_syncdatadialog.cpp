// Asking again for the results of a period: the period's seconds and requests, and the
// dialog on the main window's sync button with an analyzer on a pseudo-terminal.
#include "app/MainWindow.h"
#include "cloud/CloudServices.h"
#include "cloud/MongoFilterText.h"
#include "cloud/SyncPeriod.h"
#include "cloud/ui/SyncDataDialog.h"
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "links/LanMessage.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"
#include "links/ResultRecordSink.h"
#include "widgets/SelectDateDialog.h"

#include "LinkTestSupport.h"
#include "MainWindowInspection.h"
#include "CloudServerStandIn.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "PeerProcess.h"
#include "PtyPair.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlTableModel>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace MainWindowInspection;

// Works upwards from SyncPeriod's arithmetic and texts, through the dialog alone, to whole windows
// for each kind of connection. The cloud threads and their work folder are shared by all tests,
// while the database, the link start and the window are made anew for each. The window tests
// follow one path: build, connect an analyzer where one is needed, runSync, then compare what was
// sent and which filter the patient list has.
class tst_SyncDataDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void periodCoversWholeLocalDays_data();
    void periodCoversWholeLocalDays();
    void serialRequestHasTenDigitsEach_data();
    void serialRequestHasTenDigitsEach();
    void cloudQueryStartsAtTheRestoreTime_data();
    void cloudQueryStartsAtTheRestoreTime();
    void dialogStartsOnToday();
    void dayButtonOpensThePickerUnderIt();
    void cableAnalyzerIsAskedAndThePeriodShown();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void wirelessPeriodIsRaisedToTheRestoreTime();
    void lanAnalyzerIsAskedForTheDays();

private:
    MainWindow *build(ConnectionKind kind, const QString &device = QString());
    // Clicks the sync button and, once the dialog is up, lets `answer` work it.
    void runSync(const std::function<void(SyncDataDialog *)> &answer);
    static qint64 secondsAt(const QDate &day, const QTime &time);
    // The data of the first sync request among the LAN messages of `stream`.
    static QJsonObject syncRequestIn(const QByteArray &stream);

    std::unique_ptr<TestWorkDir> m_home;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
};

void tst_SyncDataDialog::initTestCase()
{
    // The Wireless window needs the cloud threads; nothing answers on their ports.
    m_home = std::make_unique<TestWorkDir>();
    // The ports are chosen and written to the installation before the workers start, so that they
    // do not turn to a real server.
    QVERIFY(CloudServerStandIn::pointInstallationAt(PeerProcess::freePort(),
                                                    PeerProcess::freePort()));
    QVERIFY(TestCloudWorkers::start());
}

void tst_SyncDataDialog::cleanupTestCase()
{
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_SyncDataDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    // The link deadlines pass only when the test moves the clock (an analyzer answering late on
    // a loaded machine is not dropped).
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
    // These globals outlive a test. The Wireless test sets a restore time, for instance, and left
    // standing it would cut the periods of later tests; 0 means that there is none.
    GlobalVariable::gs_testnames.clear();
    GlobalVariable::gs_restoretime.storeRelease(0);
    // Installed once the test's database exists, because incoming records are stored through it.
    // cleanup takes it out again before that database goes.
    ResultRecordSink::install();
}

void tst_SyncDataDialog::cleanup()
{
    delete m_window;
    // Takes back the time that dialogStartsOnToday fixes, so it does not reach the next test.
    Clock::setFixedNow(QDateTime());
    RecordSink::setCurrent(nullptr);
    m_start.reset();
    m_db.reset();
}

MainWindow *tst_SyncDataDialog::build(ConnectionKind kind, const QString &device)
{
    m_window = new MainWindow(kind, device);
    return m_window;
}

qint64 tst_SyncDataDialog::secondsAt(const QDate &day, const QTime &time)
{
    // Reads day and time as local time. The tests compute their expected seconds here and not with
    // SyncPeriod, so that the two check each other.
    return QDateTime(day, time).toSecsSinceEpoch();
}

// Cuts the stream at each terminator and decodes the pieces in turn. With "|" as terminator,
// "A|B|C" gives A and B, while C waits for its end to arrive in a later, longer stream. Pieces
// that do not decode or are of another type are passed over. An empty object means that no request
// has been found yet.
QJsonObject tst_SyncDataDialog::syncRequestIn(const QByteArray &stream)
{
    const QByteArray end = LanMessage::terminator();
    for (int from = 0, at; (at = stream.indexOf(end, from)) >= 0; from = at + end.size()) {
        const LanMessage::Decoded message = LanMessage::decode(stream.mid(from, at - from));
        if (message.ok() && message.type() == LanMessage::SyncRequest)
            return message.data;
    }
    return QJsonObject();
}

void tst_SyncDataDialog::runSync(const std::function<void(SyncDataDialog *)> &answer)
{
    // Set up before the click that opens the dialog. answer has to close the dialog, by
    // confirming, cancelling or closing it; the deletion that follows happens in the event loop,
    // which is why the last check of this method waits instead of looking once.
    ModalAnswer<SyncDataDialog> modal([&](SyncDataDialog *dialog) {
        QVERIFY(dialog->isModal());
        answer(dialog);
    });
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("syncButton"));
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(modal.answered());
    // The dialog goes once it is closed.
    QTRY_VERIFY(m_window->findChildren<SyncDataDialog *>().isEmpty());
}

void tst_SyncDataDialog::periodCoversWholeLocalDays_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // The shortest period: both bounds belong to it, so it spans 86399 seconds from 00:00:00 to
    // 23:59:59 on a day without a clock change.
    QTest::newRow("one day") << QDate(2024, 6, 14) << QDate(2024, 6, 14);
    QTest::newRow("a week") << QDate(2024, 6, 10) << QDate(2024, 6, 16);
    QTest::newRow("over the year's end") << QDate(2023, 12, 31) << QDate(2024, 1, 1);
    // These dates take in the spring changes of both North America and Europe. Where the clock
    // shifts, the period is an hour short of its number of days times 86400, so adding whole days
    // to the start would miss the end.
    QTest::newRow("over a summer-time change") << QDate(2024, 3, 9) << QDate(2024, 3, 31);
    // The days are not swapped: from() lies on the 14th and to() on the 12th, which makes a filter
    // that no sample can meet.
    QTest::newRow("last day before the first") << QDate(2024, 6, 14) << QDate(2024, 6, 12);
}

void tst_SyncDataDialog::periodCoversWholeLocalDays()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const SyncPeriod period(first, last);
    // Widened to qint64 because QCOMPARE wants both sides of one type.
    QCOMPARE(qint64(period.from()), secondsAt(first, QTime(0, 0)));
    QCOMPARE(qint64(period.to()), secondsAt(last, QTime(23, 59, 59)));
    QCOMPARE(period.patientFilter(),
             QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2")
                 .arg(secondsAt(first, QTime(0, 0)))
                 .arg(secondsAt(last, QTime(23, 59, 59))));
}

void tst_SyncDataDialog::serialRequestHasTenDigitsEach_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("this century") << QDate(2024, 6, 10) << QDate(2024, 6, 14);
    // Seconds with fewer than ten digits get leading zeros.
    QTest::newRow("early seconds") << QDate(1970, 1, 2) << QDate(1970, 1, 3);
}

void tst_SyncDataDialog::serialRequestHasTenDigitsEach()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const SyncPeriod period(first, last);
    const QByteArray request = period.serialRequest();
    // Anchored at both ends, so nothing may stand before the prefix, and each number has exactly
    // ten digits.
    const QRegularExpression form(QStringLiteral("^MSG_M_TIMESTAMP_(\\d{10})_(\\d{10})$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(request));
    QVERIFY2(match.hasMatch(), request.constData());
    // The conversion is decimal in spite of leading zeros, so 0000086400 reads as 86400.
    QCOMPARE(match.captured(1).toLongLong(), secondsAt(first, QTime(0, 0)));
    QCOMPARE(match.captured(2).toLongLong(), secondsAt(last, QTime(23, 59, 59)));
}

void tst_SyncDataDialog::cloudQueryStartsAtTheRestoreTime_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<qint64>("restore"); // seconds after the first day's start
    QTest::addColumn<bool>("raised");
    QTest::newRow("no restore time") << "KR0000000000123456" << qint64(-1) << false;
    // The start moves by 3600 seconds, from 00:00 to 01:00 of the first day.
    QTest::newRow("restore time inside the period") << "KV0000000000123456" << qint64(3600)
                                                    << true;
    // A restore time equal to the start changes nothing and therefore does not count as raised.
    QTest::newRow("restore time at the start") << "KR0000000000123456" << qint64(0) << false;
    // The last six characters, 00'},{, go into the filter. They have to come back as plain text of
    // the machine number, without ending the string or adding a condition.
    QTest::newRow("device number that tries to widen the filter")
        << "KR000000000000'},{" << qint64(-1) << false;
    // Here the last six characters are a"b\'c, which holds both kinds of quotes and the escape
    // character itself.
    QTest::newRow("quotes and backslash") << "KR0000000000a\"b\\'c" << qint64(-1) << false;
}

void tst_SyncDataDialog::cloudQueryStartsAtTheRestoreTime()
{
    QFETCH(QString, device);
    QFETCH(qint64, restore);
    QFETCH(bool, raised);
    SyncPeriod period(QDate(2024, 6, 10), QDate(2024, 6, 14));
    const qint64 start = period.from();
    // The table gives an offset and raiseTo takes absolute seconds. A negative offset becomes 0,
    // the value for "no restore time", which lies below any start and so raises nothing.
    const quint32 floor = restore < 0 ? 0 : quint32(start + restore);
    QCOMPARE(period.raiseTo(floor), raised);
    QCOMPARE(qint64(period.from()), raised ? start + restore : start);
    QString error;
    // The text is parsed back, so the test compares what the filter means and not how it is spaced
    // or quoted.
    const QJsonObject filter = MongoFilterText::parse(period.cloudFilter(device), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // QJsonObject gives its keys sorted, so the order in the text does not matter. Comparing the
    // whole list also rules out additional conditions.
    QCOMPARE(filter.keys(), (QStringList{"chkdatetime", "machineid"}));
    QCOMPARE(filter.value("machineid").toString(), device.right(6));
    const QJsonObject range = filter.value("chkdatetime").toObject();
    QCOMPARE(range.keys(), (QStringList{"$gte", "$lte"}));
    // JSON numbers arrive as doubles, which hold seconds of this size exactly.
    QCOMPARE(qint64(range.value("$gte").toDouble()), qint64(period.from()));
    QCOMPARE(qint64(range.value("$lte").toDouble()), qint64(period.to()));
}

void tst_SyncDataDialog::dialogStartsOnToday()
{
    // A minute before midnight on a leap day: the buttons have to take their day from Clock and
    // not from the machine's date.
    Clock::setFixedNow(QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
    SyncDataDialog dialog(QStringLiteral("KR0000000000123456"), nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("同步"));
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    // This dialog lives on the stack, and deleting it on close would free memory that was never
    // allocated on the heap. The attribute is switched off after it has been checked.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    for (QPushButton *day : {dialog.firstDayButton(), dialog.lastDayButton()}) {
        QCOMPARE(day->text(), QStringLiteral("2024/02/29"));
        QCOMPARE(day->objectName(), QStringLiteral("OtherDateTimeBtn"));
    }
    QCOMPARE(dialog.confirmButton()->text(), QStringLiteral("确定"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(dialog.confirmButton()->objectName(), QStringLiteral("ButtonAreaObject"));
}

void tst_SyncDataDialog::dayButtonOpensThePickerUnderIt()
{
    build(ConnectionKind::Cable);
    SyncDataDialog dialog(QString(), m_window, m_window);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *day = dialog.lastDayButton();
    // Taken once the dialog is exposed, since its place on the screen is settled only then.
    const QPoint corner = day->mapToGlobal(day->rect().bottomLeft());
    ModalAnswer<SelectDateDialog> modal([&](SelectDateDialog *picker) {
        QCOMPARE(picker->pos(), corner);
        // The picker belongs to the main window that was handed to the dialog, not to the dialog
        // itself.
        QCOMPARE(picker->parentWidget(), static_cast<QWidget *>(m_window));
        QVERIFY2(!picker->hourField(), "days only, no time fields");
        picker->yearField()->setText(QStringLiteral("2023"));
        picker->monthField()->setText(QStringLiteral("11"));
        picker->dayField()->setText(QStringLiteral("05"));
        picker->confirmButton()->click();
    });
    day->click();
    QVERIFY(modal.answered());
    QCOMPARE(day->text(), QStringLiteral("2023/11/05"));
    // Choosing the last day leaves the first one on today; the two buttons do not follow each
    // other.
    QCOMPARE(dialog.firstDayButton()->text(), Clock::now().date().toString("yyyy/MM/dd"));
}

void tst_SyncDataDialog::cableAnalyzerIsAskedAndThePeriodShown()
{
    const QDate first(2024, 6, 10);
    const QDate last(2024, 6, 14);
    const qint64 inside = secondsAt(QDate(2024, 6, 12), QTime(10, 0));
    // One second before the period starts, to check the lower bound at its edge: 23:59:59 on the
    // 9th is out, 00:00:00 on the 10th would be in.
    const qint64 before = secondsAt(QDate(2024, 6, 9), QTime(23, 59, 59));
    // Stored earlier; the page shows today, so neither is listed yet.
    for (const auto &sample : {qMakePair(before, QStringLiteral("早")),
                               qMakePair(inside, QStringLiteral("中"))}) {
        const OruResultMessage record(patientRecord("A1B2C3", sample.first, sample.second));
        QCOMPARE(ResultRecordImport::importRecord(record, RecordSink::Origin::Serial).outcome(),
                 ImportOutcome::Stored);
    }
    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    build(ConnectionKind::Cable);
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    // The link deadlines are driven by the test. Passing this one after identification shows that
    // an identified analyzer keeps its link, as the count of one confirms.
    m_start->passIdentifyDeadline();
    QCOMPARE(m_window->serialLinks().size(), 1);
    QCOMPARE(patientListRows(m_window), QStringList());

    // The days are written straight onto the buttons. That is enough, because the dialog takes the
    // period from their texts when it is confirmed.
    runSync([&](SyncDataDialog *dialog) {
        dialog->firstDayButton()->setText(first.toString(QStringLiteral("yyyy/MM/dd")));
        dialog->lastDayButton()->setText(last.toString(QStringLiteral("yyyy/MM/dd")));
        dialog->confirmButton()->click();
    });
    // Put together by hand and not with serialRequest, so a mistake there would show. Seconds in
    // 2024 already have ten digits and need no padding.
    const QByteArray expected =
        "MSG_M_TIMESTAMP_" + QByteArray::number(secondsAt(first, QTime(0, 0))) + '_'
        + QByteArray::number(secondsAt(last, QTime(23, 59, 59)));
    QCOMPARE(analyzer.read(3000, expected.size()), expected);
    QCOMPARE(AccessInterface::instance()->patientListModel()->filter(),
             SyncPeriod(first, last).patientFilter());
    // The stored sample of the period shows; the one a second before it does not.
    QCOMPARE(patientListRows(m_window).size(), 1);
    QVERIFY(patientListRows(m_window).first().contains(QStringLiteral("中")));

    // The analyzer answers with its stored results, which arrive as ordinary records.
    const qint64 resent = secondsAt(QDate(2024, 6, 13), QTime(8, 30));
    QVERIFY(analyzer.write(framed(gb2312(patientRecord("A1B2C3", resent,
                                                       QStringLiteral("晚"))))));
    QTRY_COMPARE(storedNames("A1B2C3"),
                 (QStringList{QStringLiteral("早"), QStringLiteral("中"), QStringLiteral("晚")}));
    // The page's list takes the stored sample in as the store tells of it.
    QTRY_COMPARE(patientListRows(m_window).size(), 2);
}

void tst_SyncDataDialog::cancelSendsNothing_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("cancel button") << false;
    QTest::newRow("window closed") << true;
}

void tst_SyncDataDialog::cancelSendsNothing()
{
    QFETCH(bool, closeWindow);
    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    build(ConnectionKind::Cable);
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    m_start->passIdentifyDeadline();
    QCOMPARE(m_window->serialLinks().size(), 1);
    // Empties what identification left on the line; otherwise the read after the dialog could
    // return those bytes and look like a request.
    analyzer.read(100);
    const QString filter = AccessInterface::instance()->patientListModel()->filter();
    runSync([&](SyncDataDialog *dialog) {
        // A changed day gives cancelling something to discard: the period must reach neither the
        // analyzer nor the list.
        dialog->firstDayButton()->setText(QStringLiteral("2024/06/10"));
        if (closeWindow)
            dialog->close();
        else
            dialog->cancelButton()->click();
    });
    QCOMPARE(analyzer.read(300), QByteArray());
    QCOMPARE(AccessInterface::instance()->patientListModel()->filter(), filter);
}

void tst_SyncDataDialog::wirelessPeriodIsRaisedToTheRestoreTime()
{
    MessageBoxCatcher boxes;
    const QDate day(2024, 6, 12);
    const qint64 restore = secondsAt(day, QTime(9, 15));
    // Set before the dialog is confirmed, since the restore time is what the period's start is
    // raised to.
    GlobalVariable::gs_restoretime.storeRelease(int(restore));
    build(ConnectionKind::Wireless, QStringLiteral("KR0000000000123456"));
    runSync([&](SyncDataDialog *dialog) {
        dialog->firstDayButton()->setText(QStringLiteral("2024/06/10"));
        dialog->lastDayButton()->setText(QStringLiteral("2024/06/12"));
        dialog->confirmButton()->click();
    });
    // The 10th was asked for, but the lower bound becomes 09:15 on the 12th, the restore time. The
    // upper bound stays at the end of the 12th, as the restore time touches the start alone.
    QCOMPARE(AccessInterface::instance()->patientListModel()->filter(),
             QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2")
                 .arg(restore)
                 .arg(secondsAt(day, QTime(23, 59, 59))));
}

void tst_SyncDataDialog::lanAnalyzerIsAskedForTheDays()
{
    build(ConnectionKind::Lan);
    QTcpSocket analyzer;
    analyzer.connectToHost(QHostAddress::LocalHost, m_start->serverPort);
    QVERIFY(analyzer.waitForConnected(3000));
    // The analyzer registers itself with its device number. The test then waits for that number in
    // the device bar, because a request made before the server knows the device would have nobody
    // to go to.
    analyzer.write(LanMessage::encode({{"type", int(LanMessage::Register)},
                                       {"deviceId", "KR2603160001A1B2C3"}})
                   + LanMessage::terminator());
    QTRY_COMPARE(deviceBar(m_window), QStringList{"KR2603160001A1B2C3"});
    runSync([&](SyncDataDialog *dialog) {
        dialog->firstDayButton()->setText(QStringLiteral("2024/06/10"));
        dialog->lastDayButton()->setText(QStringLiteral("2024/06/14"));
        dialog->confirmButton()->click();
    });
    // Whatever else the server has said, one of its messages is the request for the days.
    QByteArray received;
    QJsonObject request;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The bytes are kept and the whole stream is searched again on each round, since a
            // message may arrive in pieces. The waiting macro can evaluate this once more after it
            // has succeeded, and the kept bytes then give the same request again.
            received += analyzer.readAll();
            request = syncRequestIn(received);
            return !request.isEmpty();
        }(),
        5000);
    // On the LAN the period travels as days with dashes, not as seconds and not in the slashed
    // form of the buttons.
    QCOMPARE(request.value("beginTime").toString(), QStringLiteral("2024-06-10"));
    QCOMPARE(request.value("endTime").toString(), QStringLiteral("2024-06-14"));
    // The patient list still filters by seconds, the same way as for a cable analyzer.
    QCOMPARE(AccessInterface::instance()->patientListModel()->filter(),
             SyncPeriod(QDate(2024, 6, 10), QDate(2024, 6, 14)).patientFilter());
}

QTEST_MAIN(tst_SyncDataDialog)
#include "tst_syncdatadialog.moc"
