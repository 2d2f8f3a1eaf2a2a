/*
 * Checks the display model that sits between a table model and an editing window. Each test opens
 * a test database, puts the display model over a source from AccessInterface and reads roles or
 * headers through it. Comparing both models shows that icons and titles belong to the display
 * model, while the source keeps its column names.
 */
#include "widgets/EditIconDisplayModel.h"

#include "database/AccessInterface.h"
#include "database/TestParaModel.h"
#include "database/TestRRModel.h"

#include "StoredRows.h"
#include "TestDatabase.h"

#include <QIcon>
#include <QtTest>

// How the editing windows of the shared tables mark what can be edited: the icon and the
// alignment are the window's, the models under them hold the stored values only.
class tst_EditIconDisplayModel : public QObject
{
    Q_OBJECT
private slots:
    void marksTheLimitsOfTheTestParameters();
    void marksEveryColumnOfTheReferenceRanges();
    void titlesTheColumns();
};

void tst_EditIconDisplayModel::marksTheLimitsOfTheTestParameters()
{
    // Declared before the display model, so it is destroyed after it.
    TestDatabase database;
    TestParaModel *m = AccessInterface::instance()->testParaModel();
    // The list names the columns that carry the edit icon; the loops below check the others for
    // its absence and these for its presence.
    EditIconDisplayModel look({1, 2, 4, 5});
    look.setSourceModel(m);
    for (int column : {0, 3, 6})
        QVERIFY(look.data(look.index(0, column), Qt::DecorationRole).isNull());
    for (int column : {1, 2, 4, 5})
        QVERIFY(!look.data(look.index(0, column), Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(look.data(look.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The stored text must come through unchanged beside the added icon and alignment.
    QCOMPARE(look.data(look.index(0, 0)).toString(), QString("A/G"));
}

void tst_EditIconDisplayModel::marksEveryColumnOfTheReferenceRanges()
{
    TestDatabase database;
    // Written before select(), so that the model reads the new value.
    QVERIFY(StoredRows::exec("UPDATE Table_TestRR_ZH SET Age_RLimit = 150 WHERE rowid = 1"));
    TestRRModel *m = AccessInterface::instance()->testRRModel();
    m->select();
    // Built without a column list, which marks all eight columns checked below.
    EditIconDisplayModel look;
    look.setSourceModel(m);
    // The limit was stored as 150 and is expected with two decimals.
    QCOMPARE(look.data(look.index(0, 3)).toString(), QString("150.00"));
    for (int column = 0; column < 8; ++column)
        QVERIFY(!look.data(look.index(0, column), Qt::DecorationRole).value<QIcon>().isNull());
}

void tst_EditIconDisplayModel::titlesTheColumns()
{
    // The titles are the window's too; the tables keep their column names.
    TestDatabase database;
    AccessInterface *a = AccessInterface::instance();
    // The second argument supplies header titles by column: index 6 is the unit, index 1 the lower
    // limit.
    EditIconDisplayModel parameters({1, 2, 4, 5}, EditIconDisplayModel::testParameterTitles());
    parameters.setSourceModel(a->testParaModel());
    QCOMPARE(parameters.headerData(6, Qt::Horizontal).toString(), QString("参考单位"));
    QCOMPARE(parameters.headerData(1, Qt::Horizontal).toString(), QString("参考下限"));
    // Asks the source directly, to show that the titles were not written into it.
    QCOMPARE(a->testParaModel()->headerData(6, Qt::Horizontal).toString(),
             QString("Test_Unit_Common"));
    EditIconDisplayModel ranges({}, EditIconDisplayModel::referenceRangeTitles());
    ranges.setSourceModel(a->testRRModel());
    // Selecting after the source is attached must not lose the titles either.
    a->testRRModel()->select();
    QCOMPARE(ranges.headerData(3, Qt::Horizontal).toString(), QString("年龄上限"));
    QCOMPARE(a->testRRModel()->headerData(3, Qt::Horizontal).toString(), QString("Age_RLimit"));
    // Choosing the language's table again keeps the titles.
    a->retranslate();
    QCOMPARE(ranges.headerData(3, Qt::Horizontal).toString(), QString("年龄上限"));
}

// Supplies a main() with an application object, which the icons need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_EditIconDisplayModel)
#include "tst_editicondisplaymodel.moc"
