#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the report item choice shows: the panel kinds found among the stored samples, each
// with its newest sample, and the tests of one sample. It reads with statements of its own,
// so the shared patient list and test models keep the filters the patient page gave them.
class PanelSamples final
{
public:
    struct Kind {
        int panelId = 0;
        QString patientUid; // the kind's newest sample
    };

    PanelSamples() = delete;

    // One entry per panel number, the kind with the most recent sample first.
    static QList<Kind> kinds();
    // The tests of the sample, in the order they were stored.
    static QStringList testNames(const QString &patientUid);
};
