#pragma once

#include <QDialog>

class QLabel;
class QMovie;

// A small frameless window with a waiting animation, shown while results arrive or a report is
// being prepared. It is modal, so the other windows take no input while it stands, but it is
// shown without blocking: the caller goes on at once.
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

    static QString waitMovieFile(const QString &languageCode);
    static QString waitPleaseMovieFile(const QString &languageCode);

public slots:
    // Shows the dialog for a few seconds. A call while it is visible changes nothing: a burst of
    // results keeps the first call's time limit instead of stretching it.
    void show();
    // Shows the dialog until the caller hides it.
    void showDialog();

protected:
    // The time limit is armed here, whatever shows the dialog: a caller holding it as a
    // QWidget (QWidget::show, setVisible) reaches neither slot above, and a modal box without
    // its limit would hold every other window of the program until someone pressed Escape.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void restartMovie(const QString &fileName);
    void armAutoHide();

    QLabel *movieLabel;
    QMovie *movie;
    int m_autoHideMs = 3000;
    // Set by showDialog() for the showing it starts; any hide ends it.
    bool m_untimed = false;
};
