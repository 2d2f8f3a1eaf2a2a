/*
 * Brings a database file without a schema version up to the point where the numbered steps can
 * start. A step typically looks for a table or column that it makes itself, returns true when that
 * is there, and otherwise hands its statements to SchemaSteps::step() under its own name. The
 * marker is therefore the only record that a step was done, and must be made in the same step as
 * the rest of its work. The test tables are filled twice, since the second data set replaces the
 * first, and steps that adjust single tests have to follow that reload.
 */
#include "database/EarlySchemaSteps.h"

#include "database/DefaultData.h"
#include "database/DefaultRows.h"
#include "database/SchemaSteps.h"
#include "database/StepStatements.h"
#include "database/TableDefinitions.h"

#include <QPair>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

using namespace TableDefinitions;

namespace {

// Both language tables get the same ranges and differ only in the word for the sex. A male row,
// for example, is stored with sexes[0][0], "Male", in Table_TestRR_EN and with sexes[1][0], "男",
// in Table_TestRR_ZH. The first index of `sexes` must therefore keep the order of `tables`.
void insertTestData(StepStatements &s, int dataSet)
{
    for (const auto &row : DefaultData::linearity(dataSet))
        DefaultRows::insertLinearity(s, row);
    for (const auto &row : DefaultData::testPara(dataSet))
        DefaultRows::insertTestPara(s, row);
    const QString sexes[2][2] = {{QStringLiteral("Male"), QStringLiteral("Female")},
                                 {QString::fromUtf8("男"), QString::fromUtf8("女")}};
    const QString tables[2] = {QStringLiteral("Table_TestRR_EN"),
                               QStringLiteral("Table_TestRR_ZH")};
    for (int t = 0; t < 2; ++t) {
        for (const auto &r : DefaultData::ranges(dataSet)) {
            s.insert(tables[t],
                     {r.test, sexes[t][r.male ? 0 : 1], 0.0, 0.0, r.lowSi, r.highSi,
                      r.lowCommon, r.highCommon},
                     false);
        }
    }
}

// Both callers run dropTestTables() first, so the tables start empty and rows of two data sets
// never mix.
void recreateTestTables(StepStatements &s)
{
    s.exec(createTable(LinearityTable::table, kLinearityColumns));
    s.exec(createTable(TestParaTable::table, kTestParaColumns));
    s.exec(createTable(QStringLiteral("Table_TestRR_EN"), kRangeColumns));
    s.exec(createTable(QStringLiteral("Table_TestRR_ZH"), kRangeColumns));
}

// Takes the rows along with the tables, whatever was changed in them since. IF EXISTS lets it run
// on a file that has none of them yet.
void dropTestTables(StepStatements &s)
{
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestLinearityRange"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestPara"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestRR_EN"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestRR_ZH"));
}

// The test tables with their first data set, the unit table and the unit column.
bool createTestTables(SchemaSteps &steps)
{
    // Table_DBVersion marks this step as done. Its name is close to Table_Version and
    // Table_Versions, which mark two other steps, so the three must not be mixed up.
    if (steps.schema().tableExists(QStringLiteral("Table_DBVersion")))
        return true;
    return steps.step(QStringLiteral("createTestTables"), [](StepStatements &s) {
        dropTestTables(s);
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Unit_Type, kText);
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_DBVersion(dbversion int);"));
        s.exec(createTable(TestUnitTable::table,
                           QStringLiteral("Test_Unit varchar(255),primary key(Test_Unit)")));
        // The tables have to be there again before insertTestData() fills them, and the drop has
        // to come before both.
        recreateTestTables(s);
        s.exec(QStringLiteral("insert into Table_DBVersion values (1)"));
        s.insert(TestUnitTable::table, {QStringLiteral("SI")});
        insertTestData(s, 1);
    });
}

bool createEnglishDictionaries(SchemaSteps &steps)
{
    // The office table stands for both dictionaries, as the step makes them together.
    if (steps.schema().tableExists(QStringLiteral("Table_Office_EN")))
        return true;
    return steps.step(QStringLiteral("createEnglishDictionaries"), [](StepStatements &s) {
        s.exec(createTable(QStringLiteral("Table_Office_EN"),
                           dictionaryColumns(kOffice.entryColumn)));
        s.exec(createTable(QStringLiteral("Table_PatientType_EN"),
                           dictionaryColumns(kPatientType.entryColumn)));
        DefaultRows::insertEntries(s, QStringLiteral("Table_Office_EN"),
                                   DefaultData::englishOffices());
        DefaultRows::insertEntries(s, QStringLiteral("Table_PatientType_EN"),
                                   DefaultData::englishPatientTypes());
    });
}

// The item table of added tests, the whole-blood entry, the upload marks.
bool createItemTable(SchemaSteps &steps)
{
    if (steps.schema().tableExists(ItemTable::table))
        return true;
    return steps.step(QStringLiteral("createItemTable"), [](StepStatements &s) {
        s.exec(createTable(ItemTable::table, kItemColumns));
        // Replaces the spelling 'WholeBlood' with 'Whole Blood'. OR IGNORE leaves a row that
        // already has the new spelling under a unique key as it is, so the step does not fail on
        // it.
        s.exec(QStringLiteral(
            "DELETE FROM Table_SampleType_EN WHERE Sample_Type = 'WholeBlood';"));
        s.exec(QStringLiteral(
            "INSERT OR IGNORE INTO Table_SampleType_EN (Sample_Type) VALUES('Whole Blood');"));
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Upload_Wire, kText);
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Upload_Wireless, kText);
    });
}

// The test tables again, with the second data set.
bool reloadTestTables(SchemaSteps &steps)
{
    // A new file passes through createTestTables() first and still lacks Table_Version, so it gets
    // data set 1 and then has it replaced by data set 2 here.
    if (steps.schema().tableExists(QStringLiteral("Table_Version")))
        return true;
    return steps.step(QStringLiteral("reloadTestTables"), [](StepStatements &s) {
        dropTestTables(s);
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_Version(version int);"));
        recreateTestTables(s);
        s.exec(QStringLiteral("insert into Table_Version values (1)"));
        insertTestData(s, 2);
    });
}

// Table_Versions with its row (the version 1 the numbered steps start from), and the log-in
// table.
bool createVersionsTable(SchemaSteps &steps)
{
    const QString name = QStringLiteral("createVersionsTable");
    if (steps.schema().tableExists(QStringLiteral("Table_Versions"))) {
        // The table alone is not enough, it must hold a row too. A count of 1 ends the step, a
        // count of 0 leads to the insert below, and a query that fails refuses the step instead of
        // being taken for an empty table.
        QSqlQuery q(steps.database());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM Table_Versions")) || !q.next())
            return steps.refuse(name, q.lastError());
        if (q.value(0).toInt() > 0)
            return true;
        // A version table without its row would make every version step run at every
        // start; it gets the row it was created with and the steps bring it up from there.
        return steps.step(name, [](StepStatements &s) {
            s.exec(QStringLiteral("insert into Table_Versions values (1)"));
        });
    }
    return steps.step(name, [](StepStatements &s) {
        // This path is for files without Table_Versions only: a log-in table found in one is
        // dropped with its rows and made anew.
        s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_Login"));
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_Versions(version int);"));
        s.exec(createTable(LoginTable::table, kLoginColumns));
        s.exec(QStringLiteral("insert into Table_Versions values (1)"));
    });
}

bool ensureOtherSex(SchemaSteps &steps)
{
    const QVector<QPair<QString, QString>> others = {
        {QStringLiteral("Table_PatientSex_ZH"), QString::fromUtf8("其他")},
        {QStringLiteral("Table_PatientSex_EN"), QStringLiteral("Other")}};
    const QSqlDatabase db = steps.database();
    return steps.step(QStringLiteral("ensureOtherSex"), [&](StepStatements &s) {
        // This runs at every start, so each table is searched first: a row for the sex that is
        // already there keeps its shortcut, and no second one is added.
        for (const auto &other : others) {
            QSqlQuery q(db);
            if (!s.select(q, QStringLiteral("SELECT * FROM %1 WHERE Patient_Sex = ?")
                                 .arg(other.first),
                          {other.second}))
                return;
            if (!q.next())
                s.insert(other.first, {other.second, QString("")});
        }
    });
}

// The hospital logo column, and three tests' reference ranges.
bool addLogoPath(SchemaSteps &steps)
{
    // The column in the Chinese hospital table stands for the whole step, including the English
    // table's column and the three ranges. The ranges are thus written once, and later changes to
    // them stay.
    if (steps.schema().columnExists(QStringLiteral("Table_Hospital_ZH"), HospitalTable::Logo_Path))
        return true;
    return steps.step(QStringLiteral("addLogoPath"), [](StepStatements &s) {
        s.addColumn(QStringLiteral("Table_Hospital_ZH"), HospitalTable::Logo_Path, kText);
        s.addColumn(QStringLiteral("Table_Hospital_EN"), HospitalTable::Logo_Path, kText);
        const QString sql = QStringLiteral(
            "UPDATE Table_TestPara SET Test_RRLLimit_SI = ?, Test_RRULimit_SI = ?, "
            "Test_RRLLimit_Common = ?, Test_RRULimit_Common = ? WHERE Test_Name = ?");
        // The values follow the placeholders: lower and upper limit in SI units, lower and upper
        // in common units, then the test. DBIL below gets 0 to 6 in SI and 0 to 0.4 in common
        // units.
        s.update(sql, {0, 25, 0, 25, QStringLiteral("CK-MB")});
        s.update(sql, {0, 6, 0, 0.4, QStringLiteral("DBIL")});
        s.update(sql, {3.4, 20, 0.2, 1.2, QStringLiteral("TBIL")});
    });
}

bool createQcResultTable(SchemaSteps &steps)
{
    if (steps.schema().tableExists(QcResultTable::table))
        return true;
    // The table is made with its key from the start, so a new one needs no later rekeying for it.
    return steps.step(QStringLiteral("createQcResultTable"), [](StepStatements &s) {
        s.exec(createTable(QcResultTable::table, withKey(kQcResultColumns, kQcResultKey)));
    });
}

bool addResultMark(SchemaSteps &steps)
{
    if (steps.schema().columnExists(PatientTestTable::table, PatientTestTable::Result_Mark))
        return true;
    return steps.step(QStringLiteral("addResultMark"), [](StepStatements &s) {
        s.addColumn(PatientTestTable::table, PatientTestTable::Result_Mark, kText);
    });
}

// Three tests' linearity limits.
bool adjustLinearity(SchemaSteps &steps)
{
    // No marker is looked for, so these limits are written again at every start and replace
    // whatever the rows hold. A test without a row is not added, since an UPDATE changes existing
    // rows only.
    return steps.step(QStringLiteral("adjustLinearity"), [](StepStatements &s) {
        s.update(QStringLiteral("UPDATE Table_TestLinearityRange SET Test_LLimit_SI = ?, "
                                "Test_ULimit_SI = ?, Test_LLimit_Common = ?, "
                                "Test_ULimit_Common = ? WHERE Test_Name = ?"),
                 {60, 140, 60, 140, QStringLiteral("Cl-")});
        // Only the lower limits change here, the upper ones stay as stored. TG gets 0.5 in SI and
        // 44 in common units, while Na+ gets 90 in both.
        const QString lower = QStringLiteral("UPDATE Table_TestLinearityRange SET "
                                             "Test_LLimit_SI = ?, Test_LLimit_Common = ? "
                                             "WHERE Test_Name = ?");
        s.update(lower, {90, 90, QStringLiteral("Na+")});
        s.update(lower, {0.5, 44, QStringLiteral("TG")});
    });
}

} // namespace

QVector<SchemaSteps::Step> EarlySchemaSteps::steps()
{
    // addLogoPath and adjustLinearity change rows of tables that reloadTestTables drops and fills
    // again; placed before it, their values would be lost on a file that still needs the reload.
    return {createTestTables,    createEnglishDictionaries, createItemTable,
            reloadTestTables,    createVersionsTable,       ensureOtherSex,
            addLogoPath,         createQcResultTable,       addResultMark,
            adjustLinearity};
}
