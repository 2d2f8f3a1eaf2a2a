#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// A box over a window for work that runs in steps on the event loop (a long report being laid
// out or printed): what the work is, how far it is, and a button that stops it. It is
// window-modal: the window under it goes on showing what happens (results arriving, the list
// taking them) but takes no input meanwhile. Unlike QProgressDialog it never runs the event
// loop itself, so no step of the work can start inside another.
class StepProgressDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit StepProgressDialog(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // `done` of `total`; a total of 0 shows work whose length is not known yet.
    void setProgress(int done, int total);
    int value() const;
    int maximum() const;
    QPushButton *cancelButton() const { return m_cancel; }

    // Shows the box over its window without waiting for it.
    void showOver();
    // Escape, the window's close and the button: the work is asked to stop (cancelled()),
    // and the box goes.
    void reject() override;

signals:
    void cancelled();

private:
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
};
