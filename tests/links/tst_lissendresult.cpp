#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "links/LisSampleMessage.h"
#include "links/PatientResultImporter.h"
#include "links/ResultRecordSink.h"
#include "links/SerialFramer.h"
#include "database/SampleStore.h"
#include "database/SqlText.h"

#include "Gb2312LisReader.h"
#include "PatientFixture.h"
#include "PtyPair.h"
#include "RecordText.h"
#include "TestWorkDir.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// A stored sample leaves for the LIS: named by a row of the shared model, read as stored,
// built, framed, and read back on the LIS side of a pseudo-terminal. Runs under more than one
// TZ.
class tst_LisSendResult : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedSampleReachesTheLis();
    void closedPortSendsNothing();
    void rowOutsideTheModel();
    void checkTimeZeroKey();
    void machineIdOfAnyLengthCarriesItsTests_data();
    void machineIdOfAnyLengthCarriesItsTests();
    void sendingLeavesTheTestListAlone();
    void controlBytesStayInsideTheirField_data();
    void controlBytesStayInsideTheirField();
    void textOutsideGb2312StaysInsideItsField_data();
    void textOutsideGb2312StaysInsideItsField();

private:
    // Builds the message of the sample in the model's `row` and queues it on the LIS port;
    // false when there is no such row or the port is closed.
    static bool sendRow(int row);
    QStringList receive(PtyPair &pty);
    // The records a LIS cuts from what arrives, read until `count` are in (or 10 s pass).
    static QList<QByteArray> receiveRecords(PtyPair &pty, int count);
    // Stores a sample for each text, the text in the column the test's row names, sends them
    // to the LIS and reads each where the row says it lands.
    void sendEachTextAndCheckItsPlace(const QStringList &texts);
    std::unique_ptr<TestWorkDir> m_dir;
};

void tst_LisSendResult::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(AccessInterface::instance()->isOpen());
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 20, 30)));
    GlobalVariable::gs_testnames = QStringList{"ALT", "TBIL"};
}

void tst_LisSendResult::cleanup()
{
    LISComInterface::instance()->close();
    Clock::setFixedNow(QDateTime());
    GlobalVariable::gs_testnames.clear();
    AccessInterface::destroyInstance();
    m_dir.reset();
}

bool tst_LisSendResult::sendRow(int row)
{
    // As the LIS button does: the sample of the row, read as it is stored.
    const SampleKey key = AccessInterface::instance()->patientInfoModel()->sampleKey(row);
    const QByteArray message = LisSampleMessage::ofStoredSample(key);
    return !message.isEmpty() && LISComInterface::instance()->queueFrame(message) != 0;
}

QStringList tst_LisSendResult::receive(PtyPair &pty)
{
    QByteArray bytes = pty.read(3000);
    if (!bytes.startsWith('\x0B') || !bytes.endsWith("\x1C\x0D"))
        return {};
    bytes = bytes.mid(1, bytes.size() - 3);
    return QTextCodec::codecForName("GB2312")->toUnicode(bytes).split('\r');
}

QList<QByteArray> tst_LisSendResult::receiveRecords(PtyPair &pty, int count)
{
    // The LIS's reader: the program's own framer cuts at 0x0B and 0x1C as a LIS does.
    SerialFramer framer;
    QList<QByteArray> records;
    QElapsedTimer waited;
    waited.start();
    while (records.size() < count && waited.elapsed() < 10000) {
        for (const SerialFramer::Message &m : framer.feed(pty.read(200))) {
            if (m.type == SerialFramer::Message::Record)
                records << m.record;
        }
    }
    if (framer.droppedFrames() > 0)
        qWarning() << framer.droppedFrames() << "frames cut short at the LIS";
    return records;
}

void tst_LisSendResult::storedSampleReachesTheLis()
{
    RecordText r;
    r.set(23, "P001").set(25, "张三").set(28, "F").set(69, "黄疸 2+").set(96, "7");
    r.addResult(1, "ALT", "20", "U/L", "0-40").addResult(2, "TBIL", ">=500", "umol/L", "3-20");
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setFilter(QString());
    QCOMPARE(patients->rowCount(), 1);

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    QVERIFY(sendRow(0));
    const QStringList segments = receive(pty);
    QCOMPARE(segments.size(), 6);
    QCOMPARE(segments.last(), QString());
    const QStringList pid = segments.at(1).split('|');
    QCOMPARE(pid.at(3), QString("P001"));
    QCOMPARE(pid.at(5), QString("张三"));
    QCOMPARE(pid.at(8), QString("F"));
    const QStringList obr = segments.at(2).split('|');
    QCOMPARE(obr.at(7), QString("20240614102030"));
    QCOMPARE(obr.at(18), QString("黄疸 2+"));
    QCOMPARE(obr.at(45), QString("7"));
    QCOMPARE(obr.at(46), QString(" "));
    QCOMPARE(obr.at(47), QString("-1"));
    QCOMPARE(segments.at(3).split('|').mid(4, 5),
             QStringList({"ALT", "20", "U/L", "0-40", "N"}));
    QCOMPARE(segments.at(4).split('|').mid(4, 5),
             QStringList({"TBIL", ">=500", "umol/L", "3-20", "H"}));

}

void tst_LisSendResult::closedPortSendsNothing()
{
    QCOMPARE(PatientResultImporter().import(RecordText().text()).outcome(), ImportOutcome::Stored);
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setFilter(QString());
    PtyPair pty;
    QVERIFY(!LISComInterface::instance()->isOpen());
    QVERIFY(!sendRow(0));
    QCOMPARE(pty.read(200), QByteArray());
}

void tst_LisSendResult::rowOutsideTheModel()
{
    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    AccessInterface::instance()->patientInfoModel()->setFilter(QString());
    QVERIFY(!sendRow(0));
    QVERIFY(!sendRow(-1));
    QCOMPARE(pty.read(200), QByteArray());
}

void tst_LisSendResult::checkTimeZeroKey()
{
    QSqlQuery q;
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                   "Machine_ID, Panel_ID, Panel_Errcode, Errcode_Grade) "
                   "VALUES ('x', 0, 'KV000123', 1, 0, 0)"));
    QVERIFY(q.exec("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                   "Test_Result, Test_RRLLimit, Test_RRULimit, Test_Unit) "
                   "VALUES ('0KV000123', 1, 'ALT', 12, 0, 40, 'U/L')"));
    AccessInterface::instance()->patientInfoModel()->setFilter(QString());
    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    QVERIFY(sendRow(0));
    const QStringList segments = receive(pty);
    QCOMPARE(segments.size(), 5);
    QCOMPARE(segments.at(0).split('|').at(12), QString("KV000123"));
    QCOMPARE(segments.at(2).split('|').at(7), QString("19700101080000"));
    QCOMPARE(segments.at(3).split('|').at(4), QString("ALT"));
}

void tst_LisSendResult::machineIdOfAnyLengthCarriesItsTests_data()
{
    // The cloud road stores the machine id its document names, of whatever length; the
    // cable and the LAN store six characters.
    QTest::addColumn<QString>("machine");
    QTest::newRow("six characters") << QStringLiteral("000123");
    QTest::newRow("five characters") << QStringLiteral("ABCDE");
    QTest::newRow("fourteen characters") << QStringLiteral("KR000000001234");
    QTest::newRow("seven, ending like another machine") << QStringLiteral("X000123");
}

void tst_LisSendResult::machineIdOfAnyLengthCarriesItsTests()
{
    QFETCH(QString, machine);
    PatientSample sample;
    sample.chkDatetime = 1718331630;
    sample.machineId = machine;
    sample.name = QStringLiteral("Wang");
    SampleTest alt;
    alt.Test_ID = 1;
    alt.Test_Name = QStringLiteral("ALT");
    alt.Test_Result = 20;
    alt.Test_RRULimit = 40;
    alt.Test_Unit = QStringLiteral("U/L");
    sample.tests = {alt};
    QVERIFY(SampleStore::instance()->store(sample, "SerialCom").isStored());
    if (machine != QLatin1String("000123")) {
        // A six-character machine whose id ends the longer one's has other tests.
        PatientSample other = sample;
        other.machineId = QStringLiteral("000123");
        other.tests.first().Test_Name = QStringLiteral("TBIL");
        QVERIFY(SampleStore::instance()->store(other, "SerialCom").isStored());
    }
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setFilter(SqlText::equals(QStringLiteral("Machine_ID"), machine));
    QVERIFY(patients->select());
    QCOMPARE(patients->rowCount(), 1);

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    for (const QByteArray &message :
         {LisSampleMessage::ofStoredSample(patients->sampleKey(0)),
          LisSampleMessage::ofStoredSample(SampleKey{sample.chkDatetime, machine})}) {
        QVERIFY(!message.isEmpty());
        QVERIFY(LISComInterface::instance()->queueFrame(message) != 0);
        const QStringList segments = receive(pty);
        QCOMPARE(segments.size(), 5);
        QCOMPARE(segments.at(0).split('|').at(12), machine);
        QCOMPARE(segments.at(3).split('|').mid(4, 2), QStringList({"ALT", "20"}));
    }
}

void tst_LisSendResult::sendingLeavesTheTestListAlone()
{
    // The page shows one sample's tests while another sample is sent: the shared test list
    // keeps its filter and rows (a correction made there must land in the sample shown).
    RecordText shown;
    shown.set(12, "AAAAAA").addResult(1, "ALT", "20", "U/L", "0-40");
    RecordText sent;
    sent.set(12, "BBBBBB").addResult(1, "TBIL", "7.5", "umol/L", "3-20");
    QCOMPARE(PatientResultImporter().import(shown.text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(PatientResultImporter().import(sent.text()).outcome(), ImportOutcome::Stored);
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setFilter(QStringLiteral("Machine_ID = 'BBBBBB'"));
    QVERIFY(patients->select());
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    const QString shownFilter = QStringLiteral("Patient_UID = '666BA8EEAAAAAA'");
    tests->setFilter(shownFilter);
    QVERIFY(tests->select());
    QCOMPARE(tests->rowCount(), 1);

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    QVERIFY(sendRow(0));
    const QStringList segments = receive(pty);
    QCOMPARE(segments.at(3).split('|').mid(4, 2), QStringList({"TBIL", "7.5"}));
    QCOMPARE(tests->filter(), shownFilter);
    QCOMPARE(tests->rowCount(), 1);
    QCOMPARE(tests->record(0).value("Test_Name").toString(), QString("ALT"));
}

QTEST_GUILESS_MAIN(tst_LisSendResult)
#include "tst_lissendresult.moc"

namespace {
// Where a text of the stored sample lands in its message: segment and position.
struct Place {
    int segment;
    int position;
};
}
Q_DECLARE_METATYPE(QVector<Place>)

void tst_LisSendResult::controlBytesStayInsideTheirField_data()
{
    // A pasted name, a typed unit or word result, a cloud document's sample type: each text
    // of the message, on the LIS button's road (the stored sample built and queued) and the
    // cloud forward's (the sink's forward of a stored sample).
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVector<Place>>("places");
    QTest::addColumn<bool>("forward");
    const struct {
        const char *name, *table, *column;
        QVector<Place> places;
    } kTexts[] = {
        {"machine id", "Table_PatientInfo", "Machine_ID", {{0, 12}}},
        {"patient id", "Table_PatientInfo", "Patient_ID", {{1, 3}, {2, 3}}},
        {"name", "Table_PatientInfo", "Patient_Name", {{1, 5}}},
        {"patient type", "Table_PatientInfo", "Patient_Type", {{1, 18}}},
        {"id card", "Table_PatientInfo", "Patient_Idcard", {{1, 21}}},
        {"sample type", "Table_PatientInfo", "Sample_Type", {{2, 15}}},
        {"office", "Table_PatientInfo", "Patient_Office", {{2, 17}}},
        {"panel lot", "Table_PatientInfo", "Panel_Lot", {{2, 46}}},
        {"test name", "Table_PatientTest", "Test_Name", {{3, 4}}},
        {"unit", "Table_PatientTest", "Test_Unit", {{3, 6}}},
        {"word result", "Table_PatientTest", "Result_Mark", {{3, 5}, {3, 13}}},
    };
    for (const auto &t : kTexts) {
        for (const bool forward : {false, true}) {
            QTest::addRow("%s, %s", t.name, forward ? "cloud forward" : "LIS button")
                << t.table << t.column << t.places << forward;
        }
    }
}

void tst_LisSendResult::controlBytesStayInsideTheirField()
{
    // One sample for each byte, the text holding it between ordinary characters.
    QStringList texts;
    for (char b = 0; b < 0x20; ++b)
        texts << QStringLiteral("A") + QChar(ushort(b)) + QStringLiteral("张");
    texts << QStringLiteral("A") + QChar(0x7F) + QStringLiteral("张");
    sendEachTextAndCheckItsPlace(texts);
}

void tst_LisSendResult::textOutsideGb2312StaysInsideItsField_data()
{
    controlBytesStayInsideTheirField_data();
}

void tst_LisSendResult::textOutsideGb2312StaysInsideItsField()
{
    // Qt's GBK would write 東 as 0x96 0x7C, 誠 as 0xD5 0x5C and 億 as 0x83 0x7C: a "|" and a
    // backslash to a LIS that reads GB2312.
    sendEachTextAndCheckItsPlace({QStringLiteral("王東"), QStringLiteral("李誠"),
                                  QStringLiteral("億^|"), QStringLiteral("€5"),
                                  QStringLiteral("Peña😀")});
}

void tst_LisSendResult::sendEachTextAndCheckItsPlace(const QStringList &sentTexts)
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVector<Place>, places);
    QFETCH(bool, forward);
    QList<SampleKey> keys;
    QStringList texts;
    for (const QString &text : sentTexts) {
        SampleKey key{1718331630 + keys.size(), QStringLiteral("000123")};
        if (column == QLatin1String("Machine_ID"))
            key.machineId = QStringLiteral("M") + text;
        QVariantMap info;
        if (table == QLatin1String("Table_PatientInfo") && column != "Machine_ID")
            info.insert(column, text);
        QVERIFY(PatientFixture::insertSample(key.chkDatetime, key.machineId, info));
        // An added test whose result was typed as a word: it goes out as typed.
        const bool word = column == QLatin1String("Result_Mark");
        QVERIFY(PatientFixture::insertTest(
            key.chkDatetime, key.machineId, 1, column == "Test_Name" ? text : "XYZ",
            word ? 0 : 12, 0, 40, column == "Test_Unit" ? text : "U/L", word ? text : ""));
        keys << key;
        texts << (column == QLatin1String("Machine_ID") ? key.machineId : text);
    }

    PtyPair pty;
    QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    for (const SampleKey &key : qAsConst(keys)) {
        if (forward) {
            ResultRecordSink::instance()->forwardStoredSample(key);
        } else {
            const QByteArray message = LisSampleMessage::ofStoredSample(key);
            QVERIFY(LISComInterface::instance()->queueFrame(message, key) != 0);
        }
    }
    const QList<QByteArray> records = receiveRecords(pty, keys.size());
    QCOMPARE(records.size(), keys.size());
    for (int i = 0; i < records.size(); ++i) {
        // The LIS cuts the bytes at its delimiters before it reads any text.
        const Gb2312LisReader lis(records.at(i));
        const QString sent = QString::fromLatin1(texts.at(i).toUtf8().toHex(' '));
        QVERIFY2(lis.segmentCount() == 4, qPrintable(QStringLiteral("%1: %2 segments")
                                                         .arg(sent).arg(lis.segmentCount())));
        for (const auto &[segment, fields] : {std::pair{0, 21}, {1, 32}, {2, 49}, {3, 21}}) {
            QVERIFY2(lis.fieldCount(segment) == fields,
                     qPrintable(QStringLiteral("%1: segment %2 has %3 fields")
                                    .arg(sent).arg(segment).arg(lis.fieldCount(segment))));
        }
        for (const Place &place : qAsConst(places)) {
            QVERIFY2(lis.text(place.segment, place.position) == texts.at(i),
                     qPrintable(QStringLiteral("%1: %2").arg(
                         sent, QString::fromLatin1(
                                   lis.bytes(place.segment, place.position).toHex(' ')))));
        }
    }
}
