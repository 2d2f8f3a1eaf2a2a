#pragma once

#include "database/SampleKey.h"

#include <QSet>

// The operator's ticks on the patient list, by sample: a new import, a re-filter or a sample
// entering above never moves a tick onto another sample. "Tick all" ticks the list as it
// stands without reading every row: the ticks are then every listed sample except those
// unticked since, and a sample entering afterwards comes in unticked, as it would have been
// had every row been ticked one by one.
class PatientListTicks final
{
public:
    bool isTicked(const SampleKey &key) const;
    void setTicked(const SampleKey &key, bool ticked);
    void tickAll();
    void clear();
    // A sample entered the list, or left it.
    void entered(const SampleKey &key);
    void left(const SampleKey &key);

    bool isAll() const { return m_all; }
    // Ticked samples while not all; else the samples unticked since.
    const QSet<SampleKey> &keys() const { return m_keys; }
    bool isEmpty() const { return !m_all && m_keys.isEmpty(); }

private:
    bool m_all = false;
    QSet<SampleKey> m_keys;
};
