#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "widgets/WaitDialog.h"

#include "TestWorkDir.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// The results' wait box and the operator's input, on a real X display: which window takes the
// keyboard when a window is shown is the window system's doing, which the offscreen platform
// does not show (it activates whatever is shown).
class tst_ResultWaitInput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedKeysReachTheFocusedField_data();
    void typedKeysReachTheFocusedField();
    void pressOnItsWindowIsRefusedWhileItStands();
    void openQuestionKeepsTakingClicks();

private:
    TestWorkDir *m_dir = nullptr;
};

void tst_ResultWaitInput::init()
{
    m_dir = new TestWorkDir;
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(QStringLiteral("en"));
    LanguageSetting::instance().reload();
}

void tst_ResultWaitInput::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

// A field of the window the box stands over, as the operator types into it.
struct Field
{
    QWidget *focus = nullptr;          // what has the keyboard
    std::function<QString()> text;     // what the field holds
    std::function<bool()> stillOpen;   // an editor not ended by the box
};
using MakeField = std::function<Field(QWidget &window)>;
Q_DECLARE_METATYPE(MakeField)

// Keys as the window system delivers them: to the window that has the focus, whichever it is.
static void typeThroughWindowSystem(const QString &keys)
{
    for (const QChar key : keys) {
        QWindow *focused = QGuiApplication::focusWindow();
        QVERIFY2(focused, "no window has the keyboard");
        QTest::keyClick(focused, key.toLatin1());
    }
}

// A Chinese input method's text, committed to what has the focus.
static void commitThroughInputMethod(const QString &text)
{
    QObject *target = QGuiApplication::focusObject();
    QVERIFY2(target, "nothing has the focus");
    QInputMethodEvent composing(QStringLiteral("zhang"), {});
    QCoreApplication::sendEvent(target, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(target, &commit);
}

void tst_ResultWaitInput::typedKeysReachTheFocusedField_data()
{
    QTest::addColumn<MakeField>("make");
    const auto always = [] { return true; };
    QTest::newRow("line edit") << MakeField([always](QWidget &window) {
        auto *edit = new QLineEdit(&window);
        window.layout()->addWidget(edit);
        return Field{edit, [edit] { return edit->text(); }, always};
    });
    QTest::newRow("editable combo box") << MakeField([always](QWidget &window) {
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("1"), QStringLiteral("2")});
        combo->setCurrentText(QString());
        window.layout()->addWidget(combo);
        return Field{combo, [combo] { return combo->currentText(); }, always};
    });
    QTest::newRow("open editor of a table's cell") << MakeField([](QWidget &window) {
        auto *table = new QTableWidget(1, 1, &window);
        table->setItem(0, 0, new QTableWidgetItem);
        window.layout()->addWidget(table);
        table->setFocus();
        table->editItem(table->item(0, 0));
        auto *editor = table->findChild<QLineEdit *>();
        return Field{editor,
                     [table] {
                         auto *open = table->findChild<QLineEdit *>();
                         return open ? open->text() : table->item(0, 0)->text();
                     },
                     [table] { return table->indexWidget(table->model()->index(0, 0)) != nullptr; }};
    });
}

void tst_ResultWaitInput::typedKeysReachTheFocusedField()
{
    // A result arrives while the operator types a patient's name: every key typed while the
    // box stands goes where the operator is typing, and the box still goes by itself.
    QFETCH(MakeField, make);
    QWidget window;
    window.setLayout(new QVBoxLayout);
    window.resize(600, 400);
    const Field field = make(window);
    QVERIFY(field.focus);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field.focus->setFocus();
    QTRY_VERIFY(field.focus->hasFocus());
    WaitDialog dialog(&window);
    dialog.setAutoHideMs(300);
    typeThroughWindowSystem(QStringLiteral("ab"));
    dialog.show();
    QCoreApplication::processEvents();
    QVERIFY(dialog.isVisible());
    QVERIFY2(field.stillOpen(), "showing the box ended the editor");
    QVERIFY(field.focus->hasFocus());
    typeThroughWindowSystem(QStringLiteral("cdef"));
    commitThroughInputMethod(QStringLiteral("张三"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(field.text(), QStringLiteral("abcdef张三"));
    QTRY_VERIFY(!dialog.isVisible());
    typeThroughWindowSystem(QStringLiteral("g"));
    QCOMPARE(field.text(), QStringLiteral("abcdef张三g"));
}

void tst_ResultWaitInput::pressOnItsWindowIsRefusedWhileItStands()
{
    QWidget window;
    window.setLayout(new QVBoxLayout);
    auto *button = new QPushButton(QStringLiteral("Search"), &window);
    window.layout()->addWidget(button);
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    WaitDialog dialog(&window);
    dialog.setAutoHideMs(300);
    const QPoint centre = button->mapTo(&window, button->rect().center());
    dialog.show();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicked.count(), 0);
    QTRY_VERIFY(!dialog.isVisible());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicked.count(), 1);
}

void tst_ResultWaitInput::openQuestionKeepsTakingClicks()
{
    // A question the operator has open when a result arrives answers its buttons still.
    QWidget window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMessageBox question(QMessageBox::Question, QStringLiteral("Backup"),
                         QStringLiteral("Restore the backup?"),
                         QMessageBox::Yes | QMessageBox::No, &window);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QSignalSpy finished(&question, &QDialog::finished);
    WaitDialog dialog(&window);
    QElapsedTimer standing;
    standing.start();
    dialog.show();
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &question);
    QAbstractButton *yes = question.button(QMessageBox::Yes);
    QTest::mouseClick(question.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      yes->mapTo(&question, yes->rect().center()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(question.result(), int(QMessageBox::Yes));
    // Its three seconds, as ever (a coarse timer may end a twentieth early).
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    QVERIFY2(standing.elapsed() >= 2850, qPrintable(QString::number(standing.elapsed())));
}

// Starts Xvfb before the application object exists, so the test runs on a real X display.
int main(int argc, char **argv)
{
    return runOnXvfb<tst_ResultWaitInput>(argc, argv, "1366x768x24");
}

#include "tst_resultwaitinput.moc"
