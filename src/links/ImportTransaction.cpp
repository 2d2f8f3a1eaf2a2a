/*
 * Guards a group of writes with one flag, m_active, true from a successful begin until commit or
 * rollback. After a failure exec() and commit() return false without touching the database, so a
 * later write cannot slip in outside the transaction.
 */
#include "links/ImportTransaction.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

ImportTransaction::ImportTransaction()
    : m_db(QSqlDatabase::database())
{
    m_active = m_db.isOpen() && m_db.transaction();
    if (!m_active)
        qCWarning(lcLinks).noquote() << "Result import: no transaction:" << m_db.lastError().text();
}

ImportTransaction::~ImportTransaction()
{
    rollback();
}

bool ImportTransaction::exec(QSqlQuery &query)
{
    if (!m_active)
        return false;
    if (query.exec())
        return true;
    qCWarning(lcLinks).noquote() << "Result import: rolled back:" << query.lastError().text();
    // Releases the failed statement before its transaction is rolled back.
    query.finish();
    rollback();
    return false;
}

bool ImportTransaction::commit()
{
    if (!m_active)
        return false;
    if (m_db.commit()) {
        m_active = false;
        return true;
    }
    qCWarning(lcLinks).noquote() << "Result import: commit failed:" << m_db.lastError().text();
    // A failed commit can leave the transaction open, which would block the next one on this
    // connection.
    rollback();
    return false;
}

void ImportTransaction::rollback()
{
    if (m_active)
        m_db.rollback();
    m_active = false;
}
