#pragma once

#include <QLabel>

// A one-line label that never asks for more room than its screen has, and shows what does not
// fit in the room it gets cut off with "…". text() stays whole. The status bar's hospital name
// is one: a name of thousands of characters must not stretch the main window off the screen.
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // What is painted in the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString oneLine() const;
    QRect textRoom() const;
};
