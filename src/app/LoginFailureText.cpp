#include "app/LoginFailureText.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

const char kLogIn[] = "LoginInWidget";
const char kReLogin[] = "LoginInDialog";

struct Row {
    CloudLoginAttempt::Failure failure;
    const char *logIn;    // source text in the log-in window's context
    const char *reLogin;  // and in the re-login dialog's
    bool yesAndNo;
};

// The texts stand in both contexts so that the translation tools find them where each window
// looks them up; only the two that name the code differ.
const Row kRows[] = {
    {CloudLoginAttempt::InvalidDevice, QT_TRANSLATE_NOOP("LoginInWidget", "请输入正确设备编号"),
     QT_TRANSLATE_NOOP("LoginInDialog", "请输入正确设备编号"), true},
    {CloudLoginAttempt::NoCode, QT_TRANSLATE_NOOP("LoginInWidget", "请输入登录动态码"),
     QT_TRANSLATE_NOOP("LoginInDialog", "请输入登录口令"), true},
    {CloudLoginAttempt::ConnectFailed,
     QT_TRANSLATE_NOOP("LoginInWidget", "登录失败，请检查网络连接"),
     QT_TRANSLATE_NOOP("LoginInDialog", "登录失败，请检查网络连接"), false},
    // No answer in time: to the operator the network is what failed.
    {CloudLoginAttempt::NoAnswer, QT_TRANSLATE_NOOP("LoginInWidget", "登录失败，请检查网络连接"),
     QT_TRANSLATE_NOOP("LoginInDialog", "登录失败，请检查网络连接"), false},
    {CloudLoginAttempt::Rejected, QT_TRANSLATE_NOOP("LoginInWidget", "登录失败，动态码错误"),
     QT_TRANSLATE_NOOP("LoginInDialog", "登录失败，口令错误"), false},
    {CloudLoginAttempt::Expired, QT_TRANSLATE_NOOP("LoginInWidget", "密码失效，请重新输入密码"),
     QT_TRANSLATE_NOOP("LoginInDialog", "密码失效，请重新输入密码"), false},
};

const char *contextOf(LoginFailureText::Window window)
{
    return window == LoginFailureText::Window::LogIn ? kLogIn : kReLogin;
}

} // namespace

LoginFailureText::Message LoginFailureText::of(CloudLoginAttempt::Failure failure,
                                               Window window)
{
    for (const Row &row : kRows) {
        if (row.failure != failure)
            continue;
        const char *source = window == Window::LogIn ? row.logIn : row.reLogin;
        return {QCoreApplication::translate(contextOf(window), source), row.yesAndNo};
    }
    // Every failure has its row; a new one without a row still says that the log-in failed.
    return of(CloudLoginAttempt::ConnectFailed, window);
}

void LoginFailureText::warn(QWidget *parent, CloudLoginAttempt::Failure failure, Window window)
{
    const Message message = of(failure, window);
    QMessageBox::warning(parent, QCoreApplication::translate(contextOf(window), "警告"),
                         message.text,
                         message.yesAndNo ? QMessageBox::Yes | QMessageBox::No
                                          : QMessageBox::Yes);
}
