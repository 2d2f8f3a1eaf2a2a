#include "links/KeptRefusalCause.h"

#include "database/AccessInterface.h"
#include "database/DatabaseIntegrityCheck.h"
#include "database/StoreResult.h"
#include "foundation/LogCategories.h"

KeptRefusalCause::KeptRefusalCause(const QString &databaseFile, QObject *parent)
    : QObject(parent)
    , m_file(databaseFile.isEmpty() ? AccessInterface::databaseFileName() : databaseFile)
{
}

void KeptRefusalCause::take(const StoreResult &refusal)
{
    const OpenRefusal::Cause cause = OpenRefusal::causeOf(m_file, refusal.databaseError());
    if (cause == OpenRefusal::Cause::Damaged) {
        // A disk that keeps refusing a read goes on making the engine speak of damage: one
        // look at the whole file is enough for the run of them.
        if (m_damageLookedAt || isLookingAgain())
            return;
        m_cause = cause;
        lookAgain();
        emit changed();
        return;
    }
    // An answer still coming belongs to a refusal that has passed.
    ++m_looks;
    m_lookingAgain = false;
    m_damageLookedAt = false;
    if (cause == m_cause)
        return;
    m_cause = cause;
    emit changed();
}

void KeptRefusalCause::lookAgain()
{
    auto *look = new DatabaseIntegrityCheck(m_file, this);
    const quint64 number = ++m_looks;
    m_lookingAgain = true;
    connect(look, &DatabaseIntegrityCheck::finished, this,
            [this, look, number](const DatabaseIntegrityCheck::Outcome &outcome) {
        look->deleteLater();
        if (number != m_looks)
            return;
        const bool damaged = outcome.checked && !outcome.findings.isEmpty();
        qCWarning(lcLinks).noquote()
            << "Kept results: the database spoke of damage; a fresh look at" << m_file
            << (damaged ? QStringLiteral("found faults (%1 listed): the file is damaged")
                              .arg(outcome.findings.size())
                        : QStringLiteral("found none: the disk refused a read or a write"));
        m_lookingAgain = false;
        m_damageLookedAt = true;
        m_cause = damaged ? OpenRefusal::Cause::Damaged : OpenRefusal::Cause::DiskError;
        emit changed();
    });
    look->start();
}
