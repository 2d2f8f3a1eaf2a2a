/*
 * Keeps one log-in row per device in a table model shared with other code. Lookups and changes for
 * one device run inside a helper that narrows the model's filter and restores it afterwards, while
 * the history reads the whole table. Writes end in a common submit step that either stores the
 * edits or discards them. The log-in code itself is not stored, only a digest of it.
 */
#include "cloud/LoginCache.h"

#include "cloud/LoginCodeDigest.h"
#include "database/AccessInterface.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QSysInfo>

namespace Login = LoginTable;

namespace {
// While this is empty, the machine's real host name is used.
QString g_hostOverride;

QSqlTableModel *model()
{
    return AccessInterface::instance()->loginModel();
}

// Runs `work` with the model filtered to one device and puts the filter back afterwards,
// since the model is shared.
template<typename Work>
auto withDevice(const QString &deviceNo, Work work)
{
    QSqlTableModel *m = model();
    const QString previous = m->filter();
    m->setFilter(SqlText::equals(Login::MachineID, deviceNo));
    m->select();
    // The result is taken before the old filter is selected again, since that reloads the rows.
    // `work` must therefore return values, not references into the model.
    auto result = work(m);
    m->setFilter(previous);
    m->select();
    return result;
}

bool submit(QSqlTableModel *m)
{
    if (m->submitAll())
        return true;
    qCWarning(lcCloud) << "log-in cache: write failed:" << m->lastError().text();
    // Discards the pending edits, so that a failed write does not linger in the shared model and
    // go out with a later submit.
    m->revertAll();
    return false;
}
} // namespace

QString LoginCache::hostName()
{
    return g_hostOverride.isEmpty() ? QSysInfo::machineHostName() : g_hostOverride;
}

void LoginCache::setHostNameForTesting(const QString &name)
{
    g_hostOverride = name;
}

LoginCache::Entry LoginCache::find(const QString &deviceNo)
{
    return withDevice(deviceNo, [&](QSqlTableModel *m) {
        Entry entry;
        // Without a row the default entry goes back, and callers can tell by `exists`.
        if (m->rowCount() == 0)
            return entry;
        const QSqlRecord row = m->record(0);
        entry.exists = true;
        entry.machineId = row.value(Login::MachineID).toString();
        entry.localhost = row.value(Login::Localhost).toString();
        entry.digest = row.value(Login::password).toString();
        entry.loginTimestamp = row.value(Login::LoginTimestamp).toLongLong();
        entry.firstTimestamp = row.value(Login::LoginFirstTimestamp).toLongLong();
        entry.netTimestamp = row.value(Login::LoginNetTimestamp).toLongLong();
        return entry;
    });
}

QStringList LoginCache::history(const QString &host, bool *newestIsThisHost)
{
    QSqlTableModel *m = model();
    const QString previous = m->filter();
    m->setFilter(QString());
    // Newest first across all hosts, which is what makes row 0 below the latest log-in.
    m->setSort(m->fieldIndex(Login::LoginTimestamp), Qt::DescendingOrder);
    m->select();
    // A model may load a large result in batches, and rowCount() counts only the rows loaded so
    // far.
    while (m->canFetchMore())
        m->fetchMore();
    QStringList numbers;
    for (int row = 0; row < m->rowCount(); ++row) {
        const QSqlRecord record = m->record(row);
        if (record.value(Login::Localhost).toString() == host)
            numbers << record.value(Login::MachineID).toString();
        // Judged on the newest row of the whole table, not of this host. If host B logged in at
        // 200 and host A at 100, asking for A lists A's device but reports false.
        if (row == 0 && newestIsThisHost)
            *newestIsThisHost = record.value(Login::Localhost).toString() == host;
    }
    if (m->rowCount() == 0 && newestIsThisHost)
        *newestIsThisHost = false;
    m->setFilter(previous);
    m->select();
    return numbers;
}

bool LoginCache::storeVerified(const QString &deviceNo, const QString &code, qint64 now,
                               qint64 restoreTime)
{
    const QString digest = LoginCodeDigest::make(code);
    return withDevice(deviceNo, [&](QSqlTableModel *m) {
        // A known device's row is overwritten, so no second one is added. A new row is inserted at
        // index 0, which lets the same assignments serve both cases.
        const bool fresh = m->rowCount() == 0;
        if (fresh && !m->insertRow(0))
            return false;
        const auto set = [&](QLatin1String column, const QVariant &value) {
            m->setData(m->index(0, m->fieldIndex(column)), value);
        };
        set(Login::MachineID, deviceNo);
        set(Login::Localhost, hostName());
        set(Login::password, digest);
        set(Login::LoginTimestamp, now);
        set(Login::LoginFirstTimestamp, now);
        set(Login::LoginNetTimestamp, restoreTime);
        return submit(m);
    });
}

bool LoginCache::refresh(const QString &deviceNo, qint64 now, qint64 restoreTime)
{
    return withDevice(deviceNo, [&](QSqlTableModel *m) {
        if (m->rowCount() == 0)
            return false;
        // Only the host and two times change here. The digest and the first log-in time stay as
        // storeVerified() left them, and a device without a row is not added.
        m->setData(m->index(0, m->fieldIndex(Login::Localhost)), hostName());
        m->setData(m->index(0, m->fieldIndex(Login::LoginTimestamp)), now);
        m->setData(m->index(0, m->fieldIndex(Login::LoginNetTimestamp)),
                   restoreTime);
        return submit(m);
    });
}

bool LoginCache::remove(const QString &deviceNo)
{
    return withDevice(deviceNo, [&](QSqlTableModel *m) {
        // A device that has no row is already removed, so this counts as success.
        if (m->rowCount() == 0)
            return true;
        m->removeRows(0, m->rowCount());
        return submit(m);
    });
}
