#pragma once

#include "database/ImportOutcome.h"
#include "database/SampleKey.h"

#include <QSqlError>
#include <QString>
#include <QVector>

// What one operation of the sample store did, and why when it wrote nothing: every operation
// answers with one, so that no caller reads the store again to learn what became of its
// write. A success carries what the operation counted (the rows it wrote, the samples or runs
// it changed or removed); a refusal carries the words the operator is shown and the engine's
// own error.
class [[nodiscard]] StoreResult final
{
public:
    // Written in full: `rows` written (or samples removed), `keys` the samples or runs changed.
    static StoreResult stored(int rows, const QVector<SampleKey> &keys = {});
    // Nothing written, and rightly so: a Duplicate, Ignored or Malformed record.
    static StoreResult unchanged(ImportOutcome outcome);
    // Failed: nothing written. `reason` is what the operator is shown; `cause` is the engine's
    // error, none where the store refused on its own (a column the table lacks).
    static StoreResult failed(const QString &reason, const QSqlError &cause = QSqlError());
    // NotOneRow: the write had to reach one stored row and its key matched `rows`.
    static StoreResult notOneRow(int rows, const QString &reason);

    ImportOutcome outcome() const { return m_outcome; }
    bool isStored() const { return m_outcome == ImportOutcome::Stored; }
    // A write that was meant and did not happen (Failed, NotOneRow): the operator hears of it.
    bool isRefused() const;

    // Why nothing was written, in the words the operator is shown and the log keeps: the
    // store's own (translated where it has words of its own) or, where the engine refused,
    // the engine's. Empty for a success and for what is left unchanged on purpose.
    QString reason() const { return m_reason; }
    // What a box tells the operator: what happened and what to do about it. Where the engine
    // refused, words of the program's own by the kind of refusal (the engine's words belong
    // in the log); else the reason.
    QString operatorText() const;

    // The engine's own error (its words, kind and code) for a model's last error; where the
    // store refused on its own, a statement error with the reason as its words.
    QSqlError databaseError() const;

    // What the operation counted: the rows written; for NotOneRow the rows the key matched.
    int rows() const { return m_rows; }
    QVector<SampleKey> keys() const { return m_keys; }

    // The same answer naming other samples: those a removal of several took away although
    // one of them refused.
    StoreResult withKeys(const QVector<SampleKey> &keys) const;

private:
    explicit StoreResult(ImportOutcome outcome);

    ImportOutcome m_outcome;
    QString m_reason;
    QSqlError m_cause;
    int m_rows = 0;
    QVector<SampleKey> m_keys;
};
