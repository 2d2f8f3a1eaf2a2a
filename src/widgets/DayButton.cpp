/*
 * Keeps a chosen day as the text of a push button: create() writes today, pick() runs the date
 * picker on the button, and dayOf() turns the text back into a date.
 */
#include "widgets/DayButton.h"

#include "foundation/Clock.h"
#include "widgets/SelectDateDialog.h"

#include <QApplication>
#include <QPushButton>

namespace {

QWidget *mainWindowOr(QWidget *fallback)
{
    // Found by class name: the shell sits above every window that asks.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("MainWindow"))
            return window;
    }
    return fallback;
}

} // namespace

QPushButton *DayButton::create(QWidget *parent)
{
    auto *button = new QPushButton(Clock::now().date().toString(format()), parent);
    button->setObjectName(QStringLiteral("OtherDateTimeBtn"));
    return button;
}

void DayButton::pick(QPushButton *button)
{
    if (!button)
        return;
    const QPoint corner = button->mapToGlobal(button->rect().bottomLeft());
    // The picker lives on the stack and runs modally, so it is gone when pick() returns.
    SelectDateDialog picker(corner, button, false, mainWindowOr(button->window()));
    picker.exec();
}

QDate DayButton::dayOf(const QPushButton *button)
{
    // Ten characters cover the day, so "2024/03/05 14:30" still gives 2024/03/05; other text gives
    // an invalid date.
    return QDate::fromString(button->text().left(10), format());
}
