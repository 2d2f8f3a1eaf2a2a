#include "database/SchemaSteps.h"

#include "database/CurrentSchema.h"
#include "database/EarlySchemaSteps.h"
#include "database/KeysAndIndexes.h"
#include "database/ShippedTables.h"
#include "database/StepStatements.h"
#include "database/VersionSteps.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QVector>

namespace {

// The eighteen steps in the order every file has taken them since the first installation.
const QVector<SchemaSteps::Step> &orderedSteps()
{
    static const QVector<SchemaSteps::Step> steps = EarlySchemaSteps::steps()
                                                    + VersionSteps::steps();
    return steps;
}

} // namespace

SchemaSteps::SchemaSteps(const QSqlDatabase &db) : m_db(db), m_schema(db)
{
}

bool SchemaSteps::step(const QString &name, const std::function<void(StepStatements &)> &body)
{
    if (!m_db.transaction()) {
        m_error = tr("数据库升级步骤 %1 无法开始: %2").arg(name, m_db.lastError().text());
        m_sqlError = m_db.lastError();
        return false;
    }
    StepStatements s(m_schema, m_db);
    body(s);
    if (s.ok() && m_db.commit())
        return true;
    const QString why = s.ok() ? m_db.lastError().text() : s.error();
    m_sqlError = s.ok() ? m_db.lastError() : s.sqlError();
    m_db.rollback();
    m_error = tr("数据库升级步骤 %1 失败, 已撤销: %2").arg(name, why);
    qCWarning(lcDatabase).noquote() << "database:" << m_error;
    return false;
}

bool SchemaSteps::versionStep(int version, const std::function<void(StepStatements &)> &body)
{
    if (m_schema.storedVersion() > version - 1)
        return true;
    return step(QStringLiteral("upgradeToVersion%1").arg(version), [&](StepStatements &s) {
        // The new number first, as the steps always did; the transaction keeps it from
        // standing alone when a later statement fails.
        s.exec(QStringLiteral("UPDATE Table_Versions SET version = %1").arg(version));
        body(s);
    });
}

bool SchemaSteps::refuse(const QString &name, const QSqlError &error)
{
    m_error = tr("数据库升级步骤 %1 失败, 已撤销: %2").arg(name, error.text());
    m_sqlError = error;
    return false;
}

bool SchemaSteps::verify()
{
    return CurrentSchema::verify(m_schema, &m_error);
}

bool SchemaSteps::runFirstSteps(int count)
{
    m_error.clear();
    m_sqlError = QSqlError();
    m_schema.clearLookError();
    m_warnings.clear();
    if (!ShippedTables::create(*this))
        return false;
    const QVector<Step> &steps = orderedSteps();
    for (int i = 0; i < qMin(count, steps.size()); ++i) {
        if (!steps.at(i)(*this))
            return false;
    }
    return true;
}

bool SchemaSteps::run()
{
    if (runFirstSteps(orderedSteps().size()) && KeysAndIndexes::ensure(*this) && verify())
        return true;
    // A table that could not be looked for counts as missing: what stopped the look is
    // what failed.
    if (m_schema.lookError().isValid())
        m_sqlError = m_schema.lookError();
    return false;
}
