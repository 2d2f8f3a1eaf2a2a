#include "database/SideConnection.h"

#include "database/SchemaDistrust.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

SideConnection::SideConnection(const QString &path, Mode mode)
    : m_name(QStringLiteral("side-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // URI names let a statement name a file with its file access (PacedWriteVfs); the
    // connection's own file keeps its plain name.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kBusyTimeoutMs);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    db.setDatabaseName(QFileInfo(path).absoluteFilePath());
}

SideConnection::~SideConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool SideConnection::open(QString *error)
{
    QSqlDatabase db = database();
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // The file may be anybody's (a restore's source): nothing of its schema is trusted.
    if (SchemaDistrust::apply(db, error))
        return true;
    db.close();
    return false;
}

QSqlDatabase SideConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
