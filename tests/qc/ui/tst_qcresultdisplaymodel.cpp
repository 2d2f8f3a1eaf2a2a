/*
 * Stores a QC result row in a test database, reads it back through a QcResultDisplayModel laid
 * over the shared QC model, and compares texts, colours, alignment and column titles. One database
 * serves the whole class, and the table is emptied before each data row, so row 0 of the model is
 * the row just inserted. Source and look are separate objects: the test selects on the shared
 * model and reads from the look, which also has to pass on title changes when a translation is
 * installed.
 */
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "qc/ui/QcResultDisplayModel.h"

#include "ProgramTranslation.h"
#include "RoleColour.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using StoredRows::exec;

} // namespace

// What the QC result list shows of a stored run's tests: names, results with their decimals,
// units and the list's look; the edit role stays the stored column.
class tst_QcResultDisplayModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void qcDisplay_data();
    void qcDisplay();
    void columnTitlesFollowTheLanguage_data();
    void columnTitlesFollowTheLanguage();

private:
    std::unique_ptr<TestDatabase> m_db;
    AccessInterface *a() const { return AccessInterface::instance(); }
};

void tst_QcResultDisplayModel::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(a()->isOpen());
}

void tst_QcResultDisplayModel::init()
{
    // The model is shared through AccessInterface, so rows or a filter left by one test would
    // shift or hide row 0 of the next.
    QVERIFY(exec("DELETE FROM Table_QCResult"));
    a()->qcResultModel()->setFilter(QString());
}

void tst_QcResultDisplayModel::cleanupTestCase()
{
    m_db.reset();
}

void tst_QcResultDisplayModel::qcDisplay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownResult");
    QTest::newRow("SI decimals") << "TG" << 1.234 << "mmol/L" << "甘油三酯" << "1.23";
    // The unit picks the decimals and leaves the number alone: 123.4 in mg/dL shows as 123, while
    // 1.234 in mmol/L shows as 1.23.
    QTest::newRow("conventional decimals, not converted") << "TG" << 123.4 << "mg/dL"
                                                          << "甘油三酯" << "123";
    QTest::newRow("unknown name as stored") << "QQ" << 2.0 << "u" << "QQ" << "2.00";
    QTest::newRow("Greek alpha is not in the name map") << "α-HBDH" << 183.0 << "U/L"
                                                        << "α-HBDH" << "183.00";
}

void tst_QcResultDisplayModel::qcDisplay()
{
    QFETCH(QString, name);
    QFETCH(double, result);
    QFETCH(QString, unit);
    QFETCH(QString, shownName);
    QFETCH(QString, shownResult);
    QVERIFY(exec("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Test_Name, "
                 "Test_Result, Test_Unit) VALUES ('000001', 'L', 1700000000, ?, ?, ?)",
                 {name, result, unit}));
    QcTestSqlTableModel *m = a()->qcResultModel();
    QcResultDisplayModel look;
    look.setSourceModel(m);
    m->select();
    // Shown columns 7 to 9 sit one to the right of their stored fields, because the Chinese name
    // is put in at 7. Result and unit, stored at 7 and 8, are therefore shown at 8 and 9.
    QCOMPARE(look.data(look.index(0, 7)).toString(), shownName);
    QCOMPARE(look.data(look.index(0, 8)).toString(), shownResult);
    QCOMPARE(look.data(look.index(0, 9)).toString(), unit);
    // The edit role is not shifted: column 8 gives the stored unit and column 7 the stored number
    // with its full precision.
    QCOMPARE(look.data(look.index(0, 8), Qt::EditRole).toString(), unit);
    QCOMPARE(look.data(look.index(0, 7), Qt::EditRole).toDouble(), result);
    for (int column : {0, 7, 13}) {
        QCOMPARE(colorOf(look.data(look.index(0, column), Qt::BackgroundRole)),
                 QColor(255, 255, 224));
        QCOMPARE(look.data(look.index(0, column), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
    }
    QCOMPARE(look.headerData(8, Qt::Horizontal).toString(), QString("质控结果"));
}

void tst_QcResultDisplayModel::columnTitlesFollowTheLanguage_data()
{
    // The test, its Chinese name, the result and the unit.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("zh") << "zh" << QStringList{"项目名称", "中文名称", "质控结果", "参考单位"};
    QTest::newRow("en") << "en" << QStringList{"Test", "Chinese Name", "QC Result", "Unit"};
    QTest::newRow("sp") << "sp"
                        << QStringList{"Prueba", "Nombre chino", "Resultado del CC", "Unidad"};
}

void tst_QcResultDisplayModel::columnTitlesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    // QSignalSpy records signal arguments as variants, so the orientation type in
    // headerDataChanged has to be registered before the spy is made.
    qRegisterMetaType<Qt::Orientation>();
    QcResultDisplayModel look;
    look.setSourceModel(a()->qcResultModel());
    a()->qcResultModel()->select();
    QSignalSpy retitled(&look, &QAbstractItemModel::headerDataChanged);
    ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    // The titles are Chinese to begin with, so loading zh changes nothing and no signal is
    // expected. Another language has to announce its new titles exactly once, or a view would
    // repaint several times or keep the old ones.
    QCOMPARE(retitled.size(), language == QLatin1String("zh") ? 0 : 1);
    QStringList shown;
    for (int column = 6; column <= 9; ++column)
        shown << look.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shown, titles);
    // The shared model heads its columns by their names.
    QCOMPARE(a()->qcResultModel()->headerData(7, Qt::Horizontal).toString(),
             QString("Test_Result"));
}

QTEST_MAIN(tst_QcResultDisplayModel)
#include "tst_qcresultdisplaymodel.moc"
