/*
 * Drives the exit, help and policy dialogs as a user would and checks their results, texts,
 * pictures and window flags. Each test starts with a fresh work directory, opened settings and
 * Chinese as the language; tests for another language switch before they build the dialog. The
 * exit tests run the real application event loop and tell from its return code who ended it.
 * Picture tests compare the label's pixels with the resource expected for that language.
 */
#include "app/ExitDialog.h"
#include "app/HelpDialog.h"
#include "app/PolicyDialog.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include "TestWorkDir.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>

class tst_ShellDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exitOkEndsTheEventLoopWithZero();
    void exitWithoutOkChangesNothing_data();
    void exitWithoutOkChangesNothing();
    void exitDialogLayoutAndTexts();
    void helpPictureFollowsTheLanguage_data();
    void helpPictureFollowsTheLanguage();
    void policyPictureIsChineseOnlyForChinese_data();
    void policyPictureIsChineseOnlyForChinese();
    void pictureScrollsDownButNeverSideways();
    void titleBarsOfferNoContextHelp();

private:
    void setLanguage(int index);
    TestWorkDir *m_dir = nullptr;
};

void tst_ShellDialogs::init()
{
    // The work directory is created before the settings are opened, and the language is set last.
    // Keep this order when adding to the set-up.
    m_dir = new TestWorkDir;
    AppSetting::instance().open();
    setLanguage(LanguageSetting::Chinese);
}

void tst_ShellDialogs::cleanup()
{
    // QtTest calls this after each test function or data row, also after a failure, so the
    // directory never carries over into the next one.
    delete m_dir;
    m_dir = nullptr;
}

void tst_ShellDialogs::setLanguage(int index)
{
    LanguageSetting::instance().setLanguage(index);
    LanguageSetting::instance().reload();
}

void tst_ShellDialogs::exitOkEndsTheEventLoopWithZero()
{
    QWidget owner;
    // -1 is neither Rejected (0) nor Accepted (1), so a dialog that never ran cannot pass for
    // either answer.
    int dialogResult = -1;
    // A zero timer fires only once the loop started by QApplication::exec() below is running, so
    // the dialog opens inside the loop it is meant to end.
    QTimer::singleShot(0, [&] {
        ExitDialog dialog(&owner);
        // Queued before dialog.exec() blocks, this fires in the dialog's own nested loop and
        // presses the button there. Button 0 is OK and button 1 is Cancel, an order that
        // exitDialogLayoutAndTexts checks.
        QTimer::singleShot(0, [&] {
            dialog.findChildren<QPushButton *>().at(0)->click();
        });
        dialogResult = dialog.exec();
    });
    // Nothing but the dialog may end the loop with 0; the watchdog would answer 99. It is a
    // local timer, so it cannot outlive this case and end a later one's loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    // exec() returns the code given to exit(): 0 from the dialog, or 99 if ten seconds pass first.
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(dialogResult, int(QDialog::Accepted));
}

void tst_ShellDialogs::exitWithoutOkChangesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close button") << 2;
}

void tst_ShellDialogs::exitWithoutOkChangesNothing()
{
    QFETCH(int, how);
    QWidget owner;
    int dialogResult = -1;
    QTimer::singleShot(0, [&] {
        ExitDialog dialog(&owner);
        QTimer::singleShot(0, [&] {
            // The three ways out must all end as Rejected: 0 presses the second button, 1 sends
            // Escape, and 2 closes the window.
            if (how == 0)
                dialog.findChildren<QPushButton *>().at(1)->click();
            else if (how == 1)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        dialogResult = dialog.exec();
        // Only reached as the next event: a loop already told to end would not get here.
        QTimer::singleShot(0, [] { QCoreApplication::exit(42); });
    });
    // 42 shows that the application loop was still alive after the dialog closed. Had the dialog
    // ended it, the code would be a different one.
    QCOMPARE(QApplication::exec(), 42);
    QCOMPARE(dialogResult, int(QDialog::Rejected));
}

void tst_ShellDialogs::exitDialogLayoutAndTexts()
{
    ExitDialog dialog;
    const auto buttons = dialog.findChildren<QPushButton *>();
    // The other tests pick these buttons by index, so a further button or a changed order would
    // make them press the wrong one.
    QCOMPARE(buttons.size(), 2);
    for (QPushButton *button : buttons)
        QCOMPARE(button->objectName(), QString("ButtonAreaObject"));
    // The texts are compared in Chinese, which relies on the language chosen in init().
    QCOMPARE(dialog.windowTitle(), QString("退出"));
    QLabel *label = dialog.findChild<QLabel *>();
    QCOMPARE(label->text(), QString("确认退出程序"));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(buttons.at(0)->text(), QString("确定"));
    QCOMPARE(buttons.at(1)->text(), QString("取消"));
    // The tests create this dialog on the stack; with this attribute set, closing it would make Qt
    // delete an object that was not allocated with new.
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
}

void tst_ShellDialogs::helpPictureFollowsTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("picture");
    // The numbers are language indexes passed to setLanguage(). Index 4 has no picture of its own
    // and expects the English one.
    QTest::newRow("English") << 0 << ":/images/helpPng_en.png";
    QTest::newRow("Portuguese has its own") << 1 << ":/images/helpPng_pt.png";
    QTest::newRow("Italian has its own") << 2 << ":/images/helpPng_it.png";
    QTest::newRow("Chinese") << 3 << ":/images/helpPng_zh.png";
    QTest::newRow("Spanish shows English") << 4 << ":/images/helpPng_en.png";
}

void tst_ShellDialogs::helpPictureFollowsTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, picture);
    setLanguage(language);
    // The dialog is built after the language is set, so its picture has to be the one for this
    // row.
    HelpDialog dialog;
    const QImage expected(picture);
    // Two null images compare as equal, so without this check a missing resource and an empty
    // label would pass together.
    QVERIFY(!expected.isNull());
    QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("PicturePage"));
    QVERIFY(label);
    // Image comparison also looks at the pixel format, and a pixmap may hold another one than the
    // loaded file. Converting both sides leaves only the pixels to differ.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void tst_ShellDialogs::policyPictureIsChineseOnlyForChinese_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("picture");
    // Unlike the help pages, Portuguese and Italian have no policy picture of their own: four of
    // the five rows expect the English one.
    QTest::newRow("English") << 0 << ":/images/policy_en.png";
    QTest::newRow("Portuguese") << 1 << ":/images/policy_en.png";
    QTest::newRow("Italian") << 2 << ":/images/policy_en.png";
    QTest::newRow("Chinese") << 3 << ":/images/policy_zh.png";
    QTest::newRow("Spanish") << 4 << ":/images/policy_en.png";
}

void tst_ShellDialogs::policyPictureIsChineseOnlyForChinese()
{
    QFETCH(int, language);
    QFETCH(QString, picture);
    setLanguage(language);
    PolicyDialog dialog;
    // The same Chinese title is expected in every row, whatever the language.
    QCOMPARE(dialog.windowTitle(), QString("隐私政策"));
    QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("PicturePage"));
    const QImage expected(picture);
    QVERIFY(!expected.isNull());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void tst_ShellDialogs::pictureScrollsDownButNeverSideways()
{
    setLanguage(LanguageSetting::English);
    HelpDialog dialog;
    dialog.show();
    // Viewport size and scroll bar visibility mean something only once the window has been laid
    // out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QScrollArea *area = dialog.findChild<QScrollArea *>();
    QVERIFY(area->minimumSize().width() >= 800 && area->minimumSize().height() >= 600);
    // A precondition for the checks below: a picture that fitted the viewport would need no
    // vertical scroll bar.
    QVERIFY(QImage(":/images/helpPng_en.png").height() > area->viewport()->height());
    // The bar may appear slightly after the window is exposed, so this retries for a while instead
    // of checking once.
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
}

void tst_ShellDialogs::titleBarsOfferNoContextHelp()
{
    ExitDialog exitDialog;
    HelpDialog helpDialog;
    for (QDialog *dialog : {static_cast<QDialog *>(&exitDialog),
                            static_cast<QDialog *>(&helpDialog)}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        // Setting window flags to remove the help button can also drop the close button and the
        // system menu, so both must still be there.
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
    }
}

QTEST_MAIN(tst_ShellDialogs)
#include "tst_shelldialogs.moc"
