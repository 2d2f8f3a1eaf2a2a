#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QRegularExpression;

// Keeps the text of every warning and information line logged while it lives (one at a time
// per process), and of every line of any level with its category, and still hands each
// message on to the handler before it, so QTest::ignoreMessage and the test's output work as
// usual.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList warnings() const { return m_warnings; }
    // The warnings that match `pattern`.
    QStringList warnings(const QRegularExpression &pattern) const;
    // Every line of any level, as "<category>: <text>".
    QStringList lines() const { return m_lines; }
    // The information lines' texts.
    QStringList infos() const { return m_infos; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
    QStringList m_lines;
    QStringList m_infos;
};
