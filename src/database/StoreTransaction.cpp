#include "database/StoreTransaction.h"

#include "foundation/LogCategories.h"

#include <QSqlError>
#include <QSqlQuery>

StoreTransaction::StoreTransaction()
    : m_db(QSqlDatabase::database())
{
    m_active = m_db.isOpen() && m_db.transaction();
    if (!m_active) {
        m_cause = m_db.lastError();
        m_error = m_cause.text();
        qCWarning(lcDatabase).noquote() << "sample store: no transaction:" << m_error;
    }
}

StoreTransaction::~StoreTransaction()
{
    rollback();
}

bool StoreTransaction::exec(QSqlQuery &query)
{
    if (!m_active)
        return false;
    if (query.exec())
        return true;
    fail(query.lastError().text(), query.lastError());
    query.finish();
    return false;
}

void StoreTransaction::fail(const QString &why, const QSqlError &cause)
{
    if (!m_active)
        return;
    m_error = why;
    m_cause = cause;
    qCWarning(lcDatabase).noquote() << "sample store: rolled back:" << why;
    rollback();
}

bool StoreTransaction::commit()
{
    if (!m_active)
        return false;
    if (m_db.commit()) {
        m_active = false;
        return true;
    }
    m_cause = m_db.lastError();
    m_error = m_cause.text();
    qCWarning(lcDatabase).noquote() << "sample store: commit failed:" << m_error;
    rollback();
    return false;
}

void StoreTransaction::rollback()
{
    if (m_active)
        m_db.rollback();
    m_active = false;
}
