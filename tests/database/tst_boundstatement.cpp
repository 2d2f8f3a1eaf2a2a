/*
 * Holds BoundStatement against Qt's own way of running the same SQL. Each case prepares one
 * QSqlQuery for the driver and another for BoundStatement, gives both the same values and compares
 * what was stored or the error that came back. The database is new for each row of data and sits
 * on a named connection, with a table that keeps any kind of value and one whose constraints and
 * triggers refuse rows. A BoundStatement works on the query it was given, so the query is declared
 * first and outlives it.
 */
#include "database/BoundStatement.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

namespace {

const char kConnection[] = "bound";

// Binds `value` the way the store's members reach the statement.
void bindAs(BoundStatement &statement, int position, const QVariant &value)
{
    // A null string is let through to bind() for text, so that overload's own handling of null is
    // tested. Null values of other types have no such form and go to bindNull().
    if (value.isNull() && value.userType() != QMetaType::QString) {
        statement.bindNull(position);
        return;
    }
    switch (value.userType()) {
    case QMetaType::QString:
        statement.bind(position, value.toString());
        break;
    case QMetaType::Int:
        statement.bind(position, value.toInt());
        break;
    case QMetaType::LongLong:
        statement.bind(position, value.toLongLong());
        break;
    case QMetaType::Double:
        statement.bind(position, value.toDouble());
        break;
    default:
        // QFAIL leaves only this helper; the case that called it goes on, marked as failed.
        QFAIL("a kind of value the store does not bind");
    }
}

QSqlQuery prepared(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(QLatin1String(kConnection)));
    // A query that could not be prepared is still returned, after a warning:
    // statementNotPreparedTellsWhy() needs one like that.
    if (!query.prepare(sql))
        qWarning() << "not prepared:" << query.lastError().text();
    return query;
}

QVariant scalar(const QString &sql)
{
    QSqlQuery query = prepared(sql);
    // Failure and an empty result both give an invalid QVariant, which reads as 0 or as empty text
    // in the comparisons.
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

void compareErrors(const QSqlError &actual, const QSqlError &expected)
{
    QCOMPARE(actual.type(), expected.type());
    QCOMPARE(actual.driverText(), expected.driverText());
    QCOMPARE(actual.databaseText(), expected.databaseText());
    QCOMPARE(actual.nativeErrorCode(), expected.nativeErrorCode());
    QCOMPARE(actual.text(), expected.text());
}

} // namespace

class tst_BoundStatement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valueReadsBackAsTheDriverStoresIt_data();
    void valueReadsBackAsTheDriverStoresIt();
    void refusalIsTheDriversError_data();
    void refusalIsTheDriversError();
    void valueThatCannotBeBoundRunsNothing();
    void statementNotPreparedTellsWhy();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_BoundStatement::init()
{
    // init() runs before every row of data, so no row sees what another one stored.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                QLatin1String(kConnection));
    db.setDatabaseName(m_dir->filePath(QStringLiteral("bound.db")));
    QVERIFY(db.open());
    QSqlQuery setUp(db);
    // `v` has no type of its own, so it keeps the kind of whatever was bound.
    QVERIFY(setUp.exec(QStringLiteral("CREATE TABLE kinds (path TEXT, v)")));
    // Each column guards one kind of refusal: k a key stored before, u a text that must be unique,
    // n a text that must not be missing, c a number above 0.
    QVERIFY(setUp.exec(QStringLiteral(
        "CREATE TABLE keyed (k INTEGER PRIMARY KEY, u TEXT UNIQUE, n TEXT NOT NULL, "
        "c INTEGER CHECK (c > 0))")));
    // A statement of a trigger failing as the engine's generic error, whose cause the engine
    // gives only once the statement is reset.
    QVERIFY(setUp.exec(QStringLiteral(
        "CREATE TRIGGER unreadable BEFORE INSERT ON keyed WHEN NEW.n = 'not json' "
        "BEGIN SELECT json('{'); END")));
    QVERIFY(setUp.exec(QStringLiteral(
        "CREATE TRIGGER refusing BEFORE INSERT ON keyed WHEN NEW.n = 'refuse' "
        "BEGIN SELECT RAISE(ABORT, 'refused by the trigger'); END")));
    // The row the duplicates collide with. It is also the 1 in the row counts and key lists
    // further down.
    QVERIFY(setUp.exec(QStringLiteral("INSERT INTO keyed VALUES (1, 'one', 'first', 1)")));
}

void tst_BoundStatement::cleanup()
{
    // The temporary handle is gone at the end of this statement, so removeDatabase() finds the
    // connection unused.
    QSqlDatabase::database(QLatin1String(kConnection)).close();
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

void tst_BoundStatement::valueReadsBackAsTheDriverStoresIt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty text") << QVariant(QLatin1String("")) << "text";
    QTest::newRow("null text") << QVariant(QString()) << "null";
    QTest::newRow("name in Chinese") << QVariant(QStringLiteral("李雷")) << "text";
    QTest::newRow("accented name") << QVariant(QStringLiteral("Núñez Güell")) << "text";
    QTest::newRow("beyond the basic plane") << QVariant(QStringLiteral("𝔄 😀")) << "text";
    // Digits must not become a number: the column has no type that would convert them, and the
    // kind bound is the kind stored.
    QTest::newRow("digits as text") << QVariant(QStringLiteral("40")) << "text";
    QTest::newRow("mark") << QVariant(QStringLiteral("≥500")) << "text";
    QTest::newRow("int") << QVariant(7) << "integer";
    QTest::newRow("negative int") << QVariant(-1) << "integer";
    QTest::newRow("check time") << QVariant(qint64(1714957200)) << "integer";
    // Two to the power of 40 has nothing but zeros in its lower 32 bits, so a bind cut to int
    // would store 0.
    QTest::newRow("beyond 32 bits") << QVariant(qint64(1) << 40) << "integer";
    QTest::newRow("double") << QVariant(10.25) << "real";
    // 40.0 has to stay a real and must not be stored as the integer 40.
    QTest::newRow("whole double") << QVariant(40.0) << "real";
    QTest::newRow("tiny double") << QVariant(1e-300) << "real";
    QTest::newRow("null double") << QVariant(QVariant::Double) << "null";
}

void tst_BoundStatement::valueReadsBackAsTheDriverStoresIt()
{
    QFETCH(QVariant, value);
    QFETCH(QString, kind);
    QSqlQuery driver = prepared(QStringLiteral("INSERT INTO kinds VALUES ('driver', ?)"));
    driver.addBindValue(value);
    QVERIFY2(driver.exec(), qPrintable(driver.lastError().text()));

    QSqlQuery compiled = prepared(QStringLiteral("INSERT INTO kinds VALUES (?, ?)"));
    const QString path = QStringLiteral("engine");
    BoundStatement statement(compiled);
    statement.bind(1, path);
    bindAs(statement, 2, value);
    QVERIFY2(statement.step(), qPrintable(statement.lastError().text()));

    // If more than one row had been stored the kinds would come back as a list, such as
    // "text,text", so this also shows that step() ran the insert once.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(typeof(v)) FROM kinds "
                                   "WHERE path = 'engine'")).toString(), kind);
    // The same kind and the same value, to the byte and to the bit.
    QCOMPARE(scalar(QStringLiteral(
                 "SELECT count(*) FROM kinds d JOIN kinds e ON d.path = 'driver' AND "
                 "e.path = 'engine' AND typeof(d.v) = typeof(e.v) AND d.v IS e.v AND "
                 "hex(d.v) IS hex(e.v)")).toInt(), 1);
}

void tst_BoundStatement::refusalIsTheDriversError_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QString>("code");
    struct Refusal {
        const char *name;
        QVariantList row;
        // SQLite's extended code carries the primary one in its low byte: 1555 is 6 * 256 + 19.
        // The generic error 1 has no extended form here and is the same in both.
        int primary;
        int extended;
    };
    const QVector<Refusal> refusals = {
        {"key stored before", {1, "two", "second", 2}, 19, 1555},
        {"unique text", {2, "one", "second", 2}, 19, 2067},
        {"missing text", {2, "two", QVariant(QString()), 2}, 19, 1299},
        {"check", {2, "two", "second", 0}, 19, 275},
        {"trigger's refusal", {2, "two", "refuse", 2}, 19, 1811},
        {"generic error", {2, "two", "not json", 2}, 1, 1},
    };
    // The connection as the driver opens it, and with the engine's extended codes on.
    for (bool extended : {false, true}) {
        for (const Refusal &refusal : refusals) {
            QTest::addRow("%s%s", refusal.name, extended ? ", extended codes" : "")
                << extended << refusal.row
                << QString::number(extended ? refusal.extended : refusal.primary);
        }
    }
}

void tst_BoundStatement::refusalIsTheDriversError()
{
    QFETCH(bool, extended);
    QFETCH(QVariantList, row);
    QFETCH(QString, code);
    const QVariant handle =
        QSqlDatabase::database(QLatin1String(kConnection)).driver()->handle();
    // The driver hands out its handle as a QVariant. The type is checked before the cast, and
    // constData() points at the stored pointer, hence the double pointer below.
    QCOMPARE(handle.typeName(), "sqlite3*");
    sqlite3_extended_result_codes(*static_cast<sqlite3 *const *>(handle.constData()),
                                  extended ? 1 : 0);
    const QString insert = QStringLiteral("INSERT INTO keyed VALUES (?, ?, ?, ?)");
    QSqlQuery driver = prepared(insert);
    // The driver goes first with the same row. As it is refused, the table is unchanged and
    // BoundStatement meets the very same conflict.
    for (const QVariant &value : row)
        driver.addBindValue(value);
    QVERIFY(!driver.exec());

    QSqlQuery compiled = prepared(insert);
    BoundStatement statement(compiled);
    for (int i = 0; i < row.size(); ++i)
        bindAs(statement, i + 1, row.at(i));
    QVERIFY(!statement.step());
    compareErrors(statement.lastError(), driver.lastError());
    QCOMPARE(statement.lastError().nativeErrorCode(), code);

    // The refused statement is left ready for the next row.
    statement.bind(1, 3);
    statement.bind(2, QStringLiteral("three"));
    statement.bind(3, QStringLiteral("third"));
    statement.bind(4, 3);
    QVERIFY2(statement.step(), qPrintable(statement.lastError().text()));
    // A step that succeeds must also clear the error of the one before.
    QVERIFY(!statement.lastError().isValid());
    // Key 1 comes from init() and 3 from the last step, so neither refused insert left a row.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(k) FROM keyed")).toString(),
             QStringLiteral("1,3"));
}

void tst_BoundStatement::valueThatCannotBeBoundRunsNothing()
{
    QSqlQuery compiled = prepared(QStringLiteral("INSERT INTO keyed VALUES (?, ?, ?, ?)"));
    BoundStatement statement(compiled);
    // These four values would make a valid row, so the fifth binding alone can be what stops the
    // statement.
    statement.bind(1, 2);
    statement.bind(2, QStringLiteral("two"));
    statement.bind(3, QStringLiteral("second"));
    statement.bind(4, 2);
    statement.bind(5, 5); // the statement has four marks
    // The failed bind shows up here: step() must refuse to run, or the row with key 2 would be
    // stored and the count below would be 2.
    QVERIFY(!statement.step());
    const QSqlError error = statement.lastError();
    QCOMPARE(error.type(), QSqlError::StatementError);
    QCOMPARE(error.driverText(), QStringLiteral("Unable to bind parameters"));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("25")); // SQLITE_RANGE
    QVERIFY(!error.databaseText().isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM keyed")).toInt(), 1);

    // Nothing of the failed binding stays: unbound marks are NULL, which the row refuses.
    statement.bind(1, 2);
    statement.bind(2, QStringLiteral("two"));
    // Mark 3 is left out on purpose. If "second" were still bound from the failed attempt, the
    // insert would succeed.
    statement.bind(4, 2);
    QVERIFY(!statement.step());
    QVERIFY(statement.lastError().databaseText().contains(QLatin1String("NOT NULL")));
    statement.bind(1, 2);
    statement.bind(2, QStringLiteral("two"));
    statement.bind(3, QStringLiteral("second"));
    statement.bind(4, 2);
    QVERIFY2(statement.step(), qPrintable(statement.lastError().text()));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM keyed")).toInt(), 2);
}

void tst_BoundStatement::statementNotPreparedTellsWhy()
{
    // prepared() warns about the missing table, and that warning is expected here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not prepared"));
    QSqlQuery compiled = prepared(QStringLiteral("INSERT INTO missing VALUES (?)"));
    BoundStatement statement(compiled);
    statement.bind(1, 1);
    QVERIFY(!statement.step());
    QVERIFY(statement.lastError().isValid());
    // The query's own error from preparing must come through unchanged, so the caller learns the
    // cause and not just that the step failed.
    QCOMPARE(statement.lastError().text(), compiled.lastError().text());
    QVERIFY(statement.lastError().databaseText().contains(QLatin1String("missing")));
}

QTEST_GUILESS_MAIN(tst_BoundStatement)
#include "tst_boundstatement.moc"
