#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QPoint;
class QRect;
class QSize;

// A small frameless window with a waiting animation, shown while results arrive or a report is
// being prepared. It is shown without blocking: the caller goes on at once. It stands in the
// middle of the window it belongs to, or of the screen while that window is not shown.
//
// Its two forms differ in what input they hold back. A wait the operator has to sit out
// (showDialog(), showUntilHidden()) is application-modal and takes the keyboard. The timed box
// of arriving results (show() and every plain show) only tells that a result arrived, while
// the operator may be typing a patient's name or reaching for another field: it takes no
// input at all. Neither the focus nor the keyboard, so every key goes where the focus is and
// an open editor stays open; nor the pointer, so a click goes where it is aimed, on the window
// it stands over too, even where the box itself stands (the window system passes it through
// to what lies beneath), and moves the focus there.
class WaitDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit WaitDialog(QWidget *parent = nullptr);

    void setWaitMovie();
    void setWaitPleaseMovie();

    // How long the dialog stays up when shown without showDialog(); tests shorten it.
    void setAutoHideMs(int ms) { m_autoHideMs = ms; }
    int autoHideMs() const { return m_autoHideMs; }

    QString movieFileName() const;

    // A line under the animation's text saying what the wait is for, for the next showing
    // only: every hide takes it away again. Empty: no line.
    void setCaption(const QString &text);
    QString caption() const;

    // Where the dialog of `size` goes: the middle of `owner` (the frame of the window it
    // belongs to) when that is shown, else the middle of `screen`; kept inside `screen`.
    static QPoint placement(const QSize &size, const QRect &owner, const QRect &screen);

    // Placed before every showing, whatever shows it, and given the showing's form.
    void setVisible(bool visible) override;

    static QString waitMovieFile(const QString &languageCode);
    static QString waitPleaseMovieFile(const QString &languageCode);

public slots:
    // Shows the dialog for a few seconds. A call while it is visible changes nothing: a burst of
    // results keeps the first call's time limit instead of stretching it.
    void show();
    // Shows the dialog until the caller hides it.
    void showDialog();
    // As showDialog(), and neither Escape nor the window's close takes it away: for a wait
    // whose end the caller must still tell (a backup running in its thread).
    void showUntilHidden();
    // Escape and the window's close end an ordinary showing; not one of showUntilHidden().
    void reject() override;

protected:
    // The time limit is armed here, whatever shows the dialog: a caller holding it as a
    // QWidget (QWidget::show, setVisible) reaches neither slot above, and a modal box without
    // its limit would hold every other window of the program until someone pressed Escape.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void restartMovie(const QString &fileName);
    void armAutoHide();
    void place();
    void takeForm(bool modal);
    void keepOtherWindowsInFront();
    QWidget *ownerWindow() const;

    QLabel *m_movieLabel;
    QLabel *m_captionLabel;
    QMovie *m_movie;
    int m_autoHideMs = 3000;
    // Set by showDialog() for the showing it starts; any hide ends it.
    bool m_untimed = false;
    // Set by showUntilHidden() likewise.
    bool m_held = false;
};
