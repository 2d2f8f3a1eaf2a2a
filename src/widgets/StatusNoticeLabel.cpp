/*
 * Shows each text told by StatusNotice::instance() and clears and hides itself when the
 * single-shot timer runs out. The full text also goes into the tooltip, since the label may cut it
 * off.
 */
#include "widgets/StatusNoticeLabel.h"

#include "foundation/ClockTimer.h"
#include "foundation/StatusNotice.h"

StatusNoticeLabel::StatusNoticeLabel(QWidget *parent)
    : ElidingLabel(parent)
    , m_timer(new ClockTimer(this))
{
    setObjectName(QStringLiteral("statusNoticeLabel"));
    setStyleSheet(QStringLiteral("color:rgb(0,120,60);font-size:16px;"));
    m_timer->setSingleShot(true);
    connect(m_timer, &ClockTimer::timeout, this, &StatusNoticeLabel::dismiss);
    connect(StatusNotice::instance(), &StatusNotice::told, this,
            &StatusNoticeLabel::showNotice);
    hide();
}

void StatusNoticeLabel::showNotice(const QString &text)
{
    setText(text);
    setToolTip(text);
    // Without a parent, showing would open a window of its own.
    if (parentWidget())
        show();
    // Started even when the label stays hidden, so the text is cleared in that case too.
    m_timer->start(ShowMs);
}

void StatusNoticeLabel::dismiss()
{
    clear();
    setToolTip(QString());
    hide();
}
