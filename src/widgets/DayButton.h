#pragma once

#include <QDate>

class QPushButton;
class QWidget;

// The day buttons of the search windows: a push button whose text is a day "yyyy/MM/dd",
// which a click lets the operator change in the date picker opened right under it.
class DayButton final
{
public:
    DayButton() = delete;

    // A button showing today, styled as the other date buttons ("OtherDateTimeBtn").
    static QPushButton *create(QWidget *parent);
    // Opens the date picker for `button` (date only) under it, with the main window as
    // parent where there is one; the picker rewrites the text when the operator confirms.
    static void pick(QPushButton *button);
    static QDate dayOf(const QPushButton *button);
    static QString format() { return QStringLiteral("yyyy/MM/dd"); }
};
