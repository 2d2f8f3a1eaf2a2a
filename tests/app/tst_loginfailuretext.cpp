/*
 * Runs each failure of a cloud log-in through both windows' wording, six failures times two
 * windows. Each row is checked twice: warn() puts up a box that MessageBoxCatcher records,
 * compared with the Chinese text, and then of() builds the same message while the English
 * translator is installed. The second check needs the built translation file under the directory
 * named by VEXALINE_BUILD_DIR.
 */
#include "app/LoginFailureText.h"

#include "MessageBoxCatcher.h"

#include <QTranslator>
#include <QWidget>
#include <QtTest>

// Lets addColumn and QFETCH carry the two enums as column types of the data table.
Q_DECLARE_METATYPE(CloudLoginAttempt::Failure)
Q_DECLARE_METATYPE(LoginFailureText::Window)

// What each log-in window says for each failure, in Chinese and through the English
// translation of that window's context: both windows read one table, and they differ only
// where each names the code as its own field does.
class tst_LoginFailureText : public QObject
{
    Q_OBJECT
private slots:
    void eachFailureInEachWindow_data();
    void eachFailureInEachWindow();
};

void tst_LoginFailureText::eachFailureInEachWindow_data()
{
    using W = LoginFailureText::Window;
    QTest::addColumn<CloudLoginAttempt::Failure>("failure");
    QTest::addColumn<W>("window");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    QTest::addColumn<bool>("asks"); // Yes and No, else Yes alone
    struct Case {
        const char *name;
        CloudLoginAttempt::Failure failure;
        const char *logInZh, *logInEn, *reLoginZh, *reLoginEn;
        bool asks;
    };
    // The windows part ways in two rows, "no code" and "rejected", where one says 动态码 and the
    // other 口令. The first two failures are the ones answered with Yes and No; the other four
    // expect a single button.
    const Case cases[] = {
        {"invalid device", CloudLoginAttempt::InvalidDevice, "请输入正确设备编号",
         "Enter a valid device number.", "请输入正确设备编号", "Enter a valid device number.",
         true},
        {"no code", CloudLoginAttempt::NoCode, "请输入登录动态码", "Enter the login code.",
         "请输入登录口令", "Enter the password.", true},
        {"no connection", CloudLoginAttempt::ConnectFailed, "登录失败，请检查网络连接",
         "Login failed. Check the network connection.", "登录失败，请检查网络连接",
         "Login failed. Check the network connection.", false},
        {"no answer", CloudLoginAttempt::NoAnswer, "登录失败，请检查网络连接",
         "Login failed. Check the network connection.", "登录失败，请检查网络连接",
         "Login failed. Check the network connection.", false},
        {"rejected", CloudLoginAttempt::Rejected, "登录失败，动态码错误",
         "Login failed: wrong login code.", "登录失败，口令错误",
         "Login failed: wrong password.", false},
        {"expired", CloudLoginAttempt::Expired, "密码失效，请重新输入密码",
         "The code has expired. Enter the new code.", "密码失效，请重新输入密码",
         "The code has expired. Enter the new code.", false},
    };
    for (const Case &c : cases) {
        QTest::addRow("log-in window, %s", c.name)
            << c.failure << W::LogIn << QString::fromUtf8(c.logInZh)
            << QString::fromUtf8(c.logInEn) << c.asks;
        QTest::addRow("re-login dialog, %s", c.name)
            << c.failure << W::ReLogin << QString::fromUtf8(c.reLoginZh)
            << QString::fromUtf8(c.reLoginEn) << c.asks;
    }
}

void tst_LoginFailureText::eachFailureInEachWindow()
{
    QFETCH(CloudLoginAttempt::Failure, failure);
    QFETCH(LoginFailureText::Window, window);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    QFETCH(bool, asks);
    QWidget parent;
    {
        // No translator is installed at this point, so the source text comes out. The inner scope
        // ends the catcher before the English half, which puts up no box.
        MessageBoxCatcher boxes;
        LoginFailureText::warn(&parent, failure, window);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("警告"));
        QCOMPARE(boxes.last().text, zh);
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons.size(), asks ? 2 : 1);
    }
    QTranslator english;
    QVERIFY(english.load(qEnvironmentVariable("VEXALINE_BUILD_DIR")
                         + QStringLiteral("/Lang/en/tolvaris_en.qm")));
    QCoreApplication::installTranslator(&english);
    // The text is looked up while the message is made, so this call has to stand between
    // installing and removing the translator. The comparisons can come later because the message
    // holds its text.
    const LoginFailureText::Message message = LoginFailureText::of(failure, window);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(message.text, en);
    QCOMPARE(message.yesAndNo, asks);
}

QTEST_MAIN(tst_LoginFailureText)
#include "tst_loginfailuretext.moc"
