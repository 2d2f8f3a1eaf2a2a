/*
 * Imports result records into a database made for the test and compares the rows they leave.
 * RecordText and patient() build the text; PatientResultImporter::import() turns it into a patient
 * row plus one row per result and reports an ImportOutcome, while
 * ResultRecordImport::importRecord() also takes the record's kind into account. The helpers
 * rows(), count() and storedSample() read the tables back with queries of their own. init() and
 * cleanup() give each data row an empty database, which the counts depend on.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "foundation/AppSetting.h"
#include "links/PatientResultImporter.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"

#include "RecordText.h"
#include "TestWorkDir.h"

#include <QSqlQuery>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>

// Patient records into a real database file. Runs under more than one TZ: the stored check
// times are the same whatever zone the computer is set to.
class tst_PatientResultImporter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenRecords_data();
    void goldenRecords();
    void testRows();
    void conventionalUnitMakesTheSampleCommon();
    void recordWithoutResults();
    void duplicateIsDropped();
    void unreadableCheckTimeIsSkipped_data();
    void unreadableCheckTimeIsSkipped();
    void sampleIsStoredWholeOrNotAtAll();
    void pendingEditsStayAlone();
    void storeSaysWhichSampleArrived();
    void dispatch_data();
    void dispatch();
    void badInputChangesNothing();

private:
    static QList<QVariantList> rows(const QString &table);
    // Lives for one test row: made before the database is opened and released after
    // AccessInterface is destroyed.
    std::unique_ptr<TestWorkDir> m_dir;
};

namespace {
const qint64 kCheckSecs = 1718331630;   // 2024-06-14 10:20:30 in China
// The key that ties test rows to their patient: the check time in hex, 1718331630 = 0x666BA8EE,
// followed by the machine id.
const char kUid[] = "666BA8EE000123";

// A patient record without results. Machine id and check time are not set here but come from
// RecordText, and the tests expect them as 000123 and kCheckSecs; a test sets position 12 or 58 to
// get another sample. The birth 19800000 has no month or day and stands for the year alone.
RecordText patient(const QString &version)
{
    RecordText r;
    r.set(7, version)
        .set(23, "P001")
        .set(25, "张三")
        .set(27, "19800000")
        .set(28, "M")
        .set(38, "门诊")
        .set(41, "110101198001011234")
        .set(66, "血清")
        .set(68, "内科")
        .set(95, "000123-1.0-2.0-7-L1-5")
        .set(96, "7")
        .set(97, "L1")
        .set(98, "5");
    return r;
}

// Reads one row, so it suits tests that store a single sample. The map is sorted by column name,
// which lets goldenRecords() compare the columns whatever their order in the table. An empty table
// gives an empty map.
QVariantMap storedSample()
{
    QSqlQuery q("SELECT * FROM Table_PatientInfo");
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i), r.value(i));
    }
    return row;
}

int count(const QString &table)
{
    QSqlQuery q("SELECT count(*) FROM " + table);
    // A result of -1 keeps a failed query apart from an empty table.
    return q.next() ? q.value(0).toInt() : -1;
}
}

void tst_PatientResultImporter::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(AccessInterface::instance()->isOpen());
}

void tst_PatientResultImporter::cleanup()
{
    AccessInterface::destroyInstance();
    m_dir.reset();
}

QList<QVariantList> tst_PatientResultImporter::rows(const QString &table)
{
    QList<QVariantList> out;
    // The order by rowid makes two snapshots comparable and lets badInputChangesNothing() compare
    // just the leading rows.
    QSqlQuery q("SELECT * FROM " + table + " ORDER BY rowid");
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

void tst_PatientResultImporter::goldenRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("expected");

    // Every column of the patient row, as record version 2 with a birth year stores it.
    const QVariantMap base = {
        {"Patient_Name", "张三"}, {"Patient_Sex", "男"}, {"Patient_Age", "44"},
        {"Age_Unit", "岁"}, {"Patient_ID", "P001"}, {"Sample_ChkDatetime", kCheckSecs},
        {"Patient_BedID", ""}, {"Patient_Office", "内科"}, {"Patient_Type", "门诊"},
        {"Sample_Type", "血清"}, {"Panel_ID", 7}, {"Panel_Lot", " "}, {"Panel_Index", -1},
        {"Panel_Errcode", 0}, {"Machine_ID", "000123"}, {"Patient_Diagnosis", ""},
        {"Patient_Remark", " "}, {"Sample_SendDatetime", 0}, {"Submitter", ""},
        {"Operator", ""}, {"Reviewer", ""}, {"Unit_Type", "SI"}, {"Upload_Wire", "0"},
        {"Upload_Wireless", "0"}, {"Patient_Idcard", "110101198001011234"},
        {"Errcode_Grade", 0}, {"Panel_Info", "000123-1.0-2.0-7-L1-5"},
    };
    // Copies base and overwrites the named columns, so a row lists just what differs from version
    // 2 with a birth year.
    auto with = [&](std::initializer_list<std::pair<const char *, QVariant>> changes) {
        QVariantMap m = base;
        for (const auto &c : changes)
            m[c.first] = c.second;
        return m;
    };

    // The error code adds up one bit per kind: icterus 1, hemolysis 2, lipemia 4. The grade has
    // three bits per kind in the same order, where 1+, 2+ and 3+ are 1, 2 and 4. Icterus 2+ gives
    // 1 and 2; hemolysis 3+ with lipemia 1+, in the next row, gives 2 + 4 = 6 and 4 * 8 + 1 * 64 =
    // 96.
    QTest::newRow("version 0: no panel number, Chinese words")
        << patient("0").set(69, "黄疸 2+").text()
        << with({{"Panel_ID", -1}, {"Panel_Errcode", 1}, {"Errcode_Grade", 2},
                 {"Patient_Remark", "黄疸 2+"}});
    // A birth with a month but no day gives an age in months: December 1980 to June 2024 is 43 *
    // 12 + 6 = 522. The English words are stored as a Chinese remark, and a name or id that says
    // unknown is stored empty.
    QTest::newRow("version 1: English words, birth month, unknown name")
        << patient("1").set(69, "hemolysis 3+ lipemia 1+").set(27, "19801200")
               .set(28, "F").set(25, "未知").set(23, "未知").text()
        << with({{"Panel_Errcode", 6}, {"Errcode_Grade", 96}, {"Patient_Age", "522"},
                 {"Age_Unit", "月"}, {"Patient_Sex", "女"}, {"Patient_Name", ""},
                 {"Patient_ID", ""}, {"Patient_Remark", "溶血 3+ 脂血 1+"}});
    // A full date gives an age in days: 16071 from 29 February 1980 to 29 February 2024, and 106
    // more to 14 June make 16177.
    QTest::newRow("version 2: full birth date, sex not given")
        << patient("2").set(69, "icterus 2+ lipemia 1+").set(27, "19800229")
               .set(28, "O").text()
        << with({{"Panel_Errcode", 5}, {"Errcode_Grade", 66}, {"Patient_Age", "16177"},
                 {"Age_Unit", "天"}, {"Patient_Sex", ""},
                 {"Patient_Remark", "黄疸 2+ 脂血 1+"}});
    // A birth that is no date or follows the check stores no age and no unit word.
    for (const char *birth : {"abcd", "19800230", "20991231", "21000000"}) {
        QTest::addRow("no age from birth \"%s\"", birth)
            << patient("2").set(27, birth).text()
            << with({{"Patient_Age", ""}, {"Age_Unit", ""}});
    }
    // In version 3 position 69 holds the code itself: 6 = 2 + 4, hemolysis and lipemia, without
    // grades, so Errcode_Grade stays 0. Lot and index from positions 97 and 98 are stored here,
    // while version 2 leaves them out.
    QTest::newRow("version 3: interference code, lot and index")
        << patient("3").set(69, "6").set(27, "").text()
        << with({{"Panel_Errcode", 6}, {"Panel_Lot", "L1"}, {"Panel_Index", 5},
                 {"Patient_Age", ""}, {"Patient_Remark", "溶血 脂血"}});
    // The interference text has no effect in version 4: icterus 3+ leaves code, grade and remark
    // as in base.
    QTest::newRow("version 4: no interference, no lot")
        << patient("4").set(69, "icterus 3+").text()
        << with({{"Panel_Lot", ""}, {"Panel_Index", -1}});
    QTest::newRow("version that is no number reads 0")
        << patient("v2").set(69, "lipemia 2+").text()
        << with({{"Panel_ID", -1}, {"Panel_Errcode", 4}, {"Errcode_Grade", 128},
                 {"Patient_Remark", "脂血 2+"}});
    QTest::newRow("escaped name and office")
        << patient("2").set(25, "O\\F\\Brien").set(68, "A\\T\\E").text()
        << with({{"Patient_Name", "O|Brien"}, {"Patient_Office", "A&E"}});
}

void tst_PatientResultImporter::goldenRecords()
{
    QFETCH(QString, text);
    QFETCH(QVariantMap, expected);
    QCOMPARE(PatientResultImporter().import(text).outcome(), ImportOutcome::Stored);
    const QVariantMap stored = storedSample();
    QCOMPARE(stored.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Compared as text, since the database may hand back another type than the expected value
        // has. NULL and an empty text look the same here; testRows() tells them apart.
        QVERIFY2(stored.value(it.key()).toString() == it.value().toString(),
                 qPrintable(it.key() + ": " + stored.value(it.key()).toString()));
    }
    QCOMPARE(count("Table_PatientInfo"), 1);
}

void tst_PatientResultImporter::testRows()
{
    // A ratio loses its /1, a comparison sign or --- becomes the mark with result 0, and other
    // text such as abc gives 0 without a mark. In the range -1-5 the first minus is a sign, giving
    // -1 and 5; a lone 9 sets the lower limit and leaves the upper one at 0.
    RecordText r = patient("2");
    r.addResult(1, "ALT", "20", "U/L", "0-40")
        .addResult(2, "A/G", "1.25/1", "", "1.2-2.4")
        .addResult(3, "TBIL", ">=500", "umol/L", "3.4-20.5")
        .addResult(4, "CRE", "<=20", "umol/L", "-1-5")
        .addResult(5, "LDL-C", "---", "mmol/L", "0-3.4")
        .addResult(6, "NEW", "abc", "x", "9");
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    QSqlQuery q("SELECT Patient_UID, Test_ID, Test_Name, Test_Result, Result_Mark, Test_Unit, "
                "Test_RRLLimit, Test_RRULimit, Test_LRLLimit, Test_LRULimit "
                "FROM Table_PatientTest ORDER BY Test_ID");
    // QVariant() stands for SQL NULL, an absent mark, while the unit of A/G is a stored empty
    // text. Both turn into the same string, so the loop compares isNull() as well.
    const QList<QVariantList> expected = {
        {kUid, 1, "ALT", 20.0, QVariant(), "U/L", 0.0, 40.0},
        {kUid, 2, "A/G", 1.25, QVariant(), "", 1.2, 2.4},
        {kUid, 3, "TBIL", 0.0, QString::fromUtf8("≥500"), "umol/L", 3.4, 20.5},
        {kUid, 4, "CRE", 0.0, QString::fromUtf8("≤20"), "umol/L", -1.0, 5.0},
        {kUid, 5, "LDL-C", 0.0, "---", "mmol/L", 0.0, 3.4},
        {kUid, 6, "NEW", 0.0, QVariant(), "x", 9.0, 0.0},
    };
    for (const QVariantList &row : expected) {
        QVERIFY(q.next());
        for (int i = 0; i < row.size(); ++i) {
            QVERIFY2(q.value(i).isNull() == row.at(i).isNull()
                         && q.value(i).toString() == row.at(i).toString(),
                     qPrintable(QString("%1 column %2: %3").arg(row.at(2).toString()).arg(i)
                                    .arg(q.value(i).toString())));
        }
        // The import leaves both linearity limits NULL and not 0.
        QVERIFY(q.value(8).isNull() && q.value(9).isNull());
    }
    QVERIFY(!q.next());
    QCOMPARE(storedSample().value("Unit_Type").toString(), QString("SI"));
}

void tst_PatientResultImporter::conventionalUnitMakesTheSampleCommon()
{
    RecordText r = patient("2");
    // One result in mg/dL decides for the whole sample; without one it stays SI, as testRows()
    // shows.
    r.addResult(1, "ALT", "20", "U/L", "0-40").addResult(2, "GLU", "99", "mg/dL", "70-110");
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(storedSample().value("Unit_Type").toString(), QString("Common"));
}

void tst_PatientResultImporter::recordWithoutResults()
{
    QCOMPARE(PatientResultImporter().import(patient("2").text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_PatientInfo"), 1);
    QCOMPARE(count("Table_PatientTest"), 0);
}

void tst_PatientResultImporter::duplicateIsDropped()
{
    RecordText first = patient("2");
    first.addResult(1, "ALT", "20", "U/L", "0-40");
    // Differs from the first record in name and result but shares its check time and machine, and
    // these two make the key. The stored sample stays as it was; nothing is updated.
    RecordText second = patient("2").set(25, "李四");
    second.addResult(1, "ALT", "99", "U/L", "0-40");
    PatientResultImporter importer;
    QCOMPARE(importer.import(first.text()).outcome(), ImportOutcome::Stored);
    const auto patients = rows("Table_PatientInfo");
    const auto tests = rows("Table_PatientTest");
    QCOMPARE(importer.import(second.text()).outcome(), ImportOutcome::Duplicate);
    QCOMPARE(rows("Table_PatientInfo"), patients);
    QCOMPARE(rows("Table_PatientTest"), tests);
    // Another machine's sample at the same moment is a sample of its own.
    QCOMPARE(importer.import(second.set(12, "KV999999").text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_PatientInfo"), 2);
}

void tst_PatientResultImporter::unreadableCheckTimeIsSkipped_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("empty") << "";
    QTest::newRow("30 February") << "20240230102030";
    QTest::newRow("cut short") << "202406141020";
    QTest::newRow("text") << "yesterday";
}

void tst_PatientResultImporter::unreadableCheckTimeIsSkipped()
{
    QFETCH(QString, time);
    PatientResultImporter importer;
    const QString bad = patient("2").set(58, time).addResult(1, "ALT", "20", "U/L", "").text();
    // Each ignoreMessage() covers one warning and fails the test if none comes, so it also checks
    // that the skip is reported. The second import needs one of its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable check time"));
    QCOMPARE(importer.import(bad).outcome(), ImportOutcome::Malformed);
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_PatientTest"), 0);
    // A second such record is not taken for a copy of the first: it is skipped the same way,
    // and a readable record of the same machine is stored.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable check time"));
    QCOMPARE(importer.import(bad).outcome(), ImportOutcome::Malformed);
    QCOMPARE(importer.import(patient("2").text()).outcome(), ImportOutcome::Stored);
}

void tst_PatientResultImporter::sampleIsStoredWholeOrNotAtAll()
{
    // The database refuses the third test row: neither the patient row nor the first two
    // test rows may stay behind.
    QSqlQuery trigger;
    // RAISE(ABORT) undoes the one insert that fails and leaves earlier ones of the transaction in
    // place, so the zero counts below show that the import itself rolls back.
    QVERIFY(trigger.exec("CREATE TRIGGER refuse BEFORE INSERT ON Table_PatientTest "
                         "WHEN NEW.Test_Name = 'BOOM' BEGIN SELECT RAISE(ABORT, 'full'); END"));
    RecordText r = patient("2");
    r.addResult(1, "ALT", "20", "U/L", "0-40")
        .addResult(2, "AST", "20", "U/L", "0-40")
        .addResult(3, "BOOM", "1", "", "");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Failed);
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_PatientTest"), 0);

    // Nothing half-stored blocks the sample when it comes again.
    QVERIFY(trigger.exec("DROP TRIGGER refuse"));
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_PatientTest"), 3);
}

void tst_PatientResultImporter::pendingEditsStayAlone()
{
    QCOMPARE(PatientResultImporter().import(patient("2").text()).outcome(), ImportOutcome::Stored);
    PatientInfoSqlTableModel *model = AccessInterface::instance()->patientInfoModel();
    model->setFilter(QString());
    model->select();
    QCOMPARE(model->rowCount(), 1);
    // The operator is typing a name and has not saved it yet.
    QVERIFY(model->setData(model->index(0, 0), "王五"));
    // The typed name exists in the model alone until submitAll(). An import that selected this
    // model again would discard it, and one that submitted the model would save it too early.
    QVERIFY(model->isDirty());

    const QString other = patient("2").set(58, "20240614110000").text();
    QCOMPARE(PatientResultImporter().import(other).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_PatientInfo"), 2);
    QVERIFY(model->isDirty());
    QCOMPARE(model->data(model->index(0, 0)).toString(), QString("王五"));
    QVERIFY(model->submitAll());
    // Ordered by check time: the edited sample of 10:20:30 comes first, then the one imported for
    // 11:00:00, whose name the operator's save must not touch.
    QSqlQuery q("SELECT Patient_Name FROM Table_PatientInfo ORDER BY Sample_ChkDatetime");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("王五"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("张三"));
}

void tst_PatientResultImporter::storeSaysWhichSampleArrived()
{
    // The import re-reads no model (the patient page follows the store's notice itself):
    // the shared lists keep their filter and their rows.
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    // The filter fits the sample about to arrive, so a re-read by the import would show as
    // rowCount() 1 instead of 0.
    const QString filter = "Machine_ID = '000123'";
    patients->setFilter(filter);
    QCOMPARE(patients->rowCount(), 0);
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    tests->setFilter(QString());
    QSignalSpy stored(SampleStore::instance(), &SampleStore::samplesChanged);

    RecordText r = patient("2");
    r.addResult(1, "ALT", "20", "U/L", "0-40");
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(patients->filter(), filter);
    QCOMPARE(patients->rowCount(), 0);
    QCOMPARE(tests->filter(), QString());
    // One import sends one signal, which carries the kind of change and the keys of the samples,
    // check time and machine id together.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Added);
    QCOMPARE(stored.at(0).at(1).value<QVector<SampleKey>>(),
             (QVector<SampleKey>{{kCheckSecs, "000123"}}));
    // A duplicate is no news.
    QCOMPARE(PatientResultImporter().import(r.text()).outcome(), ImportOutcome::Duplicate);
    QCOMPARE(stored.size(), 1);
}

void tst_PatientResultImporter::dispatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("patients");
    QTest::newRow("patient") << patient("2").text() << int(ImportOutcome::Stored) << 1;
    QTest::newRow("kind that is no number is a patient")
        << patient("2").set(15, "x").text() << int(ImportOutcome::Stored) << 1;
    QTest::newRow("kind 1 is ignored")
        << patient("2").set(15, "1").text() << int(ImportOutcome::Ignored) << 0;
    QString cut = patient("2").text();
    // Dropping the last bar and what follows it takes one position from the 100, so the record is
    // no longer usable.
    cut.truncate(cut.lastIndexOf('|'));
    QTest::newRow("99 positions are ignored") << cut << int(ImportOutcome::Ignored) << 0;
    QTest::newRow("QC record does not make a patient")
        << patient("2").set(15, "2").text() << int(ImportOutcome::Ignored) << 0;
}

void tst_PatientResultImporter::dispatch()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(int, patients);
    // Both origins write to the same database: what the first pass stored, the second has to
    // report as Duplicate, while an ignored record is ignored again. The patient count after both
    // passes is therefore still 1 or 0.
    for (const auto road : {RecordSink::Origin::Serial, RecordSink::Origin::Lan}) {
        QCOMPARE(int(ResultRecordImport::importRecord(OruResultMessage(text), road).outcome()),
                 road == RecordSink::Origin::Serial || outcome != int(ImportOutcome::Stored)
                     ? outcome : int(ImportOutcome::Duplicate));
    }
    QCOMPARE(count("Table_PatientInfo"), patients);
}

void tst_PatientResultImporter::badInputChangesNothing()
{
    RecordText good = patient("2");
    good.addResult(1, "ALT", "20", "U/L", "0-40").addResult(2, "GLU", "5.5", "mmol/L", "");
    QCOMPARE(PatientResultImporter().import(good.text()).outcome(), ImportOutcome::Stored);
    const auto patients = rows("Table_PatientInfo");
    const auto tests = rows("Table_PatientTest");

    QStringList inputs;
    const QString text = good.text();
    // Cuts at 0, 7, 14 and so on, so the first input is the empty text.
    for (int cut = 0; cut < text.size(); cut += 7)
        inputs << text.left(cut);
    QString stray = text;
    for (int i = 10; i < stray.size(); i += 37)
        stray.insert(i, '|');
    inputs << stray << QString(text).replace('\r', '|') << QString(text).remove('\r');
    QTextCodec *gb = QTextCodec::codecForName("GB2312");
    QByteArray garbage = gb->fromUnicode(text);
    for (int i = 30; i < garbage.size(); i += 23)
        garbage[i] = char(0xFF);
    inputs << gb->toUnicode(garbage);
    inputs << patient("2").set(25, QString(1 << 20, QChar(0x5F20))).text();
    inputs << patient("2").set(15, "2").text() << QString(5000, '|');

    // Broken records may log many warnings, so a handler that drops them is in place during the
    // loop. Nothing in between returns early, and the previous handler is back before the first
    // check.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                          const QString &) {});
    // What became of each input does not matter here, only what was stored before.
    for (const QString &input : inputs) {
        const OruResultMessage message(input);
        static_cast<void>(ResultRecordImport::importRecord(message, RecordSink::Origin::Serial));
        static_cast<void>(ResultRecordImport::importRecord(message, RecordSink::Origin::Lan));
    }
    qInstallMessageHandler(previous);
    const auto after = rows("Table_PatientInfo");
    // Some inputs may still be readable enough to be stored as samples of their own, so new rows
    // are allowed behind the old ones, which must keep their content and order.
    QVERIFY(after.size() >= patients.size());
    QCOMPARE(after.mid(0, patients.size()), patients);
    QCOMPARE(rows("Table_PatientTest").mid(0, tests.size()), tests);
}

QTEST_GUILESS_MAIN(tst_PatientResultImporter)
#include "tst_patientresultimporter.moc"
