/*
 * Builds a ResultQCDialog from run keys and works its run list, result table, tick boxes and print
 * buttons on a real database. Each test calls open first, which sets up the database and language
 * the dialog is then built on. Selecting a run narrows the shared QC model to it, so that model's
 * rows tell which run is shown. Edits, store changes and foreign re-selects come back through the
 * event loop, which the tests have to turn before they look. Ticked runs reach the report through
 * two lists in GlobalVariable.
 */
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "qc/QcRunKey.h"
#include "qc/ui/ResultQCDialog.h"
#include "report/ui/ReportPreviewPresenter.h"

#include "MessageBoxCatcher.h"
#include "PdfProbe.h"
#include "QcRunFixture.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

const qint64 kT = 1718352000; // 2024-06-14 16:00:00 in Shanghai

// Takes the lot first, while QcRunFixture takes the machine first; both are strings, so a mix-up
// still compiles.
QString key(const QString &lot, const QString &machine, qint64 time)
{
    return QcRunKey{lot, machine, time}.text();
}

// The editor commits, the store's news and the list's re-read each take a turn of the loop.
void settle()
{
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
}

// The line edit of the table's open editor, if one is open.
QLineEdit *openEditor(QTableView *view)
{
    // Editors that were closed stay in the viewport, hidden, until they are deleted, so visibility
    // decides.
    QLineEdit *editor = nullptr;
    for (QLineEdit *open : view->viewport()->findChildren<QLineEdit *>()) {
        if (open->isVisible())
            editor = open;
    }
    return editor;
}

// Goes by the model's column order and leaves out hidden columns, which gives the titles an
// operator can see.
QStringList visibleHeaders(QTableView *view)
{
    QStringList headers;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column))
            headers << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    return headers;
}

} // namespace

// The QC result list on a real database: the runs, the result table of the selected run on
// the shared model, ticking, and the print lists handed to the report.
class tst_ResultQCDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void runsLastFirst();
    void rowShowsExactlyThatRun();
    void resultColumnsPerLanguage_data();
    void resultColumnsPerLanguage();
    void onlyTheResultColumnEdits();
    void tickAllThenUntickOne();
    void nothingTickedWarns_data();
    void nothingTickedWarns();
    void printedRunsFillTheLists();
    void arrivingRecordKeepsTheRun();
    void storeChangesOfTheShownRunAreReadAgain();

private:
    void open(const QString &language = "zh");
    void select(ResultQCDialog &list, int row);
    std::unique_ptr<TestDatabase> m_db;
};

void tst_ResultQCDialog::open(const QString &language)
{
    m_db = std::make_unique<TestDatabase>(language);
    QVERIFY(m_db->db()->isOpen());
    // LanguageSetting is one instance for the whole program, so it has to be read again once the
    // database with this test's language is in place.
    LanguageSetting::instance().reload();
    ReportPreviewPresenter::install();
}

void tst_ResultQCDialog::cleanup()
{
    // The dialogs are local to the test functions and are gone by now, so none is left using the
    // database.
    m_db.reset();
}

// Rows count from the top of the run list, where the last key given is row 0. Changing the current
// row is what makes the dialog show that run.
void tst_ResultQCDialog::select(ResultQCDialog &list, int row)
{
    list.m_runView->setCurrentIndex(list.m_runModel->index(row, 0));
}

void tst_ResultQCDialog::runsLastFirst()
{
    open();
    // The keys go in oldest first and the rows come out in reverse. The lots contain #, & and a
    // quote, so the key text has to keep them intact on the way through the dialog.
    ResultQCDialog list({key("L1", "A00123", kT), key("L#&#2", "A00123", kT + 60),
                         key("O'L", "B00456", kT + 120)});
    QCOMPARE(list.windowTitle(), QString::fromUtf8("质控结果"));
    QStandardItemModel *runs = list.m_runModel;
    QCOMPARE(runs->rowCount(), 3);
    QCOMPARE(runs->item(0, 0)->text(), QString("O'L"));
    QCOMPARE(runs->item(1, 0)->text(), QString("L#&#2"));
    QCOMPARE(runs->item(2, 0)->text(), QString("L1"));
    QCOMPARE(runs->item(0, 1)->text(), QString("B00456"));
    // The text is local time: 1718352000 is 08:00:00 UTC, and Shanghai is eight hours ahead.
    QCOMPARE(runs->item(2, 2)->text(), QString("2024-06-14 16:00:00"));
    QCOMPARE(runs->item(1, 0)->checkState(), Qt::Unchecked);
    QVERIFY(runs->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(runs->item(1, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(runs->item(1, 2)->flags() & Qt::ItemIsEditable));
    QCOMPARE(runs->item(1, 2)->background().color(), QColor(255, 255, 224));
    QCOMPARE(list.runAt(1).chkDatetime, kT + 60);
    // The table starts empty.
    QCOMPARE(m_db->db()->qcResultModel()->rowCount(), 0);
}

void tst_ResultQCDialog::rowShowsExactlyThatRun()
{
    open();
    // Each of the other runs differs from this one in a single field. A filter that ignored the
    // lot would show 4 + 1 = 5 rows, one that ignored the machine 6, and one that ignored the time
    // 7.
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT, 4));
    QVERIFY(QcRunFixture::insertResult("A00123", "L2", kT, "X1", 1)); // another lot, same time
    QVERIFY(QcRunFixture::insertRun("B00456", "L1", kT, 2));          // another machine
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT + 1, 3));      // another time
    ResultQCDialog list({key("L2", "A00123", kT), key("L1", "A00123", kT)});
    select(list, 0);
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    QCOMPARE(model->rowCount(), 4);
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(model->record(row).value("Lot").toString(), QString("L1"));
        QCOMPARE(model->record(row).value("Machine_ID").toString(), QString("A00123"));
        QCOMPARE(model->record(row).value("Sample_ChkDatetime").toLongLong(), kT);
    }
    select(list, 1);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->record(0).value("Test_Name").toString(), QString("X1"));
}

void tst_ResultQCDialog::resultColumnsPerLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("headers");
    const auto t = [](const char *text) { return QString::fromUtf8(text); };
    // The Chinese name is hidden outside Chinese, which leaves three columns.
    QTest::newRow("en") << "en" << QStringList{t("项目名称"), t("质控结果"), t("参考单位")};
    QTest::newRow("zh") << "zh"
                        << QStringList{t("项目名称"), t("中文名称"), t("质控结果"),
                                       t("参考单位")};
}

void tst_ResultQCDialog::resultColumnsPerLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, headers);
    open(language);
    ResultQCDialog list({});
    // Headers are the model's (its translations are not loaded in this test).
    QCOMPARE(visibleHeaders(list.m_resultView), headers);
}

void tst_ResultQCDialog::onlyTheResultColumnEdits()
{
    open();
    QVERIFY(QcRunFixture::insertResult("A00123", "L1", kT, "ALT", 41.5));
    ResultQCDialog list({key("L1", "A00123", kT)});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    select(list, 0);
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    QCOMPARE(model->rowCount(), 1);
    QTableView *view = list.m_resultView;
    QCOMPARE(view->editTriggers(), QAbstractItemView::DoubleClicked);
    for (int column = 6; column <= 9; ++column) {
        const QModelIndex index = view->model()->index(0, column);
        // Editing from code passes over the view's edit triggers, so a column that stays shut here
        // is refused by the delegate or the model and not merely by a missing double click.
        view->edit(index);
        QLineEdit *editor = openEditor(view);
        QVERIFY2((editor != nullptr) == (column == 8), qPrintable(QString::number(column)));
        if (!editor)
            continue;
        // The editor shows the result as the table does, and a number typed replaces it.
        QCOMPARE(editor->text(), index.data().toString());
        // The loop goes on to column 9 afterwards, so this edit has to be finished first or its
        // line edit would be taken for one in the unit column.
        editor->setText("39.25");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QSqlQuery stored("SELECT Test_Result, Test_Unit, Test_Name FROM Table_QCResult");
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toDouble(), 39.25);
    QCOMPARE(stored.value(1).toString(), QString("U/L"));
    QCOMPARE(stored.value(2).toString(), QString("ALT"));
    QVERIFY(view->isColumnHidden(0));
}

void tst_ResultQCDialog::tickAllThenUntickOne()
{
    open();
    ResultQCDialog list({key("L1", "A00123", kT), key("L2", "A00123", kT + 60),
                         key("L3", "B00456", kT + 120)});
    list.m_tickAllBox->setChecked(true);
    QCOMPARE(list.tickedRuns().size(), 3);
    // Row 1 is L2. The tick-all box stays ticked although one run no longer is, so it records the
    // last command and not the state of the rows; the ticked runs are read from the rows, top to
    // bottom.
    list.m_runModel->item(1, 0)->setCheckState(Qt::Unchecked);
    QVERIFY(list.m_tickAllBox->isChecked());
    const QList<QcRunKey> ticked = list.tickedRuns();
    QCOMPARE(ticked.size(), 2);
    QCOMPARE(ticked.at(0).lot, QString("L3"));
    QCOMPARE(ticked.at(1).lot, QString("L1"));
    // This counts as a change because the box was still ticked. A box that had unticked itself
    // along with L2 would send no signal here, and L3 and L1 would stay ticked.
    list.m_tickAllBox->setChecked(false);
    QVERIFY(list.tickedRuns().isEmpty());
}

void tst_ResultQCDialog::nothingTickedWarns_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("withRuns");
    QTest::newRow("preview") << true << true;
    QTest::newRow("print") << false << true;
    QTest::newRow("no runs at all") << false << false;
}

void tst_ResultQCDialog::nothingTickedWarns()
{
    QFETCH(bool, preview);
    QFETCH(bool, withRuns);
    open();
    // Leftovers of an earlier print. They have to be emptied even when the click ends in a
    // warning, or a later report could pick up runs nobody ticked.
    GlobalVariable::gs_qcchkdatetimes = "1,";
    GlobalVariable::gs_qcmachineids = "'A',";
    ResultQCDialog list(withRuns ? QStringList{key("L1", "A00123", kT)} : QStringList{});
    MessageBoxCatcher boxes;
    QTest::mouseClick(preview ? list.m_previewButton : list.m_printButton, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("提示"));
    QCOMPARE(boxes.last().text, QString::fromUtf8("请勾选需要打印的记录！"));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QVERIFY(GlobalVariable::gs_qcchkdatetimes.isEmpty());
    QVERIFY(GlobalVariable::gs_qcmachineids.isEmpty());
}

void tst_ResultQCDialog::printedRunsFillTheLists()
{
    open();
    QVERIFY(QcRunFixture::insertResult("A00123", "L1", kT, "ALT", 41.5));
    QVERIFY(QcRunFixture::insertResult("A00123", "L2", kT + 60, "AST", 22));
    // L3 has the same time as L1 but another machine, and it stays unticked. If the report chose
    // its runs by time alone, CRE would turn up in the PDF.
    QVERIFY(QcRunFixture::insertResult("B00456", "L3", kT, "CRE", 333));
    ResultQCDialog list({key("L1", "A00123", kT), key("L2", "A00123", kT + 60),
                         key("L3", "B00456", kT)});
    list.m_runModel->item(1, 0)->setCheckState(Qt::Checked); // L2
    list.m_runModel->item(2, 0)->setCheckState(Qt::Checked); // L1
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_db->dir().filePath("printed.pdf");
    printer.setOutputFileName(pdf);
    // Printing goes to this printer, so the pages land in a file that can be read back.
    list.setPrinter(&printer);
    MessageBoxCatcher boxes;
    QTest::mouseClick(list.m_printButton, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    // Both lists follow the rows from top to bottom and end each entry with a comma: L2 and L1
    // give 1718352060,1718352000, here. The machine is quoted and repeated for each run, so the
    // entries of the two lists pair up by position.
    QCOMPARE(GlobalVariable::gs_qcchkdatetimes, QString("%1,%2,").arg(kT + 60).arg(kT));
    QCOMPARE(GlobalVariable::gs_qcmachineids, QString("'A00123','A00123',"));
    PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    // Each ticked run has a page of its own, in the order of the lists.
    QCOMPARE(probe.pageCount(), 2);
    QVERIFY(probe.pageText(0).contains("AST"));
    QVERIFY(probe.pageText(1).contains("ALT"));
    QVERIFY(!probe.allText().contains("CRE"));
}

void tst_ResultQCDialog::arrivingRecordKeepsTheRun()
{
    open();
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT, 3));
    QVERIFY(QcRunFixture::insertRun("B00456", "L9", kT + 5, 5));
    ResultQCDialog list({key("L1", "A00123", kT)});
    select(list, 0);
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    QCOMPARE(model->rowCount(), 3);
    // Kept as text, so the check further down proves that the very same condition was put back and
    // not just one with as many rows.
    const QString runFilter = model->filter();

    // A QC record arrives and its import leaves the model on every row.
    QVERIFY(QcRunFixture::insertRun("C00789", "L5", kT + 9, 2));
    // The table now holds 3 + 5 + 2 = 10 results, and this makes the shared model list them all.
    // The dialog has to notice and return to its 3 once the event loop turns.
    model->setFilter(QString());
    QVERIFY(model->select());
    QCoreApplication::processEvents();
    QCOMPARE(model->filter(), runFilter);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(list.m_resultView->model()->rowCount(), 3);
    // A plain re-select keeps the run as well.
    QVERIFY(model->select());
    QCoreApplication::processEvents();
    QCOMPARE(model->rowCount(), 3);
}

void tst_ResultQCDialog::storeChangesOfTheShownRunAreReadAgain()
{
    open();
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT, 3));
    QVERIFY(QcRunFixture::insertRun("B00456", "L9", kT + 5, 2));
    ResultQCDialog list({key("L1", "A00123", kT)});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    select(list, 0);
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    QCOMPARE(model->rowCount(), 3);
    // Selecting resets the model, so the spy counts the re-reads. It is made after the run was
    // chosen, which keeps that first read out of the count.
    QSignalSpy reread(model, &QAbstractItemModel::modelReset);
    // Looks the row up by name instead of assuming a sort order. The number also serves the view,
    // whose rows match those of the shared model.
    int t02 = 0;
    while (t02 < model->rowCount() && model->index(t02, 6).data().toString() != "T02")
        ++t02;
    QVERIFY(t02 < model->rowCount());

    // A correction in the table shows as stored, and the operator stays on that cell.
    QTableView *view = list.m_resultView;
    const QModelIndex cell = view->model()->index(t02, 8);
    view->setCurrentIndex(cell);
    view->edit(cell);
    QLineEdit *editor = openEditor(view);
    QVERIFY(editor);
    editor->setText("19.5");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    // One commit may cause one re-read. A second would mean that the dialog answers both its own
    // write and the news of it.
    QCOMPARE(reread.size(), 1);
    QCOMPARE(model->rowCount(), 3);
    // The value edited in shown column 8 is read from field 7 of the shared model.
    QCOMPARE(model->index(t02, 7).data(Qt::EditRole).toDouble(), 19.5);
    // A reset clears the view's current cell, so the dialog has to set it again after the re-read,
    // and in the same column.
    QCOMPARE(view->currentIndex().row(), t02);
    QCOMPARE(view->currentIndex().column(), 8);

    // New targets of another run leave the table alone; of the shown run they are read.
    SampleStore::QcTestTargets targets{"T01", {}};
    targets.targets.targetSi = 12.5;
    reread.clear();
    // The store has to report success here, or the missing re-read would prove nothing. Only the
    // lot differs from the call below that does cause one.
    QVERIFY(SampleStore::instance()->storeQcTargets({3}, "L9", {targets}).isStored());
    settle();
    QCOMPARE(reread.size(), 0);
    QVERIFY(SampleStore::instance()->storeQcTargets({3}, "L1", {targets}).isStored());
    settle();
    QCOMPARE(reread.size(), 1);
    QCOMPARE(model->rowCount(), 3);
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 6).data().toString() == "T01")
            QCOMPARE(model->record(row).value("Target_SI").toDouble(), 12.5);
    }
}

QTEST_MAIN(tst_ResultQCDialog)
#include "tst_resultqcdialog.moc"
