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
    if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(kMostFindings))) {
        // A file too damaged to be read at all is a finding, not a check that did not run.
        outcome.checked = SqliteCodes::trouble(q.lastError()) == SqliteCodes::Trouble::Damaged;
        outcome.findings << q.lastError().text();
        outcome.listedAll = false;
        return outcome;
    }
    outcome.checked = true;
    while (q.next()) {
        // The faults of one table's pages come as one row, a line each, under a heading.
        const QStringList lines = q.value(0).toString().split(QLatin1Char('\n'),
                                                               Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (line != QLatin1String("ok") && !line.startsWith(QLatin1String("*** ")))
                outcome.findings << line;
        }
    }
    // A row the engine could not step to ends the list early.
    if (q.lastError().isValid()) {
        outcome.listedAll = false;
        if (outcome.findings.isEmpty())
            outcome.findings << q.lastError().text();
    }
    if (outcome.findings.size() >= kMostFindings)
        outcome.listedAll = false;
    return outcome;
}
