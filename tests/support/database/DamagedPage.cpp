#include "DamagedPage.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

const char kConnection[] = "damaged-page";

// The leaf pages of the table's rows in page order, through the engine's own page list.
QList<int> leafPages(QSqlDatabase &db, int &pageSize)
{
    QList<int> pages;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA page_size"));
    pageSize = q.next() ? q.value(0).toInt() : 0;
    q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Table_PatientTest' "
                          "AND pagetype = 'leaf' ORDER BY pageno"));
    while (q.next())
        pages << q.value(0).toInt();
    return pages;
}

bool fill(QSqlDatabase &db)
{
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                             "Test_Result, Test_Unit) VALUES (?, ?, 'ALT', 35, 'U/L')"));
    for (int i = 0; i < 4000; ++i) {
        q.addBindValue(QStringLiteral("65920A00%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(i);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

} // namespace

int DamagedPage::damageTestRows(const QString &path)
{
    int page = 0;
    int pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QLatin1String(kConnection));
        db.setDatabaseName(path);
        if (db.open() && fill(db)) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            const QList<int> pages = leafPages(db, pageSize);
            if (pages.size() > 8)
                page = pages.at(pages.size() * 2 / 3);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    QFile file(path);
    if (page == 0 || pageSize == 0 || !file.open(QIODevice::ReadWrite)
        || !file.seek(qint64(page - 1) * pageSize))
        return 0;
    QByteArray garbage(pageSize, '\0');
    for (int i = 0; i < pageSize; ++i)
        garbage[i] = char((i * 37 + 11) & 0xff);
    return file.write(garbage) == pageSize ? page : 0;
}

bool DamagedPage::scrambleAfterFirstPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    for (int i = 4096; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    return bytes.size() > 4096 && file.seek(0) && file.write(bytes) == bytes.size();
}
