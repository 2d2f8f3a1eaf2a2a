/*
 * Drives the dictionary dialog with clicks and keys, then compares what the operator sees with
 * what was kept: the table model shared through AccessInterface, the rows in the database, and the
 * message boxes that came up. init() builds a fresh database, language, box catcher and opener for
 * each case, open() shows the dialog on one of the shared models, and cleanup() takes it all down
 * again. The free helpers find the open cell editor, type into it and count stored rows. Because
 * the models are shared, a test has to choose its language and write its own rows before it opens
 * the dialog.
 */
#include "database/AccessInterface.h"
#include "patient/ui/PatientInfoWidget.h"
#include "settings/ui/DicQuickManageDlg.h"

#include "ButtonNamed.h"
#include "PatientFixture.h"
#include "FakeOpener.h"
#include "MessageBoxCatcher.h"
#include "SettingsLanguage.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// Types into the open cell editor and leaves it with Return, as the operator does.
QLineEdit *openEditor(QTableView *view)
{
    // Editors closed before wait for their deletion; the open one is the visible one.
    for (QLineEdit *editor : view->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return editor;
    }
    // Null means that nothing is in edit. enterEndsTheNewEntry() relies on this to tell a finished
    // entry from an editor left open.
    return nullptr;
}

// Needs an editor that is already open, from the add button or from edit(). The checks in these
// helpers return only from the helper: the test is marked as failed, but its own body goes on.
void typeIntoEditor(QTableView *view, const QString &text)
{
    QLineEdit *editor = openEditor(view);
    QVERIFY(editor);
    // setText() replaces the whole content at once and can carry characters that key clicks would
    // not bring, such as the tab or NUL in the control character cases.
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Adds a row for each entry with the add button and types the entry into it.
void addEntries(DicQuickManageDlg *dialog, const QStringList &entries)
{
    for (const QString &entry : entries) {
        // The add button must leave the new row's first cell in edit, since the next line types
        // into whatever editor is open.
        buttonNamed(dialog, QStringLiteral("新增"))->click();
        typeIntoEditor(dialog->tableView(), entry);
    }
}

// Row and column count in the view's own model, while callers often pass a row number taken from
// the shared model. Both must therefore keep the same row order.
void editCell(QTableView *view, int row, int column, const QString &text)
{
    const QModelIndex index = view->model()->index(row, column);
    // The cell is made current first, so that the dialog sees the same current row as when the
    // operator moves there.
    view->setCurrentIndex(index);
    view->edit(index);
    typeIntoEditor(view, text);
}

// Each key to the widget with the focus, as the operator presses it: "Enter" and "Escape"
// are keys, anything else is typed.
void pressKeys(const QStringList &keys)
{
    for (const QString &key : keys) {
        // The focus is looked up anew for each key, because an Enter can close one editor and open
        // another. A widget remembered from the key before could be the wrong target.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (key == "Enter")
            QTest::keyClick(focus, Qt::Key_Return);
        else if (key == "Escape")
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            QTest::keyClicks(focus, key);
        // The operator's next key comes after the window has done what this one asked.
        QCoreApplication::processEvents();
    }
}

// Counts in the database and not in the model, so an edit still pending does not show up here.
// Table and column are put into the SQL text because names cannot be bound; the entry is bound as
// a value.
int storedEntries(const QString &table, const QString &column, const QString &entry)
{
    return PatientFixture::count(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {entry});
}

} // namespace

// The dictionary editor on the shared models: adding, deleting, saving and its refusals, what
// closing throws away, and which columns each table shows in each language.
class tst_DicQuickManageDlg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills the rows for
    // the test of the same name, and init() and cleanup() run around every such row, so no row
    // sees the edits of the one before.
    void initTestCase();
    void init();
    void cleanup();
    void addedEntryGetsItsInitialsAndReachesThePage();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void refusedSaveIsSaidAndKept();
    void emptyRowOfAnotherEnterIsNotSaved_data();
    void emptyRowOfAnotherEnterIsNotSaved();
    void enterEndsTheNewEntry_data();
    void enterEndsTheNewEntry();
    void refusalSaysWhatWasStoredAllTheSame();
    void deleteBesideAnEmptyAddedRow();
    void closingThrowsAwayWhatWasNotSaved_data();
    void closingThrowsAwayWhatWasNotSaved();
    void mnemonicIsHiddenInEveryLanguage_data();
    void mnemonicIsHiddenInEveryLanguage();
    void itemTableColumns_data();
    void itemTableColumns();
    void columnTitles_data();
    void columnTitles();
    void itemInitialsFillOnlyAnEmptyChineseName_data();
    void itemInitialsFillOnlyAnEmptyChineseName();
    void longDictionaryShowsEveryRow();
    void controlCharactersAreNotStored_data();
    void controlCharactersAreNotStored();

private:
    // Shows a dialog on the model and remembers it in m_dialog, from where cleanup() deletes it.
    DicQuickManageDlg *open(QSqlTableModel *model, const QString &title = QString());

    // Lives from init() to the last step of cleanup(), so it outlasts the dialog that works on its
    // tables.
    std::unique_ptr<TestDatabase> m_db;
    // Answers message boxes with a fixed button and records them. Tests count them and read the
    // last one, so a box that nobody expected fails the count.
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    // Counts the dictionary refreshes the dialog asks for. It is a member, not a local, because
    // the dialog keeps its address until cleanup().
    FakeOpener m_opener;
    // Turns null by itself when a test deletes the dialog, so that cleanup() does not delete it
    // twice.
    QPointer<DicQuickManageDlg> m_dialog;
};

void tst_DicQuickManageDlg::initTestCase()
{
    // Translations live in the working folder, which each case makes anew.
}

void tst_DicQuickManageDlg::init()
{
    // The database comes before the translations, as these are copied into the working folder made
    // for this case, and the language is chosen only once its files are there.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
    SettingsLanguage::use(LanguageSetting::Chinese);
    // Yes is the default answer; deleteAsksFirst() puts another catcher in its place when it needs
    // a No.
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
    // A new opener starts with no refreshes counted and drops the onRefresh callback of an earlier
    // case, whose captured page no longer exists.
    m_opener = FakeOpener();
}

void tst_DicQuickManageDlg::cleanup()
{
    // Takes down in the reverse order of init(): the dialog goes first, while its model, the box
    // catcher and the translations are still there. Deleting a null pointer does nothing, so a
    // test that opened no dialog needs no check.
    delete m_dialog;
    m_boxes.reset();
    SettingsLanguage::remove();
    m_db.reset();
}

DicQuickManageDlg *tst_DicQuickManageDlg::open(QSqlTableModel *model, const QString &title)
{
    // The pointer is overwritten without deleting the dialog it held. A test that opens several in
    // a row has to delete each one itself, as mnemonicIsHiddenInEveryLanguage() does.
    m_dialog = new DicQuickManageDlg(model, &m_opener);
    m_dialog->setWindowTitle(title);
    m_dialog->show();
    return m_dialog;
}

void tst_DicQuickManageDlg::addedEntryGetsItsInitialsAndReachesThePage()
{
    PatientInfoWidget page(QStringLiteral("000123"));
    // Stands in for the main window: when the dialog asks for a refresh, the page reloads its
    // lists. It must be set before the save, which is what triggers it.
    m_opener.onRefresh = [&page] { page.refreshDictionaries(); };
    QSqlTableModel *model = AccessInterface::instance()->diagnosisModel();
    DicQuickManageDlg *dialog = open(model, "临床诊断");
    QPushButton *save = buttonNamed(dialog, "保存");
    // Save is enabled only while something is pending: off on opening, on as soon as a row is
    // added, and off again after a save that went through.
    QVERIFY(!save->isEnabled());
    buttonNamed(dialog, "新增")->click();
    QVERIFY(save->isEnabled());
    typeIntoEditor(dialog->tableView(), "血常规");
    save->click();
    QCOMPARE(m_boxes->count(), 0);
    QVERIFY(!save->isEnabled());
    // The code is made from the entry, one initial for each character: 血 gives X, 常 gives C and 规
    // gives G. Nothing was typed for it.
    QCOMPARE(PatientFixture::value("SELECT Memonic FROM Table_PatientDiagnosis "
                                   "WHERE Patient_Diagnosis = ?",
                                   {"血常规"})
                 .toString(),
             QString("XCG"));
    QCOMPARE(m_opener.dictionaryRefreshes, 1);
    // findText() gives -1 when the text is missing, so one combo box on the page holding the entry
    // is enough.
    bool onPage = false;
    for (QComboBox *box : page.findChildren<QComboBox *>())
        onPage = onPage || box->findText("血常规") >= 0;
    QVERIFY(onPage);
}

void tst_DicQuickManageDlg::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes and writes the other edits") << true;
    // Both answers settle the pending edits as well: Yes writes them, No reverts them.
    QTest::newRow("No keeps the row and throws the other edits away") << false;
}

void tst_DicQuickManageDlg::deleteAsksFirst()
{
    QFETCH(bool, yes);
    m_boxes = std::make_unique<MessageBoxCatcher>(yes ? QMessageBox::Yes : QMessageBox::No);
    // The row goes straight into the table before the dialog opens, so that there is a stored
    // entry to delete. The count is used only to see that the statement ran.
    QVERIFY(PatientFixture::count("INSERT INTO Table_PatientRemark VALUES ('溶血', 'RX')") >= 0);
    QSqlTableModel *model = AccessInterface::instance()->remarkModel();
    DicQuickManageDlg *dialog = open(model, "检验备注");
    buttonNamed(dialog, "新增")->click();
    typeIntoEditor(dialog->tableView(), "复查");
    const int rows = model->rowCount();
    // With two rows or more, row 0 cannot be the new row, which stands last. The test thus deletes
    // a stored entry while another edit is pending.
    QVERIFY(rows >= 2);
    const QString first = model->data(model->index(0, 0)).toString();
    dialog->tableView()->setCurrentIndex(dialog->tableView()->model()->index(0, 0));
    buttonNamed(dialog, "删除")->click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("确定删除当前行"));
    QCOMPARE(m_boxes->last().title, QString("警告"));
    // With Yes the first entry is gone and 复查 is stored, 0 and 1; with No it is the other way
    // round, 1 and 0. The other pages are told once in both cases.
    QCOMPARE(storedEntries("Table_PatientRemark", "Patient_Remark", first), yes ? 0 : 1);
    QCOMPARE(storedEntries("Table_PatientRemark", "Patient_Remark", "复查"), yes ? 1 : 0);
    QCOMPARE(m_opener.dictionaryRefreshes, 1);
}

void tst_DicQuickManageDlg::refusedSaveIsSaidAndKept()
{
    QSqlTableModel *model = AccessInterface::instance()->submitterModel();
    DicQuickManageDlg *dialog = open(model, "送检者");
    buttonNamed(dialog, "新增")->click();
    typeIntoEditor(dialog->tableView(), "王医生");
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(m_boxes->count(), 0);
    // Counted after the first save, so this number is also the index of the next added row: with
    // one row stored, the duplicate stands at index 1 and the model holds two.
    const int rows = model->rowCount();
    buttonNamed(dialog, "新增")->click();
    typeIntoEditor(dialog->tableView(), "王医生");
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("保存失败"));
    // Said as what it is, with what to do; the engine's words stay in the log.
    const QString why = m_boxes->last().informativeText;
    QVERIFY2(why.contains("已经存在"), qPrintable(why));
    QVERIFY2(!why.contains("UNIQUE") && !why.contains("无法获取行"), qPrintable(why));
    // The operator's row is still there to be corrected, and can be saved again.
    QCOMPARE(model->rowCount(), rows + 1);
    QCOMPARE(model->data(model->index(rows, 0)).toString(), QString("王医生"));
    // A refused save leaves the edit pending, so both ways out stay open: correct and save again,
    // or discard.
    QVERIFY(buttonNamed(dialog, "保存")->isEnabled());
    QVERIFY(buttonNamed(dialog, "放弃修改")->isEnabled());
    // Still one, from the first save. The refused save stored nothing, so there was nothing to
    // pass on to other pages.
    QCOMPARE(m_opener.dictionaryRefreshes, 1);
    QCOMPARE(storedEntries("Table_Submitter", "Submitter", "王医生"), 1);
    // Corrects the refused row in place. The second save must go through without a new box, so the
    // box count below stays at 1.
    editCell(dialog->tableView(), rows, 0, "王医生二");
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(storedEntries("Table_Submitter", "Submitter", "王医生二"), 1);
}

void tst_DicQuickManageDlg::emptyRowOfAnotherEnterIsNotSaved_data()
{
    QTest::addColumn<bool>("items");         // the added-items table, else the diagnoses
    QTest::addColumn<QStringList>("keys");   // typed in turn; Enter and Escape are keys
    QTest::addColumn<QStringList>("stored"); // the entries in the table afterwards
    QTest::addColumn<QString>("says");       // the notice after the save, "" none
    const QString one = QString::fromUtf8("已保存 1 个条目。");
    // The name's Enter opens the Chinese name, its Enter takes it, the next adds a row.
    QTest::newRow("an item: type, Enter, Enter, Enter, save")
        << true << QStringList{"HbA1c", "Enter", "Enter", "Enter"} << QStringList{"HbA1c"}
        << one;
    // The first three Enters finish the item and open an empty row, the other four go through
    // empty rows only. The notice still counts one entry.
    QTest::newRow("an item and two empty rows")
        << true
        << QStringList{"HbA1c", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}
        << QStringList{"HbA1c"} << one;
    // The third Enter opens the row that takes HbX, and the sixth leaves one more row empty. Two
    // of the three rows are stored.
    QTest::newRow("two items and an empty row")
        << true
        << QStringList{"HbA1c", "Enter", "Enter", "Enter", "HbX", "Enter", "Enter", "Enter"}
        << QStringList{"HbA1c", "HbX"} << QString::fromUtf8("已保存 2 个条目。");
    // The entry's Enter ends it (its code is filled in and not shown); the next adds a row.
    QTest::newRow("a diagnosis: type, Enter, Enter, save")
        << false << QStringList{"Anemia", "Enter", "Enter"} << QStringList{"Anemia"} << one;
    // Enter in an empty editor stores nothing, yet the notice appears with a count of 0, so that
    // the operator learns why the row is gone.
    QTest::newRow("only an empty row")
        << false << QStringList{"Enter"} << QStringList{} << QString::fromUtf8("已保存 0 个条目。");
    // Two Enters end the item without adding a row, so the save has nothing to explain and no box
    // may appear.
    QTest::newRow("no empty row: nothing to say")
        << true << QStringList{"HbA1c", "Enter", "Enter"} << QStringList{"HbA1c"} << "";
}

// The operator adds a row, types an entry and presses Enter, and once more, which adds a row
// with nothing in it; then saves with the mouse. The empty row is no failure: it is not
// stored, not counted, and the notice says what was stored.
void tst_DicQuickManageDlg::emptyRowOfAnotherEnterIsNotSaved()
{
    QFETCH(bool, items);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, stored);
    QFETCH(QString, says);
    AccessInterface *db = AccessInterface::instance();
    QSqlTableModel *model = items ? db->itemModel() : db->diagnosisModel();
    const QString table = items ? "Table_Item" : "Table_PatientDiagnosis";
    const QString column = items ? "Name_EN" : "Patient_Diagnosis";
    // Taken from the table, since a new database may already hold entries. The later checks
    // compare with this number plus the entries expected.
    const int before = PatientFixture::count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    DicQuickManageDlg *dialog = open(model, items ? "新增项目" : "临床诊断");
    // Key presses go to the focus widget, which exists only once the window is up.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(buttonNamed(dialog, "新增"), Qt::LeftButton);
    pressKeys(keys);
    // A real mouse click sends press and release events, so the focus can leave an open editor as
    // it does for the operator. Calling click() would only trigger the button.
    QTest::mouseClick(buttonNamed(dialog, "保存"), Qt::LeftButton);

    QStringList texts;
    for (const MessageBoxCatcher::Box &box : m_boxes->boxes())
        texts << box.text;
    // The texts are checked before the count, so that a failing case prints which boxes came up
    // and not just how many.
    QVERIFY2(!texts.contains("保存失败"), qPrintable(texts.join(" / ")));
    QCOMPARE(m_boxes->count(), says.isEmpty() ? 0 : 1);
    if (!says.isEmpty()) {
        QCOMPARE(m_boxes->last().text, says);
        QCOMPARE(m_boxes->last().title, QString("提示"));
        QCOMPARE(m_boxes->last().informativeText, QString("没有内容的新行没有保存。"));
    }
    QCOMPARE(PatientFixture::count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)),
             before + stored.size());
    for (const QString &entry : stored)
        QCOMPARE(storedEntries(table, column, entry), 1);
    // Nothing is left pending: the table shows what is stored.
    QCOMPARE(model->rowCount(), before + stored.size());
    // A refused or forgotten row would stay in the model's cache and be tried again at the next
    // submit of this shared model.
    QVERIFY(!model->isDirty());
}

void tst_DicQuickManageDlg::enterEndsTheNewEntry_data()
{
    QTest::addColumn<bool>("items");         // the added-items table, else the wards
    QTest::addColumn<QStringList>("keys");   // typed in turn after the add button; "Enter"
    QTest::addColumn<QStringList>("added");  // the rows the table holds after those it had
    const QString ward = QStringLiteral("ER2");
    // The first Enter closes the editor, so the X that follows must go nowhere: only ER2 is added.
    QTest::newRow("a ward: Enter, then typing on")
        << false << QStringList{ward, "Enter", "X"} << QStringList{ward};
    // The second Enter opens a new row, so here the X is an entry of its own, ended by the third
    // Enter. The rows added are ER2 and X.
    QTest::newRow("a ward: Enter twice adds a row")
        << false << QStringList{ward, "Enter", "Enter", "X", "Enter"} << QStringList{ward, "X"};
    QTest::newRow("two wards, Enter after each")
        << false << QStringList{ward, "Enter", "Enter", "Y", "Enter", "X"}
        << QStringList{ward, "Y"};
    QTest::newRow("a ward of two letters: Enter, then typing on")
        << false << QStringList{"ER", "Enter", "X"} << QStringList{"ER"};
    // The Chinese name follows the name in the same row; its Enter ends the row.
    QTest::newRow("an item: name, Enter, Chinese name, Enter, then typing on")
        << true << QStringList{"HbA1c", "Enter", "Tanghua", "Enter", "X"} << QStringList{"HbA1c"};
}

// Enter after a new entry never puts an entry already there into edit: what the operator
// types next goes to no stored entry.
void tst_DicQuickManageDlg::enterEndsTheNewEntry()
{
    QFETCH(bool, items);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, added);
    AccessInterface *db = AccessInterface::instance();
    QSqlTableModel *model = items ? db->itemModel() : db->patientTypeModel();
    // Clears the filter and reads the table before the snapshot, so that it holds the stored
    // entries in full and in the order the dialog is compared with.
    model->setFilter(QString());
    QVERIFY(model->select());
    // Reads column 0 of the model, not of the table. Rows added but not saved count too, which
    // matters because this test never saves.
    const auto entries = [model] {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->data(model->index(row, 0)).toString();
        return rows;
    };
    const QStringList before = entries();
    // The ward cases need at least one stored entry that could be overwritten by mistake. The item
    // table may start out empty.
    QVERIFY(!before.isEmpty() || items);
    DicQuickManageDlg *dialog = open(model, items ? "新增项目" : "病区");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(buttonNamed(dialog, "新增"), Qt::LeftButton);
    pressKeys(keys);
    const QStringList after = entries();
    // The old entries must stand unchanged at the front and the new ones follow. A stray X typed
    // into an old entry would show up in the first comparison.
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.mid(before.size()), added);
    // An editor left open stands on a new row that holds nothing yet: what is typed next
    // overwrites no entry.
    const QModelIndex current = dialog->tableView()->currentIndex();
    if (openEditor(dialog->tableView())) {
        QVERIFY2(current.row() >= before.size(), qPrintable(QString::number(current.row())));
        QCOMPARE(current.data().toString(), QString());
    }
}

// A refused row does not hide the rows the same save wrote before it.
void tst_DicQuickManageDlg::refusalSaysWhatWasStoredAllTheSame()
{
    QSqlTableModel *model = AccessInterface::instance()->submitterModel();
    DicQuickManageDlg *dialog = open(model, "送检者");
    addEntries(dialog, {"王医生"});
    buttonNamed(dialog, "保存")->click();
    // The order matters: 李医生 is written first, then 王医生 is refused as a duplicate of the row saved
    // above. The message therefore speaks of one other entry.
    addEntries(dialog, {"李医生", "王医生"});
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("保存失败"));
    const QString why = m_boxes->last().informativeText;
    QVERIFY2(why.contains("已经存在") && why.contains("另外 1 个条目已经保存。"), qPrintable(why));
    QCOMPARE(storedEntries("Table_Submitter", "Submitter", "李医生"), 1);
    QCOMPARE(storedEntries("Table_Submitter", "Submitter", "王医生"), 1);
}

// An empty row added before a delete is answered Yes does not turn the delete into a
// failure: the entry goes, the empty row is not stored.
void tst_DicQuickManageDlg::deleteBesideAnEmptyAddedRow()
{
    QVERIFY(PatientFixture::count("INSERT INTO Table_PatientRemark VALUES ('溶血', 'RX')") >= 0);
    // Counted with the inserted remark included, so after the delete the table must hold exactly
    // one row less. The empty row must not make up for it.
    const int rows = PatientFixture::count("SELECT COUNT(*) FROM Table_PatientRemark");
    QSqlTableModel *model = AccessInterface::instance()->remarkModel();
    DicQuickManageDlg *dialog = open(model, "检验备注");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(buttonNamed(dialog, "新增"), Qt::LeftButton);
    // Escape closes the editor but leaves the added row in the model without content, which is the
    // state this test is about.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // With no match, value(0) gives an invalid index, whose row is -1.
    const int at = model->match(model->index(0, 0), Qt::DisplayRole, "溶血").value(0).row();
    QTableView *view = dialog->tableView();
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(at, 0)).center());
    QTest::mouseClick(buttonNamed(dialog, "删除"), Qt::LeftButton);
    // Only the question may appear. Unlike a save, the delete gives no notice about the empty row
    // it dropped.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("确定删除当前行"));
    QCOMPARE(storedEntries("Table_PatientRemark", "Patient_Remark", "溶血"), 0);
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_PatientRemark"), rows - 1);
    QVERIFY(!model->isDirty());
}

void tst_DicQuickManageDlg::closingThrowsAwayWhatWasNotSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("exit button") << "exit";
    QTest::newRow("title-bar close") << "close";
    QTest::newRow("Escape") << "escape";
}

void tst_DicQuickManageDlg::closingThrowsAwayWhatWasNotSaved()
{
    QFETCH(QString, how);
    QSqlTableModel *model = AccessInterface::instance()->operatorModel();
    const int rows = PatientFixture::count("SELECT COUNT(*) FROM Table_Operator");
    DicQuickManageDlg *dialog = open(model, "检验者");
    buttonNamed(dialog, "新增")->click();
    // Return has closed the cell editor by now, so the Escape sent below reaches the dialog itself
    // and closes it, not an editor.
    typeIntoEditor(dialog->tableView(), "张三");
    if (how == "exit")
        buttonNamed(dialog, "退出")->click();
    else if (how == "close")
        dialog->close();
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!model->isDirty());
    // Another page submitting the shared model later writes nothing abandoned.
    QVERIFY(model->submitAll());
    QCOMPARE(PatientFixture::count("SELECT COUNT(*) FROM Table_Operator"), rows);
}

void tst_DicQuickManageDlg::mnemonicIsHiddenInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("en") << int(LanguageSetting::English);
    QTest::newRow("pt") << int(LanguageSetting::Portuguese);
    QTest::newRow("it") << int(LanguageSetting::Italian);
    QTest::newRow("zh") << int(LanguageSetting::Chinese);
    QTest::newRow("sp") << int(LanguageSetting::Spanish);
}

void tst_DicQuickManageDlg::mnemonicIsHiddenInEveryLanguage()
{
    QFETCH(int, language);
    // Replaces the Chinese set in init(). It has to come before open(), so that the dialog is
    // built in the language under test.
    SettingsLanguage::use(language);
    AccessInterface *db = AccessInterface::instance();
    for (QSqlTableModel *model : {db->patientTypeModel(), db->patientSexModel(),
                                  db->officeModel(), db->sampleTypeModel(),
                                  db->submitterModel(), db->operatorModel(),
                                  db->reviewerModel(), db->diagnosisModel(),
                                  db->remarkModel()}) {
        DicQuickManageDlg *dialog = open(model);
        // The width comparison below needs the final layout, which the view has only once the
        // window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTableView *view = dialog->tableView();
        QCOMPARE(model->record().fieldName(1), QString("Memonic"));
        QVERIFY2(view->isColumnHidden(1), qPrintable(model->tableName()));
        QVERIFY(!view->isColumnHidden(0));
        // The entry column alone fills the width.
        QCOMPARE(view->horizontalHeader()->sectionSize(0), view->viewport()->width());
        // Frees this dialog before the next open() overwrites the pointer. If a check above
        // returns early, cleanup() deletes it instead.
        delete dialog;
    }
}

void tst_DicQuickManageDlg::itemTableColumns_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("shown");
    // The item table has five columns, and the Chinese name is shown in Chinese only, which leaves
    // four in the other languages.
    QTest::newRow("zh: five columns") << int(LanguageSetting::Chinese) << 5;
    QTest::newRow("en: no Chinese name") << int(LanguageSetting::English) << 4;
    QTest::newRow("pt: no Chinese name") << int(LanguageSetting::Portuguese) << 4;
}

void tst_DicQuickManageDlg::itemTableColumns()
{
    QFETCH(int, language);
    QFETCH(int, shown);
    SettingsLanguage::use(language);
    DicQuickManageDlg *dialog = open(AccessInterface::instance()->itemModel(), "新增项目");
    int visible = 0;
    for (int column = 0; column < 5; ++column)
        visible += dialog->tableView()->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(visible, shown);
    QVERIFY(dialog->minimumWidth() >= 700);
}

void tst_DicQuickManageDlg::columnTitles_data()
{
    // The editor titles the columns; the shared models hold stored values only.
    QTest::addColumn<int>("language");
    // Must be one of the keys of the map in columnTitles(); for an unknown key the lookup gives a
    // null model.
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("title");
    const int zh = LanguageSetting::Chinese;
    const int en = LanguageSetting::English;
    const int it = LanguageSetting::Italian;
    QTest::newRow("zh: the office") << zh << "office" << 0 << "科室";
    QTest::newRow("zh: the age unit") << zh << "age unit" << 0 << "名称";
    // Column 1 is hidden in this dictionary but still gets its title.
    QTest::newRow("zh: the submitter's code") << zh << "submitter" << 1 << "助记符";
    QTest::newRow("zh: the item's upper limit") << zh << "item" << 3 << "参考上限";
    QTest::newRow("en: the office") << en << "office" << 0 << "Department";
    QTest::newRow("en: the item's upper limit") << en << "item" << 3 << "Upper Limit";
    QTest::newRow("it: the submitter's code") << it << "submitter" << 1 << "Mnemonico";
}

void tst_DicQuickManageDlg::columnTitles()
{
    QFETCH(int, language);
    QFETCH(QString, dictionary);
    QFETCH(int, column);
    QFETCH(QString, title);
    SettingsLanguage::use(language);
    AccessInterface *db = AccessInterface::instance();
    const QMap<QString, QSqlTableModel *> models = {
        {"office", db->officeModel()},
        {"age unit", db->ageUnitModel()},
        {"submitter", db->submitterModel()},
        {"item", db->itemModel()},
    };
    QSqlTableModel *model = models.value(dictionary);
    DicQuickManageDlg *dialog = open(model);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The view's model and the shared model are asked separately: the first gives the translated
    // title, the second still the plain field name. A title set on the shared model would reach
    // its other users, in the language of the moment.
    QCOMPARE(dialog->tableView()->model()->headerData(column, Qt::Horizontal).toString(), title);
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(),
             model->record().fieldName(column));
}

void tst_DicQuickManageDlg::itemInitialsFillOnlyAnEmptyChineseName_data()
{
    // The order is the point: the initials are filled in when the name is entered, so a Chinese
    // name already there must survive it.
    QTest::addColumn<QString>("chinese"); // typed before the name; empty: none
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty: initials of the name") << "" << "HbA";
    QTest::newRow("typed Chinese name stays") << "糖化血红蛋白" << "糖化血红蛋白";
}

void tst_DicQuickManageDlg::itemInitialsFillOnlyAnEmptyChineseName()
{
    QFETCH(QString, chinese);
    QFETCH(QString, expected);
    QSqlTableModel *model = AccessInterface::instance()->itemModel();
    DicQuickManageDlg *dialog = open(model, "新增项目");
    buttonNamed(dialog, "新增")->click();
    const int row = model->rowCount() - 1;
    // The add button opened the editor on the name. Escape ends it, so that editCell() can start
    // on the Chinese name and finds only its own editor open.
    QTest::keyClick(openEditor(dialog->tableView()), Qt::Key_Escape);
    if (!chinese.isEmpty())
        editCell(dialog->tableView(), row, 1, chinese);
    editCell(dialog->tableView(), row, 0, "HbA");
    // Checked three times: in the model before the save, in the table after it, and in the name
    // map. HbA has no Chinese characters, so its letters are taken over as they are.
    QCOMPARE(model->data(model->index(row, 1)).toString(), expected);
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(PatientFixture::value("SELECT Name_ZH FROM Table_Item WHERE Name_EN = 'HbA'")
                 .toString(),
             expected);
    // The name maps follow the item table at once.
    QCOMPARE(AccessInterface::instance()->testNameMap().value("HbA"), expected);
}

void tst_DicQuickManageDlg::longDictionaryShowsEveryRow()
{
    // One transaction around the 600 inserts spares a commit for each of them.
    QSqlDatabase::database().transaction();
    // The number is padded to three digits, from R000 to R599, which keeps the entries distinct
    // and in the same order as text and as numbers.
    for (int i = 0; i < 600; ++i) {
        QVERIFY(PatientFixture::count("INSERT INTO Table_PatientRemark (Patient_Remark, Memonic) "
                                      "VALUES (?, ?)",
                                      {QString("R%1").arg(i, 3, 10, QChar('0')), "R"})
                >= 0);
    }
    QSqlDatabase::database().commit();
    const int stored = PatientFixture::count("SELECT COUNT(*) FROM Table_PatientRemark");
    QSqlTableModel *model = AccessInterface::instance()->remarkModel();
    DicQuickManageDlg *dialog = open(model, "检验备注");
    // Qt's SQL models can load a long result in batches and then count only the rows fetched so
    // far. The dialog has to fetch them all, or a new row would not stand after the last entry.
    QCOMPARE(model->rowCount(), stored);
    QCOMPARE(dialog->tableView()->currentIndex().row(), stored - 1);
}

void tst_DicQuickManageDlg::controlCharactersAreNotStored_data()
{
    QTest::addColumn<bool>("items");     // the added-items table, else the diagnoses
    QTest::addColumn<QString>("entry");  // typed into column 0 of a new row
    QTest::addColumn<QString>("second"); // typed into column 1 first; empty: nothing typed
    QTest::addColumn<QString>("storedEntry");
    QTest::addColumn<QString>("storedSecond");
    QTest::newRow("tab") << false << "血\t常规" << "" << "血常规" << "XCG";
    QTest::newRow("line break at the end") << false << "血常规\n" << "" << "血常规" << "XCG";
    QTest::newRow("carriage return and line feed")
        << false << "血常\r\n规" << "" << "血常规" << "XCG";
    // The length is given because the text holds a NUL, where a plain C string would end: three
    // characters of 3 bytes each and two control bytes make 11.
    QTest::newRow("NUL and DEL") << false << QString::fromUtf8("血\0常\x7f规", 11) << ""
                                 << "血常规" << "XCG";
    // These break a line too but lie outside the ASCII control range, so a check for codes below
    // 32 alone would let them through.
    QTest::newRow("C1 next line, line and paragraph separators")
        << false << QString::fromUtf8("血\u0085常\u2028规\u2029") << "" << "血常规" << "XCG";
    // Spaces stay where they are, at the ends as well, and the code carries them along: each
    // character becomes its initial and each space remains.
    QTest::newRow("blanks are no controls") << false << " 血 常规 " << "" << " 血 常规 "
                                            << " X CG ";
    // With no Chinese name typed, the second column is filled from the name, and that too must
    // come out without the tab.
    QTest::newRow("item name") << true << "Hb\tA1c" << "" << "HbA1c" << "HbA1c";
    QTest::newRow("item Chinese name") << true << "HbA1c" << "糖化\r\n血红蛋白" << "HbA1c"
                                       << "糖化血红蛋白";
}

void tst_DicQuickManageDlg::controlCharactersAreNotStored()
{
    QFETCH(bool, items);
    QFETCH(QString, entry);
    QFETCH(QString, second);
    QFETCH(QString, storedEntry);
    QFETCH(QString, storedSecond);
    AccessInterface *db = AccessInterface::instance();
    QSqlTableModel *model = items ? db->itemModel() : db->diagnosisModel();
    DicQuickManageDlg *dialog = open(model, items ? "新增项目" : "临床诊断");
    QTableView *view = dialog->tableView();
    buttonNamed(dialog, "新增")->click();
    QTest::keyClick(openEditor(view), Qt::Key_Escape);
    const int row = model->rowCount() - 1;
    // The second column goes first, because entering column 0 fills it when it is empty.
    if (!second.isEmpty())
        editCell(view, row, 1, second);
    editCell(view, row, 0, entry);
    buttonNamed(dialog, "保存")->click();
    QCOMPARE(m_boxes->count(), 0);
    // The highest rowid belongs to the row just inserted. Looking it up this way, and not by its
    // text, lets a wrongly stored entry be read and shown in the comparison.
    const QString query = items
        ? QStringLiteral("SELECT Name_EN, Name_ZH FROM Table_Item ORDER BY rowid DESC LIMIT 1")
        : QStringLiteral("SELECT Patient_Diagnosis, Memonic FROM Table_PatientDiagnosis "
                         "ORDER BY rowid DESC LIMIT 1");
    QSqlQuery stored(query);
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), storedEntry);
    QCOMPARE(stored.value(1).toString(), storedSecond);
}

// Supplies main() with an application object and runs the class. The moc output is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_DicQuickManageDlg)
#include "tst_dicquickmanagedlg.moc"
