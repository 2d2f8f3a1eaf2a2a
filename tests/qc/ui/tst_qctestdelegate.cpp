/*
 * Opens the QC result editor in a real table view with mouse and keys, ends the edit, and then
 * looks in Table_QCResult for what was written. Every test starts from a new database with two
 * results, ALT and GLU, so a write that lands in the wrong row shows up in the other one. The view
 * reads a QcResultDisplayModel over the shared model, and the delegate has to find the stored
 * record behind the shown cell. One test also calls the delegate directly with a line edit of its
 * own, to move the rows between loading and writing.
 */
#include "qc/ui/QcTestDelegate.h"
#include "qc/ui/QcResultDisplayModel.h"

#include "MessageBoxCatcher.h"
#include "QcFixture.h"
#include "TestDatabase.h"
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const qint64 kTime = 1700000000;

// Asks the database and not the model, so a value that is merely pending in the model cannot pass
// for a stored one. The test name is enough as a key because init stores each name once.
double storedResult(const QString &test)
{
    return QcFixture::value(QStringLiteral("SELECT Test_Result FROM Table_QCResult "
                                           "WHERE Test_Name = ?"),
                            {test})
        .toDouble();
}

// Return ends the edit; the delegate commits on the next turn of the event loop.
void commit(QLineEdit *editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Compares the bits, since QCOMPARE accepts doubles that differ slightly. Even the last digit of
// an untouched result has to survive; note that 0.0 and -0.0 count as different here.
bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The QC result editor in a result list on the shared QC model: only the result opens an
// editor, a look without a change writes nothing, and what is typed lands in the right row.
class tst_QCTestDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void leavingWithoutAChangeWritesNothing();
    void typedResultIsStored_data();
    void typedResultIsStored();
    void typedTextThatIsNoResultIsRefused_data();
    void typedTextThatIsNoResultIsRefused();
    void onlyTheResultColumnOpensAnEditor_data();
    void onlyTheResultColumnOpensAnEditor();
    void reReadListStillWritesTheEditedRow();
    void failedWriteIsShownAndChangesNothing_data();
    void failedWriteIsShownAndChangesNothing();

private:
    QLineEdit *openEditor(const QString &test, int column = QcTestDelegate::kResultColumn);
    int rowOf(const QString &test) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QcResultDisplayModel> m_shown;
    std::unique_ptr<QTableView> m_view;
    std::unique_ptr<QcTestDelegate> m_delegate;
};

void tst_QCTestDelegate::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(QcFixture::insert(QcFixture::row(kTime, "ALT", 41.23456789, "U/L", 40, 2)));
    QVERIFY(QcFixture::insert(QcFixture::row(kTime, "GLU", 5.123456, "mmol/L", 5, 0.2)));
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    model->setFilter(QString());
    // Column 6 holds the stored test name, so ALT is in row 0 and GLU in row 1. The re-read test
    // relies on this order when it turns the sort round.
    model->setSort(6, Qt::AscendingOrder);
    QVERIFY(model->select());
    m_view = std::make_unique<QTableView>();
    // The delegate edits what the QC result list shows: the plain model under the list's look.
    m_shown = std::make_unique<QcResultDisplayModel>();
    m_shown->setSourceModel(model);
    m_view->setModel(m_shown.get());
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_delegate = std::make_unique<QcTestDelegate>();
    // The view does not take ownership of its delegate or its model, so the test's own pointers
    // have to keep both alive as long as the view.
    m_view->setItemDelegate(m_delegate.get());
    m_view->resize(1200, 300);
    m_view->show();
    // The mouse events are aimed at cell rectangles, which need a shown and laid out window.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_QCTestDelegate::cleanup()
{
    // The view goes first because it still points to the delegate, and the database goes last
    // because the models read from it.
    m_view.reset();
    m_delegate.reset();
    m_db.reset();
}

// Looks the name up by its edit role in column 6, before the shifted columns, and gives -1 if the
// test is not listed. The row number is good for the look and for the shared model alike, as both
// keep the same row order.
int tst_QCTestDelegate::rowOf(const QString &test) const
{
    const QAbstractItemModel *model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 6).data(Qt::EditRole).toString() == test)
            return row;
    }
    return -1;
}

QLineEdit *tst_QCTestDelegate::openEditor(const QString &test, int column)
{
    const QModelIndex index = m_view->model()->index(rowOf(test), column);
    m_view->scrollTo(index);
    const QRect cell = m_view->visualRect(index);
    // The click makes the cell current, and the double click is then the one edit trigger the view
    // was given. Scrolling comes before measuring, or the rectangle could lie outside the
    // viewport.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, cell.center());
    // A closed editor is hidden at once but deleted later, so a line edit that is not visible
    // belongs to an earlier edit. A null result means that the cell refused to open.
    for (QLineEdit *edit : m_view->viewport()->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

void tst_QCTestDelegate::leavingWithoutAChangeWritesNothing()
{
    QLineEdit *editor = openEditor("ALT");
    QVERIFY(editor);
    // The editor holds the formatted text, not the stored number. Writing that text back could cut
    // 41.23456789 down to the decimals shown, which the comparison after the commit would catch.
    QCOMPARE(editor->text(), AccessInterface::formatResult("ALT", 41.23456789, "SI"));
    commit(editor);
    QVERIFY(same(storedResult("ALT"), 41.23456789));
    // And leaving it by moving elsewhere.
    editor = openEditor("GLU");
    QVERIFY(editor);
    // Making another cell current ends the edit without the Return key, the second way in which an
    // untouched text could be written.
    m_view->setCurrentIndex(m_view->model()->index(rowOf("ALT"), 0));
    QVERIFY(same(storedResult("GLU"), 5.123456));
}

void tst_QCTestDelegate::typedResultIsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("result");
    QTest::newRow("4.5") << "4.5" << 4.5;
    QTest::newRow("decimal comma") << "4,5" << 4.5;
    QTest::newRow("blanks around") << " 4.5 " << 4.5;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("slightly negative") << "-0.05" << -0.05;
    QTest::newRow("largest") << "999999" << 999999.0;
}

void tst_QCTestDelegate::typedResultIsStored()
{
    QFETCH(QString, typed);
    QFETCH(double, result);
    QLineEdit *editor = openEditor("GLU");
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    commit(editor);
    QVERIFY(same(storedResult("GLU"), result));
    QVERIFY(same(storedResult("ALT"), 41.23456789));
    // The result is shown in column 8, but stored column 8 is the unit. A write that missed the
    // shift would overwrite mmol/L with the number.
    QCOMPARE(QcFixture::value("SELECT Test_Unit FROM Table_QCResult WHERE Test_Name = 'GLU'")
                 .toString(),
             QStringLiteral("mmol/L"));
}

void tst_QCTestDelegate::typedTextThatIsNoResultIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("text") << "abc";
    QTest::newRow("NaN") << "NaN";
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
    // This overflows a double, whose largest value is about 1.8e308. The 1e308 further down still
    // fits one and has to be refused by the range, as has 1000000, one above the largest value
    // accepted.
    QTest::newRow("beyond a double") << "1e309";
    QTest::newRow("number and text") << "12abc";
    QTest::newRow("emptied cell") << "";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("no measurement that large") << "1e308";
    QTest::newRow("just beyond the largest") << "1000000";
    QTest::newRow("far below zero") << "-1e7";
}

void tst_QCTestDelegate::typedTextThatIsNoResultIsRefused()
{
    QFETCH(QString, typed);
    // A short value set by plain SQL gives the refused edit a known result to fall back to. The
    // model knows nothing of this update until it is selected again.
    QVERIFY(QSqlQuery().exec("UPDATE Table_QCResult SET Test_Result = 4.5 "
                             "WHERE Test_Name = 'GLU'"));
    QVERIFY(m_db->db()->qcResultModel()->select());
    QLineEdit *editor = openEditor("GLU");
    QVERIFY(editor);
    editor->selectAll();
    // With an empty text no key is sent that would replace the selection, so the old text has to
    // be deleted explicitly.
    editor->del();
    QTest::keyClicks(editor, typed);
    MessageBoxCatcher boxes;
    // An expected message that never comes fails the test, so this also proves that the refusal
    // was logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("typed QC result refused"));
    commit(editor);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    // Blank input has its own wording, and blanks alone count as empty. Any other text is quoted
    // as it was typed.
    const QString why = typed.trimmed().isEmpty()
                            ? QStringLiteral("未输入质控结果，结果未修改。")
                            : QStringLiteral("“%1”不是有效的质控结果，结果未修改。").arg(typed);
    QCOMPARE(boxes.last().text, why + QStringLiteral("\n请输入 -999999 至 999999 之间的数值。"));
    // The stored result stays, and the cell shows it again.
    QVERIFY(same(storedResult("GLU"), 4.5));
    QVERIFY(same(storedResult("ALT"), 41.23456789));
    const QModelIndex cell = m_view->model()->index(rowOf("GLU"), QcTestDelegate::kResultColumn);
    QCOMPARE(cell.data().toString(), AccessInterface::formatResult("GLU", 4.5, "SI"));
}

void tst_QCTestDelegate::onlyTheResultColumnOpensAnEditor_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("stored name (key)") << 6;
    // The stored field at 7 is the result, yet what is shown there is the Chinese name. Opening
    // therefore has to go by the shown column.
    QTest::newRow("shown name") << 7;
    QTest::newRow("shown unit") << 9;
    QTest::newRow("machine") << 0;
}

void tst_QCTestDelegate::onlyTheResultColumnOpensAnEditor()
{
    QFETCH(int, column);
    QVERIFY(!openEditor("ALT", column));
    QCOMPARE(QcFixture::value("SELECT count(*) FROM Table_QCResult WHERE Test_Name = 'ALT'")
                 .toInt(),
             1);
}

void tst_QCTestDelegate::reReadListStillWritesTheEditedRow()
{
    // In the list, an arriving record that re-reads the model closes the open editor: what
    // was being typed is dropped, nothing is written.
    QLineEdit *editor = openEditor("ALT");
    QVERIFY(editor);
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    QVERIFY(model->select());
    QCoreApplication::processEvents();
    // Column 0 never opens an editor, so a line edit found here would be the one the re-read
    // should have closed.
    QVERIFY(!openEditor("ALT", 0));
    QVERIFY(same(storedResult("ALT"), 41.23456789));

    // An editor whose row moved while it was open still writes its own result.
    QLineEdit standalone;
    const int before = rowOf("ALT");
    // ALT is loaded from row 0. After the descending sort row 0 holds GLU and ALT is in row 1, yet
    // setModelData is still handed row 0. The 39 reaches ALT only if the record is the one seen
    // while loading, not the one at the index.
    m_delegate->setEditorData(&standalone, model->index(before, QcTestDelegate::kResultColumn));
    model->setSort(6, Qt::DescendingOrder);
    QVERIFY(model->select());
    QVERIFY(rowOf("ALT") != before);
    standalone.setText("39");
    m_delegate->setModelData(&standalone, model,
                             model->index(before, QcTestDelegate::kResultColumn));
    QVERIFY(same(storedResult("ALT"), 39));
    QVERIFY(same(storedResult("GLU"), 5.123456));

    // One that is no longer listed at all writes nothing.
    m_delegate->setEditorData(&standalone, model->index(rowOf("GLU"), 8));
    model->setFilter(QStringLiteral("Test_Name = 'ALT'"));
    QVERIFY(model->select());
    standalone.setText("7");
    m_delegate->setModelData(&standalone, model, model->index(0, QcTestDelegate::kResultColumn));
    QVERIFY(same(storedResult("GLU"), 5.123456));
    QVERIFY(same(storedResult("ALT"), 39));
}

void tst_QCTestDelegate::failedWriteIsShownAndChangesNothing_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("resultsLeft");
    // The trigger aborts any update of the table, so both rows stay. In the other case the update
    // finds no row, and inserting one instead would bring the count back to 2.
    QTest::newRow("the engine refuses it")
        << "CREATE TRIGGER refuse_result BEFORE UPDATE ON Table_QCResult "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END"
        << 2;
    // Still listed, but gone from the file: nothing comes back under its key.
    QTest::newRow("the run was removed") << "DELETE FROM Table_QCResult WHERE Test_Name = 'GLU'"
                                         << 1;
}

void tst_QCTestDelegate::failedWriteIsShownAndChangesNothing()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, resultsLeft);
    QLineEdit *editor = openEditor("GLU");
    QVERIFY(editor);
    // This has to come after the editor is open, so that the list still shows a row whose write is
    // going to fail.
    QVERIFY(QSqlQuery().exec(meanwhile));
    editor->selectAll();
    QTest::keyClicks(editor, "4.5");
    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QC result not stored"));
    commit(editor);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("保存失败"));
    QCOMPARE(QcFixture::value("SELECT count(*) FROM Table_QCResult").toInt(), resultsLeft);
    QCOMPARE(QcFixture::value("SELECT count(*) FROM Table_QCResult WHERE Test_Result = 4.5")
                 .toInt(),
             0);
    QVERIFY(same(storedResult("ALT"), 41.23456789));
    if (resultsLeft == 2)
        QVERIFY(same(storedResult("GLU"), 5.123456));
}

QTEST_MAIN(tst_QCTestDelegate)
#include "tst_qctestdelegate.moc"
