#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// Edited patient records waiting to go back to an analyzer, oldest check time first. The first
// entry is the one in flight. An acknowledgement retires the entry it names by check time (and
// machine, where it names one), wherever that entry stands, so a late or repeated
// acknowledgement never retires the wrong record.
class UploadQueue final
{
public:
    UploadQueue() = default;
    explicit UploadQueue(const QList<QVariantMap> &entries) : m_entries(entries) {}

    void replace(const QList<QVariantMap> &entries) { m_entries = entries; }
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    QVariantMap current() const { return m_entries.value(0); }
    const QList<QVariantMap> &entries() const { return m_entries; }

    // Returns true when an entry was retired; `wasCurrent` tells whether it was the one in
    // flight. An empty machine number matches any machine.
    bool acknowledge(const QString &machineId, qint64 checkTime, bool *wasCurrent = nullptr);

    // The check time an acknowledgement names, from its ten-character text; -1 when it is no
    // number.
    static qint64 checkTimeOf(const QString &text);

private:
    QList<QVariantMap> m_entries;
};
