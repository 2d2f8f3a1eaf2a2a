#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers, once, the first visible top-level widget of type T: a modal dialog runs its own
// event loop, in which this timer keeps looking for it.
template <typename T>
class ModalAnswer final
{
public:
    explicit ModalAnswer(std::function<void(T *)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(10);
    }

    bool answered() const { return m_answered; }

private:
    void look()
    {
        if (m_answered)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *found = qobject_cast<T *>(widget);
            if (found && found->isVisible()) {
                m_answered = true;
                m_answer(found);
                return;
            }
        }
    }

    std::function<void(T *)> m_answer;
    QTimer m_poll;
    bool m_answered = false;
};
