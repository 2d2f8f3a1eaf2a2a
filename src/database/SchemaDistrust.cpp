#include "database/SchemaDistrust.h"

#include "database/BoundStatement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

bool SchemaDistrust::apply(const QSqlDatabase &db, QString *error)
{
    sqlite3 *engine = BoundStatement::connectionOf(db.driver());
    if (!engine) {
        *error = QStringLiteral("no connection of the SQLite engine");
        return false;
    }
    int defensive = 0;
    if (sqlite3_db_config(engine, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK
        || defensive != 1) {
        *error = QStringLiteral("the engine did not take its defensive setting");
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA trusted_schema = OFF"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}
