/*
 * Checks the parser that turns the text of a MongoDB filter into a QJsonObject, and the builders
 * that make such text from values. The parser takes single-quoted strings beside strict JSON; on
 * bad input it fills the error text and returns an empty object. The builders are tested by
 * sending their output back through the parser, so both must agree on how values are escaped.
 */
#include "cloud/MongoFilterText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

class TestMongoFilterText : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void rejects_data();
    void rejects();
    void buildersEncodeValues_data();
    void buildersEncodeValues();
};

void TestMongoFilterText::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("double quotes")
        << R"({"machineid":"123456","chkdatetime":{"$gte":1600000000,"$lte":1600086399}})"
        << QByteArray(R"({"machineid":"123456","chkdatetime":{"$gte":1600000000,)"
                      R"("$lte":1600086399}})");
    QTest::newRow("single quotes, blanks")
        << " { 'machineid' : '123456' , 'chkdatetime' : { '$gte' : 1 , '$lte' : 2 } } "
        << QByteArray(R"({"machineid":"123456","chkdatetime":{"$gte":1,"$lte":2}})");
    // Between single quotes a double quote is an ordinary character; the expected JSON has to
    // escape it because its own strings use double quotes.
    QTest::newRow("a double quote inside single quotes")
        << R"({'machineid':'12"34'})" << QByteArray(R"({"machineid":"12\"34"})");
    // The raw literal hands the backslash to the parser, which must drop it and keep the quote:
    // 12'34.
    QTest::newRow("an escaped single quote")
        << R"({'machineid':'12\'34'})" << QByteArray(R"({"machineid":"12'34"})");
    // In the raw literal the escape stays six characters long, so it is the parser that decodes
    // it.
    QTest::newRow("unicode escape") << R"({"a":"\u4e2d"})" << QByteArray("{\"a\":\"中\"}");
    QTest::newRow("arrays, literals, negative and decimal numbers")
        << R"({'a':[1,-2.5,true,false,null],'b':{}})"
        << QByteArray(R"({"a":[1,-2.5,true,false,null],"b":{}})");
    QTest::newRow("empty document") << "{}" << QByteArray("{}");
}

void TestMongoFilterText::parses()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, json);
    // Starting with a filled text shows that a successful parse clears the error.
    QString error = QStringLiteral("unset");
    const QJsonObject parsed = MongoFilterText::parse(text, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Comparing objects leaves spacing and the order of members out of the result.
    QCOMPARE(parsed, QJsonDocument::fromJson(json).object());
}

void TestMongoFilterText::rejects_data()
{
    QTest::addColumn<QString>("text");
    // The quote opened before 123456 is never closed, so the brace counts as part of the string.
    QTest::newRow("unbalanced quote") << R"({'machineid':'123456})";
    QTest::newRow("unbalanced brace") << R"({"machineid":"123456")";
    QTest::newRow("text after the document") << R"({"a":1} {"b":2})";
    QTest::newRow("unquoted key") << R"({machineid:"1"})";
    QTest::newRow("not an object") << R"(["a"])";
    // A QJsonObject keeps one value for a key, so accepting this would silently turn "equals 1"
    // into "is not 1".
    QTest::newRow("key given twice, the second would win") << R"({"a":"1","a":{"$ne":"1"}})";
    QTest::newRow("empty text") << "";
    // This is not a raw literal: a real line break stands inside the string, where JSON demands an
    // escape.
    QTest::newRow("raw control character") << "{\"a\":\"x\ny\"}";
    QTest::newRow("nested too deeply") << QString(40, '[').prepend("{\"a\":");
    // The text is well formed, so its length of 70008 characters is the only ground for refusing
    // it.
    QTest::newRow("too long") << QStringLiteral("{\"a\":\"%1\"}").arg(QString(70000, 'x'));
}

void TestMongoFilterText::rejects()
{
    QFETCH(QString, text);
    QString error;
    const QJsonObject parsed = MongoFilterText::parse(text, &error);
    QVERIFY(!error.isEmpty());
    QVERIFY(parsed.isEmpty());
}

void TestMongoFilterText::buildersEncodeValues_data()
{
    QTest::addColumn<QString>("machine");
    QTest::newRow("plain") << "123456";
    // Pasted in without escaping, this would end the string after 12 and add members of its own,
    // such as "$or", to the filter.
    QTest::newRow("quote and brace inside") << R"(12"}, "$or": [{}], "x": {")";
    QTest::newRow("single quote") << "12'34";
}

void TestMongoFilterText::buildersEncodeValues()
{
    QFETCH(QString, machine);
    QString error;
    const QJsonObject range =
        MongoFilterText::parse(MongoFilterText::rangeFilter(machine, 1600000000, 1600086399),
                               &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Exactly the two members, whatever the machine number holds.
    QCOMPARE(range.keys(), (QStringList{"chkdatetime", "machineid"}));
    // The number must come back character for character, quotes and braces included.
    QCOMPARE(range.value("machineid").toString(), machine);
    // Qt's JSON numbers are read as doubles here; whole numbers of this size fit in them exactly.
    QCOMPARE(range.value("chkdatetime").toObject().value("$gte").toDouble(), 1600000000.0);
    QCOMPARE(range.value("chkdatetime").toObject().value("$lte").toDouble(), 1600086399.0);

    const QJsonObject one =
        MongoFilterText::parse(MongoFilterText::machineFilter(machine), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(one, (QJsonObject{{"machineid", machine}}));
}

QTEST_GUILESS_MAIN(TestMongoFilterText)
#include "tst_mongofiltertext.moc"
