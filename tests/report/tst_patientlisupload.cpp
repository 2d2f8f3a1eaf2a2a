/*
 * Presses the LIS upload through a pseudo-terminal and compares the bytes, the outcome and the
 * message box with what is expected. initTestCase stores four samples and loads them into the
 * shared patient model, whose row numbers are what the tests pass to PatientLisUploader::upload.
 * The upload works asynchronously: a test attaches a spy to the returned uploader, then lets the
 * event loop run until finished arrives and one box has been shown. The port is a shared object,
 * so cleanup closes it after each test, and a test that needs it open opens it itself.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "patient/ui/PatientLisUploader.h"

#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "ReportFixture.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

// The LIS button through a real pseudo-terminal: what leaves, in which order, and what the
// operator is told.
class tst_PatientLisUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void sendsRowsInAscendingOrder_data();
    void sendsRowsInAscendingOrder();
    void closedPortSendsNothing();
    void messagesThatNeverLeftAreReported();

private:
    static QStringList namesIn(const QByteArray &bytes);
    // Made before the database is opened and dropped after it is closed.
    std::unique_ptr<TestWorkDir> m_dir;
};

void tst_PatientLisUpload::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(ReportFixture::open());
    GlobalVariable::gs_testnames = QStringList{"ALT"};
    // Newest first in the list: row 0 Alpha, 1 Bravo, 2 Charlie, 3 Delta.
    ReportFixture::addSample(400, "000123", 1, "Alpha", {{1, "ALT", 30}});
    ReportFixture::addSample(300, "000123", 1, "Bravo", {{1, "ALT", 31}});
    ReportFixture::addSample(200, "000123", 1, "Charlie", {{1, "ALT", 32}});
    ReportFixture::addSample(100, "000123", 1, "Delta", {{1, "ALT", 33}});
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    // Column 5 is Sample_ChkDatetime. Descending order puts time 400 (Alpha) in row 0 and 100
    // (Delta) in row 3; every row number in this class rests on it.
    patients->setSort(5, Qt::DescendingOrder);
    patients->setFilter(QString());
    QVERIFY(patients->select());
}

void tst_PatientLisUpload::cleanupTestCase()
{
    ReportFixture::close();
    m_dir.reset();
}

// Runs after each data row too, also when a check has failed, so no test inherits an open port.
void tst_PatientLisUpload::cleanup()
{
    LISComInterface::instance()->close();
}

// Cuts the bytes at each 0x0b and lists the sample names found, in the order they came down the
// line. A name repeated within one piece counts once, and a piece with no name adds nothing, so
// the list shows one entry per message even if the name occurs twice in it.
QStringList tst_PatientLisUpload::namesIn(const QByteArray &bytes)
{
    QStringList names;
    for (const QByteArray &frame : bytes.split('\x0b')) {
        for (const char *name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
            if (frame.contains(name))
                names << QString::fromLatin1(name);
        }
    }
    return names;
}

// current is a row number, -1 for none; says is the start of the message, not all of it.
void tst_PatientLisUpload::sendsRowsInAscendingOrder_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("says");
    // Row 1 is current but not ticked, so Bravo must stay out: the current row counts only when
    // nothing is ticked.
    QTest::newRow("ticked rows 3, 0, 2 go as 0, 2, 3")
        << QList<int>{3, 0, 2} << 1 << QStringList{"Alpha", "Charlie", "Delta"}
        << "LIS数据已发送";
    QTest::newRow("nothing ticked: the current sample") << QList<int>{} << 1
                                                        << QStringList{"Bravo"} << "LIS数据已发送";
    QTest::newRow("nothing ticked, nothing current: nothing, and it says so")
        << QList<int>{} << -1 << QStringList{} << "请先勾选或选中要上传的样本";
    // The list has rows 0 to 3, so row 9 can't be sent. Alpha still goes, and the second line of
    // the message counts the one that didn't.
    QTest::newRow("a row that is not there is reported")
        << QList<int>{0, 9} << -1 << QStringList{"Alpha"} << "LIS数据已发送\n1 个样本未能发送";
}

void tst_PatientLisUpload::sendsRowsInAscendingOrder()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, current);
    QFETCH(QStringList, sent);
    QFETCH(QString, says);
    PtyPair pty;
    QVERIFY(pty.isValid());
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    // The spy is attached to what upload returns, which works only because finished is emitted
    // later, from the event loop.
    QSignalSpy finished(PatientLisUploader::upload(nullptr, ticked, current),
                        &PatientLisUploader::finished);
    // Nothing is told before the event loop runs: the page never waits for the line.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(namesIn(pty.read(sent.isEmpty() ? 300 : 3000)), sent);
    QTRY_COMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<PatientLisUploader::Outcome>();
    // The names on the line were compared above, so here the number of rows reported as sent is
    // enough.
    QCOMPARE(outcome.sent.size(), sent.size());
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString("Velqor"));
    QVERIFY2(boxes.last().text.startsWith(says), qPrintable(boxes.last().text));
}

// No pseudo-terminal is opened, and cleanup has closed the port of the test before. Two rows are
// asked for, yet the operator gets a single box.
void tst_PatientLisUpload::closedPortSendsNothing()
{
    MessageBoxCatcher boxes;
    QSignalSpy finished(PatientLisUploader::upload(nullptr, {0, 1}, 0),
                        &PatientLisUploader::finished);
    QTRY_COMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<PatientLisUploader::Outcome>();
    QVERIFY(!outcome.portOpen);
    QVERIFY(outcome.sent.isEmpty());
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString("打开LIS串口失败"));
}

void tst_PatientLisUpload::messagesThatNeverLeftAreReported()
{
    // The adapter is pulled while the messages wait for the line: the button learns it from
    // the port and says so with its own text.
    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    // One expected warning for each of the rows 1 and 2. Each call swallows one message, and
    // QtTest fails the test if an announced message doesn't come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message .* closed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message .* closed"));
    QSignalSpy finished(PatientLisUploader::upload(nullptr, {1, 2}, 0),
                        &PatientLisUploader::finished);
    // Closed before the event loop has run again: the port was open when upload was called, so
    // portOpen is true, but neither message has left.
    LISComInterface::instance()->close();
    QTRY_COMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<PatientLisUploader::Outcome>();
    QVERIFY(outcome.portOpen);
    QVERIFY(outcome.sent.isEmpty());
    // Holds row numbers of the list, so the rows that failed can be told apart.
    QCOMPARE(outcome.failed, (QList<int>{1, 2}));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString("LIS数据发送失败，请检查LIS连接"));
}

QTEST_MAIN(tst_PatientLisUpload)
#include "tst_patientlisupload.moc"
