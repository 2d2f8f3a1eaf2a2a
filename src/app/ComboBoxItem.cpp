#include "app/ComboBoxItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

ComboBoxItem::ComboBoxItem(QWidget *parent)
    : QWidget(parent)
    , label(new QLabel)
    , deleteButton(new QPushButton)
{
    const QPixmap mark(QStringLiteral(":/images/delete.png"));
    deleteButton->setIcon(mark);
    deleteButton->setIconSize(mark.size());
    deleteButton->setStyleSheet(QStringLiteral("background:transparent"));
    deleteButton->setObjectName(QStringLiteral("historyDeleteButton"));
    connect(deleteButton, &QPushButton::clicked, this, &ComboBoxItem::requestRemoval);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(deleteButton);
}

QString ComboBoxItem::text() const
{
    return label->text();
}

void ComboBoxItem::setText(const QString &text)
{
    label->setText(text);
}

void ComboBoxItem::requestRemoval()
{
    emit removalRequested(label->text());
}

void ComboBoxItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed = true;
    // Not consumed: the list under the row sees the press too.
    QWidget::mousePressEvent(event);
}

void ComboBoxItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressed) {
        pressed = false;
        emit itemChosen(label->text());
    }
    QWidget::mouseReleaseEvent(event);
}
