#include "database/PatientListTicks.h"

bool PatientListTicks::isTicked(const SampleKey &key) const
{
    return m_all != m_keys.contains(key);
}

void PatientListTicks::setTicked(const SampleKey &key, bool ticked)
{
    if (!key.isValid())
        return;
    // While all are ticked the set holds the exceptions.
    if (ticked != m_all)
        m_keys.insert(key);
    else
        m_keys.remove(key);
}

void PatientListTicks::tickAll()
{
    m_all = true;
    m_keys.clear();
}

void PatientListTicks::clear()
{
    m_all = false;
    m_keys.clear();
}

void PatientListTicks::entered(const SampleKey &key)
{
    if (m_all)
        m_keys.insert(key);
    else
        m_keys.remove(key);
}

void PatientListTicks::left(const SampleKey &key)
{
    // Gone, it is no tick nor exception any more.
    m_keys.remove(key);
}
