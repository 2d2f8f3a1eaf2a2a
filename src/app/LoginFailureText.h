#pragma once

#include "cloud/CloudLoginAttempt.h"

#include <QString>

class QWidget;

// What a failed cloud log-in says, for both windows that log in: one table, so that the log-in
// window and the re-login dialog cannot drift apart. Each window keeps its own translation
// context, and each names the code as its own field does: the log-in window's "动态码", the
// re-login dialog's "登录口令".
class LoginFailureText final
{
public:
    enum class Window { LogIn, ReLogin };

    struct Message {
        QString text;     // translated in the window's context
        bool yesAndNo;    // a Yes and a No button, else Yes alone
    };

    LoginFailureText() = delete;

    static Message of(CloudLoginAttempt::Failure failure, Window window);
    // The message as a warning box titled "警告" over `parent`.
    static void warn(QWidget *parent, CloudLoginAttempt::Failure failure, Window window);
};
