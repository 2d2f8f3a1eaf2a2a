/*
 * Checks how values are looked up by key and group in the version.xml of the working folder. Each
 * test first makes its own folder and writes the file, or leaves it out, and only then builds the
 * reader, which is given no path and finds the file through the current directory. Missing,
 * oversized and broken files all end in an empty value, so a caller cannot tell them from an
 * absent key by the value alone.
 */
#include "cloud/VersionXmlReader.h"

#include "TestWorkDir.h"

#include <QtTest>

class tst_VersionXmlReader : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void missingFileGivesEmptyValues();
    void oversizedFileIsNotRead();
};

namespace {
// Passed with each lookup; entries under other group names are ignored.
const char *const kGroup = "Dellmore_Global";
}

void tst_VersionXmlReader::lookup_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("one group")
        << QByteArray("<?xml version=\"1.0\"?><root><Dellmore_Global>"
                      "<item key=\"version_zh\" value=\"1.0.4.28.5\"/>"
                      "<item key=\"version_global\" value=\"1.0.4.28.6\"/>"
                      "</Dellmore_Global></root>")
        << "version_global" << "1.0.4.28.6";
    // Inside one group the first match wins, while across groups a later match replaces an earlier
    // one, as the next row shows. The element names of the entries play no part: these rows use
    // item, a, b, e and x.
    QTest::newRow("first entry of a group counts")
        << QByteArray("<r><Dellmore_Global><a key=\"md5_zh\" value=\"AAA\"/>"
                      "<b key=\"md5_zh\" value=\"BBB\"/></Dellmore_Global></r>")
        << "md5_zh" << "AAA";
    QTest::newRow("later group overrides")
        << QByteArray("<r><Dellmore_Global><e key=\"version_global\" value=\"1\"/>"
                      "</Dellmore_Global><Dellmore_Global><e key=\"version_global\" value=\"2\"/>"
                      "</Dellmore_Global></r>")
        << "version_global" << "2";
    // The second group lacks md5_en, and that does not reset the value found in the first: X
    // stays.
    QTest::newRow("later group without the key keeps the earlier value")
        << QByteArray("<r><Dellmore_Global><e key=\"md5_en\" value=\"X\"/></Dellmore_Global>"
                      "<Dellmore_Global><e key=\"md5_zh\" value=\"Y\"/></Dellmore_Global></r>")
        << "md5_en" << "X";
    QTest::newRow("group deep inside, any root name")
        << QByteArray("<update><files><Dellmore_Global><x key=\"md5_global\" value=\"C0FFEE\"/>"
                      "</Dellmore_Global></files></update>")
        << "md5_global" << "C0FFEE";
    QTest::newRow("other groups are not read")
        << QByteArray("<r><Other><e key=\"version_zh\" value=\"9\"/></Other></r>")
        << "version_zh" << "";
    // Entries are direct children of the group; the search does not go down into other elements.
    QTest::newRow("entry nested one level deeper is not an entry")
        << QByteArray("<r><Dellmore_Global><wrap><e key=\"version_zh\" value=\"9\"/></wrap>"
                      "</Dellmore_Global></r>")
        << "version_zh" << "";
    QTest::newRow("key missing") << QByteArray("<r><Dellmore_Global/></r>") << "md5_en" << "";
    QTest::newRow("key is case-sensitive")
        << QByteArray("<r><Dellmore_Global><e key=\"MD5_EN\" value=\"1\"/></Dellmore_Global></r>")
        << "md5_en" << "";
    // The wanted entry is complete, but the document ends before its tags are closed. Nothing is
    // taken from a file that does not parse as a whole.
    QTest::newRow("broken document")
        << QByteArray("<r><Dellmore_Global><e key=\"md5_en\" value=\"1\"/>") << "md5_en" << "";
    QTest::newRow("not XML at all") << QByteArray("<html>404</body>") << "md5_en" << "";
    QTest::newRow("empty file") << QByteArray() << "version_zh" << "";
}

void tst_VersionXmlReader::lookup()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Comes before the reader so the file is in the current directory when it is opened, and goes
    // last, after the reader.
    TestWorkDir dir;
    dir.writeFile(QStringLiteral("version.xml"), xml);
    const VersionXmlReader reader;
    QCOMPARE(reader.getValue(key, QLatin1String(kGroup)), value);
}

void tst_VersionXmlReader::missingFileGivesEmptyValues()
{
    TestWorkDir dir;
    // Announces the expected warning in advance. The test also fails if the warning does not come,
    // so the message itself is checked.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^open version.xml fail"));
    const VersionXmlReader reader;
    // isReadable() is what tells an absent file from a readable one without the key; getValue() is
    // still allowed and gives an empty string.
    QVERIFY(!reader.isReadable());
    QCOMPARE(reader.getValue(QStringLiteral("version_zh"), QLatin1String(kGroup)), QString());
}

void tst_VersionXmlReader::oversizedFileIsNotRead()
{
    TestWorkDir dir;
    QByteArray xml("<r><Dellmore_Global><e key=\"md5_en\" value=\"1\"/></Dellmore_Global>");
    // The blanks alone reach MaxSize, so the markup around them pushes the file over it. The
    // document remains well-formed and holds md5_en = 1, so an empty result can come only from the
    // size limit.
    xml += QByteArray(int(VersionXmlReader::MaxSize), ' ') + "</r>";
    dir.writeFile(QStringLiteral("version.xml"), xml);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than"));
    const VersionXmlReader reader;
    QCOMPARE(reader.getValue(QStringLiteral("md5_en"), QLatin1String(kGroup)), QString());
}

QTEST_GUILESS_MAIN(tst_VersionXmlReader)
#include "tst_versionxmlreader.moc"
