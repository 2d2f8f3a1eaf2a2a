/*
 * Pins, byte for byte, the JSON text that AnalyzerJsonWriter builds and the serial messages that
 * SerialMessage builds. The two table-driven checks get their rows from the functions ending in
 * _data, and the layout check ties both classes together by building one entry's JSON and finding
 * it again inside the upload message. Nothing here needs an event loop, so the program runs
 * without an application object.
 */
#include "links/AnalyzerJsonWriter.h"
#include "links/SerialMessage.h"

#include <QtTest>

class TestAnalyzerJsonWriter : public QObject
{
    Q_OBJECT
private slots:
    void writes_data();
    void writes();
    void uploadEntryLayout();
    void resendRequest_data();
    void resendRequest();
};

void TestAnalyzerJsonWriter::writes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("expected");

    // The members go in as b, a and come out as a, b because QVariantMap keeps its keys sorted;
    // the spaces inside the braces and around the colon count too.
    QTest::newRow("members sorted, spaced")
        << QVariant(QVariantMap{{"b", 2}, {"a", "x"}}) << QByteArray("{ \"a\" : \"x\", \"b\" : 2 }");
    QTest::newRow("escapes quote backslash and controls")
        << QVariant(QVariantMap{{"k", QString("q\"b\\n\n\r\t\b\f")}})
        << QByteArray("{ \"k\" : \"q\\\"b\\\\n\\n\\r\\t\\b\\f\" }");
    // Controls below 0x20 become four lower-case hex digits, while 0x7F passes through as a raw
    // byte. The zero character is appended separately because a zero inside the literal would end
    // the string there.
    QTest::newRow("other controls as JSON's escapes")
        << QVariant(QVariantMap{{"k", QString(QString("a\x01\x0B\x1C\x1F\x7F") + QChar(0))}})
        << QByteArray("{ \"k\" : \"a\\u0001\\u000b\\u001c\\u001f\x7F\\u0000\" }");
    QTest::newRow("slash and non-ASCII unchanged")
        << QVariant(QVariantMap{{"name", QString::fromUtf8("张三/李")}})
        << QByteArray("{ \"name\" : \"" + QString::fromUtf8("张三/李").toUtf8() + "\" }");
    QTest::newRow("integer without quotes")
        << QVariant(QVariantMap{{"chkdatetime", 1700000000}})
        << QByteArray("{ \"chkdatetime\" : 1700000000 }");
    // A null QString still gives two quotes; only an invalid QVariant, as in the last row, gives
    // null.
    QTest::newRow("empty string") << QVariant(QVariantMap{{"id", QString()}})
                                  << QByteArray("{ \"id\" : \"\" }");
    QTest::newRow("list") << QVariant(QVariantList{1, "a"}) << QByteArray("[ 1, \"a\" ]");
    QTest::newRow("bool and null") << QVariant(QVariantMap{{"a", true}, {"b", QVariant()}})
                                   << QByteArray("{ \"a\" : true, \"b\" : null }");
}

void TestAnalyzerJsonWriter::writes()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(AnalyzerJsonWriter::serialize(value), expected);
}

void TestAnalyzerJsonWriter::uploadEntryLayout()
{
    const QVariantMap entry{
        {"name", QString::fromUtf8("王五")}, {"id", "P01"}, {"age", "10950"},
        {"sex", "male"}, {"division", "out"}, {"office", "ER"}, {"machineid", "A1B2C3"},
        {"chkdatetime", 1700000000},
    };
    const QByteArray json = AnalyzerJsonWriter::serialize(entry);
    // The age is a string and keeps its quotes; the check time is a number and has none.
    QVERIFY(json.startsWith("{ \"age\" : \"10950\", \"chkdatetime\" : 1700000000, "));
    QVERIFY(json.endsWith(", \"sex\" : \"male\" }"));
    QCOMPARE(SerialMessage::upload(entry), "MSG_M_UPDATEHEAD" + json + "END");
    QCOMPARE(SerialMessage::hello(), QByteArray("MSG_CONNECT"));
}

void TestAnalyzerJsonWriter::resendRequest_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ten digits") << qint64(1700000000) << qint64(1700086399)
                                << QByteArray("MSG_M_TIMESTAMP_1700000000_1700086399");
    // Each time is filled with zeros to ten digits, so 86400 becomes 0000086400. Ten is a minimum
    // width: the eleven digits of the next row stay whole.
    QTest::newRow("padded") << qint64(86400) << qint64(0)
                            << QByteArray("MSG_M_TIMESTAMP_0000086400_0000000000");
    QTest::newRow("longer than ten") << qint64(10000000000) << qint64(10000000001)
                                     << QByteArray("MSG_M_TIMESTAMP_10000000000_10000000001");
}

void TestAnalyzerJsonWriter::resendRequest()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QByteArray, expected);
    QCOMPARE(SerialMessage::resendRequest(start, end), expected);
}

QTEST_APPLESS_MAIN(TestAnalyzerJsonWriter)
#include "tst_analyzerjsonwriter.moc"
