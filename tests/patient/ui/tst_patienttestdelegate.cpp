/*
 * Checks what the test list's cell editors accept, show and write to the database. Each test calls
 * showSample() to store a sample with its tests and put them in a view, then edit() to take one
 * cell through the delegate's editor by hand, and mostly reads the outcome with stored(), which
 * asks the database and not the model. The ranges and dictionary items behind the expected values
 * are set up in initTestCase() and init(). Edits that change an item's definition are also checked
 * in Table_Item, and new or renamed items in the name map.
 */
#include "patient/ui/PatientTestDelegate.h"
#include "patient/ui/PatientTestDisplayModel.h"

#include "database/AccessInterface.h"
#include "database/PatientTestSqlTableModel.h"
#include "foundation/GlobalVariable.h"
#include "MessageBoxCatcher.h"
#include "PatientFixture.h"
#include "TestDatabase.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QValidator>
#include <QtTest>

#include <memory>

using namespace PatientFixture;

namespace {

// The analyzer's number shared by the sample's key, its tests and the queries that read them back.
const QString kMachine = QStringLiteral("000001");

// One test of a sample, used both as input to showSample() and as the result of stored(). Fields
// left out of a braced list keep their defaults, so a name and a result are enough.
struct Row
{
    QString name;
    double result = 0;
    double low = 0;
    double high = 0;
    QString unit;
    QString mark;
};

} // namespace

class tst_PatientTestDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void name_data();
    void name();
    void duplicateNameIsRefused();
    void result_data();
    void result();
    void resultFieldAcceptsOnlyResults_data();
    void resultFieldAcceptsOnlyResults();
    void unchangedEditorWritesNothing_data();
    void unchangedEditorWritesNothing();
    void range_data();
    void range();
    void unitAndChineseNameChangeTheItem();

private:
    // One sample at `time` whose tests are the rows given, shown in the view.
    void showSample(qint64 time, const QVariantMap &fields, const QList<Row> &rows);
    QString edit(int row, int column, const QString &text);
    Row stored(int row);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<PatientTestDisplayModel> m_shown;
    // Declared after the database and the display model, so it is destroyed before them.
    std::unique_ptr<QTableView> m_view;
    // Owned by the view, its parent: the pointer is good only until cleanup() or the next
    // showSample() replaces that view.
    PatientTestDelegate *m_delegate = nullptr;
    // Check time of the sample last shown; stored() builds its Patient_UID from it, so
    // showSample() has to run first.
    qint64 m_time = 0;
};

void tst_PatientTestDelegate::initTestCase()
{
    m_db.reset(new TestDatabase(QStringLiteral("zh")));
    GlobalVariable::gs_testnames = testNames().split(QLatin1Char(','));
    // UREA gets age bands of its own for men.
    QVERIFY(QSqlQuery().exec("DELETE FROM Table_TestRR_ZH WHERE Test_Name = 'UREA'"));
    // Each row holds name, sex, first and last age, then two pairs of limits: the default one and
    // the one for samples whose Unit_Type is Common. A man of 25 gets 1 to 2, a man of 40 gets 5
    // to 6. The ages 0 and 0 stand for every age, so a woman of 99 gets 9 to 10, and 11 to 12 on a
    // Common sample.
    QVERIFY(QSqlQuery().exec(QString::fromUtf8(
        "INSERT INTO Table_TestRR_ZH VALUES ('UREA', '男', 20, 30, 1, 2, 3, 4), "
        "('UREA', '男', 31, 60, 5, 6, 7, 8), ('UREA', '女', 0, 0, 9, 10, 11, 12)")));
}

void tst_PatientTestDelegate::init()
{
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_Item"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    // HbX is the one item known from the dictionary: Chinese name "old", range 4 to 6, unit %.
    // Several tests expect these values back when an edit is refused.
    QVERIFY(QSqlQuery().exec("INSERT INTO Table_Item VALUES ('HbX', 'old', 4, 6, '%')"));
    // Table_Item was changed by plain SQL, so the maps are read again; a name added by an earlier
    // test could otherwise still count as known.
    m_db->db()->loadNameMaps();
}

void tst_PatientTestDelegate::cleanup()
{
    m_view.reset();
}

void tst_PatientTestDelegate::cleanupTestCase()
{
    m_db.reset();
}

// Test_ID counts from 1 in the order of the rows given, which is what lets stored() find a test by
// its row. The view is built anew each time, and the delegate is told the sample because its sex,
// age and unit type decide the ranges.
void tst_PatientTestDelegate::showSample(qint64 time, const QVariantMap &fields,
                                         const QList<Row> &rows)
{
    m_time = time;
    QVERIFY(insertSample(time, kMachine, fields));
    // A sample of another analyzer at a check time whose first eight hexadecimal digits are
    // the same: the editor must not take its sex or age.
    QVERIFY(insertSample(time + 1, kMachine, {{"Patient_Sex", QString::fromUtf8("女")},
                                              {"Patient_Age", "25"}}));
    int id = 0;
    for (const Row &row : rows)
        QVERIFY(insertTest(time, kMachine, ++id, row.name, row.result, row.low, row.high,
                           row.unit, row.mark));
    PatientTestSqlTableModel *model = m_db->db()->patientTestModel();
    // edit() goes by the row in the model and stored() by Test_ID, so the two mean the same test
    // only while the list runs in Test_ID order.
    model->setSort(1, Qt::AscendingOrder);
    model->setFilter(QStringLiteral("Patient_UID = '%1'")
                         .arg(SampleKey::patientUid(time, kMachine)));
    m_view.reset(new QTableView);
    m_delegate = new PatientTestDelegate(m_view.get());
    m_delegate->setCurrentSample({time, kMachine});
    // The delegate edits what the page shows: the plain model under the page's look.
    m_shown = std::make_unique<PatientTestDisplayModel>();
    m_shown->setSourceModel(model);
    m_view->setModel(m_shown.get());
    m_view->setItemDelegate(m_delegate);
}

// Makes the calls a view makes around an edit, without opening the editor on screen: create, fill,
// change the text, write back. It returns the text the editor showed before the change. A null
// text leaves the editor as it was filled, like an operator who opens a cell and leaves it.
QString tst_PatientTestDelegate::edit(int row, int column, const QString &text)
{
    QAbstractItemModel *model = m_view->model();
    const QModelIndex index = model->index(row, column);
    std::unique_ptr<QWidget> editor(
        m_delegate->createEditor(m_view->viewport(), QStyleOptionViewItem(), index));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    // QVERIFY and QCOMPARE return without a value and so cannot stand in a function that returns
    // one; the failure travels as text instead.
    if (!line)
        return QStringLiteral("no line edit");
    m_delegate->setEditorData(line, index);
    const QString shown = line->text();
    if (!text.isNull())
        line->setText(text);
    m_delegate->setModelData(line, model, index);
    return shown;
}

// Reads the test straight from the table, so an edit that only reached the model is not taken for
// a stored one. A row that cannot be read comes back named "missing", which shows up in the
// caller's comparison.
Row tst_PatientTestDelegate::stored(int row)
{
    QSqlQuery query;
    query.prepare("SELECT Test_Name, Test_Result, Test_RRLLimit, Test_RRULimit, Test_Unit, "
                  "Result_Mark FROM Table_PatientTest WHERE Patient_UID = ? AND Test_ID = ?");
    query.addBindValue(SampleKey::patientUid(m_time, kMachine));
    query.addBindValue(row + 1);
    if (!query.exec() || !query.next())
        return {QStringLiteral("missing")};
    return {query.value(0).toString(), query.value(1).toDouble(), query.value(2).toDouble(),
            query.value(3).toDouble(), query.value(4).toString(), query.value(5).toString()};
}

// Covers where a newly named test gets its range and unit: the range table by sex and age, the
// test's parameters, the item dictionary, or nowhere. newItems is the number of rows the edit adds
// to Table_Item.
void tst_PatientTestDelegate::name_data()
{
    QTest::addColumn<QVariantMap>("sample");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("newItems");
    const QString male = QString::fromUtf8("男");
    const QString female = QString::fromUtf8("女");
    // Typed in lower case, stored in the known spelling. The upper limit of 40 is the man's; the
    // next row expects 35 for a woman.
    QTest::newRow("analyzer test in lower case, man")
        << QVariantMap{{"Patient_Sex", male}} << "alt" << "ALT" << 0.0 << 40.0 << "U/L" << 0;
    QTest::newRow("analyzer test, woman")
        << QVariantMap{{"Patient_Sex", female}} << "ALT" << "ALT" << 0.0 << 35.0 << "U/L" << 0;
    QTest::newRow("age band 20 to 30")
        << QVariantMap{{"Patient_Sex", male}, {"Patient_Age", "25"}} << "urea" << "UREA" << 1.0
        << 2.0 << "mmol/L" << 0;
    QTest::newRow("age band 31 to 60")
        << QVariantMap{{"Patient_Sex", male}, {"Patient_Age", "40"}} << "UREA" << "UREA" << 5.0
        << 6.0 << "mmol/L" << 0;
    QTest::newRow("range for every age")
        << QVariantMap{{"Patient_Sex", female}, {"Patient_Age", "99"}} << "UREA" << "UREA"
        << 9.0 << 10.0 << "mmol/L" << 0;
    QTest::newRow("conventional sample")
        << QVariantMap{{"Patient_Sex", female}, {"Patient_Age", "40"}, {"Unit_Type", "Common"}}
        << "UREA" << "UREA" << 11.0 << 12.0 << "mg/dL" << 0;
    // "M" matches neither sex in the range table, so the limits come from the test's own
    // parameters.
    QTest::newRow("no range for the sex: the parameters")
        << QVariantMap{{"Patient_Sex", "M"}} << "ALT" << "ALT" << 0.0 << 40.0 << "U/L" << 0;
    QTest::newRow("item of the dictionary")
        << QVariantMap{} << "hbx" << "HbX" << 4.0 << 6.0 << "%" << 0;
    // An unknown name is kept as typed and becomes a new item with a range of 0 to 0. Its
    // apostrophe would end a quoted SQL string early if the name were pasted into a statement
    // unescaped.
    QTest::newRow("name never seen") << QVariantMap{} << "Ferritin'9" << "Ferritin'9" << 0.0
                                     << 0.0 << "" << 1;
}

void tst_PatientTestDelegate::name()
{
    QFETCH(QVariantMap, sample);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, unit);
    QFETCH(int, newItems);
    // Beyond 2^32 seconds the check time has nine hexadecimal digits.
    showSample(5000000000LL, sample, {{"AST", 20, 0, 40, "U/L"}, {"", 0}});
    // Counted before the edit, as the dictionary already holds HbX; only the difference tells
    // whether the edit added an item.
    const int items = count("SELECT COUNT(*) FROM Table_Item");
    edit(1, 2, typed);
    const Row row = stored(1);
    QCOMPARE(row.name, name);
    QCOMPARE(row.low, low);
    QCOMPARE(row.high, high);
    QCOMPARE(row.unit, unit);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_Item"), items + newItems);
    // A new item has to reach the name map as well as the table, with no reload by the test in
    // between.
    if (newItems) {
        QCOMPARE(count("SELECT COUNT(*) FROM Table_Item WHERE Name_EN = ?", {name}), 1);
        QVERIFY(m_db->db()->testNameMap().contains(name));
    }
}

void tst_PatientTestDelegate::duplicateNameIsRefused()
{
    showSample(1700000000, {}, {{"ALT", 20, 0, 40, "U/L"}, {"HbX", 5, 4, 6, "%"}});
    MessageBoxCatcher boxes;
    // Row 0 already holds ALT, so the match ignores case. The refused edit must leave row 1 with
    // its old name and its old range.
    edit(1, 2, QStringLiteral("alt"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("警告"));
    QCOMPARE(boxes.last().text, QString::fromUtf8("该项目已存在！"));
    QCOMPARE(stored(1).name, QStringLiteral("HbX"));
    QCOMPARE(stored(1).low, 4.0);
}

void tst_PatientTestDelegate::result_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("mark");
    QTest::newRow("number") << "ALT" << "25.5" << 25.5 << "";
    QTest::newRow("above the linear range") << "ALT" << "2000" << 0.0
                                            << QString::fromUtf8("≥1100");
    QTest::newRow("only zeros") << "ALT" << "000" << 0.0 << "0";
    QTest::newRow("zero with decimals") << "ALT" << "0.00" << 0.0 << "0.00";
    QTest::newRow("text result of an added test") << "HbX" << "abc" << 0.0 << "abc";
    QTest::newRow("empty") << "HbX" << "" << 0.0 << "0";
    QTest::newRow("added test beyond any range") << "HbX" << "2000" << 2000.0 << "";
}

void tst_PatientTestDelegate::result()
{
    QFETCH(QString, test);
    QFETCH(QString, typed);
    QFETCH(double, result);
    QFETCH(QString, mark);
    // The starting result of 7 is expected by no data row, so an edit that writes nothing fails
    // the comparison.
    showSample(1700000000, {}, {{test, 7, 0, 40, test == "ALT" ? "U/L" : "%"}});
    edit(0, 4, typed);
    QCOMPARE(stored(0).result, result);
    QCOMPARE(stored(0).mark, mark);
}

void tst_PatientTestDelegate::resultFieldAcceptsOnlyResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("integer") << "12345" << true;
    QTest::newRow("decimals") << "12345.123" << true;
    QTest::newRow("leading point") << ".5" << true;
    QTest::newRow("four decimals") << "1.2345" << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("letters") << "abc" << false;
}

void tst_PatientTestDelegate::resultFieldAcceptsOnlyResults()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    showSample(1700000000, {}, {{"ALT", 7, 0, 40, "U/L"}, {"HbX", 5, 4, 6, "%"}});
    std::unique_ptr<QWidget> local(m_delegate->createEditor(
        m_view->viewport(), QStyleOptionViewItem(), m_view->model()->index(0, 4)));
    // HbX is an added test, which may have a text result such as abc, so its editor must carry no
    // validator.
    std::unique_ptr<QWidget> added(m_delegate->createEditor(
        m_view->viewport(), QStyleOptionViewItem(), m_view->model()->index(1, 4)));
    const QValidator *validator = qobject_cast<QLineEdit *>(local.get())->validator();
    QVERIFY(validator);
    // validate() takes the text by reference and may change it, so it gets a copy.
    QString input = text;
    int position = 0;
    // Intermediate counts as not acceptable here, just as Invalid does.
    QCOMPARE(validator->validate(input, position) == QValidator::Acceptable, acceptable);
    QVERIFY(!qobject_cast<QLineEdit *>(added.get())->validator());
}

void tst_PatientTestDelegate::unchangedEditorWritesNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("qualitative result") << 4 << QString::fromUtf8("阳性");
    // The editor shows six significant digits: 0.123456789 appears as 0.123457 and 40.00012 as
    // 40.0001. Writing the shown text back would round the stored limits.
    QTest::newRow("range beyond six digits") << 5 << "0.123457 -- 40.0001";
    QTest::newRow("name") << 2 << "ALT";
}

void tst_PatientTestDelegate::unchangedEditorWritesNothing()
{
    QFETCH(int, column);
    QFETCH(QString, shown);
    showSample(1700000000, {}, {{"ALT", 100002, 0.123456789, 40.00012, "U/L"}});
    // The null text keeps what the editor was filled with, so setModelData() runs on unchanged
    // text and must store nothing.
    QCOMPARE(edit(0, column, QString()), shown);
    const Row row = stored(0);
    QCOMPARE(row.result, 100002.0);
    QCOMPARE(row.low, 0.123456789);
    QCOMPARE(row.high, 40.00012);
    QCOMPARE(row.mark, QString());
}

// The two limits are parted by a double hyphen, with any blanks around them dropped; a single
// hyphen or a missing limit is refused. Refused rows expect 4 and 6, the range the test started
// with.
void tst_PatientTestDelegate::range_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("missing high limit") << "5 -- " << true << 4.0 << 6.0;
    QTest::newRow("no separator") << "1-3" << true << 4.0 << 6.0;
    QTest::newRow("wide blanks") << "1  --  3" << false << 1.0 << 3.0;
    QTest::newRow("decimals") << " 0.5 -- 2.25 " << false << 0.5 << 2.25;
}

void tst_PatientTestDelegate::range()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(double, low);
    QFETCH(double, high);
    showSample(1700000000, {}, {{"HbX", 5, 4, 6, "%"}});
    MessageBoxCatcher boxes;
    edit(0, 5, typed);
    QCOMPARE(boxes.count(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(boxes.last().text, QString::fromUtf8("输入格式错误！xx -- xx"));
    // Holds for both outcomes: after a refusal the test and its item still have the old range,
    // after an accepted edit both have the new one.
    QCOMPARE(stored(0).low, low);
    QCOMPARE(stored(0).high, high);
    // The item's definition follows, so the next display does not put the old range back.
    QCOMPARE(value("SELECT LLimit FROM Table_Item WHERE Name_EN = 'HbX'").toDouble(), low);
    QCOMPARE(value("SELECT ULimit FROM Table_Item WHERE Name_EN = 'HbX'").toDouble(), high);
}

void tst_PatientTestDelegate::unitAndChineseNameChangeTheItem()
{
    showSample(1700000000, {}, {{"HbX", 5, 4, 6, "%"}});
    edit(0, 6, QStringLiteral("mmol/mol"));
    QCOMPARE(stored(0).unit, QStringLiteral("mmol/mol"));
    QCOMPARE(value("SELECT Unit FROM Table_Item WHERE Name_EN = 'HbX'").toString(),
             QStringLiteral("mmol/mol"));
    // edit() returns the text from before the change, so this also checks that the cell showed the
    // dictionary's Chinese name.
    QCOMPARE(edit(0, 3, QString::fromUtf8("糖化血红蛋白")), QStringLiteral("old"));
    QCOMPARE(value("SELECT Name_ZH FROM Table_Item WHERE Name_EN = 'HbX'").toString(),
             QString::fromUtf8("糖化血红蛋白"));
    // The map has to follow the rename at once, as nothing here loads it again.
    QCOMPARE(m_db->db()->testNameMap().value("HbX"), QString::fromUtf8("糖化血红蛋白"));
    // Neither edit may touch the result.
    QCOMPARE(stored(0).result, 5.0);
}

QTEST_MAIN(tst_PatientTestDelegate)
#include "tst_patienttestdelegate.moc"
