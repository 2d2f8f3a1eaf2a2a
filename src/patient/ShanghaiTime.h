#pragma once

#include <QString>
#include <QtGlobal>

// Check and send times are shown, and read back from what the operator sees, on the clock of
// the analyzers' home zone, whatever zone this computer is in.
class ShanghaiTime final
{
public:
    ShanghaiTime() = delete;

    static QString text(qint64 secs, const QString &format);
    // The text read in the given form as a Shanghai time; ok is false when it is no time.
    static qint64 secs(const QString &text, const QString &format, bool *ok = nullptr);
};
