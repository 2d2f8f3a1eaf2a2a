#include "database/DatabaseIntegrityCheck.h"

#include "database/SideConnection.h"
#include "database/SqliteCodes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

QList<DatabaseIntegrityCheck *> DatabaseIntegrityCheck::s_checks;

DatabaseIntegrityCheck::DatabaseIntegrityCheck(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    qRegisterMetaType<DatabaseIntegrityCheck::Outcome>();
    s_checks.append(this);
}

DatabaseIntegrityCheck::~DatabaseIntegrityCheck()
{
    s_checks.removeAll(this);
    waitForThread();
    delete m_thread;
}

void DatabaseIntegrityCheck::waitForThread()
{
    if (m_thread)
        m_thread->wait();
}

void DatabaseIntegrityCheck::waitForAll()
{
    for (DatabaseIntegrityCheck *check : qAsConst(s_checks))
        check->waitForThread();
}

bool DatabaseIntegrityCheck::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void DatabaseIntegrityCheck::start()
{
    if (m_thread)
        return;
    const QString path = m_path;
    m_thread = QThread::create([this, path] {
        const Outcome outcome = run(path);
        // Queued: the slots run in this object's thread, once the check's thread is done.
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("database check"));
    m_thread->start(QThread::LowPriority);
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
