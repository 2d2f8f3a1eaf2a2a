/*
 * Runs the database layer against real SQLite files in temporary folders and checks which tables
 * its models show, how maps and results come out, and how its connections behave. AccessInterface
 * is one object for the whole program, so a case either takes the common file through shared() or
 * makes a TestDatabase of its own when it changes data, language or state. A QSqlQuery without a
 * named connection works on the default one, which is the file the interface has open. Cases that
 * change stored rows behind the interface call restart() or a rebuild before they look at the
 * outcome.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SideConnection.h"
#include "database/SqlText.h"
#include "database/TestParaModel.h"
#include "database/TestRRModel.h"
#include "foundation/AppSetting.h"

#include "TestDatabase.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QtTest>

namespace {

// Runs on the default connection, so a TestDatabase must be alive. The error text is dropped;
// callers wrap the call in QVERIFY.
bool exec(const QString &sql)
{
    QSqlQuery q;
    return q.exec(sql);
}

// On a model without rows the index is invalid and the result is an empty string, so a missing
// table fails the comparison instead of crashing.
QString firstEntry(QSqlTableModel *model)
{
    return model->data(model->index(0, 0)).toString();
}

} // namespace

class tst_AccessInterface : public QObject
{
    Q_OBJECT
    // Cases that only read share one new file.
    std::unique_ptr<TestDatabase> m_shared;
    AccessInterface *shared()
    {
        // A case with a TestDatabase of its own can leave another working folder or a closed
        // interface behind, and the common file is then made anew. canonicalPath() resolves links,
        // so a temporary folder reached through a link still equals the working folder.
        if (!m_shared || QDir::currentPath() != QDir(m_shared->dir().path()).canonicalPath()
            || !AccessInterface::instance()->isOpen()) {
            // The old database must be gone before the next is built. A plain assignment would
            // build the new one first and destroy the old one after it, whose clean-up would then
            // meet the new one's state.
            m_shared.reset();
            m_shared = std::make_unique<TestDatabase>();
        }
        return m_shared->db();
    }

private slots:
    void languageTables_data();
    void languageTables();
    void unknownLanguageShowsNoRows();
    void switchingLanguageRepointsModels();
    void editStrategies();
    void unitSystemFromTestUnit_data();
    void unitSystemFromTestUnit();
    void sameObjectAndNoSecondMigration();
    void qcChartInfoIsKept();
    void closeTwice();
    void modelsSetNoTitles();
    void nameMaps();
    void itemRowsJoinTheNameMapOnEveryRebuild();
    void panelKitNames_data();
    void panelKitNames();
    void linearityMapsFromTheTable();
    void tgIsForgottenBetweenSamples();
    void literalQuoting_data();
    void literalQuoting();
    void startUpLeavesNoReadOpen_data();
    void startUpLeavesNoReadOpen();
    void connectionsTrustNothingOfTheFilesSchema_data();
    void connectionsTrustNothingOfTheFilesSchema();
};

void tst_AccessInterface::languageTables_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("ward");
    QTest::addColumn<QString>("firstOffice");
    // Chinese is the exception: the office and patient type tables have no suffix, while the
    // tables compared through the suffix column end in _ZH like those of the other languages.
    QTest::newRow("zh") << "zh" << "_ZH" << "Table_Office" << "Table_PatientType" << "重症监护室";
    QTest::newRow("en") << "en" << "_EN" << "Table_Office_EN" << "Table_PatientType_EN" << "ICU";
    QTest::newRow("pt") << "pt" << "_PT" << "Table_Office_PT" << "Table_PatientType_PT"
                        << "Departamento anorretal";
    QTest::newRow("it") << "it" << "_IT" << "Table_Office_IT" << "Table_PatientType_IT"
                        << "Medicina di emergenza";
    QTest::newRow("sp") << "sp" << "_SP" << "Table_Office_SP" << "Table_PatientType_SP"
                        << "Urgencias";
    // The tables expected are those of "en", so the case of the stored setting must not matter.
    QTest::newRow("upper case in the settings") << "EN" << "_EN" << "Table_Office_EN"
                                                << "Table_PatientType_EN" << "ICU";
}

void tst_AccessInterface::languageTables()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    QFETCH(QString, office);
    QFETCH(QString, ward);
    QFETCH(QString, firstOffice);
    TestDatabase t(language);
    AccessInterface *a = t.db();
    QCOMPARE(a->officeModel()->tableName(), office);
    QCOMPARE(a->patientTypeModel()->tableName(), ward);
    QCOMPARE(a->hospitalModel()->tableName(), "Table_Hospital" + suffix);
    QCOMPARE(a->sampleTypeModel()->tableName(), "Table_SampleType" + suffix);
    QCOMPARE(a->patientSexModel()->tableName(), "Table_PatientSex" + suffix);
    QCOMPARE(a->ageUnitModel()->tableName(), "Table_AgeUnit" + suffix);
    QCOMPARE(a->testRRModel()->tableName(), "Table_TestRR" + suffix);
    QCOMPARE(firstEntry(a->officeModel()), firstOffice);
    QCOMPARE(a->hospitalModel()->rowCount(), 1);
    QCOMPARE(a->patientSexModel()->rowCount(), 3);
}

void tst_AccessInterface::unknownLanguageShowsNoRows()
{
    // A language without tables must not keep the program from opening. The name is still formed,
    // Table_Office_XX, and the model on it is simply empty.
    TestDatabase t("xx");
    AccessInterface *a = t.db();
    QVERIFY(a->isOpen());
    QCOMPARE(a->officeModel()->tableName(), QString("Table_Office_XX"));
    QCOMPARE(a->officeModel()->rowCount(), 0);
    QCOMPARE(a->testRRModel()->rowCount(), 0);
    // The diagnosis table is shared by all languages, so its name takes no suffix even here.
    QCOMPARE(a->diagnosisModel()->tableName(), QString("Table_PatientDiagnosis"));
}

void tst_AccessInterface::switchingLanguageRepointsModels()
{
    TestDatabase t("zh");
    AccessInterface *a = t.db();
    QCOMPARE(firstEntry(a->patientSexModel()), QString("男"));
    // The changed value lives only in the model's cache. Going to the English table and back must
    // drop it, or a later submit could write it into a table it was not typed for.
    a->officeModel()->setData(a->officeModel()->index(0, 0), "unsaved");
    AppSetting::instance().setLanguage("en");
    a->retranslate();
    QCOMPARE(a->officeModel()->tableName(), QString("Table_Office_EN"));
    QCOMPARE(firstEntry(a->officeModel()), QString("ICU"));
    QCOMPARE(firstEntry(a->patientSexModel()), QString("Male"));
    QCOMPARE(a->testRRModel()->tableName(), QString("Table_TestRR_EN"));
    // Column 1 holds the sex as a word of the language, so it shows that the rows changed and not
    // just the table's name.
    QCOMPARE(a->testRRModel()->data(a->testRRModel()->index(0, 1)).toString(), QString("Male"));
    AppSetting::instance().setLanguage("zh");
    a->retranslate();
    // The edit that was never submitted is gone.
    QCOMPARE(firstEntry(a->officeModel()), QString("重症监护室"));
    QCOMPARE(a->testRRModel()->data(a->testRRModel()->index(0, 1)).toString(), QString("男"));
}

void tst_AccessInterface::editStrategies()
{
    AccessInterface *a = this->shared();
    // OnFieldChange writes each edit to the file at once, while OnManualSubmit holds edits until
    // they are submitted. A model moved from one list to the other would store edits too early or
    // lose them, without any error.
    const QList<QPair<QSqlTableModel *, QSqlTableModel::EditStrategy>> models = {
        {a->loginModel(), QSqlTableModel::OnManualSubmit},
        {a->patientInfoModel(), QSqlTableModel::OnManualSubmit},
        {a->patientTestModel(), QSqlTableModel::OnFieldChange},
        {a->qcResultModel(), QSqlTableModel::OnFieldChange},
        {a->testUnitModel(), QSqlTableModel::OnFieldChange},
        {a->testParaModel(), QSqlTableModel::OnFieldChange},
        {a->testRRModel(), QSqlTableModel::OnManualSubmit},
        {a->itemModel(), QSqlTableModel::OnManualSubmit},
        {a->targetSDModel(), QSqlTableModel::OnManualSubmit},
        {a->hospitalModel(), QSqlTableModel::OnManualSubmit},
        {a->diagnosisModel(), QSqlTableModel::OnManualSubmit},
        {a->reviewerModel(), QSqlTableModel::OnManualSubmit},
    };
    for (const auto &m : models) {
        // A missing model has to end the case here, as the next line uses the pointer.
        QVERIFY(m.first);
        QCOMPARE(m.first->editStrategy(), m.second);
    }
    QCOMPARE(a->targetSDModel()->rowCount(), 75);
    QCOMPARE(a->itemModel()->tableName(), QString("Table_Item"));
}

void tst_AccessInterface::unitSystemFromTestUnit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("common");
    QTest::newRow("SI") << "SI" << 0;
    QTest::newRow("Common") << "Common" << 1;
    // The comparison is exact: "common" is not "Common" and counts as SI, as does a table without
    // a row.
    QTest::newRow("common in lower case") << "common" << 0;
    QTest::newRow("empty table") << "" << 0;
}

void tst_AccessInterface::unitSystemFromTestUnit()
{
    QFETCH(QString, stored);
    QFETCH(int, common);
    TestDatabase t;
    // Any unit row already in the file goes first, so the inserted one is the only one that can
    // decide.
    QVERIFY(exec("DELETE FROM Table_TestUnit"));
    if (!stored.isEmpty())
        QVERIFY(exec("INSERT INTO Table_TestUnit VALUES (" + SqlText::literal(stored) + ")"));
    // The row was changed behind the interface; the restart makes it read the table afresh.
    QCOMPARE(t.restart()->unitIsCommon(), common);
}

void tst_AccessInterface::sameObjectAndNoSecondMigration()
{
    TestDatabase t;
    AccessInterface *first = AccessInterface::instance();
    // The deleted row is the marker: if asking for the instance again ran the set-up a second
    // time, a refilled 'Other' would be counted as 1 below.
    QVERIFY(exec("DELETE FROM Table_PatientSex_EN WHERE Patient_Sex = 'Other'"));
    QCOMPARE(AccessInterface::instance(), first);
    QSqlQuery q;
    QVERIFY(q.exec("SELECT count(*) FROM Table_PatientSex_EN WHERE Patient_Sex = 'Other'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_AccessInterface::qcChartInfoIsKept()
{
    TestDatabase t;
    const QcChartInfo fresh = t.db()->qcChartInfo();
    // Before anything is stored the times are 0 and the texts empty, which is how a reader can
    // tell that no chart was chosen.
    QCOMPARE(fresh.firstChkDatetime, 0);
    QCOMPARE(fresh.dateTo, 0);
    QVERIFY(fresh.device.isEmpty() && fresh.sd.isEmpty());
    QcChartInfo info;
    info.firstChkDatetime = 1700000000;
    info.dateFrom = 1690000000;
    info.dateTo = 1700086399;
    info.device = "000123";
    info.panel = "kit";
    info.lot = "L1";
    info.test = "ALT";
    info.target = "38";
    info.sd = "5";
    t.db()->setQcChartInfo(info);
    // The caller's struct changes after the call, so the value read back proves that the interface
    // holds its own copy.
    info.device = "changed after storing";
    const QcChartInfo kept = t.db()->qcChartInfo();
    QCOMPARE(kept.device, QString("000123"));
    QCOMPARE(kept.firstChkDatetime, 1700000000);
    QCOMPARE(kept.sd, QString("5"));
}

void tst_AccessInterface::closeTwice()
{
    TestDatabase t;
    t.db()->closeDB();
    // The second call meets a closed database and must leave it closed without failing.
    t.db()->closeDB();
    QVERIFY(!t.db()->isOpen());
}

void tst_AccessInterface::modelsSetNoTitles()
{
    // The database layer sets no display text: every shared model heads its columns by their
    // names, before and after the language's tables are chosen again. The windows' looks
    // title them (the display models' and the dictionary editor's tests).
    AccessInterface *a = this->shared();
    // Without a title set on it, a QSqlTableModel answers headerData() with the name of the field,
    // which is what the comparisons below rely on.
    auto title = [](QSqlTableModel *m, int column) {
        return m->headerData(column, Qt::Horizontal).toString();
    };
    // A QCOMPARE that fails in here leaves only the lambda. The case goes on, but is still marked
    // as failed.
    const auto namesOnly = [&] {
        QCOMPARE(title(a->patientInfoModel(), 4), QString("Patient_ID"));
        QCOMPARE(title(a->patientTestModel(), 4), QString("Test_RRLLimit"));
        QCOMPARE(title(a->qcResultModel(), 7), QString("Test_Result"));
        QCOMPARE(title(a->officeModel(), 0), QString("Office_Name"));
        QCOMPARE(title(a->ageUnitModel(), 0), QString("Age_Uint"));
        QCOMPARE(title(a->submitterModel(), 1), QString("Memonic"));
        QCOMPARE(title(a->testRRModel(), 3), QString("Age_RLimit"));
        QCOMPARE(title(a->testParaModel(), 6), QString("Test_Unit_Common"));
        QCOMPARE(title(a->itemModel(), 3), QString("ULimit"));
    };
    namesOnly();
    // Choosing the language's tables again sets up the models anew, a second moment at which
    // titles could slip in.
    a->retranslate();
    namesOnly();
    QCOMPARE(a->testRRModel()->tableName(), QString("Table_TestRR_ZH"));
}

void tst_AccessInterface::nameMaps()
{
    AccessInterface *a = this->shared();
    QCOMPARE(a->testNameMap().size(), 40);
    // Two keys for one test: a result stored under either spelling finds the same name.
    QCOMPARE(a->testNameMap().value("CO2"), a->testNameMap().value("tCO2"));
    QCOMPARE(a->testNameMap().value("a-HBDH"), QString("a-羟丁酸脱氢酶"));
    // The key begins with a Latin a, not the Greek letter; a lookup with the Greek one finds
    // nothing.
    QVERIFY(!a->testNameMap().contains("α-HBDH"));
    QCOMPARE(a->factorMap().size(), 18);
    // QCOMPARE compares doubles with a small tolerance, so the factor need not match to the last
    // bit.
    QCOMPARE(a->factorMap().value("CRE"), 1 / 88.402);
}

void tst_AccessInterface::itemRowsJoinTheNameMapOnEveryRebuild()
{
    TestDatabase t;
    AccessInterface *a = t.db();
    const QMap<QString, QString> &names = a->testNameMap(); // a kept reference sees rebuilds
    // GLU is already a key of the map and gets the table's name, while HbA1c2 is new. So the 40
    // names become 41, not 42.
    QVERIFY(exec("INSERT INTO Table_Item VALUES ('GLU', '血糖', 3.9, 6.1, 'mmol/L')"));
    QVERIFY(exec("INSERT INTO Table_Item VALUES ('HbA1c2', '新项目', 4, 6, '%')"));
    // The filter hides both new rows from the item model. The rebuild must take them in all the
    // same, so the names cannot depend on what a window has filtered.
    a->itemModel()->setFilter("Name_EN = 'nothing'");
    a->loadNameMaps();
    QCOMPARE(names.value("GLU"), QString("血糖"));
    QCOMPARE(names.value("HbA1c2"), QString("新项目"));
    QCOMPARE(names.size(), 41);
    // Changing the language rebuilds the map too, and the rows of the table must be joined in
    // again.
    a->retranslate();
    QCOMPARE(names.value("GLU"), QString("血糖"));
}

void tst_AccessInterface::panelKitNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "肝功肾功生化九项检测冻干试剂盒";
    QTest::newRow("demonstration kit") << 4 << "演示专用试剂盒";
    QTest::newRow("10") << 10 << "综合I生化十三项冻干试剂盒";
    // A missing id is no error: value() gives an empty string for it, as for -1 and 31.
    QTest::newRow("11 has none") << 11 << "";
    QTest::newRow("12 has none") << 12 << "";
    QTest::newRow("13") << 13 << "糖脂同型半胱氨酸检查";
    QTest::newRow("15") << 15 << "肝功检测冻干试剂盒";
    QTest::newRow("17") << 17 << "电解质检测冻干试剂盒";
    // The blank belongs to the name and is all that sets it apart from id 17, so trimming the
    // names would change this entry.
    QTest::newRow("26 keeps a trailing blank") << 26 << "电解质检测冻干试剂盒 ";
    QTest::newRow("30 shares 15's name") << 30 << "肝功检测冻干试剂盒";
    QTest::newRow("negative") << -1 << "";
    QTest::newRow("above 30") << 31 << "";
}

void tst_AccessInterface::panelKitNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    AccessInterface *shared = this->shared();
    // 29 fits the ids 0 to 30, which are 31, less 11 and 12.
    QCOMPARE(shared->panelKitNameMap().size(), 29);
    QCOMPARE(shared->panelKitNameMap().value(id), name);
}

void tst_AccessInterface::linearityMapsFromTheTable()
{
    AccessInterface *a = this->shared();
    QCOMPARE(a->linearityHighMap().size(), 36);
    QCOMPARE(a->linearityHighMap().value("TG"), qMakePair(9.04, 800.0));
    QCOMPARE(a->linearityLowMap().value("TG"), qMakePair(0.5, 44.0));
    QCOMPARE(a->thresholdMap().value("DBIL"), qMakePair(-2.0, -0.1));
    // Three ways a number is replaced by a mark. 1200 is past the upper limit and becomes ≥1100.
    // For DBIL, -3 lies below both thresholds, -2 and -0.1, and is not shown at all, while 1 lies
    // above them but under the low limit and becomes ≤2.
    QCOMPARE(a->formatResultMark("ALT", 1200, "SI", false, 0, 0), QString("≥1100"));
    QCOMPARE(a->formatResultMark("DBIL", -3, "SI", false, 0, 0), QString("---"));
    QCOMPARE(a->formatResultMark("DBIL", 1, "SI", false, 0, 0), QString("≤2"));
}

void tst_AccessInterface::tgIsForgottenBetweenSamples()
{
    TestDatabase t;
    AccessInterface *a = t.db();
    a->beginSample();
    // Formatting TG has a side effect: the value is remembered for the sample. With 5 remembered,
    // the LDL-C of the same sample is withheld as "---", so the order of the calls matters.
    QCOMPARE(a->formatResultMark("TG", 5.0, "SI", true, 0, 0), QString("5"));
    QCOMPARE(a->formatResultMark("LDL-C", 3.2, "SI", true, 0, 0), QString("---"));
    a->beginSample(); // the next patient
    // 0 stands for no TG yet. Without this reset the next patient's LDL-C of 3.2 would be withheld
    // because of the previous patient's TG.
    QCOMPARE(a->lastTgResult(), 0.0);
    QCOMPARE(a->formatResultMark("LDL-C", 3.2, "SI", true, 0, 0), QString("3.20"));
}

void tst_AccessInterface::literalQuoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "ALT" << "'ALT'";
    QTest::newRow("quote") << "O'Neil" << "'O''Neil'";
    // The four quotes inside become eight and one more stands at either end, so the engine reads a
    // single string and no condition.
    QTest::newRow("injection") << "x' OR '1'='1" << "'x'' OR ''1''=''1'";
    QTest::newRow("empty") << "" << "''";
}

void tst_AccessInterface::literalQuoting()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(SqlText::literal(text), literal);
    // The database reads the literal back as exactly the text.
    TestDatabase t;
    QSqlQuery q;
    QVERIFY(q.exec("SELECT " + SqlText::literal(text)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), text);
}

void tst_AccessInterface::startUpLeavesNoReadOpen_data()
{
    QTest::addColumn<QString>("fill"); // rows stored before the program starts
    // More rows than a model reads at its first go.
    const QString many = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) ");
    QTest::newRow("the tests of many samples")
        << many + "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name) "
                  "SELECT 'S' || i, 1, 'ALT' FROM n";
    QTest::newRow("many QC results")
        << many + "INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Test_Name) "
                  "SELECT '000001', 'QC1', i, 'GLU' FROM n";
    QTest::newRow("a long diagnosis list")
        << many + "INSERT INTO Table_PatientDiagnosis (Patient_Diagnosis) SELECT 'D' || i FROM n";
    QTest::newRow("a long office list of the language")
        << many + "INSERT INTO Table_Office (Office_Name) SELECT 'O' || i FROM n";
}

// No read of a shared model stands open once the file is open, however much it holds.
void tst_AccessInterface::startUpLeavesNoReadOpen()
{
    QFETCH(QString, fill);
    TestDatabase t;
    QVERIFY(exec(fill));
    // The rows have to be there before the models first select, hence a new start on the filled
    // file.
    AccessInterface *a = t.restart();
    // The print run drops its scratch tables so.
    QSqlQuery q;
    // SQLite refuses to drop a table while a read on the same connection is unfinished, so the
    // DROP below fails if any model left one open.
    QVERIFY(q.exec("CREATE TEMP TABLE scratch (a)"));
    QVERIFY2(q.exec("DROP TABLE temp.scratch"), qPrintable(q.lastError().text()));
    // A backup copies the file alone: the write-ahead log must empty into it.
    QVERIFY(exec("INSERT INTO Table_PatientRemark (Patient_Remark) VALUES ('new')"));
    // There must be something in the log first, or the size of 0 after the checkpoint would prove
    // nothing.
    QVERIFY(QFileInfo(t.filePath() + "-wal").size() > 0);
    QVERIFY(a->checkpoint());
    QCOMPARE(QFileInfo(t.filePath() + "-wal").size(), 0);
}

void tst_AccessInterface::connectionsTrustNothingOfTheFilesSchema_data()
{
    QTest::addColumn<bool>("side");
    QTest::newRow("the program's connection") << false;
    QTest::newRow("a connection of its own (a backup, a restore's check)") << true;
}

void tst_AccessInterface::connectionsTrustNothingOfTheFilesSchema()
{
    // A file's schema may run only the engine's harmless functions, and no statement may
    // write the schema behind the engine's back.
    QFETCH(bool, side);
    TestDatabase t;
    SideConnection other(t.filePath(), SideConnection::Mode::ReadWrite);
    QString error;
    // The side connection is opened only for its own row; in the other row it stays closed and the
    // default connection is tested.
    QVERIFY2(!side || other.open(&error), qPrintable(error));
    const QSqlDatabase db = side ? other.database() : QSqlDatabase::database();
    QSqlQuery q(db);
    QVERIFY(q.exec("PRAGMA trusted_schema") && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    q.exec("PRAGMA writable_schema = ON");
    QVERIFY(!q.exec("UPDATE sqlite_master SET sql = sql WHERE name = 'Table_PatientTest'"));
    // Put back, since in the first row this is the connection the program itself uses.
    q.exec("PRAGMA writable_schema = OFF");
    // What the program does on them still works.
    QVERIFY(q.exec("SELECT count(*) FROM Table_PatientInfo") && q.next());
}

QTEST_GUILESS_MAIN(tst_AccessInterface)
#include "tst_accessinterface.moc"
