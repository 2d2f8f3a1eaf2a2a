/*
 * Runs the database layer on real SQLite files and compares what it leaves there with literal
 * expected values. Content is read back as text, one string for each row with its columns joined
 * by '|', so an expectation can be written as a single string. The helpers read through the
 * default connection and therefore see whichever file AccessInterface has open at that moment.
 * Cases that only read share one new file through fresh(). Cases that change a file make their
 * own, then start AccessInterface again so that the schema steps run over it.
 */
#include "database/AccessInterface.h"
#include "database/SchemaSteps.h"

#include "OlderDatabaseFile.h"
#include "StoredTables.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The schema steps (SchemaSteps and the steps it runs): what a new file holds, what a second
// start leaves, how an older file comes up to the current version, and a failing step. The
// keys and indexes of the last step: tst_keysandindexes.
namespace {

using StoredTables::count;
using StoredTables::primaryKey;
using StoredTables::rows;

// Looked up at each call instead of being kept, because a stored QSqlDatabase would still hold the
// connection when a restart closes and removes it.
QSqlDatabase db()
{
    return QSqlDatabase::database();
}

// Takes the condition without the word WHERE. Only a single match gives the row itself. Otherwise
// the number of matches is returned, so a missing or doubled default shows up in the failure
// message, and a case can expect "0 rows" to prove that something is absent.
QString row(const QString &table, const QString &where)
{
    const QStringList all = rows(table, QStringLiteral("WHERE ") + where);
    return all.size() == 1 ? all.first() : QStringLiteral("%1 rows").arg(all.size());
}

QStringList allTables()
{
    QSqlQuery q(db());
    // SQLite's own tables are left out. Sorting by name makes two files comparable even if their
    // tables were created in a different order, as happens when one was upgraded and the other is
    // new.
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The whole content of the file, table by table.
QStringList dump()
{
    QStringList out;
    // An entry is the table name, a colon and the rows joined by semicolons, so an empty table
    // gives just "Table_Item:". Column types, keys and indexes are not part of it, so equal dumps
    // say nothing about those.
    for (const QString &table : allTables())
        out << table + QLatin1Char(':') + rows(table).join(QLatin1Char(';'));
    return out;
}

// "name type,name type,..." as the table declares its columns.
QString declared(const QString &table)
{
    QSqlQuery q(db());
    // Fields 1 and 2 of each result row are the column's name and declared type, in table order.
    // An unknown table gives no rows and so an empty string, which then fails the comparison.
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList out;
    while (q.next())
        out << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return out.join(QLatin1Char(','));
}

// Logs the statement and the engine's message itself, since QVERIFY around the call would report
// only that the expression was false.
bool exec(const QString &sql)
{
    QSqlQuery q(db());
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning() << sql << q.lastError().text();
    return ok;
}

// The order counts: QStringList compares element by element, so the same two columns the other way
// round would not match.
const QStringList kSampleKey = {"Machine_ID", "Sample_ChkDatetime"};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// once before the test of the same name, which then runs for each row. There is no init() or
// cleanup() here, so each case has to arrange its own file.
class tst_Schema : public QObject
{
    Q_OBJECT
    // The read-only cases share one new file; the cases that change a file make their own.
    std::unique_ptr<TestDatabase> m_fresh;
    // The dump of a new file, taken by the first olderFileMigrates row that runs and reused by the
    // later ones. Being plain text, it outlives the file it came from.
    QString m_freshDump;
    // Cheap to call at the start of every data row, because it returns at once while the shared
    // file is still the one in use. canonicalPath() resolves symbolic links in the folder's name.
    // Without it, a linked temporary folder could differ in text from the current path and the
    // file would be built again for each row.
    void fresh()
    {
        // A case that made its own file in between has forgotten the shared one.
        if (m_fresh && QDir::currentPath() == QDir(m_fresh->dir().path()).canonicalPath()
            && AccessInterface::instance()->isOpen())
            return;
        // The old object has to go first. With the assignment alone, the new TestDatabase would be
        // constructed while the old one still existed, and the old one's destructor would run
        // after the new one's setup.
        m_fresh.reset();
        m_fresh = std::make_unique<TestDatabase>();
    }
    // For cases that make their own file. The next fresh() finds no object and builds a new one.
    void leaveFresh() { m_fresh.reset(); }

private slots:
    void freshFileIsAtVersionNine();
    void columnsInOrder_data();
    void columnsInOrder();
    void rowCounts_data();
    void rowCounts();
    void defaultRows_data();
    void defaultRows();
    void insertionOrder_data();
    void insertionOrder();
    void secondStartChangesNothing();
    void restartRestoresOnlyWhatTheStepsSay();
    void olderFileMigrates_data();
    void olderFileMigrates();
    void emptyVersionsTableGetsItsRow();
    void logoColumnAlreadyInTheEnglishTable();
    void failingStepRollsBackAndStops();
};

void tst_Schema::freshFileIsAtVersionNine()
{
    fresh();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY2(access->isOpen(), qPrintable(access->openError()));
    QCOMPARE(access->schemaVersion(), 9);
    // Three tables with similar names: only Table_Versions follows the schema version, while
    // Table_DBVersion and Table_Version stay at 1 in a file that is at version 9.
    QCOMPARE(rows("Table_Versions"), QStringList{"9"});
    QCOMPARE(rows("Table_DBVersion"), QStringList{"1"});
    QCOMPARE(rows("Table_Version"), QStringList{"1"});
    QCOMPARE(rows("Table_TestUnit"), QStringList{"SI"});
    // The stored unit "SI" goes with 0 here.
    QCOMPARE(access->unitIsCommon(), 0);
}

// The expected text must have the exact form declared() builds: a space between name and type, a
// comma and no space between columns. A column that only moved to another position fails too.
void tst_Schema::columnsInOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    const QString text = "varchar(255)";
    QTest::newRow("patient info") << "Table_PatientInfo"
        << "Patient_Name varchar(255),Patient_Sex varchar(255),Patient_Age varchar(255),"
           "Age_Unit varchar(255),Patient_ID varchar(255),Sample_ChkDatetime int,"
           "Patient_BedID varchar(255),Patient_Office varchar(255),Patient_Type varchar(255),"
           "Sample_Type varchar(255),Panel_ID int,Panel_Lot varchar(255),Panel_Index int,"
           "Panel_Errcode int,Machine_ID varchar(255),Patient_Diagnosis varchar(255),"
           "Patient_Remark varchar(255),Sample_SendDatetime int,Submitter varchar(255),"
           "Operator varchar(255),Reviewer varchar(255),Unit_Type varchar(255),"
           "Upload_Wire varchar(255),Upload_Wireless varchar(255),Patient_Idcard varchar(18),"
           "Errcode_Grade int,Panel_Info varchar(60)";
    QTest::newRow("patient test") << "Table_PatientTest"
        << "Patient_UID varchar(255),Test_ID int,Test_Name varchar(255),Test_Result double,"
           "Test_RRLLimit double,Test_RRULimit double,Test_Unit varchar(255),"
           "Result_Mark varchar(255),Test_LRLLimit double,Test_LRULimit double";
    // Sample_ChkDatetime, Panel_ID and Panel_Index are double here but int in Table_PatientInfo,
    // so the same value may come back from the two tables as a different type.
    QTest::newRow("QC result") << "Table_QCResult"
        << "Machine_ID varchar(255),Lot varchar(255),Sample_ChkDatetime double,Panel_ID double,"
           "Panel_Lot varchar(255),Panel_Index double,Test_Name varchar(255),"
           "Test_Result double,Test_Unit varchar(255),Target_Common double,SD_Common double,"
           "Target_SI double,SD_SI double,Panel_Info varchar(60)";
    QTest::newRow("linearity") << "Table_TestLinearityRange"
        << "Test_Name varchar(255),Test_Lthreshold_SI double,Test_LLimit_SI double,"
           "Test_ULimit_SI double,Test_Lthreshold_Common double,Test_LLimit_Common double,"
           "Test_ULimit_Common double";
    QTest::newRow("test parameters") << "Table_TestPara"
        << "Test_Name varchar(255),Test_RRLLimit_SI double,Test_RRULimit_SI double,"
           "Test_Unit varchar(255),Test_RRLLimit_Common double,Test_RRULimit_Common double,"
           "Test_Unit_Common varchar(255)";
    const QString range = "Test_Name varchar(255),Sex varchar(255),Age_LLimit double,"
                          "Age_RLimit double,Test_RRLLimit_SI double,Test_RRULimit_SI double,"
                          "Test_RRLLimit_Common double,Test_RRULimit_Common double";
    // The five tables share one layout, although only EN and ZH have rows in a new file.
    for (const char *code : {"EN", "ZH", "PT", "IT", "SP"})
        QTest::newRow(qPrintable(QString("ranges %1").arg(code)))
            << QString("Table_TestRR_%1").arg(code) << range;
    QTest::newRow("item") << "Table_Item"
        << "Name_EN varchar(255),Name_ZH varchar(255),LLimit double,ULimit double,"
           "Unit varchar(255)";
    QTest::newRow("login") << "Table_Login"
        << "MachineID varchar(255),Localhost varchar(255),password varchar(255),"
           "LoginTimestamp int,LoginFirstTimestamp int,LoginNetTimestamp int";
    QTest::newRow("targets") << "Table_Target_SD"
        << "Lot varchar(255),Test_Name varchar(255),Target double,SD double";
    QTest::newRow("unit") << "Table_TestUnit" << "Test_Unit varchar(255)";
    QTest::newRow("markers") << "Table_DBVersion" << "dbversion int";
    QTest::newRow("versions") << "Table_Versions" << "version int";
    for (const char *code : {"EN", "ZH", "PT", "IT", "SP"}) {
        QTest::newRow(qPrintable(QString("hospital %1").arg(code)))
            << QString("Table_Hospital_%1").arg(code)
            << "id integer,Hospital_Name varchar(255),Logo_Path varchar(255)";
    }
    // The Chinese office and patient type tables carry no language suffix, unlike for example
    // Table_SampleType_ZH, so a table name cannot be built from the code alone.
    QTest::newRow("offices zh") << "Table_Office" << "Office_Name " + text + ",Memonic " + text;
    QTest::newRow("offices sp") << "Table_Office_SP"
                                << "Office_Name " + text + ",Memonic " + text;
    QTest::newRow("wards en") << "Table_PatientType_EN"
                              << "Patient_Type " + text + ",Memonic " + text;
    QTest::newRow("wards zh") << "Table_PatientType"
                              << "Patient_Type " + text + ",Memonic " + text;
    // Age_Uint and Memonic are the stored column names, so SQL has to spell them this way.
    QTest::newRow("age units it") << "Table_AgeUnit_IT" << "Age_Uint " + text + ",Memonic " + text;
    QTest::newRow("sexes en") << "Table_PatientSex_EN" << "Patient_Sex " + text + ",Memonic " + text;
    QTest::newRow("samples pt") << "Table_SampleType_PT"
                                << "Sample_Type " + text + ",Memonic " + text;
    QTest::newRow("samples en") << "Table_SampleType_EN"
                                << "Sample_Type " + text + ",Memonic " + text;
}

void tst_Schema::columnsInOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    fresh();
    // SQLite ignores case in column names and type names, so only spelling, type and order are
    // compared.
    QCOMPARE(declared(table).toLower(), columns.toLower());
}

// A new table needs an entry here and a higher total in rowCounts(), which checks the number of
// tables on every row.
void tst_Schema::rowCounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    const QList<QPair<const char *, int>> counts = {
        {"Table_PatientInfo", 0},        {"Table_PatientTest", 0},
        {"Table_QCResult", 0},           {"Table_Target_SD", 75},
        {"Table_TestPara", 34},          {"Table_TestLinearityRange", 36},
        {"Table_TestRR_EN", 16},         {"Table_TestRR_ZH", 16},
        {"Table_TestRR_PT", 0},          {"Table_TestRR_IT", 0},
        {"Table_TestRR_SP", 0},          {"Table_TestUnit", 1},
        {"Table_Item", 0},               {"Table_Login", 0},
        {"Table_Versions", 1},           {"Table_DBVersion", 1},
        {"Table_Version", 1},            {"Table_Office_EN", 16},
        {"Table_PatientType_EN", 2},     {"Table_Office_PT", 16},
        {"Table_Office_IT", 16},         {"Table_Office_SP", 16},
        {"Table_PatientType_PT", 2},     {"Table_PatientType_IT", 2},
        {"Table_PatientType_SP", 2},     {"Table_AgeUnit_PT", 3},
        {"Table_AgeUnit_IT", 3},         {"Table_AgeUnit_SP", 3},
        {"Table_PatientSex_PT", 3},      {"Table_PatientSex_IT", 3},
        {"Table_PatientSex_SP", 3},      {"Table_SampleType_PT", 3},
        {"Table_SampleType_IT", 3},      {"Table_SampleType_SP", 3},
        {"Table_Hospital_PT", 1},        {"Table_Hospital_IT", 1},
        {"Table_Hospital_SP", 1},        {"Table_Hospital_EN", 1},
        {"Table_Hospital_ZH", 1},        {"Table_Office", 16},
        {"Table_PatientType", 2},        {"Table_SampleType_EN", 3},
        {"Table_SampleType_ZH", 3},      {"Table_PatientSex_EN", 3},
        {"Table_PatientSex_ZH", 3},      {"Table_AgeUnit_EN", 3},
        {"Table_AgeUnit_ZH", 3},         {"Table_PatientDiagnosis", 0},
        {"Table_PatientRemark", 0},      {"Table_Submitter", 0},
        {"Table_Operator", 0},           {"Table_Reviewer", 0},
    };
    for (const auto &c : counts)
        QTest::newRow(c.first) << QString(c.first) << c.second;
}

void tst_Schema::rowCounts()
{
    QFETCH(QString, table);
    // This variable hides the rows() helper inside the function, so the table is counted with
    // count().
    QFETCH(int, rows);
    fresh();
    QCOMPARE(count(table), rows);
    // Nothing else: the data table names every table a new file holds.
    QCOMPARE(allTables().size(), 52);
}

// Values follow the declared column order. TBIL, for instance, reads as 3.4 to 20 umol/L for the
// SI columns and 0.2 to 1.2 mg/dL for the common ones. Whole numbers are written without decimals.
void tst_Schema::defaultRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");
    // The shipped hospital tables had no logo column, so the correction of that step applies.
    QTest::newRow("TBIL parameters") << "Table_TestPara" << "Test_Name = 'TBIL'"
                                     << "TBIL|3.4|20|umol/L|0.2|1.2|mg/dL";
    QTest::newRow("DBIL parameters") << "Table_TestPara" << "Test_Name = 'DBIL'"
                                     << "DBIL|0|6|umol/L|0|0.4|mg/dL";
    QTest::newRow("CK-MB parameters") << "Table_TestPara" << "Test_Name = 'CK-MB'"
                                      << "CK-MB|0|25|U/L|0|25|U/L";
    QTest::newRow("UA parameters, second set") << "Table_TestPara" << "Test_Name = 'UA'"
                        << "UA|155|428|umol/L|2.61|7.2|mg/dL";
    // Nothing between two bars means an empty string. A NULL would be printed as the word NULL.
    QTest::newRow("A/G without units") << "Table_TestPara" << "Test_Name = 'A/G'"
                                       << "A/G|1.2|2.4||1.2|2.4|";
    QTest::newRow("HCY parameters") << "Table_TestPara" << "Test_Name = 'HCY'"
                                    << "HCY|5|20|umol/L|5|20|umol/L";
    QTest::newRow("TG linearity") << "Table_TestLinearityRange" << "Test_Name = 'TG'"
                                  << "TG|0|0.5|9.04|0|44|800";
    QTest::newRow("Cl- linearity") << "Table_TestLinearityRange" << "Test_Name = 'Cl-'"
                                   << "Cl-|0|60|140|0|60|140";
    QTest::newRow("Na+ linearity") << "Table_TestLinearityRange" << "Test_Name = 'Na+'"
                                   << "Na+|0|90|170|0|90|170";
    QTest::newRow("a-HBDH linearity, second set")
        << "Table_TestLinearityRange" << "Test_Name = 'a-HBDH'" << "a-HBDH|0|25|800|0|25|800";
    // The thresholds are -1 in SI and -6 in common units, both below the lower limits 0.9 and
    // 5.41, so code reading them must accept negative numbers.
    QTest::newRow("UREA linearity, negative thresholds")
        << "Table_TestLinearityRange" << "Test_Name = 'UREA'" << "UREA|-1|0.9|35.7|-6|5.41|214";
    QTest::newRow("DBIL linearity") << "Table_TestLinearityRange" << "Test_Name = 'DBIL'"
                                    << "DBIL|-2|2|200|-0.1|0.1|11.7";
    QTest::newRow("HCY linearity") << "Table_TestLinearityRange" << "Test_Name = 'HCY'"
                                   << "HCY|0|3|45|0|3|45";
    QTest::newRow("TBA linearity") << "Table_TestLinearityRange" << "Test_Name = 'TBA'"
                                   << "TBA|0|0|1000|0|0|1000";
    // This table writes the name with a Greek α, while Table_TestLinearityRange uses a Latin a.
    // Matching the two tables on Test_Name would therefore miss this test.
    QTest::newRow("alpha-HBDH target") << "Table_Target_SD"
                                       << "Lot = 'CAL3-961UN' AND Test_Name = 'α-HBDH'"
                                       << "CAL3-961UN|α-HBDH|310|32.5";
    QTest::newRow("no Latin a-HBDH target") << "Table_Target_SD" << "Test_Name = 'a-HBDH'"
                     << "0 rows";
    QTest::newRow("Mg2+ target") << "Table_Target_SD"
                                 << "Lot = 'CAL2-1242UN' AND Test_Name = 'Mg2+'"
                                 << "CAL2-1242UN|Mg2+|0.902|0.05";
    QTest::newRow("CRE target") << "Table_Target_SD"
                                << "Lot = 'CON2-1281UN' AND Test_Name = 'CRE'"
                                << "CON2-1281UN|CRE|123|12.2";
    QTest::newRow("UA male range en") << "Table_TestRR_EN" << "Test_Name = 'UA' AND Sex = 'Male'"
                                      << "UA|Male|0|0|208|428|3.5|7.2";
    // Sex is stored in the language of the table: 'Male' finds rows in the EN table, whereas the
    // ZH table needs words such as '女'.
    QTest::newRow("HDL-C female range zh")
        << "Table_TestRR_ZH" << "Test_Name = 'HDL-C' AND Sex = '女'"
        << "HDL-C|女|0|0|1.16|1.55|44.6|59.6";
    // The second column is NULL here but an empty string for the sex 'Other', so a query has to
    // allow for both.
    QTest::newRow("whole blood") << "Table_SampleType_EN" << "Sample_Type = 'Whole Blood'"
                                 << "Whole Blood|NULL";
    QTest::newRow("no WholeBlood") << "Table_SampleType_EN" << "Sample_Type = 'WholeBlood'"
                                   << "0 rows";
    QTest::newRow("other sex zh") << "Table_PatientSex_ZH" << "Patient_Sex = '其他'" << "其他|";
    QTest::newRow("other sex en") << "Table_PatientSex_EN" << "Patient_Sex = 'Other'" << "Other|";
    // The name is a single space, neither empty nor NULL, and the logo path is an empty string.
    QTest::newRow("blank hospital pt") << "Table_Hospital_PT" << "id = 1" << "1| |";
    QTest::newRow("portuguese month") << "Table_AgeUnit_PT" << "Memonic = 'M'" << "Mês|M";
    QTest::newRow("spanish day") << "Table_AgeUnit_SP" << "Memonic = 'G'" << "Día|G";
    QTest::newRow("misspelt obstetrics") << "Table_Office_EN" << "Office_Name = 'Obsterics'"
                                         << "Obsterics|";
    QTest::newRow("italian mnemonic that does not abbreviate")
        << "Table_Office_IT" << "Office_Name = 'Medicina di emergenza'"
        << "Medicina di emergenza|PA";
}

void tst_Schema::defaultRows()
{
    QFETCH(QString, table);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    fresh();
    QCOMPARE(row(table, where), expected);
}

// The index counts from 0 in the order rows() returns without a condition. This pins the positions
// that the counts and single-row checks cannot see.
void tst_Schema::insertionOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first linearity row") << "Table_TestLinearityRange" << 0
                                         << "A/G|0|0|1000|0|0|1000";
    QTest::newRow("HCY after the second set") << "Table_TestLinearityRange" << 33
                       << "HCY|0|3|45|0|3|45";
    QTest::newRow("CHE after HCY") << "Table_TestLinearityRange" << 34 << "CHE|0|0|1000|0|0|1000";
    QTest::newRow("first target") << "Table_Target_SD" << 0 << "CAL2-1242UN|TP|59.4|5.85";
    // The first lot takes indexes 0 to 24, so the second begins at 25. With 75 rows, the last one
    // is at 74.
    QTest::newRow("second material begins") << "Table_Target_SD" << 25 << "CAL3-961UN|TP|46|4.5";
    QTest::newRow("last target") << "Table_Target_SD" << 74 << "CON2-1281UN|AMY|75|5.5";
    QTest::newRow("first office sp") << "Table_Office_SP" << 0 << "Urgencias|PA";
    QTest::newRow("last office sp") << "Table_Office_SP" << 15 << "Proctología|MI";
    QTest::newRow("first office pt") << "Table_Office_PT" << 0 << "Departamento anorretal|DA";
    QTest::newRow("first range") << "Table_TestRR_EN" << 0 << "ALP|Male|0|0|45|125|45|125";
    QTest::newRow("last range") << "Table_TestRR_ZH" << 15 << "UA|女|0|0|155|357|2.61|6";
    QTest::newRow("first ward en") << "Table_PatientType_EN" << 0 << "Out-patient|";
}

void tst_Schema::insertionOrder()
{
    QFETCH(QString, table);
    QFETCH(int, index);
    QFETCH(QString, expected);
    fresh();
    const QStringList all = rows(table);
    // QList::at() asserts on an index out of range, which would end the whole run instead of
    // failing this one row.
    QVERIFY(index < all.size());
    QCOMPARE(all.at(index), expected);
}

void tst_Schema::secondStartChangesNothing()
{
    // Releases the shared file before t is created, so that two TestDatabase objects do not exist
    // side by side.
    leaveFresh();
    TestDatabase t;
    // Comparing everything also catches a default row that a second start inserts again.
    const QStringList before = dump();
    QVERIFY(t.restart()->isOpen());
    QCOMPARE(dump(), before);
}

// Changes one default of each kind and restarts, to separate what is put back at every start from
// what is left as the user made it. The sex 'Other' returns, whereas a deleted office and a
// changed reference limit stay as they are.
void tst_Schema::restartRestoresOnlyWhatTheStepsSay()
{
    TestDatabase t;
    QVERIFY(exec("DELETE FROM Table_PatientSex_EN WHERE Patient_Sex = 'Other'"));
    QVERIFY(exec("DELETE FROM Table_Office_EN WHERE Office_Name = 'ICU'"));
    // The TG row goes from 0|0.5|9.04|0|44|800 to 0|1|7|0|88|800 and has to come back as
    // 0|0.5|7|0|44|800.
    QVERIFY(exec("UPDATE Table_TestLinearityRange SET Test_LLimit_SI = 1, "
                 "Test_LLimit_Common = 88, Test_ULimit_SI = 7 WHERE Test_Name = 'TG'"));
    QVERIFY(exec("UPDATE Table_TestPara SET Test_RRULimit_SI = 30 WHERE Test_Name = 'TBIL'"));
    QVERIFY(t.restart()->isOpen());
    QCOMPARE(row("Table_PatientSex_EN", "Patient_Sex = 'Other'"), QString("Other|"));
    QCOMPARE(row("Table_Office_EN", "Office_Name = 'ICU'"), QString("0 rows"));
    // Only the lower limits are put back; the operator's upper limit stays.
    QCOMPARE(row("Table_TestLinearityRange", "Test_Name = 'TG'"), QString("TG|0|0.5|7|0|44|800"));
    QCOMPARE(row("Table_TestPara", "Test_Name = 'TBIL'"), QString("TBIL|3.4|30|umol/L|0.2|1.2|mg/dL"));
}

// The first number is how many steps build() runs, the second the version the file then reports.
// From step 10 on, the version is the step count less 9: 10 gives 1, 13 gives 4, 17 gives 8. With
// 4 steps there is no version table yet, and 0 is reported.
void tst_Schema::olderFileMigrates_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("version");
    QTest::newRow("before the version table") << 4 << 0;
    QTest::newRow("version 1") << 10 << 1;
    QTest::newRow("version 4") << 13 << 4;
    QTest::newRow("version 7") << 16 << 7;
    QTest::newRow("version 8") << 17 << 8;
}

void tst_Schema::olderFileMigrates()
{
    QFETCH(int, steps);
    QFETCH(int, version);
    // Has to happen before leaveFresh(), because dump() reads the shared file through the default
    // connection.
    if (m_freshDump.isEmpty()) {
        fresh();
        m_freshDump = dump().join('\n');
    }
    const QString freshDump = m_freshDump;
    leaveFresh();
    TestWorkDir dir;
    // AccessInterface is given no path, so the file must have the name and place that it opens by
    // itself.
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    // One sample with values that careless copying would spoil: a name with an apostrophe, doubled
    // as SQL requires, and a machine number with leading zeros. The two rows belong together:
    // 1609459200 is 5FEE6600 in hexadecimal, and followed by 000123 it gives the Patient_UID.
    QVERIFY(OlderDatabaseFile::build(path, steps,
                   {"INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID, "
                    "Panel_ID) VALUES ('O''Neil', 1609459200, '000123', 7)",
                    "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
                    "Test_Unit) VALUES ('5FEE6600000123', 1, 'ALT', 35.5, 'U/L')"}));
    {
        // A named connection leaves the default one alone. The version has to be read now, since
        // starting AccessInterface upgrades the file. The braces end the handle's life before
        // removeDatabase(), because Qt warns about a connection that is still in use when it is
        // removed.
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "probe");
        older.setDatabaseName(path);
        QVERIFY(older.open());
        QCOMPARE(SchemaSteps(older).storedVersion(), version);
        older.close();
    }
    QSqlDatabase::removeDatabase("probe");

    // instance() alone would return an existing object with its old connection. Only after
    // destroyInstance() does it open the older file and run the steps.
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY2(access->isOpen(), qPrintable(access->openError()));
    QCOMPARE(access->schemaVersion(), 9);
    SchemaSteps schema(db());
    QVERIFY2(schema.verify(), qPrintable(schema.error()));
    QCOMPARE(primaryKey("Table_PatientInfo"), kSampleKey);
    QCOMPARE(rows("Table_PatientInfo", "WHERE Machine_ID = '000123'").size(), 1);
    QCOMPARE(row("Table_PatientInfo", "Machine_ID = '000123'").section('|', 0, 0),
             QString("O'Neil"));
    // The columns the insert left out must still be NULL after the upgrade, not 0 or an empty
    // string.
    QCOMPARE(row("Table_PatientTest", "Patient_UID = '5FEE6600000123'"),
             QString("5FEE6600000123|1|ALT|35.5|NULL|NULL|U/L|NULL|NULL|NULL"));
    // Apart from the sample, the migrated file holds what a new one holds.
    QStringList migrated = dump();
    // Cuts both sample tables down to name and colon, which is what dump() gives for an empty
    // table, as both are in a new file.
    for (QString &table : migrated) {
        if (table.startsWith("Table_PatientInfo:") || table.startsWith("Table_PatientTest:"))
            table = table.section(':', 0, 0) + ':';
    }
    QCOMPARE(migrated.join('\n'), freshDump);
    // Closes the file while its folder still exists, since dir is destroyed only when the function
    // returns.
    AccessInterface::destroyInstance();
}

void tst_Schema::emptyVersionsTableGetsItsRow()
{
    TestDatabase t;
    QVERIFY(exec("DELETE FROM Table_Versions"));
    QVERIFY(t.restart()->isOpen());
    QCOMPARE(rows("Table_Versions"), QStringList{"9"});
    // The defaults must not be inserted a second time when the version row is lost: 75 targets and
    // 16 offices, not 150 and 32.
    QCOMPARE(count("Table_Target_SD"), 75);
    QCOMPARE(count("Table_Office_SP"), 16);
}

void tst_Schema::logoColumnAlreadyInTheEnglishTable()
{
    TestWorkDir dir;
    // SQLite refuses to add a column that already exists, so the step has to notice that the EN
    // table has Logo_Path and still add it to the others. The file is built with 6 steps, before
    // any version number is stored.
    QVERIFY(OlderDatabaseFile::build(dir.filePath("JQV_Brenvik_M.mdb"), 6,
                   {"ALTER TABLE Table_Hospital_EN ADD COLUMN Logo_Path varchar(255)"}));
    AccessInterface::destroyInstance();
    QVERIFY2(AccessInterface::instance()->isOpen(),
             qPrintable(AccessInterface::instance()->openError()));
    QCOMPARE(declared("Table_Hospital_ZH").toLower(), declared("Table_Hospital_EN").toLower());
    // The same values as in a new file: a logo column that is already there must not keep the
    // parameter correction from being applied.
    QCOMPARE(row("Table_TestPara", "Test_Name = 'TBIL'"), QString("TBIL|3.4|20|umol/L|0.2|1.2|mg/dL"));
    AccessInterface::destroyInstance();
}

void tst_Schema::failingStepRollsBackAndStops()
{
    // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
    // open. Whatever the step did before it changed the version number disappears only if the step
    // is rolled back as a whole, and that is what the checks at the end look for.
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    // Version 2, with a trigger that refuses the next version number.
    QVERIFY(OlderDatabaseFile::build(path, 11,
                   {"CREATE TRIGGER refuse AFTER UPDATE ON Table_Versions WHEN new.version = 3 "
                    "BEGIN SELECT RAISE(ABORT, 'version refused'); END"}));
    AccessInterface::destroyInstance();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY(!access->isOpen());
    // The step and the engine's words go to the log; the operator reads neither.
    QVERIFY2(access->openDetail().contains("upgradeToVersion3"),
             qPrintable(access->openDetail()));
    QVERIFY2(access->openDetail().contains("version refused"), qPrintable(access->openDetail()));
    QVERIFY2(!access->openError().contains("version refused"), qPrintable(access->openError()));
    QVERIFY2(!access->openError().contains("UPDATE"), qPrintable(access->openError()));
    // After a failed start the models are null, so callers have to check isOpen() or the pointer
    // before using them.
    QVERIFY(!access->patientInfoModel());
    QVERIFY(!access->qcResultModel());
    AccessInterface::destroyInstance();

    // Looks at the file through a connection of its own, because AccessInterface would try the
    // upgrade again on opening it.
    QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "check");
    check.setDatabaseName(path);
    QVERIFY(check.open());
    SchemaSteps schema(check);
    // Still the version from before the refused step. The missing column and table show that no
    // half-done work stayed behind and that no later step ran.
    QCOMPARE(schema.storedVersion(), 2);
    QVERIFY(!schema.columnExists("Table_PatientInfo", "Patient_Idcard"));
    QVERIFY(!schema.tableExists("Table_Office_PT"));
    check.close();
    // Gives up this variable's hold on the connection before its name is removed.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase("check");
}

// No window system is needed, so the tests also run on a machine without a display. The moc file
// has to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
