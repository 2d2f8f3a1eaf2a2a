/*
 * Polls the application's top-level windows from a timer, which keeps firing inside a modal box's
 * own event loop. Each visible message box is marked, copied into a record, shown to the optional
 * callback and then answered by a click. The line breaks in the record are computed again with a
 * text layout.
 */
#include "MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTextLayout>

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
        // Marked before the callback runs: if that processes events, the next poll must not record
        // the same box twice.
        box->setProperty("caught", true);
        Box seen{box->windowTitle(), box->text(), box->icon(), {}, box->informativeText(), {}};
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.textLines = laidOutLines(label);
        m_boxes << seen;
        QMessageBox::StandardButton answer =
            m_whileStanding ? m_whileStanding(seen) : QMessageBox::NoButton;
        if (answer == QMessageBox::NoButton)
            answer = m_answer;
        // button() gives null when the box lacks that button. Asking for Yes on a box with only OK
        // thus falls through to the default button, then to the first one, and a box without
        // buttons is closed.
        QAbstractButton *press = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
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

QStringList MessageBoxCatcher::laidOutLines(const QLabel *label)
{
    const int width = label->contentsRect().width();
    QStringList lines;
    // QTextLayout handles one paragraph at a time, so explicit line breaks are split off first.
    for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap
                                             : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's start and length are read, since it decides
            // where the line ends.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}
