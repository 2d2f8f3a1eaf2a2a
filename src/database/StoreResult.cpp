/*
 * Builds the answers of store operations and turns them into words and errors for their callers.
 * Each factory fixes the outcome and fills just the fields that belong to it. operatorText() and
 * databaseError() both start from the cause: a type other than NoError means the engine refused,
 * and otherwise the reason speaks for itself.
 */
#include "database/StoreResult.h"

#include "database/SqliteCodes.h"

#include <QCoreApplication>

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
    // Stored, Failed and NotOneRow have factories of their own, which also fill in the rows or the
    // reason. The check is gone in builds without asserts.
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

QString StoreResult::operatorText() const
{
    // True for a refusal of the store's own, for notOneRow(), which sets no cause, and for a
    // success, whose reason is empty.
    if (m_cause.type() == QSqlError::NoError)
        return m_reason;
    switch (SqliteCodes::trouble(m_cause)) {
    case SqliteCodes::Trouble::DiskFull:
        return QCoreApplication::translate(
            "StoreResult", "磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。");
    case SqliteCodes::Trouble::Busy:
        return QCoreApplication::translate(
            "StoreResult", "数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。");
    case SqliteCodes::Trouble::Damaged:
        return QCoreApplication::translate(
            "StoreResult", "数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。");
    case SqliteCodes::Trouble::Unreadable:
        return QCoreApplication::translate(
            "StoreResult", "磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。");
    // With no default label, a compiler can warn when a kind is added to Trouble. Other goes on to
    // the general text below.
    case SqliteCodes::Trouble::Other:
        break;
    }
    return QCoreApplication::translate("StoreResult", "数据库没有接受这一操作, 数据保持原样。请再试一次; "
                                                      "如果仍然失败, 请联系技术支持并提供日志文件。");
}

QSqlError StoreResult::databaseError() const
{
    if (m_cause.type() != QSqlError::NoError)
        return m_cause;
    if (!isRefused())
        return QSqlError();
    // The explicit type makes the error valid: notOneRow(0, reason) yields a StatementError that
    // reads as the reason, while a success or an unchanged record yields an empty error above.
    return QSqlError(m_reason, QString(), QSqlError::StatementError);
}

StoreResult StoreResult::withKeys(const QVector<SampleKey> &keys) const
{
    // Outcome, reason, cause and rows are copied; this result keeps its own keys.
    StoreResult result = *this;
    result.m_keys = keys;
    return result;
}
