/*
 * Checks the conversion between BSON documents and JSON objects in both directions, and the
 * one-line description of a document. Documents come from Extended JSON through fromJson, or are
 * appended member by member where the exact BSON type matters. CloudBson::toJson fills an object
 * and, if asked, a list of the members it left out; CloudBson::appendObject goes the other way,
 * and the last test sends its result back through toJson to compare it with the start.
 */
#include "cloud/CloudBson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

namespace {
// Builds a BSON document from Extended JSON.
bson_t *fromJson(const QByteArray &json)
{
    bson_error_t error;
    // The document belongs to the caller, who releases it with bson_destroy. On malformed JSON
    // libbson returns null and fills error, so the tests check the pointer before they use it.
    bson_t *doc = bson_new_from_json(reinterpret_cast<const uint8_t *>(json.constData()),
                                     json.size(), &error);
    if (!doc)
        qWarning("bad test document: %s", error.message);
    return doc;
}
}

class TestCloudBson : public QObject
{
    Q_OBJECT
private slots:
    void readable();
    void oddMembersAreLeftOut_data();
    void oddMembersAreLeftOut();
    void describeNamesTheDocument();
    void int64ReadsAsTheNumberItHolds_data();
    void int64ReadsAsTheNumberItHolds();
    void jsonToBsonTypes_data();
    void jsonToBsonTypes();
};

void TestCloudBson::readable()
{
    bson_t *doc = fromJson(R"({"_id": {"$oid": "5f1d7a3b9c8e4a2b1c0d9e8f"},
        "machineid": "123456", "chkdatetime": 1700000000, "result": 5.25, "flag": true,
        "none": null, "patientinfo": {"age": "730", "sex": "female"},
        "testresults": {"GLU": [12, 5.5, 3.9, 6.1, 0.5, 33.3, "mmol/L"]}})");
    QVERIFY(doc);
    QJsonObject object;
    QStringList skipped;
    QVERIFY(CloudBson::toJson(doc, &object, &skipped));
    bson_destroy(doc);
    // The top-level _id is dropped silently: it is in neither the object nor the list of skipped
    // members, unlike other members of a type that can't be handed on.
    QVERIFY(!object.contains("_id"));
    QCOMPARE(skipped, QStringList());
    // QJsonObject compares by member and value, so the order of the members in the two texts plays
    // no part.
    QCOMPARE(object, QJsonDocument::fromJson(R"({"machineid": "123456",
        "chkdatetime": 1700000000, "result": 5.25, "flag": true, "none": null,
        "patientinfo": {"age": "730", "sex": "female"},
        "testresults": {"GLU": [12, 5.5, 3.9, 6.1, 0.5, 33.3, "mmol/L"]}})")
                         .object());
}

void TestCloudBson::int64ReadsAsTheNumberItHolds_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<double>("read");
    QTest::newRow("a check time") << qint64(1700000000) << 1700000000.0;
    QTest::newRow("zero") << qint64(0) << 0.0;
    QTest::newRow("negative") << qint64(-5) << -5.0;
    QTest::newRow("beyond 32 bits") << qint64(4102444800) << 4102444800.0;
    // A double has 53 significant bits, so each whole number up to this size is held exactly; the
    // rows after the two limits show the rounding beyond them.
    QTest::newRow("2^53") << (qint64(1) << 53) << 9007199254740992.0;
    QTest::newRow("-2^53") << -(qint64(1) << 53) << -9007199254740992.0;
    // No double holds it: the nearest one, as a REAL column would keep it.
    QTest::newRow("2^53 + 1") << (qint64(1) << 53) + 1 << 9007199254740992.0;
    // The value is 2^63 - 1, which needs 63 bits. The nearest double is 2^63, so the number read
    // is one higher than the number stored.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 9223372036854775808.0;
}

void TestCloudBson::int64ReadsAsTheNumberItHolds()
{
    // As a real MongoDB server keeps them: NumberLong members, at the top and in a test array.
    QFETCH(qint64, number);
    QFETCH(double, read);
    BsonDocument doc;
    // A length of -1 lets libbson measure a zero-terminated key or text itself.
    bson_append_utf8(doc.get(), "machineid", -1, "123456", -1);
    bson_append_int64(doc.get(), "chkdatetime", -1, number);
    bson_t results;
    bson_t test;
    // An open child document writes into its parent's buffer. The array must therefore be ended
    // before the document that holds it, and nothing may be appended to a parent while its child
    // is open.
    bson_append_document_begin(doc.get(), "testresults", -1, &results);
    bson_append_array_begin(&results, "GLU", -1, &test);
    // BSON stores an array as a document whose keys are the places as text, so the keys must be
    // "0", "1" and so on, in order.
    bson_append_int64(&test, "0", -1, 12);
    bson_append_int64(&test, "1", -1, number);
    bson_append_array_end(&results, &test);
    bson_append_document_end(doc.get(), &results);

    QJsonObject object;
    QVERIFY(CloudBson::toJson(doc.get(), &object));
    QVERIFY(object.value("chkdatetime").isDouble());
    QCOMPARE(object.value("chkdatetime").toDouble(), read);
    const QJsonArray glu = object.value("testresults").toObject().value("GLU").toArray();
    QCOMPARE(glu.at(0).toDouble(), 12.0);
    QCOMPARE(glu.at(1).toDouble(), read);
}

void TestCloudBson::oddMembersAreLeftOut_data()
{
    // What the program can hand on is, whatever else a document holds and wherever its _id
    // stands; each member left out is named by its path.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QStringList>("skipped");
    QTest::newRow("a date") << QByteArray(R"({"a": 1, "when": {"$date": {"$numberLong": "0"}}})")
                            << QByteArray(R"({"a": 1})") << QStringList{"when (date)"};
    QTest::newRow("a further ObjectId")
        << QByteArray(R"({"_id": {"$oid": "5f1d7a3b9c8e4a2b1c0d9e8f"},)"
                      R"( "ref": {"$oid": "5f1d7a3b9c8e4a2b1c0d9e8f"}, "a": "x"})")
        << QByteArray(R"({"a": "x"})") << QStringList{"ref (ObjectId)"};
    // The _id is recognised by its name at the top level, not by its place or type: here it stands
    // in the middle, in the next row it is last and a text.
    QTest::newRow("_id not first")
        << QByteArray(R"({"a": 1, "_id": {"$oid": "5f1d7a3b9c8e4a2b1c0d9e8f"}, "b": 2})")
        << QByteArray(R"({"a": 1, "b": 2})") << QStringList();
    QTest::newRow("_id last, a text")
        << QByteArray(R"({"machineid": "123456", "_id": "abc"})")
        << QByteArray(R"({"machineid": "123456"})") << QStringList();
    QTest::newRow("an _id deeper down is a member like any other")
        << QByteArray(R"({"p": {"_id": 7}})") << QByteArray(R"({"p": {"_id": 7}})")
        << QStringList();
    // In an object an odd member disappears, but in an array that would move the later elements
    // forward. Null takes its place, so 3 stays at index 2, and the path "t.GLU.1" ends in the
    // index.
    QTest::newRow("a date deep in an array keeps the places after it")
        << QByteArray(R"({"t": {"GLU": [1, {"$date": {"$numberLong": "5"}}, 3]}})")
        << QByteArray(R"({"t": {"GLU": [1, null, 3]}})") << QStringList{"t.GLU.1 (date)"};
    QTest::newRow("binary and decimal")
        << QByteArray(R"({"b": {"$binary": {"base64": "AA==", "subType": "00"}},)"
                      R"( "d": {"$numberDecimal": "1.5"}, "c": true})")
        << QByteArray(R"({"c": true})") << QStringList{"b (binary)", "d (decimal)"};
}

void TestCloudBson::oddMembersAreLeftOut()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, read);
    QFETCH(QStringList, skipped);
    bson_t *doc = fromJson(json);
    QVERIFY(doc);
    // Both outputs start with old content that no row expects, so the comparisons also prove that
    // toJson replaces what it is given instead of adding to it.
    QJsonObject object{{"stale", 1}};
    QStringList left{"stale"};
    QVERIFY(CloudBson::toJson(doc, &object, &left));
    bson_destroy(doc);
    QCOMPARE(object, QJsonDocument::fromJson(read).object());
    QCOMPARE(left, skipped);
}

void TestCloudBson::describeNamesTheDocument()
{
    bson_t *doc = fromJson(R"({"a": 1, "chkdatetime": {"$numberLong": "1700000000"},)"
                           R"( "_id": {"$oid": "5f1d7a3b9c8e4a2b1c0d9e8f"},)"
                           R"( "machineid": "123456"})");
    QVERIFY(doc);
    // The description has an order of its own, _id, machineid, chkdatetime, whatever the order in
    // the document. The member "a" isn't mentioned, and the 64-bit check time appears as plain
    // digits.
    QCOMPARE(CloudBson::describe(doc),
             QString("_id 5f1d7a3b9c8e4a2b1c0d9e8f, machineid 123456, chkdatetime 1700000000"));
    bson_destroy(doc);
}

void TestCloudBson::jsonToBsonTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    // The type is kept as an int, which Qt Test can store in a column without bson_type_t being
    // registered as a metatype.
    QTest::addColumn<int>("type");
    QTest::newRow("whole number in 32 bits") << QByteArray(R"({"v": 1700000000})") << "v"
                                             << int(BSON_TYPE_INT32);
    QTest::newRow("negative whole") << QByteArray(R"({"v": -5})") << "v" << int(BSON_TYPE_INT32);
    // 4294967296 is 2^32, beyond the largest INT32 of 2147483647, so the value of a whole number
    // decides between the two integer types.
    QTest::newRow("whole beyond 32 bits") << QByteArray(R"({"v": 4294967296})") << "v"
                                          << int(BSON_TYPE_INT64);
    QTest::newRow("fraction") << QByteArray(R"({"v": 2.5})") << "v" << int(BSON_TYPE_DOUBLE);
    QTest::newRow("string") << QByteArray(R"({"v": "x"})") << "v" << int(BSON_TYPE_UTF8);
    // A key such as "$gte" gets no special treatment: the object around it stays an ordinary
    // document, which a query needs.
    QTest::newRow("object") << QByteArray(R"({"v": {"$gte": 1}})") << "v"
                            << int(BSON_TYPE_DOCUMENT);
    QTest::newRow("array") << QByteArray(R"({"v": [1, 2]})") << "v" << int(BSON_TYPE_ARRAY);
    QTest::newRow("null") << QByteArray(R"({"v": null})") << "v" << int(BSON_TYPE_NULL);
}

void TestCloudBson::jsonToBsonTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(int, type);
    BsonDocument doc;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    CloudBson::appendObject(doc.get(), object);
    bson_iter_t iter;
    // Finds the key among the top-level members and leaves the iterator on it, so bson_iter_type
    // must come after a successful search.
    QVERIFY(bson_iter_init_find(&iter, doc.get(), key.toUtf8().constData()));
    QCOMPARE(int(bson_iter_type(&iter)), type);
    // And back, the same value (the 64-bit case is exactly what may not come back).
    if (type != BSON_TYPE_INT64) {
        QJsonObject back;
        QVERIFY(CloudBson::toJson(doc.get(), &back));
        QCOMPARE(back, object);
    }
}

QTEST_GUILESS_MAIN(TestCloudBson)
#include "tst_cloudbson.moc"
