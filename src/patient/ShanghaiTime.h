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
    // A check time as the patient list shows it: every other text that sets a sample's time
    // beside the list's (a question about the data) says it the same way.
    static QString listText(qint64 secs);
    // The text read in the given form as a Shanghai time; ok is false when it is no time.
    static qint64 secs(const QString &text, const QString &format, bool *ok = nullptr);
};
