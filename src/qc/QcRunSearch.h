#pragma once

#include "patient/DayRange.h"
#include "qc/QcRunKey.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlTableModel;

// What the QC search finds: the runs of a day range, optionally of one machine and one lot,
// on the shared QC result model. Outside texts reach the filter only as literals.
class QcRunSearch final
{
public:
    QcRunSearch() = delete;

    struct Criteria
    {
        DayRange days;
        QString machineId; // empty: every machine
        QString lot;       // empty: every lot
    };

    static QString filter(const Criteria &criteria);

    // Filters and sorts the model by check time, oldest first (whatever another page sorted
    // it by before), and answers each run once, in the order of its first row. Every row of
    // the result is read, not only the first block the model fetched.
    static QList<QcRunKey> find(QSqlTableModel *model, const Criteria &criteria);
    static QList<QcRunKey> runsOf(QSqlTableModel *model);
    static QStringList keyTexts(const QList<QcRunKey> &runs);
    // The rows of exactly one run: its lot, its machine and its check time.
    static QString runFilter(const QcRunKey &run);

    // The machine numbers and the lots of the whole QC table, each once, in table order. A
    // query of their own: the shared model keeps the filter another page set.
    static QStringList machines();
    static QStringList lots();
};
