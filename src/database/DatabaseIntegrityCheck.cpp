#include "database/DatabaseIntegrityCheck.h"

#include "database/SideConnection.h"
#include "database/SqliteCodes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The engine's texts of the errors that stop its check: one may stand as the list's last row,
// after the faults found before it. It is no fault of its own.
bool isCheckError(const QString &line)
{
    static const QStringList errors = {
        QStringLiteral("database disk image is malformed"),
        QStringLiteral("file is not a database"),
        QStringLiteral("disk I/O error"),
        QStringLiteral("out of memory"),
        QStringLiteral("interrupted"),
        QStringLiteral("database is locked"),
        QStringLiteral("unable to open database file"),
    };
    return errors.contains(line.trimmed());
}

} // namespace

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
    const Outcome first = look(path);
    if (first.sound())
        return first;
    Outcome again = look(path);
    // Kept for the log: the fresh look read whole what the first took for faults.
    if (again.sound())
        again.firstLook = first.findings + first.readErrors;
    return again;
}

DatabaseIntegrityCheck::Outcome DatabaseIntegrityCheck::look(const QString &path)
{
    Outcome outcome;
    SideConnection side(path, SideConnection::Mode::ReadOnly);
    QString error;
    if (!side.open(&error)) {
        (SqliteCodes::isDiskErrorText(error) ? outcome.readErrors : outcome.findings) << error;
        return outcome;
    }
    QSqlQuery q(side.database());
    if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(kMostFindings))) {
        const SqliteCodes::Trouble trouble = SqliteCodes::trouble(q.lastError());
        // A file too damaged to be read at all is a finding, not a check that did not run.
        outcome.checked = trouble == SqliteCodes::Trouble::Damaged;
        if (trouble == SqliteCodes::Trouble::Unreadable)
            outcome.readErrors << q.lastError().text();
        else
            outcome.findings << q.lastError().text();
        outcome.listedAll = false;
        return outcome;
    }
    outcome.checked = true;
    QString stoppedBy;
    while (q.next()) {
        // The faults of one table's pages come as one row, a line each, under a heading.
        const QStringList lines = q.value(0).toString().split(QLatin1Char('\n'),
                                                               Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (SqliteCodes::isDiskErrorText(line))
                outcome.readErrors << line;
            else if (isCheckError(line))
                stoppedBy = line;
            else if (line != QLatin1String("ok") && !line.startsWith(QLatin1String("*** ")))
                outcome.findings << line;
        }
    }
    // A row the engine could not step to ends the list early.
    if (q.lastError().isValid()) {
        if (SqliteCodes::trouble(q.lastError()) == SqliteCodes::Trouble::Unreadable)
            outcome.readErrors << q.lastError().text();
        else
            stoppedBy = q.lastError().text();
    }
    if (!stoppedBy.isEmpty() || !outcome.readErrors.isEmpty()) {
        outcome.listedAll = false;
        // A file the check could not read on from the start: the error is all it found.
        if (outcome.findings.isEmpty() && !stoppedBy.isEmpty())
            outcome.findings << stoppedBy;
    }
    if (outcome.findings.size() >= kMostFindings)
        outcome.listedAll = false;
    return outcome;
}
