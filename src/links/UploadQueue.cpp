/*
 * Matches an acknowledgement to a queued record; checkTimeOf() turns unreadable or negative text
 * into -1, which acknowledge() refuses before it searches.
 */
#include "links/UploadQueue.h"

bool UploadQueue::acknowledge(const QString &machineId, qint64 checkTime, bool *wasCurrent)
{
    if (wasCurrent)
        *wasCurrent = false;
    if (checkTime < 0)
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QVariantMap &entry = m_entries.at(i);
        if (entry.value(QStringLiteral("chkdatetime")).toLongLong() != checkTime)
            continue;
        // An entry that carries no machine number also matches; only two differing numbers rule it
        // out.
        const QString machine = entry.value(QStringLiteral("machineid")).toString();
        if (!machineId.isEmpty() && !machine.isEmpty() && machine != machineId)
            continue;
        // `entry` refers into the list, so it must not be read after this.
        m_entries.removeAt(i);
        if (wasCurrent)
            *wasCurrent = i == 0;
        return true;
    }
    return false;
}

qint64 UploadQueue::checkTimeOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}
