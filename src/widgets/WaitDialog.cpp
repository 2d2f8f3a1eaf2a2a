#include "widgets/WaitDialog.h"

#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The animations' text line starts right of the dots, a fifth of the width in, and is drawn
// about the middle of the height; the caption goes under it.
constexpr int kCaptionLeft = 70;
constexpr int kCaptionTop = 64;
} // namespace

WaitDialog::WaitDialog(QWidget *parent)
    : QDialog(parent)
    , m_movieLabel(new QLabel(this))
    , m_captionLabel(new QLabel(this))
    , m_movie(new QMovie(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(355, 100);
    // The label fills the dialog and centres the frames: sized from an empty label it would
    // stay a dot in a grey box.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_movieLabel);
    m_movieLabel->setAlignment(Qt::AlignCenter);
    m_movieLabel->setMovie(m_movie);
    m_captionLabel->setObjectName(QStringLiteral("WaitCaption"));
    m_captionLabel->setGeometry(kCaptionLeft, kCaptionTop, width() - kCaptionLeft - 6,
                                height() - kCaptionTop - 6);
    m_captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_captionLabel->setStyleSheet(
        QStringLiteral("QLabel#WaitCaption { color: rgb(90, 90, 90); font-size: 12px; "
                       "background: transparent; }"));
    m_captionLabel->hide();
    restartMovie(waitMovieFile(LanguageSetting::instance().languageCode()));
}

void WaitDialog::setCaption(const QString &text)
{
    m_captionLabel->setText(text);
    m_captionLabel->setVisible(!text.isEmpty());
}

QString WaitDialog::caption() const
{
    return m_captionLabel->text();
}

QPoint WaitDialog::placement(const QSize &size, const QRect &owner, const QRect &screen)
{
    const QRect around = owner.isValid() ? owner : screen;
    QPoint corner = around.center() - QPoint(size.width() / 2, size.height() / 2);
    if (screen.isValid()) {
        corner.setX(qBound(screen.left(), corner.x(), screen.right() + 1 - size.width()));
        corner.setY(qBound(screen.top(), corner.y(), screen.bottom() + 1 - size.height()));
    }
    return corner;
}

void WaitDialog::place()
{
    // A dialog is put in the middle of its parent's geometry even while the parent is not
    // shown yet (the LAN kind's look for another server comes before the main window): that
    // is some corner of the screen, with nothing around it.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    const QScreen *screen = ownerShown ? owner->screen() : nullptr;
    if (!screen && owner)
        screen = owner->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    move(placement(size(), ownerShown ? owner->frameGeometry() : QRect(), available));
}

QWidget *WaitDialog::ownerWindow() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void WaitDialog::takeForm(bool modal)
{
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating, !modal);
    // Qt's widgets close every open popup (a drop-down's list, a menu, the date picker) when a
    // window that is no popup, tool window or tooltip is shown, whatever the window manager:
    // a result's box shown as a dialog closed the list the operator was choosing from, and the
    // click meant for an item landed on the window beneath. The timed box is a tool window.
    const Qt::WindowType type = modal ? Qt::Dialog : Qt::Tool;
    // The timed box takes no input: the window system hands a click on it to the window
    // beneath, as if the box were not there, and never gives it the keyboard.
    const Qt::WindowFlags noInput = Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
    Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask & ~noInput) | type;
    if (!modal)
        flags |= noInput;
    // Changing a window's flags makes its native window anew: only when the form changes.
    if (flags != windowFlags())
        setWindowFlags(flags);
}

void WaitDialog::keepOtherWindowsInFront()
{
    // Every window the operator has open over the main window (a question, the settings hub
    // and the dialog it opened, the dialog under a date picker) stays over the box, in the
    // order they were opened, so that none comes up under the box once the one over it
    // closes; the window that takes input goes on top, an open popup over it.
    const QWindow *own = windowHandle();
    const QWidget *owner = ownerWindow();
    const QWindow *ownerHandle = owner ? owner->windowHandle() : nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window != own && window != ownerHandle && window->isVisible()
            && window->type() != Qt::ToolTip)
            window->raise();
    }
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    for (QWidget *window : {front, QApplication::activePopupWidget()}) {
        if (window && window != this && window != owner)
            window->raise();
    }
}

void WaitDialog::setVisible(bool visible)
{
    const bool starting = visible && !isVisible();
    if (starting) {
        takeForm(m_untimed);
        place();
    }
    QDialog::setVisible(visible);
    if (starting && !m_untimed)
        keepOtherWindowsInFront();
}

QString WaitDialog::waitMovieFile(const QString &languageCode)
{
    return QStringLiteral("./Lang/%1/images/wait.gif").arg(languageCode);
}

QString WaitDialog::waitPleaseMovieFile(const QString &languageCode)
{
    return QStringLiteral("./Lang/%1/images/waitPlease.gif").arg(languageCode);
}

QString WaitDialog::movieFileName() const
{
    return m_movie->fileName();
}

void WaitDialog::setWaitMovie()
{
    restartMovie(waitMovieFile(LanguageSetting::instance().languageCode()));
}

void WaitDialog::setWaitPleaseMovie()
{
    restartMovie(waitPleaseMovieFile(LanguageSetting::instance().languageCode()));
}

void WaitDialog::restartMovie(const QString &fileName)
{
    m_movie->stop();
    m_movie->setFileName(fileName);
    m_movie->start();
    if (!m_movie->isValid())
        qCWarning(lcApp).noquote() << "wait animation" << fileName << "cannot be read";
}

void WaitDialog::show()
{
    if (!isVisible())
        QDialog::show();
}

void WaitDialog::showDialog()
{
    if (isVisible())
        return;
    m_untimed = true;
    QDialog::show();
}

void WaitDialog::showUntilHidden()
{
    if (isVisible())
        return;
    m_held = true;
    showDialog();
}

void WaitDialog::reject()
{
    if (!m_held)
        QDialog::reject();
}

void WaitDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window system's (a restore from minimised), not a new
    // showing: it must not stretch the running limit.
    if (!event->spontaneous() && !m_untimed)
        armAutoHide();
}

void WaitDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        m_untimed = false;
        m_held = false;
        setCaption(QString());
    }
}

void WaitDialog::armAutoHide()
{
    // Each arming gets its own timer: one armed before an earlier hide still fires and hides,
    // as a caller that showed the dialog for a fixed time expects.
    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("WaitDialogAutoHide"));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QWidget::hide);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(m_autoHideMs);
}
