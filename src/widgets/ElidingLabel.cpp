#include "widgets/ElidingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QtMath>

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::oneLine() const
{
    // A line break or tab in a stored text shows as a blank, not as a second line.
    QString line = text();
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return line;
}

QRect ElidingLabel::textRoom() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QSize ElidingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int around = 2 * margin();
    // Rounded up: the integer advance may fall short of what eliding measures.
    int width = qCeil(QFontMetricsF(font()).horizontalAdvance(oneLine())) + 1 + margins.left()
                + margins.right() + around;
    const int height = fontMetrics().height() + margins.top() + margins.bottom() + around;
    // As wide as the text where the screen allows; beyond that the layout gives what it can.
    if (const QScreen *shownOn = screen())
        width = qMin(width, shownOn->availableGeometry().width() / 2);
    return QSize(width, height);
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026));
    return QSize(ellipsis + margins.left() + margins.right() + 2 * margin(),
                 sizeHint().height());
}

QString ElidingLabel::shownText() const
{
    return fontMetrics().elidedText(oneLine(), Qt::ElideRight, textRoom().width());
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRoom(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}
