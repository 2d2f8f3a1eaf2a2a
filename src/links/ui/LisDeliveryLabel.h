#pragma once

#include "links/LISComInterface.h"
#include "widgets/ElidingLabel.h"

class QDateTime;

// The main window's status-line note of results that have not reached the LIS: how many, and
// since when, so that the operator sends them again with the patient page's LIS button; and,
// while the port the settings name is not open (gone since the last start, pulled), which
// port (or that the device there is not the LIS's), and what to do. It shows while the LIS
// port counts frames it dropped or misses its port, and hides once the line takes the next
// frame whole; the text follows the program's language and is cut off with "…" rather than
// widen the window (the tooltip holds it whole).
class LisDeliveryLabel final : public ElidingLabel
{
    Q_OBJECT
public:
    explicit LisDeliveryLabel(QWidget *parent = nullptr);

    // "自 14:05 起有 3 个结果未送达LIS…" in the current language, on the analyzers' clock;
    // the date is added when `since` is not on the day of `now`.
    static QString noteText(int count, const QDateTime &since, const QDateTime &now);
    // What the operator reads while the LIS port `port` is not open, or while another device
    // has its name.
    static QString portText(const QString &port, LISComInterface::Absence why);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
};
