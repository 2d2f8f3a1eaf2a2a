#include "DamagedPage.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <random>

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

bool fill(QSqlDatabase &db, int rows)
{
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                             "Test_Result, Test_Unit) VALUES (?, ?, 'ALT', 35, 'U/L')"));
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(QStringLiteral("65920A00%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(i);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// Fills the closed file with `rows` test rows, folds its log back and lists the leaf pages of
// the test rows.
bool fillAndListLeaves(const QString &path, int rows, QList<int> &pages, int &pageSize)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QLatin1String(kConnection));
        db.setDatabaseName(path);
        if (db.open() && fill(db, rows)) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            pages = leafPages(db, pageSize);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return !pages.isEmpty() && pageSize > 0;
}

bool overwrite(const QString &path, int page, int pageSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * pageSize))
        return false;
    QByteArray garbage(pageSize, '\0');
    for (int i = 0; i < pageSize; ++i)
        garbage[i] = char((i * 37 + 11) & 0xff);
    return file.write(garbage) == pageSize;
}

} // namespace

int DamagedPage::damageTestRows(const QString &path)
{
    QList<int> pages;
    int pageSize = 0;
    if (!fillAndListLeaves(path, 4000, pages, pageSize) || pages.size() <= 8)
        return 0;
    const int page = pages.at(pages.size() * 2 / 3);
    return overwrite(path, page, pageSize) ? page : 0;
}

int DamagedPage::damageTestRows(const QString &path, int count)
{
    QList<int> pages;
    int pageSize = 0;
    // About sixty rows a leaf: four leaves a damaged page are plenty.
    if (!fillAndListLeaves(path, qMax(4000, count * 250), pages, pageSize)
        || pages.size() <= 2 * count + 2)
        return 0;
    int damaged = 0;
    // Every other leaf of the second half: no two damaged pages side by side.
    const int first = pages.size() - 2 * count - 1;
    for (int i = 0; i < count; ++i)
        damaged += overwrite(path, pages.at(first + 2 * i), pageSize) ? 1 : 0;
    return damaged;
}

int DamagedPage::scatterIntoTestRows(const QString &path, int pages, int bytes, unsigned seed)
{
    QList<int> leaves;
    int pageSize = 0;
    if (!fillAndListLeaves(path, 4000, leaves, pageSize) || leaves.size() <= pages
        || bytes > pageSize)
        return 0;
    leaves.removeFirst(); // the first leaf holds what a start reads first
    // A generator of the standard library: the same numbers on every platform.
    std::mt19937 random(seed);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    int written = 0;
    for (int i = 0; i < pages && !leaves.isEmpty(); ++i) {
        const int page = leaves.takeAt(int(random() % unsigned(leaves.size())));
        const qint64 offset = qint64(random() % unsigned(pageSize - bytes));
        const qint64 at = qint64(page - 1) * pageSize + offset;
        QByteArray garbage(bytes, '\0');
        for (char &byte : garbage)
            byte = char(random() & 0xff);
        if (file.seek(at) && file.write(garbage) == bytes)
            ++written;
    }
    return written;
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
