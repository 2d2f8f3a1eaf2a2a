#include "database/AccessInterface.h"
#include "database/PanelSamples.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SchemaSteps.h"
#include "database/SqlText.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"

#include "OlderDatabaseFile.h"
#include "QueryPlan.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QSqlDatabase db()
{
    return QSqlDatabase::database();
}

QString text(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Every row of a table in insertion order, each row's values joined by "|".
QStringList rows(const QString &table, const QString &where = QString())
{
    QSqlQuery q(db());
    QStringList out;
    if (!q.exec(QStringLiteral("SELECT * FROM %1 %2 ORDER BY rowid").arg(table, where)))
        return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << text(q.value(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QString row(const QString &table, const QString &where)
{
    const QStringList all = rows(table, QStringLiteral("WHERE ") + where);
    return all.size() == 1 ? all.first() : QStringLiteral("%1 rows").arg(all.size());
}

int count(const QString &table)
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QStringList allTables()
{
    QSqlQuery q(db());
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
    for (const QString &table : allTables())
        out << table + QLatin1Char(':') + rows(table).join(QLatin1Char(';'));
    return out;
}

// "name type,name type,..." as the table declares its columns.
QString declared(const QString &table)
{
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList out;
    while (q.next())
        out << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return out.join(QLatin1Char(','));
}

QStringList primaryKey(const QString &table)
{
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QMap<int, QString> key;
    while (q.next()) {
        if (q.value(5).toInt() > 0)
            key.insert(q.value(5).toInt(), q.value(1).toString());
    }
    return key.values();
}

bool exec(const QString &sql)
{
    QSqlQuery q(db());
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning() << sql << q.lastError().text();
    return ok;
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

// A table as stored, read on its own connection: the declared columns, then every row with
// its row number.
QStringList stored(const QString &path, const QString &table)
{
    QStringList out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                            QStringLiteral("stored"));
        c.setDatabaseName(path);
        if (!c.open())
            return {QStringLiteral("cannot open")};
        QSqlQuery q(c);
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList columns;
        while (q.next())
            columns << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()
                           + (q.value(3).toInt() ? QStringLiteral(" not null") : QString());
        out << columns.join(QLatin1Char(','));
        q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << text(q.value(i));
            out << values.join(QLatin1Char('|'));
        }
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stored"));
    return out;
}

} // namespace

class tst_Schema : public QObject
{
    Q_OBJECT
    // The read-only cases share one new file; the cases that change a file make their own.
    std::unique_ptr<TestDatabase> m_fresh;
    QString m_freshDump;
    void fresh()
    {
        // A case that made its own file in between has forgotten the shared one.
        if (m_fresh && QDir::currentPath() == QDir(m_fresh->dir().path()).canonicalPath()
            && AccessInterface::instance()->isOpen())
            return;
        m_fresh.reset();
        m_fresh = std::make_unique<TestDatabase>();
    }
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
    void qcKeyIncludesMachine();
    void olderQcKeyIsRebuiltWithItsRows();
    void sampleKeyIsUnique();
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

void tst_Schema::freshFileIsAtVersionNine()
{
    fresh();
    AccessInterface *access = AccessInterface::instance();
    QVERIFY2(access->isOpen(), qPrintable(access->openError()));
    QCOMPARE(access->schemaVersion(), 9);
    QCOMPARE(rows("Table_Versions"), QStringList{"9"});
    QCOMPARE(rows("Table_DBVersion"), QStringList{"1"});
    QCOMPARE(rows("Table_Version"), QStringList{"1"});
    QCOMPARE(rows("Table_TestUnit"), QStringList{"SI"});
    QCOMPARE(access->unitIsCommon(), 0);
}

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
    QTest::newRow("offices zh") << "Table_Office" << "Office_Name " + text + ",Memonic " + text;
    QTest::newRow("offices sp") << "Table_Office_SP"
                                << "Office_Name " + text + ",Memonic " + text;
    QTest::newRow("wards en") << "Table_PatientType_EN"
                              << "Patient_Type " + text + ",Memonic " + text;
    QTest::newRow("wards zh") << "Table_PatientType"
                              << "Patient_Type " + text + ",Memonic " + text;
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
    QCOMPARE(declared(table).toLower(), columns.toLower());
}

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
    QFETCH(int, rows);
    fresh();
    QCOMPARE(count(table), rows);
    // Nothing else: the data table names every table a new file holds.
    QCOMPARE(allTables().size(), 52);
}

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
    QTest::newRow("UREA linearity, negative thresholds")
        << "Table_TestLinearityRange" << "Test_Name = 'UREA'" << "UREA|-1|0.9|35.7|-6|5.41|214";
    QTest::newRow("DBIL linearity") << "Table_TestLinearityRange" << "Test_Name = 'DBIL'"
                                    << "DBIL|-2|2|200|-0.1|0.1|11.7";
    QTest::newRow("HCY linearity") << "Table_TestLinearityRange" << "Test_Name = 'HCY'"
                                   << "HCY|0|3|45|0|3|45";
    QTest::newRow("TBA linearity") << "Table_TestLinearityRange" << "Test_Name = 'TBA'"
                                   << "TBA|0|0|1000|0|0|1000";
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
    QTest::newRow("HDL-C female range zh")
        << "Table_TestRR_ZH" << "Test_Name = 'HDL-C' AND Sex = '女'"
        << "HDL-C|女|0|0|1.16|1.55|44.6|59.6";
    QTest::newRow("whole blood") << "Table_SampleType_EN" << "Sample_Type = 'Whole Blood'"
                                 << "Whole Blood|NULL";
    QTest::newRow("no WholeBlood") << "Table_SampleType_EN" << "Sample_Type = 'WholeBlood'"
                                   << "0 rows";
    QTest::newRow("other sex zh") << "Table_PatientSex_ZH" << "Patient_Sex = '其他'" << "其他|";
    QTest::newRow("other sex en") << "Table_PatientSex_EN" << "Patient_Sex = 'Other'" << "Other|";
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
    QVERIFY(index < all.size());
    QCOMPARE(all.at(index), expected);
}

void tst_Schema::secondStartChangesNothing()
{
    leaveFresh();
    TestDatabase t;
    const QStringList before = dump();
    QVERIFY(t.restart()->isOpen());
    QCOMPARE(dump(), before);
}

void tst_Schema::restartRestoresOnlyWhatTheStepsSay()
{
    TestDatabase t;
    QVERIFY(exec("DELETE FROM Table_PatientSex_EN WHERE Patient_Sex = 'Other'"));
    QVERIFY(exec("DELETE FROM Table_Office_EN WHERE Office_Name = 'ICU'"));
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
    if (m_freshDump.isEmpty()) {
        fresh();
        m_freshDump = dump().join('\n');
    }
    const QString freshDump = m_freshDump;
    leaveFresh();
    TestWorkDir dir;
    const QString path = dir.filePath("JQV_Brenvik_M.mdb");
    QVERIFY(OlderDatabaseFile::build(path, steps,
                   {"INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID, "
                    "Panel_ID) VALUES ('O''Neil', 1609459200, '000123', 7)",
                    "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
                    "Test_Unit) VALUES ('5FEE6600000123', 1, 'ALT', 35.5, 'U/L')"}));
    {
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "probe");
        older.setDatabaseName(path);
        QVERIFY(older.open());
        QCOMPARE(SchemaSteps(older).storedVersion(), version);
        older.close();
    }
    QSqlDatabase::removeDatabase("probe");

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
    QCOMPARE(row("Table_PatientTest", "Patient_UID = '5FEE6600000123'"),
             QString("5FEE6600000123|1|ALT|35.5|NULL|NULL|U/L|NULL|NULL|NULL"));
    // Apart from the sample, the migrated file holds what a new one holds.
    QStringList migrated = dump();
    for (QString &table : migrated) {
        if (table.startsWith("Table_PatientInfo:") || table.startsWith("Table_PatientTest:"))
            table = table.section(':', 0, 0) + ':';
    }
    QCOMPARE(migrated.join('\n'), freshDump);
    AccessInterface::destroyInstance();
}

void tst_Schema::emptyVersionsTableGetsItsRow()
{
    TestDatabase t;
    QVERIFY(exec("DELETE FROM Table_Versions"));
    QVERIFY(t.restart()->isOpen());
    QCOMPARE(rows("Table_Versions"), QStringList{"9"});
    QCOMPARE(count("Table_Target_SD"), 75);
    QCOMPARE(count("Table_Office_SP"), 16);
}

void tst_Schema::logoColumnAlreadyInTheEnglishTable()
{
    TestWorkDir dir;
    QVERIFY(OlderDatabaseFile::build(dir.filePath("JQV_Brenvik_M.mdb"), 6,
                   {"ALTER TABLE Table_Hospital_EN ADD COLUMN Logo_Path varchar(255)"}));
    AccessInterface::destroyInstance();
    QVERIFY2(AccessInterface::instance()->isOpen(),
             qPrintable(AccessInterface::instance()->openError()));
    QCOMPARE(declared("Table_Hospital_ZH").toLower(), declared("Table_Hospital_EN").toLower());
    QCOMPARE(row("Table_TestPara", "Test_Name = 'TBIL'"), QString("TBIL|3.4|20|umol/L|0.2|1.2|mg/dL"));
    AccessInterface::destroyInstance();
}

void tst_Schema::failingStepRollsBackAndStops()
{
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
    QVERIFY(!access->patientInfoModel());
    QVERIFY(!access->qcResultModel());
    AccessInterface::destroyInstance();

    QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "check");
    check.setDatabaseName(path);
    QVERIFY(check.open());
    SchemaSteps schema(check);
    QCOMPARE(schema.storedVersion(), 2);
    QVERIFY(!schema.columnExists("Table_PatientInfo", "Patient_Idcard"));
    QVERIFY(!schema.tableExists("Table_Office_PT"));
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase("check");
}

void tst_Schema::qcKeyIncludesMachine()
{
    TestDatabase t;
    QCOMPARE(primaryKey("Table_QCResult"),
             (QStringList{"Sample_ChkDatetime", "Test_Name", "Machine_ID"}));
    QVERIFY(exec("INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name, "
                 "Test_Result) VALUES ('000001', 1700000000, 'ALT', 40)"));
    QVERIFY(exec("INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name, "
                 "Test_Result) VALUES ('000002', 1700000000, 'ALT', 41)"));
    QSqlQuery q(db());
    QVERIFY(!q.exec("INSERT INTO Table_QCResult (Machine_ID, Sample_ChkDatetime, Test_Name) "
                    "VALUES ('000002', 1700000000, 'ALT')"));
    QCOMPARE(count("Table_QCResult"), 2);
}

void tst_Schema::olderQcKeyIsRebuiltWithItsRows()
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

void tst_Schema::sampleKeyIsUnique()
{
    TestDatabase t;
    // The key itself, which the shared model updates and deletes by.
    QCOMPARE(primaryKey("Table_PatientInfo"), kSampleKey);
    QVERIFY(exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
                 "VALUES (1700000000, '000001')"));
    QVERIFY(exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
                 "VALUES (1700000000, '000002')"));
    QSqlQuery q(db());
    QVERIFY(!q.exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID) "
                    "VALUES (1700000000, '000001')"));
    QCOMPARE(count("Table_PatientInfo"), 2);
}

void tst_Schema::olderSampleTableGetsTheKey_data()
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

void tst_Schema::olderSampleTableGetsTheKey()
{
    QFETCH(QStringList, older);
    QFETCH(QStringList, after);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    leaveFresh();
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

void tst_Schema::olderFileWithDuplicateSamplesKeepsEveryRow()
{
    leaveFresh();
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

void tst_Schema::selectionsUseIndexes_data()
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

void tst_Schema::selectionsUseIndexes()
{
    QFETCH(QString, select);
    TestDatabase t;
    const QString plan = QueryPlan::of(select);
    const QString fault = QueryPlan::fault(plan);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QLatin1Char('\n') + plan));
}

void tst_Schema::listPlacesAFarRowInItsIndexAlone()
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

void tst_Schema::olderListIndexGivesWayToTheListsOrder()
{
    // The previous program's index of the check time alone orders no two samples of one
    // second: a start replaces it by the list's, once.
    leaveFresh();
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

void tst_Schema::testTableHasOneIndex_data()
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

void tst_Schema::testTableHasOneIndex()
{
    // Every sample stored writes each index of the test table; one serves the reads of a
    // sample's tests and the search by a test, in a file stored before as in a new one, and
    // every row stays as it was.
    QFETCH(QStringList, older);
    leaveFresh();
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

void tst_Schema::sampleTestsComeInTheirOrder_data()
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

void tst_Schema::sampleTestsComeInTheirOrder()
{
    // The test table's index holds a sample's tests by name; no reader may take that order
    // for the sample's own.
    QFETCH(int, reader);
    QFETCH(QStringList, expected);
    fresh();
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

void tst_Schema::wireUploadListReadsOnlyMarkedSamples()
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

QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
