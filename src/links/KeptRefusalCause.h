#pragma once

#include "database/OpenRefusal.h"

#include <QObject>
#include <QString>

class StoreResult;

// Why the database refuses the kept cable results, told as the rest of the program tells it:
// a full disk, a file another program holds, a disk that refused a read or a write, and where
// the engine could not write, the rights of the file, of its folder or of its disk. A file is
// called damaged only once a fresh look at it found faults, as the start-up and the running
// check decide it: on the connection that met a read the disk refused, the engine takes the
// pages it could not get for damage.
class KeptRefusalCause final : public QObject
{
    Q_OBJECT
public:
    // `databaseFile` empty: the program's (AccessInterface::databaseFileName()).
    explicit KeptRefusalCause(const QString &databaseFile = QString(), QObject *parent = nullptr);

    // The database refused again. What the engine calls damage is looked at afresh, in a
    // thread of its own, once for a run of such refusals.
    void take(const StoreResult &refusal);

    OpenRefusal::Cause cause() const { return m_cause; }
    // The engine spoke of damage and the fresh look has not answered yet.
    bool isLookingAgain() const { return m_lookingAgain; }

signals:
    void changed();

private:
    void lookAgain();

    QString m_file;
    OpenRefusal::Cause m_cause = OpenRefusal::Cause::Other;
    // The engine spoke of damage, and m_cause holds what the fresh look made of it.
    bool m_damageLookedAt = false;
    bool m_lookingAgain = false;
    // Counts the looks started: an answer to an earlier one is ignored (the engine cannot be
    // stopped half-way, and waiting for it would hold up the window).
    quint64 m_looks = 0;
};
