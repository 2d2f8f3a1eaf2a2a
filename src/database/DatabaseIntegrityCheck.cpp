#include "database/DatabaseIntegrityCheck.h"

#include "database/SideConnection.h"
#include "database/SqliteCodes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

DatabaseIntegrityCheck::DatabaseIntegrityCheck(const QString &path, QObject *parent)
    : SideTask(parent)
    , m_path(path)
{
    qRegisterMetaType<DatabaseIntegrityCheck::Outcome>();
}

void DatabaseIntegrityCheck::start()
{
    const QString path = m_path;
    startWork(QStringLiteral("database check"), QThread::LowPriority, [this, path] {
        const Outcome outcome = run(path);
        return std::function<void()>([this, outcome] { emit finished(outcome); });
    });
}

DatabaseIntegrityCheck::Outcome DatabaseIntegrityCheck::run(const QString &path)
{
    Outcome outcome;
    SideConnection side(path, SideConnection::Mode::ReadOnly);
    QString error;
    if (!side.open(&error)) {
        outcome.findings << error;
        return outcome;
    }
    QSqlQuery q(side.database());
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        // A file too damaged to be read at all is a finding, not a check that did not run.
        outcome.checked = SqliteCodes::trouble(q.lastError()) == SqliteCodes::Trouble::Damaged;
        outcome.findings << q.lastError().text();
        return outcome;
    }
    outcome.checked = true;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            outcome.findings << line;
    }
    return outcome;
}
