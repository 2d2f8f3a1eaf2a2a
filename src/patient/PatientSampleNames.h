#pragma once

#include "database/SampleKey.h"

#include <QString>
#include <QVector>

// How the page names the samples it acts on in a question or a notice, so that a tick on the
// wrong sample shows before it costs anything: each by its analyzer's number as the list
// shows it, the patient's name and the check time on the analyzers' clock to the second, as
// stored; of many, the first few, then "…".
class PatientSampleNames final
{
public:
    PatientSampleNames() = delete;

    static constexpr int kNamed = 3;
    // "A00123  Wang Wu  2024-05-06 09:41:07"; a name too long for a box is cut with "…".
    static QString line(const SampleKey &key);
    // The first kNamed samples one a line, then "…" when there are more.
    static QString text(const QVector<SampleKey> &keys);
};
