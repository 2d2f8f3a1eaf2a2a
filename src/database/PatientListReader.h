#pragma once

#include "database/PatientListRow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>


// Reads the patient list of a filter out of Table_PatientInfo, in the list's order
// (PatientListOrder), a window at a time and by key: where the window starts is found from the
// key of a row read before, or by counting rows of the list's index (OFFSET over its keys
// alone), so any place of a list of a million samples costs about one window's read. Every
// statement is finished before the call returns: a read left open would keep the write-ahead
// log from starting over, and it would grow with every sample stored meanwhile.
//
// Rows that lack a check time or a machine number cannot be placed by key; the list holds them
// after every keyed row, in the order they were stored ("unkeyed" rows, read by their place).
class PatientListReader final
{
public:
    explicit PatientListReader(QSqlDatabase db = QSqlDatabase::database());

    // A model filter (a WHERE condition, empty for every sample); outside text enters it only
    // through SqlText.
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }

    // The listed samples: keyed, and unkeyed. -1 when the engine refused (logged).
    int keyedCount() const;
    // The same, with the count of rows without a key already read.
    int keyedCount(int unkeyed) const;
    int unkeyedCount() const;
    // Up to `limit` rows in list order from `skip` rows below `above` (from the list's top
    // without one); the read is empty when the engine refused.
    QVector<PatientListRow> rowsBelow(const SampleKey *above, int skip, int limit) const;
    // Up to `limit` rows in list order that end `skip` rows above `below` (the list's last
    // keyed row without one).
    QVector<PatientListRow> rowsAbove(const SampleKey *below, int skip, int limit) const;
    QVector<PatientListRow> unkeyedRows(int skip, int limit) const;
    // Samples stored but not yet in the list: the reads of rows, places and counts pass them
    // by, so that the rows read stand where the list has them (a sample's own row and
    // takes() still see them).
    void setUnlisted(const QVector<SampleKey> &keys);
    // Samples removed from the file that the list still holds, in list order, until each
    // leaves it: the reads of rows, places and counts count them in where they stand (as
    // rows of their key alone), so that the rows read between two removals stand where the
    // list has them. The last of them leaves first.
    void setGone(const QVector<SampleKey> &keys);
    void dropLastGone();
    // The listed row of a sample; false when the filter does not take it.
    bool row(const SampleKey &key, PatientListRow *row) const;
    bool takes(const SampleKey &key) const;
    // Listed samples strictly between `above` (the top without one) and `key`.
    int countBetween(const SampleKey *above, const SampleKey &key) const;
    // Every listed sample, in list order (keys only, one read of the index).
    QVector<SampleKey> keys() const;

    // The columns read, in the order of PatientInfoTable::Column.
    static const QString &columnList();

private:
    // The listed rows that meet the condition: those of the table the filter takes, and the
    // gone samples still counted in.
    QString where(const QString &condition) const;
    // Those of the table alone.
    QString tableWhere(const QString &condition) const;
    QString goneRows() const;
    // Runs the statement with its values bound; false (logged) when the engine refused.
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values) const;
    int countOf(const QString &condition, const QVariantList &values) const;
    // A condition on keyed rows with the unlisted samples passed by.
    QString listed(const QString &keyedCondition) const;
    // rowsBelow() (downward) and rowsAbove() (upward).
    QVector<PatientListRow> rowsBeyond(const SampleKey *bound, int skip, int limit,
                                       bool upward) const;
    QVector<PatientListRow> rowsOf(const QString &condition, const QVariantList &values,
                                   bool upward, int limit) const;
    // The key `skip` rows beyond the bound, downward or upward; false when there is none.
    bool keyAt(const QString &condition, const QVariantList &values, bool upward, int skip,
               SampleKey *key) const;

    QSqlDatabase m_db;
    QString m_filter;
    QVector<SampleKey> m_unlisted;
    mutable QString m_unlistedCondition; // made when a read needs it
    mutable bool m_unlistedDue = false;
    QVector<SampleKey> m_gone;
    mutable QString m_goneRows; // made when a read needs it
    mutable bool m_goneDue = false;
    mutable QSqlQuery m_byKey;
    mutable QString m_byKeySql;
};
