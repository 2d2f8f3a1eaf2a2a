#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/WaitDialog.h"

#include "ScreenClick.h"
#include "TestWorkDir.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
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
    void clickMovesTheFocusWhereItIsAimed_data();
    void clickMovesTheFocusWhereItIsAimed();
    void openQuestionKeepsTakingClicks();
    void openPopupStaysOverTheBox_data();
    void openPopupStaysOverTheBox();
    void dialogUnderAClosedPickerStaysOverTheBox();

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

// A form of two fields and a button, the box standing over its middle, where the second
// field lies; the first field has the keyboard.
struct BoxOverForm
{
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QLineEdit *bed = new QLineEdit(&window);
    QPushButton *save = new QPushButton(QStringLiteral("Save"), &window);
    WaitDialog dialog{&window};

    BoxOverForm()
    {
        window.resize(800, 600);
        name->setGeometry(20, 20, 200, 30);
        bed->setGeometry(480, 285, 200, 30);
        save->setGeometry(20, 540, 120, 40);
        dialog.setAutoHideMs(60000);
    }
    QPoint centreOf(const QWidget *widget) const
    {
        return widget->mapToGlobal(widget->rect().center());
    }
};

void tst_ResultWaitInput::clickMovesTheFocusWhereItIsAimed_data()
{
    // Where on the bed field the operator clicks: beside the box, or where the box stands.
    QTest::addColumn<bool>("underTheBox");
    QTest::newRow("beside the box") << false;
    QTest::newRow("where the box stands") << true;
}

void tst_ResultWaitInput::clickMovesTheFocusWhereItIsAimed()
{
    // The operator types a name, a result arrives, the operator clicks the bed field and types
    // the bed: the click is taken, the keys follow it, and the name keeps what was typed.
    QFETCH(bool, underTheBox);
    BoxOverForm form;
    form.window.show();
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.name->setFocus();
    typeThroughWindowSystem(QStringLiteral("ab"));
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
    QTest::qWait(100); // the box's window reaches the X server
    const QRect box = form.dialog.frameGeometry();
    const QRect bed(form.bed->mapToGlobal(QPoint(0, 0)), form.bed->size());
    QVERIFY2(bed.intersects(box), "the bed field does not lie under the box");
    const QPoint aim = underTheBox ? (bed & box).center() : bed.topRight() + QPoint(-4, 4);
    QCOMPARE(box.contains(aim), underTheBox);
    QSignalSpy saved(form.save, &QPushButton::clicked);

    clickWhereTheScreenShows(aim);
    QVERIFY2(form.bed->hasFocus(), "the click did not reach the bed field");
    typeThroughWindowSystem(QStringLiteral("12"));
    clickWhereTheScreenShows(form.centreOf(form.save));
    QVERIFY(form.dialog.isVisible());
    QCOMPARE(form.name->text(), QStringLiteral("ab"));
    QCOMPARE(form.bed->text(), QStringLiteral("12"));
    QCOMPARE(saved.count(), 1);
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

// Opens a popup of `window` over the window's middle, where the box comes; returns it.
using OpenPopup = std::function<QWidget *(QWidget &window)>;
Q_DECLARE_METATYPE(OpenPopup)

void tst_ResultWaitInput::openPopupStaysOverTheBox_data()
{
    QTest::addColumn<OpenPopup>("open");
    QTest::newRow("a drop-down's list") << OpenPopup([](QWidget &window) -> QWidget * {
        auto *box = new QComboBox(&window);
        for (int i = 0; i < 12; ++i)
            box->addItem(QStringLiteral("ward %1").arg(i));
        box->setGeometry(window.width() / 2 - 100, window.height() / 2 - 60, 200, 30);
        box->show();
        box->showPopup();
        return box->view()->window();
    });
    QTest::newRow("a menu") << OpenPopup([](QWidget &window) -> QWidget * {
        auto *menu = new QMenu(&window);
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("item %1").arg(i));
        menu->popup(window.mapToGlobal(QPoint(window.width() / 2 - 60, window.height() / 2 - 60)));
        return menu;
    });
}

void tst_ResultWaitInput::openPopupStaysOverTheBox()
{
    // A result comes while the operator chooses from a list over the middle of the window:
    // the list stays open and over the box, its items where they were.
    QFETCH(OpenPopup, open);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *popup = open(window);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    WaitDialog dialog(&window);
    dialog.setAutoHideMs(60000);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(100); // the stacking reaches the X server
    QVERIFY2(popup->isVisible(), "the box closed the popup");
    const QRect overlap = popup->frameGeometry() & dialog.frameGeometry();
    QVERIFY(!overlap.isEmpty());
    QWidget *there = QApplication::widgetAt(overlap.center());
    QVERIFY2(there && there->window() == popup,
             there ? there->window()->metaObject()->className() : "nothing there");
}

void tst_ResultWaitInput::dialogUnderAClosedPickerStaysOverTheBox()
{
    // The sync dialog's day picker is open when a result comes; the operator confirms the day
    // and reaches for the dialog's OK, which lies where the box stands: the dialog is over it.
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.resize(300, 200);
    dialog.move(window.geometry().center() - QPoint(150, 100));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // As the dialog runs it: a modal popup of the main window.
    QPushButton day(QStringLiteral("2026/12/17"), &dialog);
    SelectDateDialog picker(dialog.mapToGlobal(QPoint(0, day.height())), &day, false, &window);
    picker.setWindowModality(Qt::ApplicationModal);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(QApplication::activeModalWidget(), &picker);
    WaitDialog box(&window);
    box.setAutoHideMs(60000);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    picker.close();
    QTest::qWait(100); // the stacking reaches the X server
    const QRect overlap = dialog.frameGeometry() & box.frameGeometry();
    QVERIFY(!overlap.isEmpty());
    QWidget *there = QApplication::widgetAt(overlap.center());
    QVERIFY2(there && there->window() == &dialog,
             there ? there->window()->metaObject()->className() : "nothing there");
}

// Starts Xvfb before the application object exists, so the test runs on a real X display.
int main(int argc, char **argv)
{
    return runOnXvfb<tst_ResultWaitInput>(argc, argv, "1366x768x24");
}

#include "tst_resultwaitinput.moc"
