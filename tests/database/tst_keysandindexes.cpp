#include "database/AccessInterface.h"
#include "database/PanelSamples.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SqlText.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"

#include "OlderDatabaseFile.h"
#include "QueryPlan.h"
#include "StoredRows.h"
#include "StoredTables.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The keys and indexes every start ensures (KeysAndIndexes, TableRekey): in a new file, and
// in files stored before them, whose rows, indexes, triggers and views must all come through.
namespace {

using StoredRows::exec;
using StoredTables::count;
using StoredTables::primaryKey;
using StoredTables::rows;
using StoredTables::stored;
using StoredTables::text;

QSqlDatabase db()
{
    return QSqlDatabase::database();
}

const QStringList kSampleKey = {"Machine_ID", "Sample_ChkDatetime"};

// The readers of a sample's tests.
enum Reader { TestList, StoredTests, PanelTests };

// The indexes a table has besides its key, each as "name(column,...)" and " partial" for one
// that holds only some rows.
QStringList indexesOf(const QString &table)
{
    QSqlQuery list(db());
    list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(table));
    QStringList out;
    while (list.next()) {
        if (list.value(3).toString() != QLatin1String("c"))
            continue; // the key's own
        const QString name = list.value(1).toString();
        QSqlQuery info(db());
        info.exec(QStringLiteral("PRAGMA index_info(%1)").arg(name));
        QStringList columns;
        while (info.next())
            columns << info.value(2).toString();
        out << name + QLatin1Char('(') + columns.join(QLatin1Char(',')) + QLatin1Char(')')
                   + (list.value(4).toInt() ? QStringLiteral(" partial") : QString());
    }
    out.sort();
    return out;
}

} // namespace

class tst_KeysAndIndexes : public QObject
{
    Q_OBJECT

private slots:
    void keyIncludesMachineAndIsUnique_data();
    void keyIncludesMachineAndIsUnique();
    void olderQcKeyIsRebuiltWithItsRows();
    void olderSampleTableGetsTheKey_data();
    void olderSampleTableGetsTheKey();
    void olderFileWithDuplicateSamplesKeepsEveryRow();
    void selectionsUseIndexes_data();
    void selectionsUseIndexes();
    void listPlacesAFarRowInItsIndexAlone();
    void olderListIndexGivesWayToTheListsOrder();
    void testTableHasOneIndex_data();
    void testTableHasOneIndex();
    void sampleTestsComeInTheirOrder_data();
    void sampleTestsComeInTheirOrder();
    void wireUploadListReadsOnlyMarkedSamples();
};

void tst_KeysAndIndexes::keyIncludesMachineAndIsUnique_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second"); // the same key but for the analyzer
    QTest::addColumn<QString>("again");  // the key of one of them once more
    QTest::newRow("QC runs")
        << "Table_QCResult" << QStringList{"Sample_ChkDatetime", "Test_Name", "Machine_ID"}
        << "INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name, "
           "Test_Result) VALUES ('000001', 1700000000, 'ALT', 40)"
        << "INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name, "
           "Test_Result) VALUES ('000002', 1700000000, 'ALT', 41)"
        << "INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name) "
           "VALUES ('000002', 1700000000, 'ALT')";
    // The key itself, which the shared model updates and deletes by.
    QTest::newRow("samples")
        << "Table_PatientInfo" << kSampleKey
        << "INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
           "VALUES (1700000000, '000001')"
        << "INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
           "VALUES (1700000000, '000002')"
        << "INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
           "VALUES (1700000000, '000001')";
}

void tst_KeysAndIndexes::keyIncludesMachineAndIsUnique()
{
    QFETCH(QString, table);
    QFETCH(QStringList, key);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, again);
    TestDatabase t;
    QCOMPARE(primaryKey(table), key);
    QVERIFY(exec(first));
    QVERIFY(exec(second));
    QSqlQuery q(db());
    QVERIFY(!q.exec(again));
    QCOMPARE(count(table), 2);
}

void tst_KeysAndIndexes::olderQcKeyIsRebuiltWithItsRows()
{
    TestWorkDir dir;
    // An older file whose QC table still has the key without the machine number.
    QVERIFY(OlderDatabaseFile::build(dir.filePath("JQV_Brenvik_M.mdb"), 7,
                   {"CREATE TABLE Table_QCResult(Machine_ID varchar(255),Lot varchar(255),"
                    "Sample_ChkDatetime double,Panel_ID double,Panel_Lot varchar(255),"
                    "Panel_Index double,Test_Name varchar(255),Test_Result double,"
                    "Test_Unit varchar(255),Target_Common double,SD_Common double,"
                    "Target_SI double,SD_SI double,PRIMARY KEY(Sample_ChkDatetime,Test_Name));",
                    "INSERT INTO Table_QCResult VALUES ('000001','L1',1700000000,7,'P',1,'ALT',"
                    "40,'U/L',38,5,38,5)"}));
    AccessInterface::destroyInstance();
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(primaryKey("Table_QCResult"),
             (QStringList{"Sample_ChkDatetime", "Test_Name", "Machine_ID"}));
    QCOMPARE(rows("Table_QCResult"),
             QStringList{"000001|L1|1700000000|7|P|1|ALT|40|U/L|38|5|38|5|NULL"});
    QVERIFY(exec("INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name) "
                 "VALUES ('000002', 1700000000, 'ALT')"));
    AccessInterface::destroyInstance();
}

void tst_KeysAndIndexes::olderSampleTableGetsTheKey_data()
{
    QTest::addColumn<QStringList>("older");  // what else the older file holds
    QTest::addColumn<QStringList>("after");  // run once the program has opened it
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain file") << QStringList{} << QStringList{}
                                << "SELECT count(*) FROM sqlite_master WHERE name LIKE '%Rekeyed'"
                                << "0";
    // The patient search by a test result reads this index alone, in a file stored before
    // it as in a new one.
    QTest::newRow("search index added")
        << QStringList{} << QStringList{}
        << "SELECT count(*) FROM sqlite_master WHERE name = 'Index_PatientTest_Sample' "
           "AND tbl_name = 'Table_PatientTest'"
        << "1";
    QTest::newRow("index left by a file that once held a copy")
        << QStringList{"CREATE INDEX Index_PatientInfo_Machine_Time "
                       "ON Table_PatientInfo(Machine_ID, Sample_ChkDatetime)"}
        << QStringList{}
        << "SELECT count(*) FROM sqlite_master WHERE name LIKE 'Index_PatientInfo%'" << "0";
    QTest::newRow("index of its own")
        << QStringList{"CREATE INDEX Local_Names ON Table_PatientInfo(Patient_Name)"}
        << QStringList{}
        << "SELECT count(*) FROM sqlite_master WHERE name = 'Local_Names' "
           "AND tbl_name = 'Table_PatientInfo'"
        << "1";
    QTest::newRow("trigger on it")
        << QStringList{"CREATE TABLE Audit(n)",
                       "CREATE TRIGGER Audit_Insert AFTER INSERT ON Table_PatientInfo "
                       "BEGIN INSERT INTO Audit VALUES (new.Patient_Name); END"}
        << QStringList{"INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                       "Machine_ID) VALUES ('D', 1700000300, '000001')"}
        << "SELECT group_concat(n) FROM Audit" << "D";
    QTest::newRow("view over it")
        << QStringList{"CREATE VIEW Named AS SELECT Patient_Name FROM Table_PatientInfo "
                       "WHERE Patient_Name <> ''"}
        << QStringList{} << "SELECT group_concat(Patient_Name, ',') FROM Named"
        << "B,A,O'Neil";
}

void tst_KeysAndIndexes::olderSampleTableGetsTheKey()
{
    QFETCH(QStringList, older);
    QFETCH(QStringList, after);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    // Stored out of key order, one of them already acknowledged, one mostly empty.
    QVERIFY(OlderDatabaseFile::build(path, 18,
                   QStringList{"INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                               "Machine_ID, Panel_ID, Upload_Wire, Panel_Info) VALUES "
                               "('B', 1700000200, '000002', 7, '2', 'P-1')",
                               "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                               "Machine_ID) VALUES ('removed', 1700000000, '000001')",
                               "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                               "Machine_ID, Patient_Age, Errcode_Grade) VALUES "
                               "('A', 1700000100, '000001', '40', 3)",
                               "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                               "Machine_ID) VALUES ('O''Neil', 1700000200, '000001')",
                               "DELETE FROM Table_PatientInfo WHERE Patient_Name = 'removed'"}
                       + older));
    const QStringList before = stored(path, "Table_PatientInfo");
    QCOMPARE(before.size(), 4);
    QVERIFY(!before.first().contains("not null"));

    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY2(access->isOpen(), qPrintable(access->openError()));
    QCOMPARE(primaryKey("Table_PatientInfo"), kSampleKey);
    for (const QString &sql : after)
        QVERIFY(exec(sql));
    QSqlQuery q(db());
    QVERIFY2(q.exec(probe) && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(text(q.value(0)), expected);
    q.finish();
    QVERIFY(!q.exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
                    "VALUES (1700000200, '000002')"));
    // A second start finds the key and leaves the table as it is.
    AccessInterface::destroyInstance();
    const QStringList migrated = stored(path, "Table_PatientInfo");
    // Same columns, types and rows, each under its old row number (a row was removed in
    // between, so the numbers are not the places).
    QCOMPARE(migrated.mid(0, 4), before);
    QVERIFY(AccessInterface::instance()->isOpen());
    AccessInterface::destroyInstance();
    QCOMPARE(stored(path, "Table_PatientInfo"), migrated);
}

void tst_KeysAndIndexes::olderFileWithDuplicateSamplesKeepsEveryRow()
{
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    const QString insert = "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                           "Machine_ID, Patient_Age, Patient_Remark) VALUES ";
    // A was stored first, B and E later under its key; F and G have no machine, so no key.
    QVERIFY(OlderDatabaseFile::build(path, 18,
                   {insert + "('A', 1700000000, '000001', '40', NULL)",
                    insert + "('C', 1700000000, '000002', NULL, NULL)",
                    insert + "('B', 1700000000, '000001', '41', 'copy')",
                    insert + "('D', 1700000100, '000001', NULL, NULL)",
                    insert + "('E', 1700000000, '000001', NULL, 'second copy')",
                    insert + "('F', 1700000200, NULL, NULL, NULL)",
                    insert + "('G', 1700000200, NULL, NULL, NULL)"}));
    const QStringList before = stored(path, "Table_PatientInfo");
    QCOMPARE(before.size(), 8);

    AccessInterface::destroyInstance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromUtf8("重复的样本")));
    // What the start-up shows in its warning box (tests/app/tst_databasefile).
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(AccessInterface::instance()->startupWarnings(),
             QStringList(QString::fromUtf8("Table_PatientInfo 中有 2 行重复的样本 (检测时间和设备编号相同), "
                               "已移至数据表 Table_PatientInfo_Duplicates; "
                               "每个样本保留最先存入的一行")));
    QCOMPARE(primaryKey("Table_PatientInfo"), kSampleKey);
    AccessInterface::destroyInstance();

    // Every row is still in the file: the first of each sample in place under its row
    // number, the later copies whole and in stored order beside it.
    const QStringList kept = stored(path, "Table_PatientInfo");
    const QStringList aside = stored(path, "Table_PatientInfo_Duplicates");
    QCOMPARE(kept.first(), before.first());
    QCOMPARE(aside.first(), before.first());
    QCOMPARE(kept.mid(1), (QStringList{before.at(1), before.at(2), before.at(4), before.at(6),
                                       before.at(7)}));
    QCOMPARE(aside.size(), 3);
    for (int i : {1, 2}) {
        const QString moved = before.at(i == 1 ? 3 : 5);
        QCOMPARE(aside.at(i).section('|', 1), moved.section('|', 1));
    }

    // A second start finds nothing to move and changes nothing.
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(AccessInterface::instance()->startupWarnings(), QStringList());
    AccessInterface::destroyInstance();
    QCOMPARE(stored(path, "Table_PatientInfo"), kept);
    QCOMPARE(stored(path, "Table_PatientInfo_Duplicates"), aside);
}

void tst_KeysAndIndexes::selectionsUseIndexes_data()
{
    QTest::addColumn<QString>("select");
    QTest::newRow("one device's day")
        << "SELECT * FROM Table_PatientInfo WHERE Sample_ChkDatetime >= 1700000000 and "
           "Sample_ChkDatetime <= 1700086399 and Machine_ID = '000001'";
    QTest::newRow("every device's day, newest first")
        << "SELECT * FROM Table_PatientInfo WHERE Sample_ChkDatetime >= 1700000000 and "
           "Sample_ChkDatetime <= 1700086399 ORDER BY Table_PatientInfo.Sample_ChkDatetime DESC";
    QTest::newRow("next machine along the key")
        << "SELECT min(Machine_ID) FROM Table_PatientInfo WHERE Machine_ID > '000001'";
    QTest::newRow("a sample without machine")
        << "SELECT 1 FROM Table_PatientInfo WHERE Machine_ID IS NULL OR Machine_ID = '' LIMIT 1";
    QTest::newRow("one sample's tests")
        << "SELECT * FROM Table_PatientTest WHERE Patient_UID = '6553F100000001'";
    QTest::newRow("one device's QC runs")
        << "SELECT * FROM Table_QCResult WHERE Machine_ID = '000001' and "
           "Sample_ChkDatetime >= 1700000000";
    // The patient list's windows, read from a key on (or back from it, upward).
    const QString window = "SELECT * FROM Table_PatientInfo WHERE (%1) AND Sample_ChkDatetime "
                           "IS NOT NULL AND Machine_ID IS NOT NULL AND (Sample_ChkDatetime, "
                           "Machine_ID) %2 (1700050000, '000002') ORDER BY Sample_ChkDatetime "
                           "%3, Machine_ID %3 LIMIT 200";
    const QString day = "Sample_ChkDatetime >= 1700000000 and Sample_ChkDatetime <= 1700086399";
    QTest::newRow("the list's window below a key, every device's day")
        << window.arg(day, "<", "DESC");
    QTest::newRow("the list's window above a key, every device's day")
        << window.arg(day, ">", "ASC");
    QTest::newRow("the list's window below a key, one device's day")
        << window.arg("Machine_ID = '000001' and " + day, "<", "DESC");
    QTest::newRow("the list's window below a key, every sample")
        << window.arg("1 = 1", "<", "DESC");
    // The patient search's selections: tests/patient/tst_patientsearchfilter.
}

void tst_KeysAndIndexes::selectionsUseIndexes()
{
    QFETCH(QString, select);
    TestDatabase t;
    const QString plan = QueryPlan::of(select);
    const QString fault = QueryPlan::fault(plan);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QLatin1Char('\n') + plan));
}

void tst_KeysAndIndexes::listPlacesAFarRowInItsIndexAlone()
{
    // The row a million rows down the list of every sample is found by counting entries of
    // the list's index, never the table's rows, and without a sort.
    TestDatabase t;
    const QString plan = QueryPlan::of(
        "SELECT Sample_ChkDatetime, Machine_ID FROM Table_PatientInfo WHERE Sample_ChkDatetime "
        "IS NOT NULL AND Machine_ID IS NOT NULL ORDER BY Sample_ChkDatetime DESC, Machine_ID "
        "DESC LIMIT 1 OFFSET 1000000");
    QVERIFY2(plan.contains("USING COVERING INDEX Index_DayList_PatientInfo"), qPrintable(plan));
    QVERIFY2(!plan.contains("TEMP B-TREE"), qPrintable(plan));
}

void tst_KeysAndIndexes::olderListIndexGivesWayToTheListsOrder()
{
    // The previous program's index of the check time alone orders no two samples of one
    // second: a start replaces it by the list's, once.
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    QVERIFY(OlderDatabaseFile::build(
        path, 18,
        {"CREATE INDEX Index_DayList_PatientInfo ON Table_PatientInfo(Sample_ChkDatetime DESC)",
         "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID) VALUES "
         "('A', 1700000000, '000001')"}));
    const auto indexSql = [] {
        QSqlQuery q(db());
        return q.exec("SELECT sql FROM sqlite_master WHERE name = 'Index_DayList_PatientInfo'")
                && q.next()
            ? q.value(0).toString()
            : QString();
    };
    AccessInterface::destroyInstance();
    QVERIFY2(AccessInterface::instance()->isOpen(),
             qPrintable(AccessInterface::instance()->openError()));
    const QString made = indexSql();
    QVERIFY2(made.contains("Sample_ChkDatetime DESC, Machine_ID DESC"), qPrintable(made));
    const QString plan = QueryPlan::of(
        "SELECT * FROM Table_PatientInfo WHERE Sample_ChkDatetime IS NOT NULL AND Machine_ID IS "
        "NOT NULL ORDER BY Sample_ChkDatetime DESC, Machine_ID DESC LIMIT 200");
    QVERIFY2(!plan.contains("TEMP B-TREE"), qPrintable(plan));
    // A second start leaves it as it is.
    AccessInterface::destroyInstance();
    QVERIFY(AccessInterface::instance()->isOpen());
    QCOMPARE(indexSql(), made);
    AccessInterface::destroyInstance();
}

void tst_KeysAndIndexes::testTableHasOneIndex_data()
{
    QTest::addColumn<QStringList>("older"); // the test table's indexes in a file stored before
    QTest::newRow("a new file") << QStringList{};
    QTest::newRow("a file with the UID's and the search's indexes")
        << QStringList{"CREATE INDEX Index_PatientTest_UID ON Table_PatientTest(Patient_UID)",
                       "CREATE INDEX Index_PatientTest_Search ON Table_PatientTest(Patient_UID, "
                       "Test_Name, Test_Result) WHERE Test_Result IS NOT NULL"};
    QTest::newRow("a file with the UID's index only")
        << QStringList{"CREATE INDEX Index_PatientTest_UID ON Table_PatientTest(Patient_UID)"};
}

void tst_KeysAndIndexes::testTableHasOneIndex()
{
    // Every sample stored writes each index of the test table; one serves the reads of a
    // sample's tests and the search by a test, in a file stored before as in a new one, and
    // every row stays as it was.
    QFETCH(QStringList, older);
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    QVERIFY(OlderDatabaseFile::build(
        path, 18,
        QStringList{"INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                    "Test_Result) VALUES ('6553F100000001', 2, 'TP', 70)",
                    "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                    "Test_Result) VALUES ('6553F100000001', 1, 'ALT', NULL)"}
            + older));
    const QStringList before = stored(path, "Table_PatientTest");
    for (int start = 0; start < 2; ++start) {
        AccessInterface::destroyInstance();
        QVERIFY2(AccessInterface::instance()->isOpen(),
                 qPrintable(AccessInterface::instance()->openError()));
        QCOMPARE(indexesOf("Table_PatientTest"),
                 QStringList{"Index_PatientTest_Sample(Patient_UID,Test_Name,Test_Result)"});
    }
    AccessInterface::destroyInstance();
    QCOMPARE(stored(path, "Table_PatientTest"), before);
}

void tst_KeysAndIndexes::sampleTestsComeInTheirOrder_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QStringList>("expected");
    // By number, tests that share one as they were stored: what the page's list, the merge,
    // the LIS message and the report take for the sample's order.
    const QStringList byNumber = {"UREA", "CRE", "ALT", "ALB", "TP"};
    QTest::newRow("the test list, sorted as the page sorts it") << int(TestList) << byNumber;
    QTest::newRow("a stored sample's tests (the LIS message)") << int(StoredTests) << byNumber;
    QTest::newRow("a sample's test names for the print items, as stored")
        << int(PanelTests) << QStringList{"TP", "UREA", "ALT", "ALB", "CRE"};
}

void tst_KeysAndIndexes::sampleTestsComeInTheirOrder()
{
    // The test table's index holds a sample's tests by name; no reader may take that order
    // for the sample's own.
    QFETCH(int, reader);
    QFETCH(QStringList, expected);
    TestDatabase t;
    QVERIFY(exec("DELETE FROM Table_PatientTest"));
    QSqlQuery insert(db());
    QVERIFY(insert.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                           "Test_Result) VALUES (?, ?, ?, 20)"));
    const QList<QPair<int, QString>> tests = {
        {3, "TP"}, {1, "UREA"}, {2, "ALT"}, {2, "ALB"}, {1, "CRE"}};
    const SampleKey key{0x6553F100, QStringLiteral("000001")};
    for (const auto &test : tests) {
        insert.addBindValue(key.patientUid());
        insert.addBindValue(test.first);
        insert.addBindValue(test.second);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
    // A sample beside it, whose test sorts first by every order.
    insert.addBindValue(SampleKey{0x6553F100, QStringLiteral("000002")}.patientUid());
    insert.addBindValue(0);
    insert.addBindValue(QStringLiteral("AAA"));
    QVERIFY(insert.exec());

    QStringList listed;
    switch (Reader(reader)) {
    case TestList: {
        PatientTestSqlTableModel *model = AccessInterface::instance()->patientTestModel();
        model->setSort(PatientTestTable::TestIdColumn, Qt::AscendingOrder);
        model->setSample(key);
        QVERIFY(model->select());
        for (int row = 0; row < model->rowCount(); ++row)
            listed << model->index(row, PatientTestTable::TestNameColumn).data().toString();
        // Looked up by the sample's key in the index, in a file of any size.
        const QString plan = QueryPlan::of(model->query().lastQuery());
        QVERIFY2(plan.contains("USING INDEX Index_PatientTest_Sample (Patient_UID=?)")
                     && !plan.contains("SCAN"),
                 qPrintable(plan));
        model->setFilter(SqlText::equals(PatientTestTable::Patient_UID, QString()));
        break;
    }
    case StoredTests: {
        QVector<SampleTest> read;
        QVERIFY(StoredSample::tests(key, &read));
        for (const SampleTest &test : qAsConst(read))
            listed << test.Test_Name;
        break;
    }
    case PanelTests:
        listed = PanelSamples::testNames(key.patientUid());
        break;
    }
    QCOMPARE(listed, expected);
}

void tst_KeysAndIndexes::wireUploadListReadsOnlyMarkedSamples()
{
    // The start of the Cable kind reads the samples still to go back to their analyzer: it
    // walks an index that holds only those, in the order the list wants, never every sample.
    TestDatabase t;
    QSqlQuery q(db());
    QVERIFY(q.exec("EXPLAIN QUERY PLAN SELECT * FROM Table_PatientInfo WHERE Upload_Wire = '1' "
                   "ORDER BY Machine_ID, Sample_ChkDatetime"));
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + '\n';
    QVERIFY2(plan.contains("USING INDEX Index_WireUpload_PatientInfo"), qPrintable(plan));
    QVERIFY2(!plan.contains("TEMP B-TREE"), qPrintable(plan));
}

QTEST_GUILESS_MAIN(tst_KeysAndIndexes)
#include "tst_keysandindexes.moc"
