/*
 * Polls for visible message boxes every 10 ms, records each one and presses a button on it. The
 * timer also fires in a box's own event loop, so a blocking box gets answered.
 */
#include "MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

MessageBoxCatcher::MessageBoxCatcher(QMessageBox::StandardButton answer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCatcher::poll);
    m_timer.start(10);
}

void MessageBoxCatcher::poll()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible() || box->property("caught").toBool())
            continue;
        // Marked before the click, so that a later poll does not record the same box again.
        box->setProperty("caught", true);
        Box seen{box->windowTitle(), box->text(), box->icon(), {}, box->informativeText(), {}};
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        m_boxes << seen;
        // The requested answer comes first, then the default button, then the first one; a box
        // without buttons is closed.
        QAbstractButton *press = m_answer != QMessageBox::NoButton ? box->button(m_answer)
                                                                    : nullptr;
        if (!press)
            press = box->defaultButton();
        if (!press && !box->buttons().isEmpty())
            press = box->buttons().first();
        if (press)
            press->click();
        else
            box->close();
    }
}
