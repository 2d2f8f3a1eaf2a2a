/*
 * Drives the running program from inside its own process. A timer runs poll(), which first answers
 * message boxes and then moves a step machine from the log-in window through the main window to a
 * script or an ending. Meanwhile an event filter on the application object records when windows
 * and the result wait box show and hide, and the script's steps read those records on later polls.
 * Clicks and closes are queued, because they can run nested event loops in which the polls must go
 * on. For the same reason a step changes its state before it queues the action, so that a poll
 * inside the nested loop does not repeat it.
 */
#include "ProgramDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {
// Compares the exact run-time class name, so a subclass with its own meta-object is not found. A
// window that exists but is hidden counts as absent.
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

constexpr int kPollMs = 20;
// A beat later than this counts as the event loop held up (by the program or the machine).
constexpr int kLateBeatMs = 10;
// A click that opened nothing is repeated at this spacing until kGiveUpMs have passed since the
// step began.
constexpr int kClickEveryMs = 250;
constexpr int kGiveUpMs = 20000;
// With screenshots asked for: how long a window stands before it is taken (painted by then).
constexpr int kShotAfterMs = 500;

// A null object gives false, so a missing parent widget can be passed unchecked.
bool isClass(const QObject *object, const char *className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

// The wait box the main window shows while results arrive (the patient page has its own).
bool isResultWaitBox(const QWidget *widget)
{
    return isClass(widget, "WaitDialog") && isClass(widget->parentWidget(), "MainWindow");
}

// A window an operator's click opens: a dialog or box, not a tool tip, menu or the wait box.
bool isOpenedWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    // The types are compared whole: Qt::Popup, Qt::Tool and Qt::ToolTip contain the Qt::Window
    // bit, so a bit test would let menus and tips in.
    return (type == Qt::Dialog || type == Qt::Window) && !isClass(widget, "WaitDialog")
        && !isClass(widget, "MainWindow") && !isClass(widget, "LoginInWidget");
}

// Drops the mnemonic marks, so a button labelled "&Save" is found as "Save".
QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The object names are all tried before the texts, so a button that carries the name wins over one
// that merely shows it, whatever the order of the children. Hidden buttons are passed over in both
// rounds.
QAbstractButton *findButton(QWidget *window, const QString &name)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isVisible() && button->objectName() == name)
            return button;
    }
    for (QAbstractButton *button : buttons) {
        if (button->isVisible() && plainText(button->text()) == name)
            return button;
    }
    return nullptr;
}
} // namespace

// The whole set-up comes from the environment. The fallback "cable" applies only when the variable
// is unset; one set to an empty value stays empty.
ProgramDriver::ProgramDriver()
    : m_road(qEnvironmentVariable("VEXALINE_DRIVER_ROAD", QStringLiteral("cable")))
    , m_goFile(qEnvironmentVariable("VEXALINE_DRIVER_GO"))
    , m_device(qEnvironmentVariable("VEXALINE_DRIVER_DEVICE"))
    , m_code(qEnvironmentVariable("VEXALINE_DRIVER_CODE"))
    , m_end(qEnvironmentVariable("VEXALINE_DRIVER_END"))
    , m_shotDir(qEnvironmentVariable("VEXALINE_DRIVER_SHOTS"))
{
    const QString steps = qEnvironmentVariable("VEXALINE_DRIVER_STEPS");
    // Blank parts are dropped and the rest trimmed: "result; open Save; " gives the two steps
    // "result" and "open Save".
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!step.trimmed().isEmpty())
            m_script.append(step.trimmed());
    }
    // Started before the filter and the timer, since both take their times from it.
    m_clock.start();
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_poll, &QTimer::timeout, this, &ProgramDriver::poll);
    // The lateness of each beat is measured in poll(), so the slack of a coarse timer must not be
    // mixed into it.
    m_poll.setTimerType(Qt::PreciseTimer);
    m_poll.start(kPollMs);
}

// Pairs the time with the total held up so far: subtracting two moments gives both the time
// between them and how much of it the event loop was blocked.
ProgramDriver::Moment ProgramDriver::now() const
{
    return {m_clock.elapsed(), m_heldUp};
}

void ProgramDriver::say(const QString &line)
{
    std::fprintf(stderr, "driver: %s\n", line.toUtf8().constData());
    // Flushed line by line, so that what was said is out even if the process ends abruptly.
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
    switch (event->type()) {
    // Child widgets get show and hide events too; only those of windows are noted.
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            noteWindowEvent(static_cast<QWidget *>(watched), event);
        break;
    case QEvent::KeyPress:
        // A key goes to the focus widget inside a window: what counts is its window.
        if (watched->isWidgetType())
            noteWindowEvent(static_cast<QWidget *>(watched)->window(), event);
        break;
    default:
        break;
    }
    // The filter only watches: the base class returns false, so the event goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void ProgramDriver::noteWindowEvent(QWidget *widget, QEvent *event)
{
    // A spontaneous show or hide is the window system's (minimised, restored), no showing of
    // the program's; a key is spontaneous when someone pressed it.
    if (event->type() != QEvent::KeyPress && event->spontaneous())
        return;
    // The wait box is dealt with here to the end, so it can't be taken for the window a click
    // opened.
    if (isResultWaitBox(widget)) {
        if (event->type() == QEvent::Show && visibleTopLevel("MainWindow")) {
            // Kept as a list that resultArrived() walks in order, so a result that arrives while
            // another step is running is still there for a later "result" step. The Escape mark
            // belongs to one showing and starts afresh with it.
            m_waitShown.append(now());
            m_escapeToWaitBox = false;
        } else if (event->type() == QEvent::Hide) {
            m_waitHidden = now();
            say(QStringLiteral("result: wait box hidden"));
        } else if (event->type() == QEvent::KeyPress
                   && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Lets waitBoxState() tell a box sent away by the key from one that went by itself. A
            // key its receiver ignores passes here again for the parent widget, which changes
            // nothing.
            m_escapeToWaitBox = true;
        }
        return;
    }
    // The first window that comes up while a click of the script is being answered.
    if (event->type() == QEvent::Show && m_open.startedAt >= 0 && !m_open.window
        && isOpenedWindow(widget)) {
        // Name and title are copied now, so the report does not depend on the window still
        // standing. A filled className is also the sign openWindow() waits for.
        m_open.window = widget;
        m_open.className = QString::fromLatin1(widget->metaObject()->className());
        m_open.title = widget->windowTitle();
        m_open.opened = now();
    }
}

void ProgramDriver::shoot(const QString &name)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QString file = QStringLiteral("%1/%2.png").arg(m_shotDir, name);
    // Window id 0 grabs the whole screen, with whatever else stands on it. The line is said only
    // if the file was written.
    if (screen && screen->grabWindow(0).save(file))
        say(QStringLiteral("shot %1").arg(file));
}

// True means "not yet, ask again at the next poll". For a window shown at 1000 ms a poll at 1480
// gets true, and one at 1500 takes the picture and gets false. A further call would take it again,
// so the caller must move on after false. Without a picture directory the answer is false at once.
bool ProgramDriver::shotPending(qint64 shownAt, const QString &name)
{
    if (m_shotDir.isEmpty())
        return false;
    if (m_clock.elapsed() - shownAt < kShotAfterMs)
        return true;
    shoot(name);
    return false;
}

// Returns true when a box used up this poll, either because its picture is still due or because it
// was just answered; poll() then does nothing else.
bool ProgramDriver::answerMessageBox()
{
    // A notice of the program (no serial port, ...) is read and acknowledged first, wherever
    // it comes up, as an operator would.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // The queued click leaves the box visible for a while, and the list of answered boxes
        // keeps a later poll from pressing a second time.
        if (!box || !box->isVisible() || m_answered.contains(box))
            continue;
        if (!m_shotDir.isEmpty()) {
            // The first sight of the box stands in for its show time, which noteWindowEvent() does
            // not keep for every box.
            if (!m_boxSeenAt.contains(box))
                m_boxSeenAt.insert(box, m_clock.elapsed());
            if (shotPending(m_boxSeenAt.value(box),
                            QStringLiteral("box-%1").arg(m_answered.size() + 1)))
                return true;
        }
        m_answered.append(box);
        m_boxSeenAt.remove(box);
        say(QStringLiteral("message box \"%1\"").arg(box->text()));
        QAbstractButton *button = box->defaultButton();
        // Serves one box: the first that offers Yes uses the mark up, while boxes without Yes
        // leave it set for a later one.
        if (m_answerYes && box->button(QMessageBox::Yes)) {
            m_answerYes = false;
            button = box->button(QMessageBox::Yes);
            say(QStringLiteral("answering Yes"));
        }
        // Without a default button the first of the box's list is pressed, so that the box does
        // not stay up.
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        return true;
    }
    return false;
}

// One beat: measure how late it is, answer boxes, then advance the current step if what it waits
// for is there. A step that finds nothing returns and is tried again at the next beat.
void ProgramDriver::poll()
{
    const qint64 at = m_clock.elapsed();
    if (m_lastPollAt >= 0) {
        // Only the part beyond the interval and the allowance counts: beats at 1000 and 1095 ms
        // add 95 - 20 - 10 = 65 ms, while a gap of 28 ms adds nothing.
        m_heldUp += qMax<qint64>(0, at - m_lastPollAt - kPollMs - kLateBeatMs);
        // Negative except while an "until" step is measuring; fileAppeared() switches it on and
        // off.
        if (m_longestBeat >= 0)
            m_longestBeat = qMax(m_longestBeat, at - m_lastPollAt);
    }
    m_lastPollAt = at;
    // Boxes are answered to the end, also those that come up after the event loop has
    // returned, so the output says what the program showed on its way out.
    if (answerMessageBox())
        return;
    if (m_step == Step::Stay || m_step == Step::Done)
        return;
    if (m_step == Step::Script) {
        runScript();
        return;
    }
    switch (m_step) {
    case Step::LoginWindow: {
        QWidget *login = visibleTopLevel("LoginInWidget");
        if (!login)
            return;
        // The window is met again on each poll while the go file is awaited, but announced once.
        if (!m_announced) {
            m_announced = true;
            say(QStringLiteral("log-in window \"%1\"").arg(login->windowTitle()));
        }
        // With a go file named, the log-in window stays untouched until that file exists, which
        // lets whoever started the program choose the moment.
        if (!m_goFile.isEmpty() && !QFile::exists(m_goFile))
            return;
        if (m_road == QLatin1String("close")) {
            m_step = Step::Done;
            QMetaObject::invokeMethod(login, "close", Qt::QueuedConnection);
            return;
        }
        // The code is filled in only together with a device; without one both fields keep what the
        // program put there.
        if (!m_device.isEmpty()) {
            if (auto *field = login->findChild<QComboBox *>())
                field->setEditText(m_device);
            if (auto *code = login->findChild<QLineEdit *>(QStringLiteral("LineEdit_Password")))
                code->setText(m_code);
        }
        // The log-in buttons share one object name; their "connection" property tells which road
        // each takes.
        const auto buttons = login->findChildren<QAbstractButton *>(QStringLiteral("LoginButton"));
        for (QAbstractButton *button : buttons) {
            if (button->property("connection").toString() == m_road) {
                say(QStringLiteral("pressing %1").arg(m_road));
                // Set before the click is queued: the next poll already looks for the main window
                // instead of pressing again.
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
        // A script takes the place of the ending: m_end is not looked at then, and the script
        // itself needs an "exit" step if the program is to end.
        if (!m_script.isEmpty()) {
            m_step = Step::Script;
            return;
        }
        if (m_end == QLatin1String("stay")) {
            // Left to what happens to the program from outside.
            m_step = Step::Stay;
            return;
        }
        // A text that is no whole number, such as "exit button", leaves numeric false and goes on
        // to the exit dialog below.
        bool numeric = false;
        const int code = m_end.toInt(&numeric);
        if (numeric) {
            // As the update dialogs end the loop after a verified download.
            say(QStringLiteral("ending with %1").arg(code));
            m_step = Step::Done;
            // Queued, so that the loop is ended from a fresh event after this poll has returned.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                Qt::QueuedConnection);
            return;
        }
        // Both ways out, the tool bar's button and closing the window, lead to the same wait for
        // the exit dialog. If the button is not found, the window is closed instead.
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
        // No button found yet: the step stays and the next poll looks again.
        if (buttons.isEmpty())
            return;
        // The confirming button comes first.
        say(QStringLiteral("exit dialog \"%1\" confirming with \"%2\"")
                .arg(dialog->windowTitle(), buttons.first()->text()));
        m_step = Step::Done;
        QMetaObject::invokeMethod(buttons.first(), "click", Qt::QueuedConnection);
        return;
    }
    // Dealt with before the switch. They are named instead of using a default, so a compiler can
    // warn when a new step is not handled.
    case Step::Script:
    case Step::Stay:
    case Step::Done:
        return;
    }
}

// Works on one script step per poll. A step that returns false is called again with the same text
// at the next poll, so each handler must bear repeated calls and keep what it needs in members.
void ProgramDriver::runScript()
{
    // After the last step the program is left running, and only message boxes are still answered.
    if (m_scriptAt >= m_script.size()) {
        m_step = Step::Stay;
        return;
    }
    const QString step = m_script.at(m_scriptAt);
    // Words are cut at single spaces: "note StatusLabel Not sent" gives the verb "note", the name
    // "StatusLabel" and the prefix "Not sent".
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    bool finished = false;
    if (verb == QLatin1String("result")) {
        finished = resultArrived();
    } else if (verb == QLatin1String("note")) {
        finished = noteShown(step.section(QLatin1Char(' '), 1, 1),
                             step.section(QLatin1Char(' '), 2));
    } else if (verb == QLatin1String("open") || verb == QLatin1String("exit")) {
        // A negative startedAt means no opening is under way. The record is set up on the first
        // call only; doing it on each poll would restart the time limit and lose the window
        // already noted.
        if (m_open.startedAt < 0) {
            m_open = Opening();
            m_open.target = verb == QLatin1String("exit") ? QStringLiteral("exitButton")
                                                          : step.section(QLatin1Char(' '), 1);
            m_open.confirm = verb == QLatin1String("exit");
            m_open.startedAt = m_clock.elapsed();
        }
        finished = openWindow();
        // Cleared at once, so that a window shown later is not taken for this step's.
        if (finished)
            m_open = Opening();
    } else if (verb == QLatin1String("tick")) {
        finished = tickRow(step.section(QLatin1Char(' '), 1).toInt());
    } else if (step == QLatin1String("answer yes")) {
        // Finishes at once and only sets the mark, so it has to stand before the step that brings
        // up the question.
        m_answerYes = true;
        finished = true;
    } else if (verb == QLatin1String("press")) {
        finished = pressButton(step.section(QLatin1Char(' '), 1));
    } else if (verb == QLatin1String("until")) {
        finished = fileAppeared(step.section(QLatin1Char(' '), 1));
    } else {
        say(QStringLiteral("unknown step \"%1\"").arg(step));
        m_step = Step::Done;
    }
    // A step that gave up has set Step::Done and returned false, so the position stays on it.
    if (finished)
        ++m_scriptAt;
}

// Takes the oldest showing of the wait box not yet taken, or waits for one. That moment becomes
// m_result, from which later "open" and "exit" steps count their times.
bool ProgramDriver::resultArrived()
{
    if (m_resultsTaken >= m_waitShown.size())
        return false;
    const Moment shown = m_waitShown.at(m_resultsTaken);
    if (shotPending(shown.at, QStringLiteral("result-%1").arg(m_resultsTaken + 1)))
        return false;
    m_result = shown;
    ++m_resultsTaken;
    say(QStringLiteral("result: wait box shown"));
    return true;
}

// Clicks the check box of a row's first column as a mouse would, then reports the state the model
// holds afterwards, which need not be ticked: a click on a ticked row may clear it.
bool ProgramDriver::tickRow(int row)
{
    // Not while a modal window stands; a result's wait box takes no press.
    if (QApplication::activeModalWidget())
        return false;
    QWidget *window = visibleTopLevel("MainWindow");
    QTableView *list = nullptr;
    for (QTableView *view : window ? window->findChildren<QTableView *>() : QList<QTableView *>()) {
        if (isClass(view, "PatientListView") && view->isVisible())
            list = view;
    }
    if (!list || row >= list->model()->rowCount()) {
        say(QStringLiteral("tick %1: no such row").arg(row));
        m_step = Step::Done;
        return false;
    }
    const QModelIndex index = list->model()->index(row, 0);
    // Where the list's delegate draws the tick box of the cell.
    QStyleOptionViewItem option;
    // Filled in so that the style is asked about the same viewport, cell rectangle and features;
    // without the check indicator feature it would reserve no place for the box.
    option.initFrom(list->viewport());
    option.rect = list->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QWidget *top = list->window();
    // The style answers in viewport coordinates, while the click is sent to the native window, so
    // the point is mapped to the top-level widget.
    const QPoint at = list->viewport()->mapTo(top, box.center());
    if (QWindow *handle = top->windowHandle())
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    // Lets events left pending by the click run before the cells are read.
    QCoreApplication::processEvents();
    QStringList cells;
    // Hidden columns are left out, so the line shows the row as the operator sees it, its cells
    // parted by "|".
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        if (!list->isColumnHidden(column))
            cells << list->model()->index(row, column).data().toString();
    }
    say(QStringLiteral("tick %1: %2 \"%3\"")
            .arg(row)
            .arg(index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("ticked")
                                                                       : QStringLiteral("not ticked"),
                 cells.join(QLatin1Char('|'))));
    return true;
}

// Waits, with no time limit, until the named label is visible and its text begins with the prefix.
// Line breaks in the tooltip become " | " to keep the report on one line.
bool ProgramDriver::noteShown(const QString &name, const QString &prefix)
{
    QWidget *window = visibleTopLevel("MainWindow");
    auto *label = window ? window->findChild<QLabel *>(name) : nullptr;
    if (!label || !label->isVisible() || !label->text().startsWith(prefix))
        return false;
    say(QStringLiteral("note %1: \"%2\" tooltip \"%3\"")
            .arg(name, label->text(),
                 label->toolTip().replace(QLatin1Char('\n'), QStringLiteral(" | "))));
    return true;
}

QString ProgramDriver::waitBoxState() const
{
    // Compares the last hide with the result taken last. Shown at 4000 ms and hidden at 7010, the
    // box went after 3010 ms; a last hide at 2500 belongs to an earlier showing, so the box still
    // stands.
    if (m_waitHidden.at < m_result.at)
        return QStringLiteral("wait box still up");
    return QStringLiteral("wait box %1 after %2 ms")
        .arg(m_escapeToWaitBox ? QStringLiteral("hid on Escape")
                               : QStringLiteral("hid by itself"))
        .arg(m_waitHidden.at - m_result.at);
}

// Passes through several polls: click the button, wait for noteWindowEvent() to record a window,
// report it and ask it to close, then wait for the click to return. Clicks that open nothing are
// repeated.
bool ProgramDriver::openWindow()
{
    const QString step = QStringLiteral("%1 %2").arg(m_open.confirm ? QStringLiteral("exit")
                                                                     : QStringLiteral("open"),
                                                      m_open.target);
    // The copied class name is tested, not the window, because it remains after the window has
    // gone.
    if (!m_open.className.isEmpty()) {
        if (!m_open.reported) {
            if (shotPending(m_open.opened.at, QString(step).replace(QLatin1Char(' '),
                                                                    QLatin1Char('-'))))
                return false;
            // Set before closing: while the window goes away, further polls come through here and
            // must not report or close it again.
            m_open.reported = true;
            reportOpened();
            closeOpened();
        }
        // Done once the click that opened it has come back: the window's own loop is over.
        return !m_open.clickPending;
    }
    // The click may still be running without having shown a window. A second one is held back, and
    // so is the time limit below.
    if (m_open.clickPending)
        return false;
    const qint64 at = m_clock.elapsed();
    if (at - m_open.startedAt > kGiveUpMs) {
        say(QStringLiteral("%1: nothing opened in %2 ms; %3; refused %4 clicks")
                .arg(step)
                .arg(kGiveUpMs)
                .arg(waitBoxState())
                .arg(m_open.refused));
        m_step = Step::Done;
        return false;
    }
    // Spaces out the attempts: at 250 ms each, about 80 fit into the 20000 ms before the step
    // gives up.
    if (m_open.lastClickAt >= 0 && at - m_open.lastClickAt < kClickEveryMs)
        return false;
    QWidget *window = visibleTopLevel("MainWindow");
    QAbstractButton *button = window ? findButton(window, m_open.target) : nullptr;
    if (!button) {
        say(QStringLiteral("%1: no such button").arg(step));
        m_step = Step::Done;
        return false;
    }
    click(button);
    return false;
}

// Clicks once and finishes when that click has returned, whatever it led to. It borrows the click
// fields of m_open but leaves startedAt negative, so a window that comes up is not recorded as
// opened.
bool ProgramDriver::pressButton(const QString &name)
{
    if (m_open.clickPending)
        return false;
    // A click time with nothing pending means the click was made on an earlier poll. The record is
    // cleared so that the next step starts without it.
    if (m_open.lastClickAt >= 0) {
        m_open = Opening();
        say(QStringLiteral("press %1: pressed").arg(name));
        return true;
    }
    QWidget *window = visibleTopLevel("MainWindow");
    QAbstractButton *button = window ? findButton(window, name) : nullptr;
    if (!button) {
        say(QStringLiteral("press %1: no such button").arg(name));
        m_step = Step::Done;
        return false;
    }
    click(button);
    return false;
}

// Waits for the file and measures meanwhile how smoothly the event loop runs, for instance while
// work goes on in the program.
bool ProgramDriver::fileAppeared(const QString &file)
{
    // The first call starts the measuring. Held-up time is counted from here: a total of 120 ms
    // now and 185 at the end reports 65.
    if (m_longestBeat < 0) {
        m_longestBeat = 0;
        m_untilHeldUp = m_heldUp;
    }
    if (!QFile::exists(file))
        return false;
    say(QStringLiteral("until %1: longest beat %2 ms (a beat is %3 ms); held up %4 ms")
            .arg(file)
            .arg(m_longestBeat)
            .arg(kPollMs)
            .arg(m_heldUp - m_untilHeldUp));
    // Stops the measuring in poll() and lets the next "until" step begin anew.
    m_longestBeat = -1;
    return true;
}

void ProgramDriver::click(QAbstractButton *button)
{
    // Set here and not in the queued call, or a poll that comes in between would queue another
    // click.
    m_open.clickPending = true;
    m_open.lastClickAt = m_clock.elapsed();
    // The button can be destroyed before the queued call runs; the guarded pointer is null then
    // and the click is skipped.
    QPointer<QAbstractButton> target(button);
    // Queued: the click may run a dialog's own loop, and the polls go on inside it.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            if (target) {
                // Through the window system, as a mouse click comes: a modal window that
                // stands takes it, as it takes the operator's.
                QWidget *top = target->window();
                const QPoint centre = target->mapTo(top, target->rect().center());
                if (QWindow *handle = top->windowHandle())
                    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
            }
            // Reached only after the mouse click has returned, and so after the loop of a dialog
            // it opened has ended. No class name by then means no window came up, which counts as
            // a refused click.
            m_open.clickPending = false;
            if (m_open.className.isEmpty())
                ++m_open.refused;
        },
        Qt::QueuedConnection);
}

void ProgramDriver::reportOpened()
{
    QString line = QStringLiteral("%1 %2: opened %3 \"%4\"")
                       .arg(m_open.confirm ? QStringLiteral("exit") : QStringLiteral("open"),
                            m_open.target, m_open.className, m_open.title);
    // The times are given only once a "result" step has been taken. Held-up time is reported
    // beside the elapsed time, so that a delay from a blocked event loop can be told from one
    // spent waiting.
    if (m_result.at >= 0) {
        line += QStringLiteral("; since the result %1 ms; held up %2 ms; %3")
                    .arg(m_open.opened.at - m_result.at)
                    .arg(m_open.opened.heldUp - m_result.heldUp)
                    .arg(waitBoxState());
    }
    line += QStringLiteral("; refused %1 clicks").arg(m_open.refused);
    say(line);
}

// Asks the opened window to go, which ends its loop, lets the pending click return and so finishes
// the step in openWindow().
void ProgramDriver::closeOpened()
{
    QWidget *window = m_open.window;
    if (!window || qobject_cast<QMessageBox *>(window))
        return; // a box is answered as every box is
    // An "exit" step confirms the dialog; if it has no such button, it is dismissed below like
    // other windows.
    if (m_open.confirm) {
        const auto buttons =
            window->findChildren<QAbstractButton *>(QStringLiteral("ButtonAreaObject"));
        if (!buttons.isEmpty()) {
            // The confirming button comes first.
            say(QStringLiteral("exit dialog \"%1\" confirming with \"%2\"")
                    .arg(window->windowTitle(), buttons.first()->text()));
            QMetaObject::invokeMethod(buttons.first(), "click", Qt::QueuedConnection);
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
}
