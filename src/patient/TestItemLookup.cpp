/*
 * Answers the test editor's questions with short bound SQL statements. Each function hands its
 * text and values to one helper, then reads at most the first row or, for a write, just the error
 * state. Look-ups return a struct whose found flag stays false without a row; writes report
 * whether the statement ran. Item look-ups and updates match the name without regard to letter
 * case, while range and parameter look-ups use the column's own comparison. Nothing is kept
 * between calls, so they can come in any order.
 */
#include "patient/TestItemLookup.h"

#include "database/AccessInterface.h"
#include "database/BoundQuery.h"
#include "database/TableNames.h"
#include "foundation/GlobalVariable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

QSqlQuery run(const QString &sql, const QVariantList &values)
{
    return BoundQuery::run(sql, values, "test item look-up:");
}

// Judges by the error alone: an UPDATE that matches no row still counts as done.
bool ok(const QSqlQuery &query)
{
    return query.lastError().type() == QSqlError::NoError;
}

} // namespace

TestItemLookup::Item TestItemLookup::item(const QString &name)
{
    Item item;
    if (GlobalVariable::isAnalyzerTest(name))
        return item;
    QSqlQuery query = run(QStringLiteral("SELECT Name_EN, Name_ZH, LLimit, ULimit, Unit "
                                         "FROM Table_Item WHERE Name_EN = ? COLLATE NOCASE "
                                         "ORDER BY rowid LIMIT 1"),
                          {name});
    // next() must come first, as it moves the query onto the row. The stored spelling can differ
    // in letter case from the one asked for, so it goes through the same check before the row is
    // used.
    if (!query.next() || GlobalVariable::isAnalyzerTest(query.value(0).toString()))
        return item;
    item.found = true;
    item.nameEn = query.value(0).toString();
    item.nameZh = query.value(1).toString();
    item.low = query.value(2).toDouble();
    item.high = query.value(3).toDouble();
    item.unit = query.value(4).toString();
    return item;
}

// Writes the name alone; the setters below fill in the rest. Until then item() reads a NULL limit
// as 0 and a NULL text as empty.
bool TestItemLookup::addItem(const QString &nameEn)
{
    return ok(run(QStringLiteral("INSERT INTO Table_Item (Name_EN) VALUES (?)"), {nameEn}));
}

bool TestItemLookup::setItemNameZh(const QString &nameEn, const QString &nameZh)
{
    return ok(run(QStringLiteral("UPDATE Table_Item SET Name_ZH = ? "
                                 "WHERE Name_EN = ? COLLATE NOCASE"),
                  {nameZh, nameEn}));
}

// One statement sets both limits, so a failure cannot leave a new low beside an old high.
bool TestItemLookup::setItemLimits(const QString &nameEn, double low, double high)
{
    return ok(run(QStringLiteral("UPDATE Table_Item SET LLimit = ?, ULimit = ? "
                                 "WHERE Name_EN = ? COLLATE NOCASE"),
                  {low, high, nameEn}));
}

bool TestItemLookup::setItemUnit(const QString &nameEn, const QString &unit)
{
    return ok(run(QStringLiteral("UPDATE Table_Item SET Unit = ? "
                                 "WHERE Name_EN = ? COLLATE NOCASE"),
                  {unit, nameEn}));
}

QString TestItemLookup::rangeTable()
{
    static const QStringList known = {
        QStringLiteral("EN"), QStringLiteral("PT"), QStringLiteral("IT"), QStringLiteral("ZH"),
        QStringLiteral("SP"),
    };
    const QString code = AccessInterface::languageCode();
    // A table name cannot be bound as a value and goes into the SQL as text, so only listed codes
    // get through. "ZH" gives the prefix and "ZH"; an unlisted code such as "FR" gives the prefix
    // and "EN".
    return TestRangeTable::prefix + (known.contains(code) ? code : QStringLiteral("EN"));
}

TestItemLookup::Range TestItemLookup::referenceRange(const QString &test, const QString &sex,
                                                     double age, bool common)
{
    const QString system = common ? QStringLiteral("Common") : QStringLiteral("SI");
    // Both age limits are inclusive: a row for 18 to 60 applies at 18 and at 60. When an every-age
    // row and a narrower one both fit, the lower rowid wins. The age is passed twice because it
    // fills two placeholders.
    QSqlQuery query = run(QStringLiteral("SELECT Test_RRLLimit_%1, Test_RRULimit_%1 FROM %2 "
                                         "WHERE Test_Name = ? AND Sex = ? AND "
                                         "((Age_LLimit = 0 AND Age_RLimit = 0) OR "
                                         "(Age_LLimit <= ? AND Age_RLimit >= ?)) "
                                         "ORDER BY rowid LIMIT 1")
                              .arg(system, rangeTable()),
                          {test, sex, age, age});
    Range range;
    if (query.next()) {
        range.found = true;
        range.low = query.value(0).toDouble();
        range.high = query.value(1).toDouble();
    }
    return range;
}

TestItemLookup::Parameter TestItemLookup::parameter(const QString &test)
{
    QSqlQuery query = run(QStringLiteral("SELECT Test_RRLLimit_SI, Test_RRULimit_SI, Test_Unit, "
                                         "Test_RRLLimit_Common, Test_RRULimit_Common, "
                                         "Test_Unit_Common FROM Table_TestPara "
                                         "WHERE Test_Name = ?"),
                          {test});
    // Values are read by position, so the order here must follow the SELECT list. Test found
    // rather than the numbers, since limits of 0 can also be stored ones.
    Parameter parameter;
    if (query.next()) {
        parameter.found = true;
        parameter.lowSi = query.value(0).toDouble();
        parameter.highSi = query.value(1).toDouble();
        parameter.unitSi = query.value(2).toString();
        parameter.lowCommon = query.value(3).toDouble();
        parameter.highCommon = query.value(4).toDouble();
        parameter.unitCommon = query.value(5).toString();
    }
    return parameter;
}
