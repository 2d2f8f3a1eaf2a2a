#include "database/StoreResult.h"

StoreResult::StoreResult(ImportOutcome outcome)
    : m_outcome(outcome)
{
}

StoreResult StoreResult::stored(int rows, const QVector<SampleKey> &keys)
{
    StoreResult result(ImportOutcome::Stored);
    result.m_rows = rows;
    result.m_keys = keys;
    return result;
}

StoreResult StoreResult::unchanged(ImportOutcome outcome)
{
    Q_ASSERT(outcome == ImportOutcome::Duplicate || outcome == ImportOutcome::Ignored
             || outcome == ImportOutcome::Malformed);
    return StoreResult(outcome);
}

StoreResult StoreResult::failed(const QString &reason, const QSqlError &cause)
{
    StoreResult result(ImportOutcome::Failed);
    result.m_reason = reason;
    result.m_cause = cause;
    return result;
}

StoreResult StoreResult::notOneRow(int rows, const QString &reason)
{
    StoreResult result(ImportOutcome::NotOneRow);
    result.m_reason = reason;
    result.m_rows = rows;
    return result;
}

bool StoreResult::isRefused() const
{
    return m_outcome == ImportOutcome::Failed || m_outcome == ImportOutcome::NotOneRow;
}

QSqlError StoreResult::databaseError() const
{
    if (m_cause.type() != QSqlError::NoError)
        return m_cause;
    if (!isRefused())
        return QSqlError();
    return QSqlError(m_reason, QString(), QSqlError::StatementError);
}

StoreResult StoreResult::withKeys(const QVector<SampleKey> &keys) const
{
    StoreResult result = *this;
    result.m_keys = keys;
    return result;
}
