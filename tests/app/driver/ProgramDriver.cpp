#include "ProgramDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

namespace {
QWidget *visibleTopLevel(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    }
    return nullptr;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

ProgramDriver::ProgramDriver()
    : m_road(qEnvironmentVariable("VEXALINE_DRIVER_ROAD", QStringLiteral("cable")))
    , m_goFile(qEnvironmentVariable("VEXALINE_DRIVER_GO"))
    , m_device(qEnvironmentVariable("VEXALINE_DRIVER_DEVICE"))
    , m_code(qEnvironmentVariable("VEXALINE_DRIVER_CODE"))
    , m_end(qEnvironmentVariable("VEXALINE_DRIVER_END"))
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_poll, &QTimer::timeout, this, &ProgramDriver::poll);
    m_poll.start(20);
}

void ProgramDriver::say(const QString &line)
{
    std::fprintf(stderr, "driver: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

bool ProgramDriver::eventFilter(QObject *watched, QEvent *event)
{
    // The first event that reaches any widget comes while the first window is being built:
    // what the translator gives then is what that window's texts were made of.
    if (!m_sawFirstWidget && watched->isWidgetType()) {
        m_sawFirstWidget = true;
        say(QStringLiteral("first widget %1 built with \"%2\"")
                .arg(QString::fromLatin1(watched->metaObject()->className()),
                     QCoreApplication::translate("LoginInWidget", "登录")));
    }
    return QObject::eventFilter(watched, event);
}

bool ProgramDriver::answerMessageBox()
{
    // A notice of the program (no serial port, ...) is read and acknowledged first, wherever
    // it comes up, as an operator would.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible() || m_answered.contains(box))
            continue;
        m_answered.append(box);
        say(QStringLiteral("message box \"%1\"").arg(box->text()));
        QAbstractButton *button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        return true;
    }
    return false;
}

void ProgramDriver::poll()
{
    // Boxes are answered to the end, also those that come up after the event loop has
    // returned, so the output says what the program showed on its way out.
    if (answerMessageBox())
        return;
    if (m_step == Step::Stay || m_step == Step::Done)
        return;
    switch (m_step) {
    case Step::LoginWindow: {
        QWidget *login = visibleTopLevel("LoginInWidget");
        if (!login)
            return;
        if (!m_announced) {
            m_announced = true;
            say(QStringLiteral("log-in window \"%1\"").arg(login->windowTitle()));
        }
        if (!m_goFile.isEmpty() && !QFile::exists(m_goFile))
            return;
        if (m_road == QLatin1String("close")) {
            m_step = Step::Done;
            QMetaObject::invokeMethod(login, "close", Qt::QueuedConnection);
            return;
        }
        if (!m_device.isEmpty()) {
            if (auto *field = login->findChild<QComboBox *>())
                field->setEditText(m_device);
            if (auto *code = login->findChild<QLineEdit *>(QStringLiteral("LineEdit_Password")))
                code->setText(m_code);
        }
        const auto buttons = login->findChildren<QAbstractButton *>(QStringLiteral("LoginButton"));
        for (QAbstractButton *button : buttons) {
            if (button->property("connection").toString() == m_road) {
                say(QStringLiteral("pressing %1").arg(m_road));
                m_step = Step::MainWindow;
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
        }
        say(QStringLiteral("no %1 button").arg(m_road));
        m_step = Step::Done;
        return;
    }
    case Step::MainWindow: {
        QWidget *window = visibleTopLevel("MainWindow");
        if (!window)
            return;
        say(QStringLiteral("main window \"%1\" maximised %2 log-in window gone %3")
                .arg(window->windowTitle())
                .arg(yesNo(window->isMaximized()),
                     yesNo(visibleTopLevel("LoginInWidget") == nullptr)));
        if (auto *label = window->findChild<QLabel *>(QStringLiteral("MainWindowDeviceLabel")))
            say(QStringLiteral("device label \"%1\"").arg(label->text()));
        if (m_end == QLatin1String("stay")) {
            // Left to what happens to the program from outside.
            m_step = Step::Stay;
            return;
        }
        bool numeric = false;
        const int code = m_end.toInt(&numeric);
        if (numeric) {
            // As the update dialogs end the loop after a verified download.
            say(QStringLiteral("ending with %1").arg(code));
            m_step = Step::Done;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                Qt::QueuedConnection);
            return;
        }
        m_step = Step::ExitDialog;
        if (m_end == QLatin1String("exit button")) {
            // The tool bar's exit: the window stays open while the program ends.
            auto *button = window->findChild<QAbstractButton *>(QStringLiteral("exitButton"));
            if (button) {
                say(QStringLiteral("pressing the exit button"));
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
        }
        // Queued: close() runs the exit dialog's own loop, and this poll goes on inside it.
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
        return;
    }
    case Step::ExitDialog: {
        QWidget *dialog = visibleTopLevel("ExitDialog");
        if (!dialog)
            return;
        const auto buttons = dialog->findChildren<QAbstractButton *>(
            QStringLiteral("ButtonAreaObject"));
        if (buttons.isEmpty())
            return;
        // The confirming button comes first.
        say(QStringLiteral("exit dialog \"%1\" confirming with \"%2\"")
                .arg(dialog->windowTitle(), buttons.first()->text()));
        m_step = Step::Done;
        QMetaObject::invokeMethod(buttons.first(), "click", Qt::QueuedConnection);
        return;
    }
    case Step::Stay:
    case Step::Done:
        return;
    }
}
