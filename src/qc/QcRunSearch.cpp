/*
 * Finds QC runs by filtering the shared table model and folding its rows, one per test, into
 * distinct run keys. find() sets the filter and the sort, selects, and leaves the folding to
 * runsOf(), which works on whatever the model currently holds. The model keeps that filter and
 * order afterwards. machines() and lots() query the table directly and do not touch the model.
 */
#include "qc/QcRunSearch.h"

#include "database/BoundQuery.h"
#include "database/CheckTimeFilter.h"
#include "database/SqlText.h"
#include "database/TableNames.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {

// The comparison with '' drops NULL values as well as empty ones. MIN(rowid) orders each value by
// its first row in the table.
QStringList distinctValues(const QString &column)
{
    // The column name is one of ours, never outside text.
    QSqlQuery query = BoundQuery::run(
        QStringLiteral("SELECT %1 FROM Table_QCResult WHERE %1 <> '' GROUP BY %1 "
                       "ORDER BY MIN(rowid)")
            .arg(column),
        {}, "QC search:");
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

} // namespace

QString QcRunSearch::filter(const Criteria &criteria)
{
    QString text = CheckTimeFilter::text(criteria.machineId, criteria.days.first,
                                         criteria.days.last);
    if (!criteria.lot.isEmpty())
        text += QStringLiteral("and ") + SqlText::equals(QcResultTable::Lot, criteria.lot);
    return text;
}

QList<QcRunKey> QcRunSearch::find(QSqlTableModel *model, const Criteria &criteria)
{
    model->setFilter(filter(criteria));
    // Setting the sort does not reload the model, so it has to come before select().
    model->setSort(QcResultTable::ChkDatetimeColumn, Qt::AscendingOrder);
    model->select();
    return runsOf(model);
}

QList<QcRunKey> QcRunSearch::runsOf(QSqlTableModel *model)
{
    // The model loads large results in blocks and rowCount() covers only the loaded rows, so runs
    // further down would be missed without this loop.
    while (model->canFetchMore())
        model->fetchMore();
    QList<QcRunKey> runs;
    QSet<QcRunKey> seen;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QSqlRecord record = model->record(row);
        QcRunKey run;
        run.lot = record.value(QcResultTable::Lot).toString();
        run.machineId = record.value(QcResultTable::Machine_ID).toString();
        // A time that is no number becomes -1, so such rows of one lot and machine count as a
        // single run, whose key text does not read back as valid.
        run.chkDatetime = QcRunKey::checkTimeOf(record.value(QcResultTable::Sample_ChkDatetime));
        // The set answers whether a run was met before, and the list keeps the order. Rows of two
        // runs with the same check time may alternate, so comparing with the previous row would
        // not be enough.
        if (!seen.contains(run)) {
            seen.insert(run);
            runs << run;
        }
    }
    return runs;
}

QStringList QcRunSearch::keyTexts(const QList<QcRunKey> &runs)
{
    QStringList keys;
    for (const QcRunKey &run : runs)
        keys << run.text();
    return keys;
}

QString QcRunSearch::runFilter(const QcRunKey &run)
{
    // The lot and the machine are quoted as text, while the time goes in as a plain integer.
    return SqlText::equals(QcResultTable::Lot, run.lot) + QStringLiteral(" and ")
           + SqlText::equals(QcResultTable::Machine_ID, run.machineId)
           + QStringLiteral(" and %1 = %2")
                 .arg(QcResultTable::Sample_ChkDatetime)
                 .arg(run.chkDatetime);
}

QStringList QcRunSearch::machines()
{
    return distinctValues(QcResultTable::Machine_ID);
}

QStringList QcRunSearch::lots()
{
    return distinctValues(QcResultTable::Lot);
}
