#pragma once

#include "qc/QcResultRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

// Reads the stored QC results that a QC page asks for, newest run first (rows of one run in
// the order they were stored, last first). Every value is bound, check times as integers,
// so no stored lot or test name can change what is selected. The pages read through here
// instead of re-filtering the shared QC result model: what another window or an arriving
// record does to that model never changes what a QC page shows or saves.
class QcResultQuery final
{
public:
    struct Filter {
        std::optional<qint64> from;      // check time at or after, Unix seconds
        std::optional<qint64> to;        // check time at or before
        std::optional<qint64> chkDatetime;
        std::optional<QString> machineId;
        std::optional<QList<int>> panelIds; // any of these panels (an empty list: none)
        std::optional<QString> lot;
        std::optional<QString> testName;
    };

    // The columns whose distinct values fill the pages' boxes.
    enum class Column { MachineId, PanelId, Lot };

    explicit QcResultQuery(QSqlDatabase db = QSqlDatabase::database());

    // False, with the reason in error(), when the database refused the read.
    // At most `limit` rows when it is positive.
    bool read(const Filter &filter, QVector<QcResultRow> *rows, int limit = 0);
    QString error() const { return m_error; }
    // The rows of a filter on the default connection; none when the read failed (logged).
    static QVector<QcResultRow> rowsOf(const Filter &filter);
    // Each value of `column` among the rows of a filter once, the value of the newest row
    // first (the order a walk over the rows, newest first, meets them in).
    static QVariantList valuesOf(Column column, const Filter &filter);
    // The newest row of a filter; false when there is none.
    static bool newestOf(const Filter &filter, QcResultRow *row);

    // The WHERE clause of a filter with its ? marks, and the values in their order.
    static QString whereClause(const Filter &filter, QVariantList *values);

private:
    bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values);

    QSqlDatabase m_db;
    QString m_error;
};
