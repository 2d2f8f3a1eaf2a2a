#pragma once

#include <QString>
#include <QtGlobal>

// What the operator types onto the patient list to reach a sample by its name's first
// letters, as an item view takes it: letters typed within the interval of each other make one
// text, looked for from the current row on; a text begun anew, or one letter typed again and
// again, steps on from the row after the current one (the same letter goes through the names
// that begin with it).
class PatientListTyping final
{
public:
    explicit PatientListTyping(int intervalMs);

    struct Search {
        QString text;          // the beginning of a name to look for
        bool fromNext = false; // from the row after the current one
    };

    // `letters` typed at `nowMs` (a monotonic clock), with or without a current row.
    Search typed(const QString &letters, qint64 nowMs, bool hasCurrent);

private:
    int m_intervalMs;
    QString m_text;
    qint64 m_lastMs = -1;
};
