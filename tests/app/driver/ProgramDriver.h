#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Drives the real program from inside its own process, as an operator would, for the start-up
// test: loaded by Qt as a generic plugin (QT_QPA_GENERIC_PLUGINS), so main() runs unchanged.
// It knows the program's windows only by class and object names and reports what it sees as
// "driver: ..." lines on stderr.
//
// VEXALINE_DRIVER_ROAD: "cable" presses the cable button, then closes the main window and
// confirms the exit dialog; "cloud" types VEXALINE_DRIVER_DEVICE and VEXALINE_DRIVER_CODE and
// presses the cloud button; "close" closes the log-in window. VEXALINE_DRIVER_END "stay"
// leaves the main window open and only answers message boxes; "exit button" leaves through the
// tool bar's exit button instead of closing the window; a number ends the event loop
// with that code once the main window stands. VEXALINE_DRIVER_GO: a file that
// must exist before the driver acts (the test holds the program at the log-in window with it).
class ProgramDriver final : public QObject
{
    Q_OBJECT
public:
    ProgramDriver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Step { LoginWindow, MainWindow, ExitDialog, Stay, Done };

    void poll();
    bool answerMessageBox();
    static void say(const QString &line);

    QTimer m_poll;
    Step m_step = Step::LoginWindow;
    QString m_road;
    QString m_goFile;
    QString m_device;
    QString m_code;
    QString m_end;
    bool m_sawFirstWidget = false;
    bool m_announced = false;
    QList<QPointer<QObject>> m_answered;
};
