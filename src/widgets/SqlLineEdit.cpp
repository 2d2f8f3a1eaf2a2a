/*
 * A line edit of fixed height that accepts double clicks itself, so neither QLineEdit's word
 * selection nor the parent widget sees them.
 */
#include "widgets/SqlLineEdit.h"

#include <QMouseEvent>

SqlLineEdit::SqlLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFixedHeight(20);
    setObjectName(QStringLiteral("SqlLineEdit"));
    setAutoFillBackground(true);
}

void SqlLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
