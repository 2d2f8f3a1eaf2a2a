/*
 * Checks that a double click on a SqlLineEdit leaves its cursor and selection alone, and that a
 * new field has its set height, name and background. The click test runs once per data row and
 * needs an exposed window before it sends the mouse event.
 */
#include "widgets/SqlLineEdit.h"

#include <QtTest>

class tst_SqlLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void doubleClickKeepsCursorAndSelection_data();
    void doubleClickKeepsCursorAndSelection();
    void lookOfTheField();
};

void tst_SqlLineEdit::doubleClickKeepsCursorAndSelection_data()
{
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("cursor");
    QTest::newRow("cursor at end, nothing selected") << -1 << 0 << 11;
    QTest::newRow("cursor inside") << -1 << 0 << 3;
    // Selecting 3 characters from 6 ("iao") leaves the cursor at 6 + 3 = 9, so the last column
    // must match the first two.
    QTest::newRow("part selected") << 6 << 3 << 9;
}

void tst_SqlLineEdit::doubleClickKeepsCursorAndSelection()
{
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, cursor);
    SqlLineEdit edit;
    edit.setText(QStringLiteral("Wang Xiaoli"));
    edit.resize(200, 20);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Only one of the two calls is made, as setCursorPosition would drop a selection.
    if (selectionStart >= 0)
        edit.setSelection(selectionStart, selectionLength);
    else
        edit.setCursorPosition(cursor);
    const QString selected = edit.selectedText();

    // Over the first word, which a plain line edit would select.
    QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    QCOMPARE(edit.cursorPosition(), cursor);
    QCOMPARE(edit.selectedText(), selected);

    // Control: the same text, size and click point must select "Wang" here, proving the click hits
    // a word.
    QLineEdit plain;
    plain.setText(edit.text());
    plain.resize(200, 20);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QTest::mouseDClick(&plain, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    QCOMPARE(plain.selectedText(), QStringLiteral("Wang"));
}

void tst_SqlLineEdit::lookOfTheField()
{
    QWidget page;
    auto *edit = new SqlLineEdit(&page);
    QCOMPARE(edit->parent(), &page);
    QCOMPARE(edit->height(), 20);
    // Equal minimum and maximum keep a layout from stretching the field.
    QCOMPARE(edit->minimumHeight(), 20);
    QCOMPARE(edit->maximumHeight(), 20);
    QCOMPARE(edit->objectName(), QStringLiteral("SqlLineEdit"));
    QVERIFY(edit->autoFillBackground());
}

QTEST_MAIN(tst_SqlLineEdit)
#include "tst_sqllineedit.moc"
