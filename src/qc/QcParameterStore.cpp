/*
 * Saves a lot's targets and SDs with one UPDATE per test, all inside a single transaction. save()
 * builds the statement once, then prepares, binds and runs it for each change; the first error
 * rolls everything back and goes through fail(), which keeps the text for error() and logs it.
 */
#include "qc/QcParameterStore.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

QcParameterStore::QcParameterStore(QSqlDatabase db) : m_db(db)
{
}

bool QcParameterStore::fail(const QString &error)
{
    m_error = error;
    qCWarning(lcQc).noquote() << "qc: QC parameters not saved:" << error;
    return false;
}

bool QcParameterStore::save(const QList<int> &panelIds, const QString &lot,
                            const QVector<Change> &changes)
{
    m_error.clear();
    m_rows = 0;
    if (panelIds.isEmpty() || changes.isEmpty())
        return true;
    // One mark per panel number, so three panels give "IN (?,?,?)".
    QStringList marks;
    for (int i = 0; i < panelIds.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("UPDATE Table_QCResult SET Target_Common = ?, SD_Common = ?, "
                       "Target_SI = ?, SD_SI = ? WHERE Panel_ID IN (%1) AND Lot = ? "
                       "AND Test_Name = ?")
            .arg(marks.join(QLatin1Char(',')));

    if (!m_db.transaction())
        return fail(m_db.lastError().text());
    int rows = 0;
    for (const Change &change : changes) {
        QSqlQuery query(m_db);
        if (!query.prepare(sql)) {
            // The error text is copied before the rollback, which may replace the last error.
            const QString error = query.lastError().text();
            m_db.rollback();
            return fail(error);
        }
        const QcTargets &t = change.targets;
        // Values bind by position: the four numbers in SET order, then the panel numbers, the lot
        // and the test name. A change to the SQL must be matched here.
        for (const QVariant &value : QVariantList{t.targetCommon, t.sdCommon, t.targetSi, t.sdSi})
            query.addBindValue(value);
        for (int id : panelIds)
            query.addBindValue(id);
        query.addBindValue(lot);
        query.addBindValue(change.testName);
        if (!query.exec()) {
            const QString error = query.lastError().text();
            // Releases the statement so that it is not still active when the transaction rolls
            // back.
            query.finish();
            m_db.rollback();
            return fail(QStringLiteral("%1: %2").arg(change.testName, error));
        }
        rows += query.numRowsAffected();
    }
    if (!m_db.commit()) {
        const QString error = m_db.lastError().text();
        m_db.rollback();
        return fail(error);
    }
    // Set only after the commit, so a failed save leaves the count at 0.
    m_rows = rows;
    return true;
}
