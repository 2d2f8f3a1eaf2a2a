/*
 * Keeps the label in step with the kept results. The constructor, the changed signal and a
 * language change all lead to refresh(), which rebuilds text, tooltip and visibility from the
 * current state, so no path needs to know what changed.
 */
#include "links/ui/KeptResultsLabel.h"

#include "links/KeptCableResults.h"
#include "links/KeptRefusalCause.h"
#include "links/KeptResultsNote.h"

#include <QEvent>

KeptResultsLabel::KeptResultsLabel(KeptCableResults *kept, QWidget *parent)
    : ElidingLabel(parent)
    , m_kept(kept ? kept : KeptCableResults::current())
{
    setObjectName(QStringLiteral("keptResultsLabel"));
    setStyleSheet(QStringLiteral("color:rgb(200,0,0);font-size:16px;"));
    if (m_kept)
        connect(m_kept, &KeptCableResults::changed, this, &KeptResultsLabel::refresh);
    // Results may already be waiting when the label is made, and no signal would announce them.
    refresh();
}

void KeptResultsLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    ElidingLabel::changeEvent(event);
}

void KeptResultsLabel::refresh()
{
    // The QPointer turns null if the kept results are destroyed first; the label then hides as if
    // nothing waited.
    if (!m_kept || m_kept->waiting().isEmpty()) {
        clear();
        setToolTip(QString());
        hide();
        return;
    }
    const KeptRefusalCause &cause = m_kept->refusalCause();
    const QString reason = KeptResultsNote::reasonText(cause.cause(), cause.isLookingAgain());
    setText(KeptResultsNote::statusText(m_kept->waiting(), reason));
    setToolTip(KeptResultsNote::toolTip(m_kept->waiting(), reason));
    // Without a parent yet, showing would open a window of its own: the status bar shows it
    // when it takes the label.
    if (parentWidget())
        show();
}
