/*
 * Shows a text with a delete button at its right and turns clicks into two signals, both carrying
 * the label's text as it is at that moment. A click on the button asks for removal; a left press
 * and release elsewhere on the row chooses it.
 */
#include "app/ComboBoxItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

ComboBoxItem::ComboBoxItem(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel)
    , m_deleteButton(new QPushButton)
{
    const QPixmap mark(QStringLiteral(":/images/delete.png"));
    m_deleteButton->setIcon(mark);
    m_deleteButton->setIconSize(mark.size());
    m_deleteButton->setStyleSheet(QStringLiteral("background:transparent"));
    m_deleteButton->setObjectName(QStringLiteral("historyDeleteButton"));
    connect(m_deleteButton, &QPushButton::clicked, this, &ComboBoxItem::requestRemoval);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(m_label);
    layout->addStretch();
    layout->addWidget(m_deleteButton);
}

QString ComboBoxItem::text() const
{
    return m_label->text();
}

void ComboBoxItem::setText(const QString &text)
{
    m_label->setText(text);
}

void ComboBoxItem::requestRemoval()
{
    emit removalRequested(m_label->text());
}

void ComboBoxItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    // Not consumed: the list under the row sees the press too.
    QWidget::mousePressEvent(event);
}

void ComboBoxItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The choice waits for the release, and a release with no left press before it on this row
    // chooses nothing. The flag is reset before the signal, because a receiver may hide the list.
    if (m_pressed) {
        m_pressed = false;
        emit itemChosen(m_label->text());
    }
    QWidget::mouseReleaseEvent(event);
}
