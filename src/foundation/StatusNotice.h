#pragma once

#include <QObject>
#include <QString>

// Short word that something the operator asked for is done ("已保存字典"), for the main
// window's status line, where the operator looks. Any window may tell it, whatever its layer;
// the shell shows what is told for a few seconds in a place of its own beside the standing
// notes. A failure is no notice: it keeps its box.
class StatusNotice final : public QObject
{
    Q_OBJECT
public:
    static StatusNotice *instance();

    // `text` in the operator's language, as the caller's tr() gives it.
    static void tell(const QString &text);

signals:
    void told(const QString &text);

private:
    StatusNotice() = default;
};
