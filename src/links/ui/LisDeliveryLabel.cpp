/*
 * Builds the warning line from the state of the LIS interface. Construction, deliveryChanged and a
 * language change each run refresh(), which asks for the missing port and the undelivered count,
 * then shows the resulting notes or hides the label. The two text builders are static and work
 * from their arguments alone.
 */
#include "links/ui/LisDeliveryLabel.h"

#include "foundation/Clock.h"
#include "links/LISComInterface.h"
#include "links/RecordFields.h"

#include <QDateTime>
#include <QEvent>
#include <QStringList>

LisDeliveryLabel::LisDeliveryLabel(QWidget *parent)
    : ElidingLabel(parent)
{
    setObjectName(QStringLiteral("lisDeliveryLabel"));
    setStyleSheet(QStringLiteral("color:rgb(200,0,0);font-size:16px;"));
    connect(LISComInterface::instance(), &LISComInterface::deliveryChanged, this,
            &LisDeliveryLabel::refresh);
    refresh();
}

QString LisDeliveryLabel::noteText(int count, const QDateTime &since, const QDateTime &now)
{
    // On the analyzers' clock, as the page shows the check times the operator looks for.
    const QDateTime shown = since.toTimeZone(RecordFields::recordZone());
    // Both dates are taken in the same zone, so the day changes at that zone's midnight: a failure
    // at 23:50 seen at 00:10 gets its date, though only 20 minutes have passed.
    const bool today = shown.date() == now.toTimeZone(RecordFields::recordZone()).date();
    const QString time =
        shown.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
    // tr() fills in %n and lets a translation choose its plural form; %1 stays for the time.
    return tr("自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送", nullptr, count).arg(time);
}

QString LisDeliveryLabel::portText(const QString &port, LISComInterface::Absence why)
{
    // Any other value gets the "not open" text, so callers rule out Absence::None first, as
    // refresh() does.
    if (why == LISComInterface::Absence::OtherDevice) {
        return tr("LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，"
                  "或在“系统设置 › LIS系统设置”中重新选择端口")
            .arg(port);
    }
    return tr("LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，"
              "或在“系统设置 › LIS系统设置”中选择端口")
        .arg(port);
}

void LisDeliveryLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    ElidingLabel::changeEvent(event);
}

void LisDeliveryLabel::refresh()
{
    const LISComInterface *lis = LISComInterface::instance();
    QStringList notes;
    if (lis->absence() != LISComInterface::Absence::None)
        notes << portText(lis->missingPort(), lis->absence());
    // The start time is read only when the count is not zero.
    if (const int count = lis->undeliveredFrames())
        notes << noteText(count, lis->undeliveredSince(), Clock::now());
    // Both notes can hold at once: the tooltip gives each its own line, while the label joins them
    // with two spaces. With no notes this also empties the tooltip.
    setToolTip(notes.join(QLatin1Char('\n')));
    if (notes.isEmpty()) {
        clear();
        hide();
        return;
    }
    setText(notes.join(QStringLiteral("  ")));
    // Without a parent yet, showing would open a window of its own: the status bar shows it
    // when it takes the label.
    if (parentWidget())
        show();
}
