#include "widgets/WaitDialog.h"

#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QLabel>
#include <QMovie>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

WaitDialog::WaitDialog(QWidget *parent)
    : QDialog(parent)
    , movieLabel(new QLabel(this))
    , movie(new QMovie(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(355, 100);
    setModal(true);
    // The label fills the dialog and centres the frames: sized from an empty label it would
    // stay a dot in a grey box.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(movieLabel);
    movieLabel->setAlignment(Qt::AlignCenter);
    movieLabel->setMovie(movie);
    restartMovie(waitMovieFile(LanguageSetting::instance().languageCode()));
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
    return movie->fileName();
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
    movie->stop();
    movie->setFileName(fileName);
    movie->start();
    if (!movie->isValid())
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
    if (!event->spontaneous())
        m_untimed = false;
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
