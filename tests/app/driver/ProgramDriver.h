#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAbstractButton;
class QWidget;

// Drives the real program from inside its own process, as an operator would, for the start-up
// test: loaded by Qt as a generic plugin (QT_QPA_GENERIC_PLUGINS), so main() runs unchanged.
// It knows the program's windows only by class and object names and reports what it sees as
// "driver: ..." lines on stderr.
//
// VEXALINE_DRIVER_ROAD: "cable" or "lan" presses that log-in button, then closes the main
// window and confirms the exit dialog; "cloud" types VEXALINE_DRIVER_DEVICE and
// VEXALINE_DRIVER_CODE and presses the cloud button; "close" closes the log-in window.
// VEXALINE_DRIVER_END "stay" leaves the main window open and only answers message boxes;
// "exit button" leaves through the tool bar's exit button instead of closing the window; a
// number ends the event loop with that code once the main window stands. VEXALINE_DRIVER_GO:
// a file that must exist before the driver acts (the test holds the program at the log-in
// window with it).
//
// VEXALINE_DRIVER_STEPS, in place of the end: steps separated by ';' that run once the main
// window stands, each after the one before has finished.
//   result     waits until the main window's wait box has come up since the window stood
//              (every such showing counts once: the program saw a result arrive; a result
//              that comes while the box stands does not show it anew). Each hiding of the box
//              says "result: wait box hidden";
//   open NAME  clicks the button NAME (an object name, or the button's text) of the main
//              window through the window system, as a mouse would, again every few tenths of
//              a second while no window opens (a refused click), until one does; reports it, the
//              time since the last result and whether the wait box had hidden by itself, and
//              closes it again (a message box with its default button, a dialog by rejecting);
//   exit       opens the exit dialog through the exit button and confirms it;
//   tick N     clicks the tick box of row N of the patient list (as it stands then) through
//              the window system, and reports the row's sample;
//   answer yes the next message box that asks Yes or No is answered Yes (a delete's
//              question), not with its default button.
//   note NAME PREFIX  waits until the main window's label NAME stands with a text that
//              begins with PREFIX, and reports its text and tooltip;
//   press NAME clicks the button NAME of the main window once through the window system
//              (a button that opens no window, such as the patient page's "显示全部");
//   until FILE waits until FILE exists (made by the test or benchmark outside), then reports
//              the event loop's longest beat meanwhile: how long the window could not answer.
// Times are the program's own: taken in its process, with how long its event loop was held
// up meanwhile (beyond its usual beat), so a loaded machine can be told from a slow program.
// VEXALINE_DRIVER_SHOTS: a folder; the screen is saved there (PNG) half a second after the
// wait box of each result, each opened window and each message box came up, before they are
// answered (for trial runs on Xvfb).
class ProgramDriver final : public QObject
{
    Q_OBJECT
public:
    ProgramDriver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Step { LoginWindow, MainWindow, ExitDialog, Script, Stay, Done };
    // A moment in the program: its time and how long its event loop had been held up so far.
    struct Moment {
        qint64 at = -1;
        qint64 heldUp = 0;
    };
    struct Opening {
        QString target;
        bool confirm = false;
        qint64 startedAt = -1;
        qint64 lastClickAt = -1;
        int refused = 0;
        bool clickPending = false;
        bool reported = false;
        QPointer<QWidget> window;
        QString className;
        QString title;
        Moment opened;
    };

    void poll();
    bool answerMessageBox();
    void runScript();
    bool resultArrived();
    bool tickRow(int row);
    bool noteShown(const QString &name, const QString &prefix);
    bool openWindow();
    bool pressButton(const QString &name);
    bool fileAppeared(const QString &file);
    void click(QAbstractButton *button);
    void reportOpened();
    void closeOpened();
    void noteWindowEvent(QWidget *widget, QEvent *event);
    QString waitBoxState() const;
    void shoot(const QString &name);
    // True while a screenshot asked for waits for the window shown at `shownAt` to stand.
    bool shotPending(qint64 shownAt, const QString &name);
    Moment now() const;
    static void say(const QString &line);

    QTimer m_poll;
    QElapsedTimer m_clock;
    qint64 m_lastPollAt = -1;
    qint64 m_heldUp = 0;
    // The longest time between two polls since the "until" step began waiting (-1: none).
    qint64 m_longestBeat = -1;
    qint64 m_untilHeldUp = 0;
    Step m_step = Step::LoginWindow;
    QString m_road;
    QString m_goFile;
    QString m_device;
    QString m_code;
    QString m_end;
    QString m_shotDir;
    QStringList m_script;
    int m_scriptAt = 0;
    bool m_sawFirstWidget = false;
    bool m_announced = false;
    QList<QPointer<QObject>> m_answered;
    QHash<QObject *, qint64> m_boxSeenAt;

    // Every showing of the main window's wait box while the main window stood.
    QList<Moment> m_waitShown;
    int m_resultsTaken = 0;
    Moment m_result;
    Moment m_waitHidden;
    bool m_escapeToWaitBox = false;
    bool m_answerYes = false;
    Opening m_open;
};
