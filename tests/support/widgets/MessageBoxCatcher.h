#pragma once

#include <QList>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Answers every message box that opens while it lives, so that code under test which runs a
// modal box does not wait for a person. Each box is recorded before it is answered.
class MessageBoxCatcher final : public QObject
{
    Q_OBJECT
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString informativeText;
        QString defaultButton; // the text of the button Enter presses, empty without one
        // The main text's lines as the box lays them out at its width, wrapping included.
        QStringList textLines;
    };

    // The lines of `label`'s plain text as it breaks them at its width.
    static QStringList laidOutLines(const QLabel *label);

    // The catcher presses the box's default button, or `answer` where the box has that button.
    explicit MessageBoxCatcher(QMessageBox::StandardButton answer = QMessageBox::NoButton,
                               QObject *parent = nullptr);

    // Runs while each box stands, after it was recorded and before it is answered: what
    // happens meanwhile (a result arriving) at the moment that matters. It gives the answer
    // for the box, or NoButton for the catcher's own.
    using WhileStanding = std::function<QMessageBox::StandardButton(const Box &box)>;
    void setWhileStanding(WhileStanding event) { m_whileStanding = std::move(event); }

    const QList<Box> &boxes() const { return m_boxes; }
    int count() const { return m_boxes.size(); }
    Box last() const { return m_boxes.isEmpty() ? Box{} : m_boxes.last(); }
    void clear() { m_boxes.clear(); }

private:
    void poll();

    QMessageBox::StandardButton m_answer;
    WhileStanding m_whileStanding;
    QList<Box> m_boxes;
    QTimer m_timer;
};
