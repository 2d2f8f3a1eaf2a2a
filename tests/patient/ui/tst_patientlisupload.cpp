#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientLisUploader.h"
#include "patient/ui/PatientTestView.h"

#include "LogCapture.h"
#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "ReportFixture.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestWorkDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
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
    void sendsTickedSamplesInListOrder_data();
    void sendsTickedSamplesInListOrder();
    void closedPortSendsNothing();
    void messagesThatNeverLeftAreReported();
    void stalledLisThenSentAgain();
    void storedSampleLeavesByteForByte();
    void unsavedTypingStaysOffTheLis_data();
    void unsavedTypingStaysOffTheLis();
    void birthDateStaysWhenSentAgain_data();
    void birthDateStaysWhenSentAgain();
    // Last: it builds the patient page, which sets the shared models' filters its own way.
    void pageKeepsItsSampleThroughTheUpload();
    void addedTestWithoutResultStaysOffTheLis_data();
    void addedTestWithoutResultStaysOffTheLis();

private:
    static QStringList namesIn(const QByteArray &bytes);
    // The samples of the case set-up by their patients' names ("Nobody" is not stored).
    static SampleKey keyOf(const QString &name);
    static QVector<SampleKey> keysOf(const QStringList &names);
    // Runs what is queued and the page's timers that fall due within a second.
    static void settle();
    std::unique_ptr<TestWorkDir> m_dir;
};

void tst_PatientLisUpload::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    QVERIFY(ReportFixture::open());
    GlobalVariable::gs_testnames = QStringList{"ALT"};
    // Newest first in the list: Alpha (400 s), Bravo, Charlie, Delta (100 s).
    ReportFixture::addSample(400, "000123", 1, "Alpha", {{1, "ALT", 30}});
    ReportFixture::addSample(300, "000123", 1, "Bravo", {{1, "ALT", 31}});
    ReportFixture::addSample(200, "000123", 1, "Charlie", {{1, "ALT", 32}});
    ReportFixture::addSample(100, "000123", 1, "Delta", {{1, "ALT", 33}});
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setSort(5, Qt::DescendingOrder);
    patients->setFilter(QString());
    QVERIFY(patients->select());
}

SampleKey tst_PatientLisUpload::keyOf(const QString &name)
{
    const QStringList names{"Delta", "Charlie", "Bravo", "Alpha"};
    const int at = names.indexOf(name);
    return {at < 0 ? 999 : 100 * (at + 1), QStringLiteral("000123")};
}

QVector<SampleKey> tst_PatientLisUpload::keysOf(const QStringList &names)
{
    QVector<SampleKey> keys;
    for (const QString &name : names)
        keys << keyOf(name);
    return keys;
}

void tst_PatientLisUpload::cleanupTestCase()
{
    ReportFixture::close();
    m_dir.reset();
}

void tst_PatientLisUpload::cleanup()
{
    LISComInterface::instance()->close();
    QCoreApplication::processEvents();
    ClockTimer::drive(false);
}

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

void tst_PatientLisUpload::settle()
{
    // Twice: the end of an editor queues a handler that may start a timer.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        Clock::advanceMonotonic(1000);
    }
    QCoreApplication::processEvents();
}

void tst_PatientLisUpload::sendsTickedSamplesInListOrder_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("says");
    // Newest first, as the list shows them, and named so in the notice.
    QTest::newRow("ticked Delta, Alpha, Charlie go as Alpha, Charlie, Delta")
        << QStringList{"Delta", "Alpha", "Charlie"} << "Bravo"
        << QStringList{"Alpha", "Charlie", "Delta"}
        << "LIS数据已发送\n已发送 3 个样本:\n000123  Alpha  1970-01-01 08:06:40\n"
           "000123  Charlie  1970-01-01 08:03:20\n000123  Delta  1970-01-01 08:01:40";
    QTest::newRow("nothing ticked: the current sample")
        << QStringList{} << "Bravo" << QStringList{"Bravo"}
        << "LIS数据已发送\n已发送 1 个样本:\n000123  Bravo  1970-01-01 08:05:00";
    QTest::newRow("four ticked: three named, then an ellipsis")
        << QStringList{"Bravo", "Delta", "Alpha", "Charlie"} << QString()
        << QStringList{"Alpha", "Bravo", "Charlie", "Delta"}
        << "LIS数据已发送\n已发送 4 个样本:\n000123  Alpha  1970-01-01 08:06:40\n"
           "000123  Bravo  1970-01-01 08:05:00\n000123  Charlie  1970-01-01 08:03:20\n\u2026";
    QTest::newRow("nothing ticked, nothing current: nothing, and it says so")
        << QStringList{} << QString() << QStringList{} << "请先勾选或选中要上传的样本";
    QTest::newRow("a sample that is not stored is reported by its key")
        << QStringList{"Nobody", "Alpha"} << QString() << QStringList{"Alpha"}
        << "LIS数据已发送\n已发送 1 个样本:\n000123  Alpha  1970-01-01 08:06:40\n\n"
           "未能发送 1 个样本，请检查LIS连接:\n000123  1970-01-01 08:16:39";
}

void tst_PatientLisUpload::sendsTickedSamplesInListOrder()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, current);
    QFETCH(QStringList, sent);
    QFETCH(QString, says);
    PtyPair pty;
    QVERIFY(pty.isValid());
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    QSignalSpy finished(PatientLisUploader::upload(nullptr, keysOf(ticked),
                                                   current.isEmpty() ? SampleKey()
                                                                     : keyOf(current)),
                        &PatientLisUploader::finished);
    // Nothing is told before the event loop runs: the page never waits for the line.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(namesIn(pty.read(sent.isEmpty() ? 300 : 3000)), sent);
    QTRY_COMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<PatientLisUploader::Outcome>();
    QCOMPARE(outcome.sent, keysOf(sent));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString("Velqor"));
    QCOMPARE(boxes.last().text, says);
}

void tst_PatientLisUpload::closedPortSendsNothing()
{
    MessageBoxCatcher boxes;
    QSignalSpy finished(PatientLisUploader::upload(nullptr, keysOf({"Alpha", "Bravo"}),
                                                   keyOf("Alpha")),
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
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message .* closed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message .* closed"));
    QSignalSpy finished(PatientLisUploader::upload(nullptr, keysOf({"Bravo", "Charlie"}),
                                                   keyOf("Alpha")),
                        &PatientLisUploader::finished);
    LISComInterface::instance()->close();
    QTRY_COMPARE(finished.size(), 1);
    const auto outcome = finished.at(0).at(0).value<PatientLisUploader::Outcome>();
    QVERIFY(outcome.portOpen);
    QVERIFY(outcome.sent.isEmpty());
    QCOMPARE(outcome.failed, keysOf({"Bravo", "Charlie"}));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
             QString("LIS数据发送失败，请检查LIS连接\n未能发送 2 个样本:\n"
                     "000123  Bravo  1970-01-01 08:05:00\n000123  Charlie  1970-01-01 08:03:20"));
}

void tst_PatientLisUpload::stalledLisThenSentAgain()
{
    // The LIS has stopped reading with a cable record on the line: the ticked samples wait
    // behind it and are dropped, each named in the log, and the box says so. What the line had
    // taken arrives whole once the LIS reads again, and the same button sends them.
    ClockTimer::drive(true, 1000000);
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    const QByteArray taken = LISComInterface::frame(QByteArray(8000, 't'));
    const QByteArray onLine = LISComInterface::frame(QByteArray(64 * 1024, 'r'));
    QVERIFY(lis->queueFrame(QByteArray(8000, 't')));
    QVERIFY(lis->queueFrame(QByteArray(64 * 1024, 'r')));
    QTest::qWait(100);

    MessageBoxCatcher boxes;
    LogCapture log;
    const QVector<SampleKey> all = keysOf({"Alpha", "Bravo", "Charlie", "Delta"});
    QSignalSpy stalled(PatientLisUploader::upload(nullptr, all, keyOf("Alpha")),
                       &PatientLisUploader::finished);
    QTest::qWait(50);
    Clock::advanceMonotonic(lis->writeTimeout() + 100);
    QTRY_COMPARE(stalled.size(), 1);
    auto outcome = stalled.at(0).at(0).value<PatientLisUploader::Outcome>();
    QCOMPARE(outcome.failed, all);
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith("LIS数据发送失败，请检查LIS连接\n未能发送 4 个样本:\n"),
             qPrintable(boxes.last().text));
    // Newest first: Alpha to Delta were checked at 400, 300, 200 and 100 s.
    for (const char *time : {"08:06:40", "08:05:00", "08:03:20", "08:01:40"}) {
        const QRegularExpression named(
            QStringLiteral("analyzer 000123, checked 1970-01-01 %1\\) was dropped")
                .arg(QLatin1String(time)));
        QCOMPARE(log.warnings(named).size(), 1);
    }
    QCOMPARE(lis->undeliveredFrames(), 4);

    const QByteArray arrived = pty.read(10000, taken.size() + onLine.size());
    QCOMPARE(arrived, taken + onLine);
    // What the line held is no sign that the four got through: they are still missing.
    QTRY_COMPARE(lis->pendingFrames(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(lis->undeliveredFrames(), 4);
    QSignalSpy again(PatientLisUploader::upload(nullptr, all, keyOf("Alpha")),
                     &PatientLisUploader::finished);
    QCOMPARE(namesIn(pty.read(3000)), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    QTRY_COMPARE(again.size(), 1);
    QCOMPARE(lis->undeliveredFrames(), 0);
    outcome = again.at(0).at(0).value<PatientLisUploader::Outcome>();
    QCOMPARE(outcome.sent, all);
    QTRY_COMPARE(boxes.count(), 2);
    QVERIFY2(boxes.last().text.startsWith("LIS数据已发送\n已发送 4 个样本:\n"),
             qPrintable(boxes.last().text));
}

namespace {

// A sample as the cable road stores it, with every part the message carries: a Chinese name,
// an interference, a limit mark, a linearity range and an added test.
SampleKey storeFullSample()
{
    PatientSample s;
    s.chkDatetime = 1718331630; // 2024-06-14 10:20:30 in Shanghai
    s.machineId = QStringLiteral("E5E5E5");
    s.name = QStringLiteral("王小明");
    s.patientId = QStringLiteral("P-7|8");
    s.age = QStringLiteral("7");
    s.ageUnit = PatientSample::AgeUnit::Months;
    s.sex = PatientSample::Sex::Female;
    s.office = QStringLiteral("儿科");
    s.patientType = QStringLiteral("门诊");
    s.sampleType = QStringLiteral("血清");
    s.idCard = QStringLiteral("11010519491231002X");
    s.panelId = 17;
    s.panelLot = QStringLiteral("L2406");
    s.panelIndex = 3;
    s.errcode = 2;
    s.grade = 16;
    SampleTest alt;
    alt.Test_ID = 1;
    alt.Test_Name = QStringLiteral("ALT");
    alt.Test_Result = 52.25;
    alt.Test_RRLLimit = 7;
    alt.Test_RRULimit = 40;
    alt.Test_Unit = QStringLiteral("U/L");
    alt.hasLinearity = true;
    alt.Test_LRLLimit = 2;
    alt.Test_LRULimit = 1000;
    SampleTest tbil = alt;
    tbil.Test_ID = 2;
    tbil.Test_Name = QStringLiteral("TBIL");
    tbil.Test_Result = 0;
    tbil.Result_Mark = QString::fromUtf8("≥500");
    tbil.Test_Unit = QStringLiteral("umol/L");
    tbil.hasLinearity = false;
    SampleTest added = alt;
    added.Test_ID = 3;
    added.Test_Name = QStringLiteral("HbA");
    added.Test_Result = 6.5;
    added.hasLinearity = false;
    s.tests = {alt, tbil, added};
    if (!SampleStore::instance()->store(s, "SerialCom").isStored())
        return {};
    return s.key();
}

int rowOfSample(const SampleKey &key)
{
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->select();
    while (patients->canFetchMore())
        patients->fetchMore();
    return patients->rowOfSample(key);
}

} // namespace

void tst_PatientLisUpload::storedSampleLeavesByteForByte()
{
    // What the LIS reads of a stored sample, to the byte, as the LIS button sent it before
    // the button read the sample by its key.
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(11, 0, 0)));
    GlobalVariable::gs_testnames = QStringList{"ALT", "TBIL"};
    const SampleKey key = storeFullSample();
    QVERIFY(key.isValid());
    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    QSignalSpy finished(PatientLisUploader::upload(nullptr, {key}, SampleKey()),
                        &PatientLisUploader::finished);
    const QString expected = QString::fromUtf8(
        "MSH|^~\\&|1|RavelleM|||20240614110000|2|ORU^R01|1|p|2.3.1|E5E5E5|||0||ASCII|||\r"
        "PID|1||P-7\\F\\8||王小明||20231114102030|F||||||||||门诊|||11010519491231002X"
        "||||||||||\r"
        "OBR|1||P-7\\F\\8|1^1|||20240614102030||||||||血清||儿科|溶血 2+"
        "|||||||||||||||||||||||||||17|L2406|3|\r"
        "OBX|1|ST||ALT|52|U/L|7-40|H|||||52|20240614102030||||2|1000|\r"
        "OBX|2|ST||TBIL|>=500|umol/L|7-40|H|||||>=500|20240614102030||||0|0|\r"
        "OBX|3|ST||HbA|6.50|U/L|7-40|L|||||6.50|20240614102030||||0|0|\r");
    const QByteArray read = pty.read(3000);
    Clock::setFixedNow(QDateTime());
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(QTextCodec::codecForName("GB2312")->toUnicode(read),
             QString(QChar(0x0B)) + expected + QChar(0x1C) + QChar(0x0D));
}

void tst_PatientLisUpload::unsavedTypingStaysOffTheLis_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("the name") << "Patient_Name" << "Typed Name";
    QTest::newRow("the case number") << "Patient_ID" << "TYPED-9";
    QTest::newRow("the department") << "Patient_Office" << "Typed Ward";
}

void tst_PatientLisUpload::unsavedTypingStaysOffTheLis()
{
    // The list's row holds what the operator typed and did not save: the LIS gets the sample
    // as it is stored.
    QFETCH(QString, column);
    QFETCH(QString, typed);
    const SampleKey key{1718331630, QStringLiteral("E5E5E5")};
    const int row = rowOfSample(key);
    QVERIFY(row >= 0);
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    QVERIFY(patients->setData(patients->index(row, patients->fieldIndex(column)), typed));
    QCOMPARE(patients->record(row).value(column).toString(), typed);
    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    QSignalSpy finished(PatientLisUploader::upload(nullptr, {key}, SampleKey()),
                        &PatientLisUploader::finished);
    const QString read = QTextCodec::codecForName("GB2312")->toUnicode(pty.read(3000));
    QTRY_COMPARE(finished.size(), 1);
    patients->revertAll();
    QVERIFY(read.contains(QString::fromUtf8("王小明")));
    QVERIFY2(!read.contains(typed), qPrintable(read));
}

void tst_PatientLisUpload::birthDateStaysWhenSentAgain_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("birth");
    QTest::newRow("years") << "35" << "岁" << "19890614235930";
    QTest::newRow("months") << "5" << "月" << "20240114235930";
    QTest::newRow("days of a neonate") << "20" << "天" << "20240525235930";
}

void tst_PatientLisUpload::birthDateStaysWhenSentAgain()
{
    // A sample checked just before midnight in China goes to the LIS a minute later, and
    // again ten days later from the same button (as after a stall): the LIS reads the birth
    // date counted back from the check both times, under whatever zone this computer has.
    QFETCH(QString, age);
    QFETCH(QString, unit);
    QFETCH(QString, birth);
    const qint64 checked =
        QDateTime(QDate(2024, 6, 14), QTime(23, 59, 30), QTimeZone("Asia/Shanghai"))
            .toSecsSinceEpoch();
    const SampleKey key{checked, QStringLiteral("00BEEF")};
    ReportFixture::addSample(key.chkDatetime, key.machineId, 1, "Echo", {{1, "ALT", 30}});
    QSqlQuery aged;
    aged.prepare("UPDATE Table_PatientInfo SET Patient_Age = ?, Age_Unit = ? "
                 "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?");
    for (const QVariant &value : QVariantList{age, unit, key.chkDatetime, key.machineId})
        aged.addBindValue(value);
    QVERIFY(aged.exec());
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    QStringList births;
    for (const qint64 after : {qint64(60), qint64(10 * 86400 + 60)}) {
        Clock::setFixedNow(QDateTime::fromSecsSinceEpoch(key.chkDatetime + after));
        QSignalSpy finished(PatientLisUploader::upload(nullptr, {key}, SampleKey()),
                            &PatientLisUploader::finished);
        const QByteArray frame = pty.read(3000);
        QVERIFY2(frame.contains("Echo"), frame.constData());
        QTRY_COMPARE(finished.size(), 1);
        const QList<QByteArray> segments = frame.split('\r');
        QVERIFY(segments.size() > 2 && segments.at(1).startsWith("PID|"));
        births << QString::fromLatin1(segments.at(1).split('|').value(7));
    }
    Clock::setFixedNow(QDateTime());
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(births, (QStringList{birth, birth}));

    QSqlQuery gone;
    gone.prepare("DELETE FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? AND Machine_ID = ?");
    gone.addBindValue(key.chkDatetime);
    gone.addBindValue(key.machineId);
    QVERIFY(gone.exec());
    QVERIFY(gone.exec(QStringLiteral("DELETE FROM Table_PatientTest WHERE Patient_UID = '%1'")
                          .arg(key.patientUid())));
    QVERIFY(patients->select());
}

void tst_PatientLisUpload::pageKeepsItsSampleThroughTheUpload()
{
    // The operator looks at one sample, ticks it and another, sends both to the LIS and then
    // corrects a result: the test list still belongs to the sample in the form, and the
    // correction lands there, not in the other sample.
    ReportFixture::useChineseSettings();
    GlobalVariable::gs_testnames = QStringList{"ALT", "GLU"};
    const SampleKey zhao{600, QStringLiteral("AAAAAA")};
    const SampleKey qian{500, QStringLiteral("BBBBBB")};
    ReportFixture::addSample(zhao.chkDatetime, zhao.machineId, 1, QStringLiteral("赵六"),
                             {{1, "GLU", 5.0}});
    ReportFixture::addSample(qian.chkDatetime, qian.machineId, 1, QStringLiteral("钱七"),
                             {{1, "GLU", 7.0}, {2, "ALT", 40}});
    PatientInfoWidget page{QString()};
    page.retranslate();
    page.showAll();
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    const int zhaoRow = patients->rowOf(zhao);
    QVERIFY(zhaoRow >= 0 && patients->rowOf(qian) >= 0);
    page.showCurrentRow(patients->index(zhaoRow, 0), QModelIndex());
    QCOMPARE(page.currentSample(), zhao);
    auto shownUids = [tests] {
        QStringList uids;
        for (int row = 0; row < tests->rowCount(); ++row)
            uids << tests->record(row).value("Patient_UID").toString();
        return uids;
    };
    QCOMPARE(shownUids(), QStringList{zhao.patientUid()});

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    patients->setTicked(zhao, true);
    patients->setTicked(qian, true);
    MessageBoxCatcher boxes;
    page.sendToLis();
    const QByteArray sent = pty.read(3000);
    QVERIFY(sent.contains("赵六") || sent.contains(QTextCodec::codecForName("GB2312")
                                                       ->fromUnicode(QStringLiteral("赵六"))));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
             QString("LIS数据已发送\n已发送 2 个样本:\nAAAAAA  赵六  1970-01-01 08:10:00\n"
                     "BBBBBB  钱七  1970-01-01 08:08:20"));

    QCOMPARE(page.currentSample(), zhao);
    QCOMPARE(shownUids(), QStringList{zhao.patientUid()});
    // The test list's result cell, corrected as the test editor writes it.
    QVERIFY(tests->setData(tests->index(0, tests->fieldIndex("Test_Result")), 9.5));
    QVERIFY(tests->submitAll());
    auto glu = [](const SampleKey &key) {
        QSqlQuery q;
        q.prepare("SELECT Test_Result FROM Table_PatientTest WHERE Patient_UID = ? "
                  "AND Test_Name = 'GLU'");
        q.addBindValue(key.patientUid());
        return q.exec() && q.next() ? q.value(0).toDouble() : -1.0;
    };
    QCOMPARE(glu(zhao), 9.5);
    QCOMPARE(glu(qian), 7.0);
}

void tst_PatientLisUpload::addedTestWithoutResultStaysOffTheLis_data()
{
    QTest::addColumn<QString>("typed"); // typed as the added test's result, empty: nothing
    QTest::addColumn<QStringList>("results"); // OBX-4 and OBX-5 of each OBX that leaves
    QTest::newRow("named, no result: the LIS gets no result for it")
        << QString() << QStringList{"GLU 5.00"};
    QTest::newRow("a typed 0 is a result") << "0" << QStringList{"GLU 5.00", "HbA1c 0.00"};
    QTest::newRow("a typed result") << "6.5" << QStringList{"GLU 5.00", "HbA1c 6.50"};
}

void tst_PatientLisUpload::addedTestWithoutResultStaysOffTheLis()
{
    // The operator adds a test to a sample, names it, may type its result, and sends the
    // sample to the LIS from the page.
    QFETCH(QString, typed);
    QFETCH(QStringList, results);
    ClockTimer::drive(true);
    ReportFixture::useChineseSettings();
    GlobalVariable::gs_testnames = QStringList{"ALT", "GLU"};
    static int s_case = 0; // a sample of its own for each case
    const SampleKey key{700 + ++s_case, QStringLiteral("CCCCCC")};
    ReportFixture::addSample(key.chkDatetime, key.machineId, 1, QStringLiteral("Foxtrot"),
                             {{1, "GLU", 5.0}});
    PatientInfoWidget page{QString()};
    page.retranslate();
    page.showAll();
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    const int row = patients->rowOf(key);
    QVERIFY(row >= 0);
    page.showCurrentRow(patients->index(row, 0), QModelIndex());
    QCOMPARE(page.currentSample(), key);

    QPushButton *add = nullptr;
    for (QPushButton *button : page.findChildren<QPushButton *>())
        add = button->text() == QString("增加项目") ? button : add;
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    auto *view = page.findChild<PatientTestView *>();
    QVERIFY(view);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "HbA1c");
    QTest::keyClick(editor, Qt::Key_Return);
    // The list the page held while the name was typed is read again once its editor closed.
    settle();
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    QCOMPARE(tests->record(1).value("Test_Name").toString(), QString("HbA1c"));
    QVERIFY(!view->viewport()->findChild<QLineEdit *>());
    if (!typed.isEmpty()) {
        view->edit(view->model()->index(1, PatientTestTable::LowLimitColumn));
        editor = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QVERIFY(!view->viewport()->findChild<QLineEdit *>());
    }

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    MessageBoxCatcher boxes;
    page.sendToLis();
    const QString sent = QTextCodec::codecForName("GB2312")->toUnicode(pty.read(3000));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith("LIS数据已发送\n已发送 1 个样本:\nCCCCCC  Foxtrot"),
             qPrintable(boxes.last().text));
    QVERIFY2(sent.contains("Foxtrot"), qPrintable(sent));
    QStringList obx;
    for (const QString &segment : sent.split('\r')) {
        const QStringList f = segment.split('|');
        if (f.at(0) == QLatin1String("OBX"))
            obx << f.value(4) + ' ' + f.value(5);
    }
    QCOMPARE(obx, results);
}

QTEST_MAIN(tst_PatientLisUpload)
#include "tst_patientlisupload.moc"
