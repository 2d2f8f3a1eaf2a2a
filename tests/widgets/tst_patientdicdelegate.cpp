/*
 * Tests how a table delegate stores an edited entry in column 0 together with a derived code in
 * column 1. Each test gets a fresh model of two rows and three columns: row 0 holds a finished
 * entry and code, row 1 is blank. Two data-driven tests hand an editor straight to setEditorData
 * and setModelData, in that order. The other two press keys in a shown view, so they depend on the
 * window that init waits for.
 */
#include "widgets/PatientDicDelegate.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Item views parent their editors to the viewport, so the search starts there. It returns the
// first line edit found, or null when no editor opened, which callers check before use.
QLineEdit *openEditor(QTableView &view, const QModelIndex &index)
{
    view.setCurrentIndex(index);
    view.edit(index);
    return view.viewport()->findChild<QLineEdit *>();
}

} // namespace

class tst_PatientDicDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedText_data();
    void storedText();
    void unchangedCellWritesNothing_data();
    void unchangedCellWritesNothing();
    void returnStoresEntryAndMovesToCode();
    void otherColumnsUseThePlainEditor();

private:
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    PatientDicDelegate *m_delegate = nullptr;
};

void tst_PatientDicDelegate::init()
{
    m_model = new QStandardItemModel(2, 3);
    m_model->setItem(0, 0, new QStandardItem(QString::fromUtf8("血常规")));
    m_model->setItem(0, 1, new QStandardItem(QStringLiteral("XCGG")));
    m_model->setItem(1, 0, new QStandardItem(QString()));
    m_model->setItem(1, 1, new QStandardItem(QString()));
    m_view = new QTableView;
    m_delegate = new PatientDicDelegate(m_view);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void tst_PatientDicDelegate::cleanup()
{
    // The view goes before the model it displays. Init builds new ones for the next test or data
    // row.
    delete m_view;
    delete m_model;
}

void tst_PatientDicDelegate::storedText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    // One letter stands for each Chinese character: 肝, 功 and 能 give G, G and N.
    QTest::newRow("chinese entry") << 0 << QString::fromUtf8("肝功能")
                                   << QString::fromUtf8("肝功能") << "GGN";
    // The lower-case "a" stays as typed here, whereas a code typed into column 1 is raised to
    // upper case.
    QTest::newRow("ascii entry is its own code") << 0 << "Ca2+" << "Ca2+" << "Ca2+";
    QTest::newRow("mixed entry") << 0 << QString::fromUtf8("A型") << QString::fromUtf8("A型")
                                 << "AX";
    QTest::newRow("emptied entry empties code") << 0 << "" << "" << "";
    // Rows for column 1 leave "entry" empty because storedText compares that cell with "old"
    // instead.
    QTest::newRow("code in upper case") << 1 << "abc" << "" << "ABC";
    QTest::newRow("chinese name in the code column kept")
        << 1 << QString::fromUtf8("糖化血红蛋白") << "" << QString::fromUtf8("糖化血红蛋白");
}

void tst_PatientDicDelegate::storedText()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    const QModelIndex index = m_model->index(1, column);
    // The row starts with text so that an emptied entry is a change.
    m_model->setData(m_model->index(1, 0), QStringLiteral("old"));
    // "OLD" differs from each expected code, so a code cell that was never written fails every
    // row.
    m_model->setData(m_model->index(1, 1), QStringLiteral("OLD"));
    QLineEdit editor;
    // Loading comes before setText, as it would otherwise overwrite the typed text.
    m_delegate->setEditorData(&editor, index);
    editor.setText(typed);
    m_delegate->setModelData(&editor, m_model, index);
    if (column == 0) {
        QCOMPARE(m_model->index(1, 0).data().toString(), entry);
        QCOMPARE(m_model->index(1, 1).data().toString(), code);
    } else {
        // Editing the code must not reach back into the entry beside it.
        QCOMPARE(m_model->index(1, 0).data().toString(), QStringLiteral("old"));
        QCOMPARE(m_model->index(1, 1).data().toString(), code);
    }
}

void tst_PatientDicDelegate::unchangedCellWritesNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("entry") << 0;
    QTest::newRow("hand-corrected code") << 1;
}

// Opening and closing an editor without typing must keep a corrected code. One letter per
// character would give 血常规 three letters, but the stored code XCGG has four, so generating it
// again would lose the correction.
void tst_PatientDicDelegate::unchangedCellWritesNothing()
{
    QFETCH(int, column);
    QSignalSpy changes(m_model, &QStandardItemModel::dataChanged);
    const QModelIndex index = m_model->index(0, column);
    // The editor is created without a parent, so the unique_ptr has to delete it.
    std::unique_ptr<QWidget> editor(m_delegate->createEditor(nullptr, {}, index));
    m_delegate->setEditorData(editor.get(), index);
    m_delegate->setModelData(editor.get(), m_model, index);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(m_model->index(0, 1).data().toString(), QStringLiteral("XCGG"));
}

void tst_PatientDicDelegate::returnStoresEntryAndMovesToCode()
{
    QLineEdit *editor = openEditor(*m_view, m_model->index(1, 0));
    QVERIFY(editor);
    editor->setText(QString::fromUtf8("谷丙转氨酶"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Both cells are compared without waiting, so they must be written by the time the key press
    // returns. Only the move to the code cell gets time in the event loop.
    QCOMPARE(m_model->index(1, 0).data().toString(), QString::fromUtf8("谷丙转氨酶"));
    QCOMPARE(m_model->index(1, 1).data().toString(), QStringLiteral("GBZAM"));
    QTRY_COMPARE(m_view->currentIndex(), m_model->index(1, 1));
    // The code's editor is open, showing the generated code for correction.
    QTRY_VERIFY([this] {
        // The entry's closed editor may still await deletion, so every line edit is checked rather
        // than the first one found.
        for (QLineEdit *open : m_view->viewport()->findChildren<QLineEdit *>()) {
            if (open->isVisible() && open->text() == QLatin1String("GBZAM"))
                return true;
        }
        return false;
    }());
}

void tst_PatientDicDelegate::otherColumnsUseThePlainEditor()
{
    m_model->setData(m_model->index(0, 2), QStringLiteral("note"));
    QLineEdit *editor = openEditor(*m_view, m_model->index(0, 2));
    QVERIFY(editor);
    editor->setText(QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The plain editor may commit through the event loop after Return, hence the retrying
    // comparison.
    QTRY_COMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("abc"));
    QCOMPARE(m_model->index(0, 1).data().toString(), QStringLiteral("XCGG"));
}

QTEST_MAIN(tst_PatientDicDelegate)
#include "tst_patientdicdelegate.moc"
