#pragma once

#include "widgets/ElidingLabel.h"

class ClockTimer;

// The main window's status-line place for StatusNotice: what is told shows for a few seconds
// and goes; a newer notice takes the place of the one before and gets its own seconds. It
// stands beside the standing notes (a store failure, results the LIS did not get) and hides
// none of them, as QStatusBar::showMessage would.
class StatusNoticeLabel final : public ElidingLabel
{
    Q_OBJECT
public:
    static constexpr int ShowMs = 5000;

    explicit StatusNoticeLabel(QWidget *parent = nullptr);

private:
    void showNotice(const QString &text);
    void dismiss();

    ClockTimer *m_timer;
};
