#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

// The push button of a window with this text, as an operator finds it; null when none.
inline QPushButton *buttonNamed(QWidget *in, const QString &text)
{
    for (QPushButton *button : in->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
