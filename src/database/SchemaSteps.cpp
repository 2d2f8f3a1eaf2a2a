#include "database/SchemaSteps.h"

#include "database/DefaultData.h"
#include "database/TableNames.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const char kText[] = "varchar(255)";

// Column lists of the tables the steps create, as their CREATE statements write them.
const char kLinearityColumns[] =
    "Test_Name varchar(255),Test_Lthreshold_SI double,Test_LLimit_SI double,"
    "Test_ULimit_SI double,Test_Lthreshold_Common double,Test_LLimit_Common double,"
    "Test_ULimit_Common double,primary key(Test_Name)";
const char kTestParaColumns[] =
    "Test_Name varchar(255),Test_RRLLimit_SI double,Test_RRULimit_SI double,"
    "Test_Unit varchar(255),Test_RRLLimit_Common double,Test_RRULimit_Common double,"
    "Test_Unit_Common varchar(255),primary key(Test_Name)";
const char kRangeColumns[] =
    "Test_Name varchar(255),Sex varchar(255),Age_LLimit double,Age_RLimit double,"
    "Test_RRLLimit_SI double,Test_RRULimit_SI double,Test_RRLLimit_Common double,"
    "Test_RRULimit_Common double";
const char kLoginColumns[] =
    "MachineID varchar(255),Localhost varchar(255),password varchar(255),LoginTimestamp int,"
    "LoginFirstTimestamp int,LoginNetTimestamp int,primary key(MachineID)";
// The key carries the machine number so that two analyzers' runs in the same second are
// both kept.
const char kQcResultColumns[] =
    "Machine_ID varchar(255),Lot varchar(255),Sample_ChkDatetime double,Panel_ID double,"
    "Panel_Lot varchar(255),Panel_Index double,Test_Name varchar(255),Test_Result double,"
    "Test_Unit varchar(255),Target_Common double,SD_Common double,Target_SI double,"
    "SD_SI double";
const QStringList kQcResultKey = {QcResultTable::Sample_ChkDatetime, QcResultTable::Test_Name,
                                  QcResultTable::Machine_ID};
// Item names compare without regard to case, as the lookups of added tests expect.
const char kItemColumns[] =
    "Name_EN varchar(255) COLLATE NOCASE,Name_ZH varchar(255),LLimit double,ULimit double,"
    "Unit varchar(255),primary key(Name_EN)";
const char kTargetSdColumns[] =
    "Lot varchar(255),Test_Name varchar(255),Target double,SD double,primary key(Lot,Test_Name)";
// Access's Counter: an integer key the engine numbers itself.
const char kHospitalColumns[] =
    "id integer primary key autoincrement,Hospital_Name varchar(255),Logo_Path varchar(255)";

const char kPatientInfoBase[] =
    "Patient_Name varchar(255),Patient_Sex varchar(255),Patient_Age varchar(255),"
    "Age_Unit varchar(255),Patient_ID varchar(255),Sample_ChkDatetime int,"
    "Patient_BedID varchar(255),Patient_Office varchar(255),Patient_Type varchar(255),"
    "Sample_Type varchar(255),Panel_ID int,Panel_Lot varchar(255),Panel_Index int,"
    "Panel_Errcode int,Machine_ID varchar(255),Patient_Diagnosis varchar(255),"
    "Patient_Remark varchar(255),Sample_SendDatetime int,Submitter varchar(255),"
    "Operator varchar(255),Reviewer varchar(255)";
// The sample key. The shared model updates and deletes a row by the table's key; without one
// it matches every old value of the row, so a change made behind it (an acknowledgement, an
// import) made the next save match nothing and the operator's edits were lost unnoticed.
// Machine first: the key's own index then serves the page's selection of one device's day.
const QStringList kPatientInfoKey = {PatientInfoTable::Machine_ID,
                                     PatientInfoTable::Sample_ChkDatetime};
const char kPatientTestBase[] =
    "Patient_UID varchar(255),Test_ID int,Test_Name varchar(255),Test_Result double,"
    "Test_RRLLimit double,Test_RRULimit double,Test_Unit varchar(255)";

QString dictionaryColumns(const QString &entryColumn)
{
    return entryColumn + QLatin1String(" varchar(255),Memonic varchar(255),primary key(")
           + entryColumn + QLatin1Char(')');
}

QString createTable(const QString &table, const QString &columns)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2);").arg(table, columns);
}

QString withKey(const QString &columns, const QStringList &key)
{
    return columns + QStringLiteral(",PRIMARY KEY(%1)").arg(key.join(QLatin1Char(',')));
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\""))
           + QLatin1Char('"');
}

QStringList names(const char *columnList)
{
    QString list = QString::fromLatin1(columnList);
    const int key = list.indexOf(QLatin1String(",primary key"), 0, Qt::CaseInsensitive);
    if (key >= 0)
        list.truncate(key);
    QStringList out;
    for (const QString &part : list.split(QLatin1Char(',')))
        out << part.section(QLatin1Char(' '), 0, 0);
    return out;
}

// The entry column of each kind of dictionary, and the kinds one language step creates.
struct DictionaryKind {
    const char *prefix;
    const char *entryColumn;
};
const DictionaryKind kAgeUnit{"Table_AgeUnit", "Age_Uint"};
const DictionaryKind kOffice{"Table_Office", "Office_Name"};
const DictionaryKind kPatientSex{"Table_PatientSex", "Patient_Sex"};
const DictionaryKind kPatientType{"Table_PatientType", "Patient_Type"};
const DictionaryKind kSampleType{"Table_SampleType", "Sample_Type"};

const char *const kLanguageSuffixes[] = {"_EN", "_PT", "_IT", "_ZH", "_SP"};

// The Chinese office and ward tables carry no suffix.
QString dictionaryTable(const DictionaryKind &kind, const QString &suffix)
{
    const QString prefix = QString::fromLatin1(kind.prefix);
    if (suffix == QLatin1String("_ZH") && (prefix == QLatin1String(kOffice.prefix)
                                           || prefix == QLatin1String(kPatientType.prefix)))
        return prefix;
    return prefix + suffix;
}

const char *const kPlainDictionaries[][2] = {
    {"Table_PatientDiagnosis", "Patient_Diagnosis"}, {"Table_PatientRemark", "Patient_Remark"},
    {"Table_Submitter", "Submitter"},                {"Table_Operator", "Operator"},
    {"Table_Reviewer", "Reviewer"},
};

} // namespace

// The statements of one step. After the first failure every further statement is skipped,
// so the step can be rolled back with the failing statement named.
class SchemaSteps::Statements
{
public:
    Statements(const SchemaSteps &steps, const QSqlDatabase &db) : m_steps(steps), m_query(db)
    {
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSqlError sqlError() const { return m_sqlError; }

    void exec(const QString &sql)
    {
        if (!ok())
            return;
        if (!m_query.exec(sql))
            fail(sql);
    }

    // One row, every column given in table order. Keyed tables skip a row whose key exists
    // (a step run again must not duplicate it); the key-less range tables are only filled
    // right after they were created.
    void insert(const QString &table, const QVariantList &values, bool keyed = true)
    {
        if (!ok())
            return;
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT %1INTO %2 VALUES (%3)")
                                .arg(keyed ? QStringLiteral("OR IGNORE ") : QString(), table,
                                     marks.join(QLatin1Char(',')));
        if (!m_query.prepare(sql)) {
            fail(sql);
            return;
        }
        for (const QVariant &value : values)
            m_query.addBindValue(value);
        if (!m_query.exec())
            fail(sql);
    }

    void addColumn(const QString &table, const QString &column, const QString &type)
    {
        if (!ok() || m_steps.columnExists(table, column))
            return;
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
    }

    void update(const QString &sql, const QVariantList &values)
    {
        if (!ok())
            return;
        if (!m_query.prepare(sql)) {
            fail(sql);
            return;
        }
        for (const QVariant &value : values)
            m_query.addBindValue(value);
        if (!m_query.exec())
            fail(sql);
    }

    void fail(const QString &sql) { fail(sql, m_query.lastError()); }

    void fail(const QString &sql, const QSqlError &error)
    {
        m_error = QStringLiteral("%1 [%2]").arg(error.text(), sql);
        m_sqlError = error;
    }

private:
    const SchemaSteps &m_steps;
    QSqlQuery m_query;
    QString m_error;
    QSqlError m_sqlError;
};

namespace {

void insertLinearity(SchemaSteps::Statements &s, const DefaultData::Linearity &r)
{
    s.insert(LinearityTable::table,
             {r.test, r.thresholdSi, r.lowSi, r.highSi, r.thresholdCommon, r.lowCommon,
              r.highCommon});
}

void insertTestPara(SchemaSteps::Statements &s, const DefaultData::TestPara &r)
{
    s.insert(TestParaTable::table,
             {r.test, r.lowSi, r.highSi, r.unitSi, r.lowCommon, r.highCommon, r.unitCommon});
}

void insertTestData(SchemaSteps::Statements &s, int dataSet)
{
    for (const auto &row : DefaultData::linearity(dataSet))
        insertLinearity(s, row);
    for (const auto &row : DefaultData::testPara(dataSet))
        insertTestPara(s, row);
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

void insertEntries(SchemaSteps::Statements &s, const QString &table,
                   const QVector<DefaultData::Entry> &rows)
{
    for (const auto &row : rows)
        s.insert(table, {row.entry, row.memonic});
}

void recreateTestTables(SchemaSteps::Statements &s)
{
    s.exec(createTable(LinearityTable::table, kLinearityColumns));
    s.exec(createTable(TestParaTable::table, kTestParaColumns));
    s.exec(createTable(QStringLiteral("Table_TestRR_EN"), kRangeColumns));
    s.exec(createTable(QStringLiteral("Table_TestRR_ZH"), kRangeColumns));
}

void dropTestTables(SchemaSteps::Statements &s)
{
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestLinearityRange"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestPara"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestRR_EN"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_TestRR_ZH"));
}

} // namespace

SchemaSteps::SchemaSteps(const QSqlDatabase &db) : m_db(db)
{
}

bool SchemaSteps::step(const QString &name, const std::function<void(Statements &)> &body)
{
    if (!m_db.transaction()) {
        m_error = tr("数据库升级步骤 %1 无法开始: %2").arg(name, m_db.lastError().text());
        m_sqlError = m_db.lastError();
        return false;
    }
    Statements s(*this, m_db);
    body(s);
    if (s.ok() && m_db.commit())
        return true;
    const QString why = s.ok() ? m_db.lastError().text() : s.error();
    m_sqlError = s.ok() ? m_db.lastError() : s.sqlError();
    m_db.rollback();
    m_error = tr("数据库升级步骤 %1 失败, 已撤销: %2").arg(name, why);
    qCWarning(lcDatabase).noquote() << "database:" << m_error;
    return false;
}

bool SchemaSteps::versionStep(int version, const std::function<void(Statements &)> &body)
{
    if (storedVersion() > version - 1)
        return true;
    return step(QStringLiteral("upgradeToVersion%1").arg(version), [&](Statements &s) {
        // The new number first, as the steps always did; the transaction keeps it from
        // standing alone when a later statement fails.
        s.exec(QStringLiteral("UPDATE Table_Versions SET version = %1").arg(version));
        body(s);
    });
}

bool SchemaSteps::tableExists(const QString &table) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    if (!q.exec()) {
        m_lookError = q.lastError();
        return false;
    }
    return q.next();
}

QStringList SchemaSteps::columns(const QString &table) const
{
    QStringList out;
    const QSqlRecord record = m_db.record(table);
    for (int i = 0; i < record.count(); ++i)
        out << record.fieldName(i);
    return out;
}

bool SchemaSteps::columnExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column, Qt::CaseInsensitive);
}

int SchemaSteps::storedVersion() const
{
    if (!tableExists(QStringLiteral("Table_Versions")))
        return 0;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT version FROM Table_Versions ORDER BY rowid LIMIT 1"))
        || !q.next())
        return 0;
    return q.value(0).toInt();
}

bool SchemaSteps::createShippedTables()
{
    return step(QStringLiteral("createShippedTables"), [this](Statements &s) {
        auto shipped = [&](const QString &table, const QString &columns) {
            if (tableExists(table))
                return false;
            s.exec(createTable(table, columns));
            return true;
        };
        shipped(PatientInfoTable::table,
                withKey(kPatientInfoBase, kPatientInfoKey));
        shipped(PatientTestTable::table, kPatientTestBase);
        for (const char *suffix : {"_EN", "_ZH"}) {
            const QString table = QStringLiteral("Table_Hospital") + QLatin1String(suffix);
            // The installed hospital tables predate the logo column.
            if (shipped(table, QStringLiteral("id integer primary key autoincrement,"
                                              "Hospital_Name varchar(255)")))
                s.insert(table, {1, QStringLiteral(" ")});
        }
        const QVector<QPair<QString, QString>> dictionaries = {
            {QStringLiteral("Table_Office"), kOffice.entryColumn},
            {QStringLiteral("Table_PatientType"), kPatientType.entryColumn},
            {QStringLiteral("Table_SampleType_EN"), kSampleType.entryColumn},
            {QStringLiteral("Table_SampleType_ZH"), kSampleType.entryColumn},
            {QStringLiteral("Table_PatientSex_EN"), kPatientSex.entryColumn},
            {QStringLiteral("Table_PatientSex_ZH"), kPatientSex.entryColumn},
            {QStringLiteral("Table_AgeUnit_EN"), kAgeUnit.entryColumn},
            {QStringLiteral("Table_AgeUnit_ZH"), kAgeUnit.entryColumn},
        };
        for (const auto &dictionary : dictionaries) {
            if (!shipped(dictionary.first, dictionaryColumns(dictionary.second)))
                continue;
            for (const auto &table : DefaultData::shippedDictionaries()) {
                if (table.table == dictionary.first)
                    insertEntries(s, table.table, table.rows);
            }
        }
        for (const auto &plain : kPlainDictionaries)
            shipped(QString::fromLatin1(plain[0]), dictionaryColumns(plain[1]));
    });
}

bool SchemaSteps::createTestTables()
{
    if (tableExists(QStringLiteral("Table_DBVersion")))
        return true;
    return step(QStringLiteral("createTestTables"), [](Statements &s) {
        dropTestTables(s);
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Unit_Type, kText);
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_DBVersion(dbversion int);"));
        s.exec(createTable(TestUnitTable::table,
                           QStringLiteral("Test_Unit varchar(255),primary key(Test_Unit)")));
        recreateTestTables(s);
        s.exec(QStringLiteral("insert into Table_DBVersion values (1)"));
        s.insert(TestUnitTable::table, {QStringLiteral("SI")});
        insertTestData(s, 1);
    });
}

bool SchemaSteps::createEnglishDictionaries()
{
    if (tableExists(QStringLiteral("Table_Office_EN")))
        return true;
    return step(QStringLiteral("createEnglishDictionaries"), [](Statements &s) {
        s.exec(createTable(QStringLiteral("Table_Office_EN"),
                           dictionaryColumns(kOffice.entryColumn)));
        s.exec(createTable(QStringLiteral("Table_PatientType_EN"),
                           dictionaryColumns(kPatientType.entryColumn)));
        insertEntries(s, QStringLiteral("Table_Office_EN"), DefaultData::englishOffices());
        insertEntries(s, QStringLiteral("Table_PatientType_EN"),
                      DefaultData::englishPatientTypes());
    });
}

bool SchemaSteps::createItemTable()
{
    if (tableExists(ItemTable::table))
        return true;
    return step(QStringLiteral("createItemTable"), [](Statements &s) {
        s.exec(createTable(ItemTable::table, kItemColumns));
        s.exec(QStringLiteral("DELETE FROM Table_SampleType_EN WHERE Sample_Type = 'WholeBlood';"));
        s.exec(QStringLiteral(
            "INSERT OR IGNORE INTO Table_SampleType_EN (Sample_Type) VALUES('Whole Blood');"));
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Upload_Wire, kText);
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Upload_Wireless, kText);
    });
}

bool SchemaSteps::reloadTestTables()
{
    if (tableExists(QStringLiteral("Table_Version")))
        return true;
    return step(QStringLiteral("reloadTestTables"), [](Statements &s) {
        dropTestTables(s);
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_Version(version int);"));
        recreateTestTables(s);
        s.exec(QStringLiteral("insert into Table_Version values (1)"));
        insertTestData(s, 2);
    });
}

bool SchemaSteps::createVersionsTable()
{
    if (tableExists(QStringLiteral("Table_Versions"))) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM Table_Versions")) || !q.next()) {
            m_error = tr("数据库升级步骤 %1 失败, 已撤销: %2")
                          .arg(QStringLiteral("createVersionsTable"), q.lastError().text());
            m_sqlError = q.lastError();
            return false;
        }
        if (q.value(0).toInt() > 0)
            return true;
        // A version table without its row would make every version step run at every
        // start; it gets the row it was created with and the steps bring it up from there.
        return step(QStringLiteral("createVersionsTable"), [](Statements &s) {
            s.exec(QStringLiteral("insert into Table_Versions values (1)"));
        });
    }
    return step(QStringLiteral("createVersionsTable"), [](Statements &s) {
        s.exec(QStringLiteral("DROP TABLE IF EXISTS Table_Login"));
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_Versions(version int);"));
        s.exec(createTable(LoginTable::table, kLoginColumns));
        s.exec(QStringLiteral("insert into Table_Versions values (1)"));
    });
}

bool SchemaSteps::ensureOtherSex()
{
    const QVector<QPair<QString, QString>> others = {
        {QStringLiteral("Table_PatientSex_ZH"), QString::fromUtf8("其他")},
        {QStringLiteral("Table_PatientSex_EN"), QStringLiteral("Other")}};
    return step(QStringLiteral("ensureOtherSex"), [&](Statements &s) {
        for (const auto &other : others) {
            QSqlQuery q(m_db);
            q.prepare(QStringLiteral("SELECT * FROM %1 WHERE Patient_Sex = ?").arg(other.first));
            q.addBindValue(other.second);
            if (!q.exec()) {
                s.fail(q.lastQuery(), q.lastError());
                return;
            }
            if (!q.next())
                s.insert(other.first, {other.second, QString("")});
        }
    });
}

bool SchemaSteps::addLogoPath()
{
    if (columnExists(QStringLiteral("Table_Hospital_ZH"), HospitalTable::Logo_Path))
        return true;
    return step(QStringLiteral("addLogoPath"), [](Statements &s) {
        s.addColumn(QStringLiteral("Table_Hospital_ZH"), HospitalTable::Logo_Path, kText);
        s.addColumn(QStringLiteral("Table_Hospital_EN"), HospitalTable::Logo_Path, kText);
        const QString sql = QStringLiteral(
            "UPDATE Table_TestPara SET Test_RRLLimit_SI = ?, Test_RRULimit_SI = ?, "
            "Test_RRLLimit_Common = ?, Test_RRULimit_Common = ? WHERE Test_Name = ?");
        s.update(sql, {0, 25, 0, 25, QStringLiteral("CK-MB")});
        s.update(sql, {0, 6, 0, 0.4, QStringLiteral("DBIL")});
        s.update(sql, {3.4, 20, 0.2, 1.2, QStringLiteral("TBIL")});
    });
}

bool SchemaSteps::createQcResultTable()
{
    if (tableExists(QcResultTable::table))
        return true;
    return step(QStringLiteral("createQcResultTable"), [](Statements &s) {
        s.exec(createTable(QcResultTable::table,
                           withKey(kQcResultColumns, kQcResultKey)));
    });
}

bool SchemaSteps::addResultMark()
{
    if (columnExists(PatientTestTable::table, PatientTestTable::Result_Mark))
        return true;
    return step(QStringLiteral("addResultMark"), [](Statements &s) {
        s.addColumn(PatientTestTable::table, PatientTestTable::Result_Mark, kText);
    });
}

bool SchemaSteps::adjustLinearity()
{
    return step(QStringLiteral("adjustLinearity"), [](Statements &s) {
        s.update(QStringLiteral("UPDATE Table_TestLinearityRange SET Test_LLimit_SI = ?, "
                                "Test_ULimit_SI = ?, Test_LLimit_Common = ?, "
                                "Test_ULimit_Common = ? WHERE Test_Name = ?"),
                 {60, 140, 60, 140, QStringLiteral("Cl-")});
        const QString lower = QStringLiteral("UPDATE Table_TestLinearityRange SET "
                                             "Test_LLimit_SI = ?, Test_LLimit_Common = ? "
                                             "WHERE Test_Name = ?");
        s.update(lower, {90, 90, QStringLiteral("Na+")});
        s.update(lower, {0.5, 44, QStringLiteral("TG")});
    });
}

bool SchemaSteps::upgradeToVersion2()
{
    return versionStep(2, [](Statements &s) {
        s.exec(createTable(TargetSdTable::table, kTargetSdColumns));
        insertLinearity(s, DefaultData::hcyLinearity());
        insertTestPara(s, DefaultData::hcyTestPara());
        for (const auto &row : DefaultData::targetSd())
            s.insert(TargetSdTable::table, {row.lot, row.test, row.target, row.sd});
    });
}

bool SchemaSteps::upgradeToVersion3()
{
    return versionStep(3, [](Statements &s) {
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Patient_Idcard,
                    QStringLiteral("varchar(18)"));
    });
}

bool SchemaSteps::upgradeToVersion4()
{
    return versionStep(4, [](Statements &s) {
        s.addColumn(PatientTestTable::table, PatientTestTable::Test_LRLLimit,
                    QStringLiteral("double"));
        s.addColumn(PatientTestTable::table, PatientTestTable::Test_LRULimit,
                    QStringLiteral("double"));
    });
}

bool SchemaSteps::languageTables(const QString &suffix)
{
    const DefaultData::LanguageSet set = DefaultData::languageSet(suffix);
    return versionStep(set.version, [&](Statements &s) {
        const QString ageUnit = dictionaryTable(kAgeUnit, suffix);
        const QString hospital = QStringLiteral("Table_Hospital") + suffix;
        const QString office = dictionaryTable(kOffice, suffix);
        const QString sex = dictionaryTable(kPatientSex, suffix);
        const QString type = dictionaryTable(kPatientType, suffix);
        const QString sample = dictionaryTable(kSampleType, suffix);
        s.exec(createTable(ageUnit, dictionaryColumns(kAgeUnit.entryColumn)));
        s.exec(createTable(hospital, kHospitalColumns));
        s.exec(createTable(office, dictionaryColumns(kOffice.entryColumn)));
        s.exec(createTable(sex, dictionaryColumns(kPatientSex.entryColumn)));
        s.exec(createTable(type, dictionaryColumns(kPatientType.entryColumn)));
        s.exec(createTable(sample, dictionaryColumns(kSampleType.entryColumn)));
        s.exec(createTable(QStringLiteral("Table_TestRR") + suffix, kRangeColumns));
        insertEntries(s, ageUnit, set.ageUnits);
        s.insert(hospital, {1, QStringLiteral(" "), QString("")});
        insertEntries(s, office, set.offices);
        insertEntries(s, sex, set.sexes);
        insertEntries(s, type, set.patientTypes);
        insertEntries(s, sample, set.sampleTypes);
    });
}

bool SchemaSteps::upgradeToVersion5()
{
    return languageTables(QStringLiteral("_PT"));
}

bool SchemaSteps::upgradeToVersion6()
{
    return versionStep(6, [](Statements &s) {
        for (const auto &row : DefaultData::version6Linearity())
            insertLinearity(s, row);
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Errcode_Grade,
                    QStringLiteral("int"));
    });
}

bool SchemaSteps::upgradeToVersion7()
{
    return versionStep(7, [](Statements &s) {
        s.addColumn(PatientInfoTable::table, PatientInfoTable::Panel_Info,
                    QStringLiteral("varchar(60)"));
        s.addColumn(QcResultTable::table, QcResultTable::Panel_Info,
                    QStringLiteral("varchar(60)"));
    });
}

bool SchemaSteps::upgradeToVersion8()
{
    return languageTables(QStringLiteral("_IT"));
}

bool SchemaSteps::upgradeToVersion9()
{
    return languageTables(QStringLiteral("_SP"));
}

QStringList SchemaSteps::primaryKey(const QString &table) const
{
    QSqlQuery q(m_db);
    QMap<int, QString> key;
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)))) {
        while (q.next()) {
            if (q.value(5).toInt() > 0)
                key.insert(q.value(5).toInt(), q.value(1).toString());
        }
    }
    return key.values();
}

int SchemaSteps::rowCount(const QString &table) const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quotedName(table))) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool SchemaSteps::columnDefinitions(Statements &s, const QString &table,
                                    QStringList &definitions, QStringList &names)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)))) {
        s.fail(q.lastQuery(), q.lastError());
        return false;
    }
    // The same columns in the same order, with their types, NOT NULL and defaults.
    while (q.next()) {
        const QString name = quotedName(q.value(1).toString());
        QString definition = name + QLatin1Char(' ') + q.value(2).toString();
        if (q.value(3).toInt() != 0)
            definition += QLatin1String(" NOT NULL");
        if (!q.value(4).isNull())
            definition += QStringLiteral(" DEFAULT (%1)").arg(q.value(4).toString());
        definitions << definition;
        names << name;
    }
    return true;
}

void SchemaSteps::setAsideLaterCopies(Statements &s)
{
    // Each sample keeps the row stored first; every later copy moves whole, in stored order,
    // into a table of its own in the same file, so the key can be made and nothing is lost.
    // Rows without a full key are no copies: the key lets them be.
    const QString table = PatientInfoTable::table;
    const QString aside = PatientInfoTable::duplicates;
    const QString later = QStringLiteral(
        "SELECT rowid FROM Table_PatientInfo WHERE Machine_ID IS NOT NULL "
        "AND Sample_ChkDatetime IS NOT NULL AND rowid NOT IN (SELECT min(rowid) "
        "FROM Table_PatientInfo GROUP BY Machine_ID, Sample_ChkDatetime)");
    QStringList definitions;
    QStringList names;
    if (!s.ok() || !columnDefinitions(s, table, definitions, names))
        return;
    const int before = rowCount(table);
    s.exec(createTable(aside, definitions.join(QLatin1Char(','))));
    const int asideBefore = rowCount(aside);
    const QString columnList = names.join(QLatin1Char(','));
    s.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE rowid IN (%4) "
                          "ORDER BY rowid")
               .arg(aside, columnList, table, later));
    s.exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(table, later));
    if (!s.ok())
        return;
    const int moved = rowCount(aside) - asideBefore;
    if (moved <= 0 || rowCount(table) + moved != before) {
        s.fail(QStringLiteral("INSERT INTO %1").arg(aside),
               QSqlError(QString(), tr("数据表 %1 只复制了 %2 行, 应为 %3 行")
                                        .arg(table).arg(rowCount(table) + moved).arg(before)));
        return;
    }
    m_warnings << tr("Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), "
                     "已移至数据表 %2; 每个样本保留最先存入的一行")
                      .arg(moved)
                      .arg(aside);
}

void SchemaSteps::rekeyTable(Statements &s, const QString &table, const QStringList &key)
{
    if (!s.ok()
        || primaryKey(table).join(QLatin1Char(',')).compare(key.join(QLatin1Char(',')),
                                                             Qt::CaseInsensitive) == 0)
        return;
    QStringList definitions;
    QStringList names;
    if (!columnDefinitions(s, table, definitions, names))
        return;
    if (names.isEmpty())
        return; // no such table: verify() names it
    // Indexes and triggers go with the old table; they are made again on the new one.
    QStringList attached;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND "
                             "type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY rowid"));
    q.addBindValue(table);
    if (!q.exec()) {
        s.fail(q.lastQuery(), q.lastError());
        return;
    }
    while (q.next())
        attached << q.value(0).toString();
    q.finish();

    // The engine cannot change a key in place: the rows move into a table with the new key.
    // They keep their row numbers, since lists without a sort show rows in stored order.
    const QString fresh = table + QLatin1String("_Rekeyed");
    const QString columnList = names.join(QLatin1Char(','));
    const int before = rowCount(table);
    s.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(fresh));
    s.exec(createTable(fresh, withKey(definitions.join(QLatin1Char(',')), key)));
    s.exec(QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3 ORDER BY rowid")
               .arg(fresh, columnList, table));
    if (s.ok() && rowCount(fresh) != before) {
        s.fail(QStringLiteral("INSERT INTO %1").arg(fresh),
               QSqlError(QString(), tr("数据表 %1 只复制了 %2 行, 应为 %3 行")
                                        .arg(table).arg(rowCount(fresh)).arg(before)));
    }
    s.exec(QStringLiteral("DROP TABLE %1").arg(table));
    // Views and other tables' triggers that name the table take the renamed one as it is,
    // instead of the engine refusing the rename because their table is gone for a moment.
    s.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    s.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fresh, table));
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString &sql : attached)
        s.exec(sql);
}

bool SchemaSteps::ensureKeysAndIndexes()
{
    // A table that has the key already cannot hold a sample twice: the look for copies (a
    // walk over every sample) is for older files only.
    const bool keyed = primaryKey(PatientInfoTable::table)
                           .join(QLatin1Char(','))
                           .compare(kPatientInfoKey.join(QLatin1Char(',')), Qt::CaseInsensitive)
                       == 0;
    // The list's index, newest first with the analyzer's number second, as the patient list
    // orders its rows; an older file's index of the check time alone gives way to it.
    QSqlQuery dayList(m_db);
    const bool dayListOld =
        dayList.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                    "name = 'Index_DayList_PatientInfo'"))
        && dayList.next() && !dayList.value(0).toString().contains(PatientInfoTable::Machine_ID);
    dayList.finish();
    QSqlQuery dup(m_db);
    const bool duplicates = !keyed
        && dup.exec(QStringLiteral("SELECT 1 FROM Table_PatientInfo WHERE Machine_ID IS NOT NULL "
                                "AND Sample_ChkDatetime IS NOT NULL GROUP BY Machine_ID, "
                                "Sample_ChkDatetime HAVING count(*) > 1 LIMIT 1"))
        && dup.next();
    dup.finish();
    return step(QStringLiteral("ensureKeysAndIndexes"), [&](Statements &s) {
        rekeyTable(s, QcResultTable::table, kQcResultKey);
        if (duplicates)
            setAsideLaterCopies(s);
        // The key's own index does what these did.
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientInfo_Machine_Time"));
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientInfo_Sample"));
        rekeyTable(s, PatientInfoTable::table, kPatientInfoKey);
        // The patient list of every device (a day, a search, every sample) cannot use the
        // key, which starts with the machine: this index gives the list's order, and the
        // place of a row far down a long list is counted in it alone.
        if (dayListOld)
            s.exec(QStringLiteral("DROP INDEX Index_DayList_PatientInfo"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_DayList_PatientInfo "
                              "ON Table_PatientInfo(Sample_ChkDatetime DESC, Machine_ID DESC)"));
        // The samples still to go back to their analyzer, read at every start of the Cable
        // kind: the index holds only them, so the start does not walk every sample.
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_WireUpload_PatientInfo "
                              "ON Table_PatientInfo(Machine_ID, Sample_ChkDatetime) "
                              "WHERE Upload_Wire = '1'"));
        // One index on the test table: every sample stored updates each index of it, and the
        // two it had before took about a quarter of a stored sample's time. The patient search
        // by a test asks, for every sample it lists, whether one of its results of the test
        // lies in the range: this index alone answers, at the same cost in a file of any size.
        // A sample's tests read by its UID come through it too, in the order of their names,
        // so every reader says the order it wants (by Test_ID, tests that share a number as
        // they were stored; some twenty rows to sort). A sample's rows lie together in it, so
        // storing a sample touches one of its pages. Files stored before had an index on the
        // UID and a partial one for the search.
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientTest_UID"));
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientTest_Search"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_PatientTest_Sample "
                              "ON Table_PatientTest(Patient_UID, Test_Name, Test_Result)"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_QCResult_Machine_Time "
                              "ON Table_QCResult(Machine_ID, Sample_ChkDatetime)"));
    });
}

QVector<QPair<QString, QStringList>> SchemaSteps::expectedSchema()
{
    QVector<QPair<QString, QStringList>> out;
    out.append({PatientInfoTable::table,
                names(kPatientInfoBase)
                    + QStringList{PatientInfoTable::Unit_Type, PatientInfoTable::Upload_Wire,
                                  PatientInfoTable::Upload_Wireless,
                                  PatientInfoTable::Patient_Idcard,
                                  PatientInfoTable::Errcode_Grade, PatientInfoTable::Panel_Info}});
    out.append({PatientTestTable::table,
                names(kPatientTestBase)
                    + QStringList{PatientTestTable::Result_Mark, PatientTestTable::Test_LRLLimit,
                                  PatientTestTable::Test_LRULimit}});
    out.append({QStringLiteral("Table_DBVersion"), {"dbversion"}});
    out.append({QStringLiteral("Table_Version"), {"version"}});
    out.append({QStringLiteral("Table_Versions"), {"version"}});
    out.append({TestUnitTable::table, {TestUnitTable::Test_Unit}});
    out.append({LinearityTable::table, names(kLinearityColumns)});
    out.append({TestParaTable::table, names(kTestParaColumns)});
    out.append({ItemTable::table, names(kItemColumns)});
    out.append({LoginTable::table, names(kLoginColumns)});
    out.append({QcResultTable::table,
                names(kQcResultColumns) + QStringList{QcResultTable::Panel_Info}});
    out.append({TargetSdTable::table, names(kTargetSdColumns)});
    for (const char *suffix : kLanguageSuffixes) {
        const QString sfx = QString::fromLatin1(suffix);
        out.append({QStringLiteral("Table_TestRR") + sfx, names(kRangeColumns)});
        out.append({QStringLiteral("Table_Hospital") + sfx, names(kHospitalColumns)});
        for (const DictionaryKind &kind : {kOffice, kPatientType, kSampleType, kPatientSex,
                                           kAgeUnit}) {
            out.append({dictionaryTable(kind, sfx),
                        {QString::fromLatin1(kind.entryColumn), QStringLiteral("Memonic")}});
        }
    }
    for (const auto &plain : kPlainDictionaries)
        out.append({QString::fromLatin1(plain[0]),
                    {QString::fromLatin1(plain[1]), QStringLiteral("Memonic")}});
    return out;
}

bool SchemaSteps::verify()
{
    for (const auto &table : expectedSchema()) {
        const QStringList found = columns(table.first);
        if (!tableExists(table.first)) {
            m_error = tr("数据库缺少数据表 %1").arg(table.first);
            return false;
        }
        for (int i = 0; i < table.second.size(); ++i) {
            if (i >= found.size() || found.at(i).compare(table.second.at(i), Qt::CaseInsensitive)) {
                m_error = tr("数据表 %1 的第 %2 列应为 %3").arg(table.first).arg(i)
                              .arg(table.second.at(i));
                return false;
            }
        }
    }
    return true;
}

bool SchemaSteps::runFirstSteps(int count)
{
    const std::function<bool()> steps[] = {
        [this] { return createTestTables(); },     [this] { return createEnglishDictionaries(); },
        [this] { return createItemTable(); },      [this] { return reloadTestTables(); },
        [this] { return createVersionsTable(); },  [this] { return ensureOtherSex(); },
        [this] { return addLogoPath(); },          [this] { return createQcResultTable(); },
        [this] { return addResultMark(); },        [this] { return adjustLinearity(); },
        [this] { return upgradeToVersion2(); },    [this] { return upgradeToVersion3(); },
        [this] { return upgradeToVersion4(); },    [this] { return upgradeToVersion5(); },
        [this] { return upgradeToVersion6(); },    [this] { return upgradeToVersion7(); },
        [this] { return upgradeToVersion8(); },    [this] { return upgradeToVersion9(); },
    };
    m_error.clear();
    m_sqlError = QSqlError();
    m_lookError = QSqlError();
    m_warnings.clear();
    if (!createShippedTables())
        return false;
    int done = 0;
    for (const auto &run : steps) {
        if (done++ >= count)
            break;
        if (!run())
            return false;
    }
    return true;
}

bool SchemaSteps::run()
{
    if (runFirstSteps(18) && ensureKeysAndIndexes() && verify())
        return true;
    // A table that could not be looked for counts as missing: what stopped the look is
    // what failed.
    if (m_lookError.isValid())
        m_sqlError = m_lookError;
    return false;
}
