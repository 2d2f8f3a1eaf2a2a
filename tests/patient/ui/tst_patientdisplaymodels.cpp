/*
 * Checks which texts, colours, alignments and column titles the patient page's two display models
 * return for given stored rows. A test writes rows with plain SQL, lays a fresh display model over
 * one of the shared models of AccessInterface, has that model read the table, then asks the
 * display model for single cells by column number and role. Rows have to be inserted before the
 * shared model selects or gets its filter, since that is when it loads them. The database and the
 * shared models live on from test to test, so init() empties the tables and filters each time.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "foundation/GlobalVariable.h"
#include "patient/ui/PatientInfoDisplayModel.h"
#include "patient/ui/PatientTestDisplayModel.h"

#include "ModelTestNames.h"
#include "ProgramTranslation.h"
#include "RoleColour.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include <QColor>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QtTest>

#include <memory>

namespace {

using StoredRows::exec;
const auto storedValue = StoredRows::value;

const qint64 kTimeA = 1609459200; // 2021-01-01 00:00 UTC
const QString kMachine = QStringLiteral("000123");

// Fills three columns and leaves the rest to the table's defaults. A failing QVERIFY returns from
// this helper alone: the test is marked as failed, but its caller runs on.
void addSample(qint64 time, const QString &machine, int errcode)
{
    QVERIFY(exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID, "
                 "Panel_Errcode) VALUES (?, ?, ?)",
                 {time, machine, errcode}));
}

// Writes one test row and no patient row, so a uid such as "U" need not belong to a stored sample.
// Left out, mark is an empty QVariant, which the cases without a mark depend on.
void addTest(const QString &uid, int id, const QString &name, double result, double low,
             double high, const QString &unit, const QVariant &mark = QVariant())
{
    QVERIFY(exec("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
                 "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {uid, id, name, result, low, high, unit, mark}));
}

// The patient page's look over one of the shared models.
std::unique_ptr<PatientInfoDisplayModel> displayOf(PatientInfoSqlTableModel *m)
{
    auto shown = std::make_unique<PatientInfoDisplayModel>();
    // The display model does not own its source. The shared model outlives it, and each test's
    // look goes away with the test. Nothing is loaded here: the caller selects or filters
    // afterwards.
    shown->setSourceModel(m);
    return shown;
}

std::unique_ptr<PatientTestDisplayModel> displayOf(PatientTestSqlTableModel *m)
{
    auto shown = std::make_unique<PatientTestDisplayModel>();
    shown->setSourceModel(m);
    return shown;
}

} // namespace

// What the patient page shows of the stored samples and tests: texts, colours and the
// added tests' item definitions, read without writing anything.
class tst_PatientDisplayModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test pairs slots by name: the _data slot fills a table first, then the slot without the
    // suffix runs once for each row, with init() before each run.
    void patientCheckTimeShowsInShanghai_data();
    void patientCheckTimeShowsInShanghai();
    void patientBackgroundFlagsInterference_data();
    void patientBackgroundFlagsInterference();
    void testResultTexts_data();
    void testResultTexts();
    void testColours_data();
    void testColours();
    void addedTestFollowsItsItem();
    void addedTestWithoutItem();
    void columnTitlesInEachLanguage_data();
    void columnTitlesInEachLanguage();
    void storedModelsCarryNoTitles();

private:
    // Has to exist before a() is first used, and is kept for the whole run, so the shared models
    // work on the same database in every test.
    std::unique_ptr<TestDatabase> m_db;
    AccessInterface *a() const { return AccessInterface::instance(); }
};

// Runs once before the tests; if it fails, Qt Test runs none of them. The test names are
// program-wide and no test here sets them again.
void tst_PatientDisplayModels::initTestCase()
{
    GlobalVariable::gs_testnames = modelTestNames();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(a()->isOpen());
}

void tst_PatientDisplayModels::init()
{
    // Without this, rows of the previous data row would remain and the checks for exactly one row
    // would fail.
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_Item"})
        QVERIFY(exec(QString("DELETE FROM %1").arg(table)));
    // A filter set by an earlier test, such as Patient_UID = 'V', would otherwise hide the next
    // test's rows. The item model's filter is not reset here; the test that uses that model clears
    // it itself.
    a()->patientInfoModel()->setFilter(QString());
    a()->patientTestModel()->setFilter(QString());
}

void tst_PatientDisplayModels::cleanupTestCase()
{
    m_db.reset();
}

void tst_PatientDisplayModels::patientCheckTimeShowsInShanghai_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("shown");
    // Shanghai is eight hours ahead of UTC, so midnight shows as 08:00. Zero counts as a real time
    // and is not left blank. 17:00 UTC plus eight hours is 01:00, which also moves the date to the
    // next day.
    QTest::newRow("new year UTC") << kTimeA << "2021-01-01 08:00";
    QTest::newRow("zero") << qint64(0) << "1970-01-01 08:00";
    QTest::newRow("evening becomes next day") << qint64(1609459200 + 17 * 3600)
                                              << "2021-01-02 01:00";
}

void tst_PatientDisplayModels::patientCheckTimeShowsInShanghai()
{
    QFETCH(qint64, time);
    QFETCH(QString, shown);
    addSample(time, kMachine, 0);
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    const auto look = displayOf(m);
    // Selecting after the look is attached also checks that the look passes on the reload of its
    // source.
    m->select();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(look->data(look->index(0, 5)).toString(), shown);
    // Only the display text is converted; the edit role still gives the stored seconds.
    QCOMPARE(look->data(look->index(0, 5), Qt::EditRole).toLongLong(), time);
    // 0x84 is Qt::AlignCenter: 0x80 for vertical plus 0x04 for horizontal centring.
    QCOMPARE(look->data(look->index(0, 3), Qt::TextAlignmentRole).toInt(), 0x84);
}

void tst_PatientDisplayModels::patientBackgroundFlagsInterference_data()
{
    QTest::addColumn<int>("errcode");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("none") << 0 << QColor(255, 255, 224);
    QTest::newRow("lipemia") << 4 << QColor(255, 148, 150);
    QTest::newRow("icterus") << 1 << QColor(255, 148, 150);
    // Error codes are read bit by bit: 4 and 1 colour the row, while 8 is not zero and still
    // leaves it plain. A simple check for a nonzero code would fail here.
    QTest::newRow("bit outside the three") << 8 << QColor(255, 255, 224);
}

void tst_PatientDisplayModels::patientBackgroundFlagsInterference()
{
    QFETCH(int, errcode);
    QFETCH(QColor, colour);
    addSample(kTimeA, kMachine, errcode);
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    const auto look = displayOf(m);
    m->select();
    // The colour belongs to the whole row, so columns from the first to number 26 are sampled.
    for (int column : {0, 5, 13, 26})
        QCOMPARE(colorOf(look->data(look->index(0, column), Qt::BackgroundRole)), colour);
}

void tst_PatientDisplayModels::testResultTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QVariant>("mark");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("shownUnit");
    // A mark takes the place of the number: the stored result is 0, yet the cell shows the mark.
    // With neither a mark nor a result, as in the next row, the cell is empty.
    QTest::newRow("mark above") << "ALT" << 0.0 << "U/L" << QVariant("≥500") << "丙氨酸氨基转移酶"
                                << "≥500" << "0 -- 40" << "U/L";
    QTest::newRow("no mark") << "GGT" << 0.0 << "U/L" << QVariant() << "γ-谷氨酰基转移酶" << ""
                             << "0 -- 40" << "U/L";
    // Some large results are codes for words: 100001 is negative, 100002 positive and 100004 false
    // positive. For an exact code the range and unit are blank, as they mean nothing beside a
    // word.
    QTest::newRow("positive") << "TG" << 100002.0 << "mmol/L" << QVariant() << "甘油三酯"
                              << "阳性" << "" << "";
    QTest::newRow("negative") << "TG" << 100001.0 << "mmol/L" << QVariant() << "甘油三酯"
                              << "阴性" << "" << "";
    QTest::newRow("false positive") << "TG" << 100004.0 << "mmol/L" << QVariant() << "甘油三酯"
                                    << "假阳性" << "" << "";
    // The word and the blanking follow different rules: 100002.5 still reads as positive, but it
    // is not exactly the code, so range and unit stay.
    QTest::newRow("positive with a fraction keeps its range")
        << "TP" << 100002.5 << "g/L" << QVariant() << "总蛋白" << "阳性" << "0 -- 40" << "g/L";
    // The ratio gets "/1" after both the result and the upper limit.
    QTest::newRow("A/G ratio") << "A/G" << 1.25 << "" << QVariant() << "白球比" << "1.25/1"
                               << "0 -- 40/1" << "";
    // Decimals depend on the unit: 5.5 mmol/L is filled up to 5.50, while 99.44 mg/dL below is cut
    // to one decimal, 99.4.
    QTest::newRow("SI decimals") << "GLU" << 5.5 << "mmol/L" << QVariant() << "葡萄糖" << "5.50"
                                 << "0 -- 40" << "mmol/L";
    QTest::newRow("conventional decimals") << "CHOL" << 99.44 << "mg/dL" << QVariant() << "胆固醇"
                                           << "99.4" << "0 -- 40" << "mg/dL";
    // With no Chinese name known, the column repeats the test's own name.
    QTest::newRow("added test without a Chinese name")
        << "XYZ" << 3.0 << "mg" << QVariant() << "XYZ" << "3.00" << "0 -- 40" << "mg";
}

void tst_PatientDisplayModels::testResultTexts()
{
    QFETCH(QString, name);
    QFETCH(double, result);
    QFETCH(QString, unit);
    QFETCH(QVariant, mark);
    QFETCH(QString, chinese);
    QFETCH(QString, shown);
    QFETCH(QString, range);
    QFETCH(QString, shownUnit);
    const QString uid = SampleKey::patientUid(kTimeA, kMachine);
    addTest(uid, 1, name, result, 0, 40, unit, mark);
    PatientTestSqlTableModel *m = a()->patientTestModel();
    const auto look = displayOf(m);
    // Setting the filter also has to load the row just added, as no select() follows before the
    // row count is checked.
    m->setFilter("Patient_UID = '" + uid + "'");
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(look->data(look->index(0, 2)).toString(), name);
    // From column 3 on, the look's texts do not match the stored columns beneath. Column 3 stores
    // the result but shows the Chinese name, column 4 stores the lower limit but shows the result,
    // and column 5 shows both limits as one range. The edit role still gives the stored value, as
    // checked below.
    QCOMPARE(look->data(look->index(0, 3)).toString(), chinese);
    QCOMPARE(look->data(look->index(0, 4)).toString(), shown);
    QCOMPARE(look->data(look->index(0, 5)).toString(), range);
    QCOMPARE(look->data(look->index(0, 6)).toString(), shownUnit);
    QCOMPARE(look->data(look->index(0, 4), Qt::TextAlignmentRole).toInt(), 0x84);
    // The stored columns stay what they were.
    QCOMPARE(look->data(look->index(0, 3), Qt::EditRole).toDouble(), result);
    QCOMPARE(m->record(0).value("Test_RRULimit").toDouble(), 40.0);
}

void tst_PatientDisplayModels::testColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("result");
    QTest::addColumn<QVariant>("mark");
    QTest::addColumn<QColor>("resultColour");
    QTest::addColumn<QColor>("otherColour");
    const QColor plain(255, 255, 224);
    // The limits are 10 to 40 in all these rows. A result of 0 lies below 10, yet here the sign at
    // the start of the mark decides: ≥ gives the high colour, ≤ the low one.
    QTest::newRow("mark above") << "ALT" << 0.0 << QVariant("≥500") << QColor(255, 148, 150) << plain;
    QTest::newRow("mark below") << "ALT" << 0.0 << QVariant("≤2") << QColor(192, 192, 255) << plain;
    // A zero result with no mark, or with a mark of only dashes or zeros, gets green and not the
    // low colour. Other text, as in "free text", leaves the cell plain.
    QTest::newRow("no mark") << "ALT" << 0.0 << QVariant() << QColor(0, 255, 0) << plain;
    QTest::newRow("below threshold") << "ALT" << 0.0 << QVariant("---") << QColor(0, 255, 0) << plain;
    QTest::newRow("zeros") << "ALT" << 0.0 << QVariant("00") << QColor(0, 255, 0) << plain;
    QTest::newRow("free text") << "ALT" << 0.0 << QVariant("see note") << plain << plain;
    // Without a mark and with a nonzero result the limits decide: 5 is under 10, 45 is over 40,
    // and 20 is in between.
    QTest::newRow("below range") << "ALT" << 5.0 << QVariant() << QColor(192, 192, 255) << plain;
    QTest::newRow("above range") << "ALT" << 45.0 << QVariant() << QColor(255, 148, 150) << plain;
    QTest::newRow("in range") << "ALT" << 20.0 << QVariant() << plain << plain;
    // Letter case does not turn a local test into an added one.
    QTest::newRow("local test in other case") << "alt" << 20.0 << QVariant() << plain << plain;
    const QColor added(254, 246, 99);
    // Being an added test outweighs the range: 45 is over 40, but the whole row keeps the added
    // colour. An empty name counts as added too.
    QTest::newRow("added test") << "XYZ" << 45.0 << QVariant() << added << added;
    QTest::newRow("empty name") << "" << 45.0 << QVariant() << added << added;
}

void tst_PatientDisplayModels::testColours()
{
    QFETCH(QString, name);
    QFETCH(double, result);
    QFETCH(QVariant, mark);
    QFETCH(QColor, resultColour);
    QFETCH(QColor, otherColour);
    addTest("U", 1, name, result, 10, 40, "U/L", mark);
    PatientTestSqlTableModel *m = a()->patientTestModel();
    const auto look = displayOf(m);
    m->setFilter("Patient_UID = 'U'");
    QCOMPARE(colorOf(look->data(look->index(0, 4), Qt::BackgroundRole)), resultColour);
    // For a local test the high, low and green colours stay in the result cell; the cells around
    // it remain plain.
    for (int column : {0, 2, 3, 5, 9})
        QCOMPARE(colorOf(look->data(look->index(0, column), Qt::BackgroundRole)),
                 otherColour);
}

// An added test shows the name, range and unit its item defines, however it is stored; the
// stored row stays as it is (the page aligns it with the store before it shows it).
void tst_PatientDisplayModels::addedTestFollowsItsItem()
{
    QVERIFY(exec("INSERT INTO Table_Item VALUES ('HbA1c', '糖化', 4, 6, '%')"));
    // Stored in another letter case, with zero limits and no unit, so the name, range and unit
    // expected below can come only from the item.
    addTest("U", 3, "hba1c", 5.1, 0, 0, "");
    PatientTestSqlTableModel *m = a()->patientTestModel();
    const auto look = displayOf(m);
    m->setFilter("Patient_UID = 'U'");
    // SQLite counts here the rows changed so far on the connection. It is read after the inserts,
    // so an equal count later shows that displaying wrote nothing, not even a value identical to
    // the old one.
    const QString before = storedValue("SELECT total_changes()");
    // A look that corrected the source model while being read would be caught here, even if it
    // never saved the change.
    QSignalSpy changes(m, &QAbstractItemModel::dataChanged);
    QCOMPARE(look->data(look->index(0, 2)).toString(), QString("HbA1c"));
    QCOMPARE(look->data(look->index(0, 5)).toString(), QString("4 -- 6"));
    QCOMPARE(look->data(look->index(0, 6)).toString(), QString("%"));
    QCOMPARE(storedValue("SELECT Test_Name || ' ' || Test_RRLLimit || ' ' || Test_RRULimit || "
                         "' [' || Test_Unit || ']' FROM Table_PatientTest"),
             QString("hba1c 0.0 0.0 []"));
    QCOMPARE(storedValue("SELECT total_changes()"), before);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(look->data(look->index(0, 2), Qt::EditRole).toString(), QString("hba1c"));
    // Showing tests leaves the shared item model as its user left it.
    QSqlTableModel *items = a()->itemModel();
    // Clearing the filter makes sure the item is loaded as row 0 before it is edited.
    items->setFilter(QString());
    QVERIFY(items->setData(items->index(0, 1), "typed, not yet saved"));
    // This read needs the item's limits. If the lookup filtered or reloaded the shared item model,
    // the unsaved edit would be lost.
    look->data(look->index(0, 5));
    QCOMPARE(items->filter(), QString());
    QCOMPARE(items->data(items->index(0, 1)).toString(), QString("typed, not yet saved"));
    // Drops the pending edit, so it cannot reach the table or a later test.
    items->revertAll();
    // A name that looks like a filter finds no item and changes nothing.
    addTest("V", 1, "x' OR '1'='1", 1, 0, 0, "u");
    // The HbA1c item is still in the table, so a lookup that took the quotes in the name as SQL
    // would match it and show HbA1c and % here.
    m->setFilter("Patient_UID = 'V'");
    QCOMPARE(look->data(look->index(0, 2)).toString(), QString("x' OR '1'='1"));
    QCOMPARE(look->data(look->index(0, 6)).toString(), QString("u"));
}

void tst_PatientDisplayModels::addedTestWithoutItem()
{
    // Limits of 1 and 2 are stored, but with the mark "n/a" the range is blank while the unit
    // stays. The unmarked XYZ row in testResultTexts does show its range.
    addTest("U", 1, "XYZ", 0, 1, 2, "mg", QVariant("n/a"));
    PatientTestSqlTableModel *m = a()->patientTestModel();
    const auto look = displayOf(m);
    m->setFilter("Patient_UID = 'U'");
    QCOMPARE(look->data(look->index(0, 4)).toString(), QString("n/a"));
    QCOMPARE(look->data(look->index(0, 5)).toString(), QString());
    QCOMPARE(look->data(look->index(0, 6)).toString(), QString("mg"));
}

void tst_PatientDisplayModels::columnTitlesInEachLanguage_data()
{
    // The list's machine, case number and check time, the tests' result and range.
    QTest::addColumn<QString>("language");
    // The order must match the list of titles read at the end of the test: three from the
    // patients' look, then two from the tests' look.
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("zh") << "zh"
                        << QStringList{"设备编号", "病历号", "检测时间", "检验结果", "参考范围"};
    QTest::newRow("en") << "en"
                        << QStringList{"Device No.", "Medical Record No.", "Test Time",
                                       "Result", "Reference Range"};
    QTest::newRow("pt") << "pt"
                        << QStringList{"Nº do aparelho", "N.º do prontuário", "Hora do teste",
                                       "Resultado", "Intervalo de referência"};
    QTest::newRow("it") << "it"
                        << QStringList{"N. dispositivo", "N. cartella", "Ora del test",
                                       "Risultato", "Intervallo di riferimento"};
    QTest::newRow("sp") << "sp"
                        << QStringList{"N.º de equipo", "N.º de historia", "Hora de la prueba",
                                       "Resultado", "Intervalo de referencia"};
}

void tst_PatientDisplayModels::columnTitlesInEachLanguage()
{
    // The page's looks are made before the language changes: they tell their views, which
    // read the titles again in the new words.
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    // QSignalSpy can record an argument only if its type is registered, so this comes before the
    // spies are made.
    qRegisterMetaType<Qt::Orientation>();
    const auto patients = displayOf(a()->patientInfoModel());
    const auto tests = displayOf(a()->patientTestModel());
    a()->patientInfoModel()->select();
    a()->patientTestModel()->select();
    // The spies start after both selects, so they count only what the language change sends.
    QSignalSpy patientTitles(patients.get(), &QAbstractItemModel::headerDataChanged);
    QSignalSpy testTitles(tests.get(), &QAbstractItemModel::headerDataChanged);
    ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    // For Chinese no number of signals is required, only the right titles. The other languages
    // must announce the change exactly once per look, as a view keeps its old titles until told.
    if (language != QLatin1String("zh")) {
        QCOMPARE(patientTitles.size(), 1);
        QCOMPARE(testTitles.size(), 1);
        QCOMPARE(patientTitles.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    }
    const auto title = [](const QAbstractItemModel *model, int column) {
        return model->headerData(column, Qt::Horizontal).toString();
    };
    // The columns are numbered as in the tables: 14, 4 and 5 for patients, 4 and 5 for tests.
    QCOMPARE((QStringList{title(patients.get(), 14), title(patients.get(), 4),
                          title(patients.get(), 5), title(tests.get(), 4),
                          title(tests.get(), 5)}),
             titles);
}

void tst_PatientDisplayModels::storedModelsCarryNoTitles()
{
    // The shared models hold stored values: a column is headed by its name.
    a()->patientInfoModel()->select();
    // Selecting first makes the models take their column names from the tables.
    a()->patientTestModel()->select();
    QCOMPARE(a()->patientInfoModel()->headerData(4, Qt::Horizontal).toString(),
             QString("Patient_ID"));
    QCOMPARE(a()->patientTestModel()->headerData(4, Qt::Horizontal).toString(),
             QString("Test_RRLLimit"));
    // Where the page shows no title, its look heads the column by the name too.
    QCOMPARE(displayOf(a()->patientInfoModel())->headerData(6, Qt::Horizontal).toString(),
             QString("Patient_BedID"));
}

// The moc include below is needed because a Q_OBJECT class is declared in a .cpp file; without it
// the program would not link.
QTEST_MAIN(tst_PatientDisplayModels)
#include "tst_patientdisplaymodels.moc"
