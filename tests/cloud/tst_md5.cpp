/*
 * Checks the MD5 class against known digests and against Qt's QCryptographicHash. Input goes in
 * through a constructor, through repeated update calls or from a file stream, and one object
 * gathers it all until reset. Asking for the digest must leave that gathered state as it was, so
 * more input can follow. The split and stream tests choose lengths around buffer edges, where an
 * incremental hash most easily goes wrong.
 */
#include "cloud/MD5.h"

#include "TestWorkDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include <fstream>

class tst_MD5 : public QObject
{
    Q_OBJECT
private slots:
    void rfc1321Vectors_data();
    void rfc1321Vectors();
    void piecesGiveTheSameDigest_data();
    void piecesGiveTheSameDigest();
    void fileStreamIsReadToItsEndAndClosed_data();
    void fileStreamIsReadToItsEndAndClosed();
    void unreadableStreamFeedsNothing();
    void askingForTheDigestDoesNotEndIt();
    void resetStartsAgain();
};

void tst_MD5::rfc1321Vectors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("digest");
    // The test suite of RFC 1321, appendix A.5.
    QTest::newRow("empty") << QByteArray("") << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("a") << QByteArray("a") << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << QByteArray("message digest")
                                    << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << "c3fcd3d76192e4007dfb496cca67e13b";
    QTest::newRow("alphanumeric")
        << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("eight times 1234567890")
        << QByteArray("1234567890").repeated(8) << "57edf4a22be3c955ac49da2e2107b67a";
}

void tst_MD5::rfc1321Vectors()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, digest);
    // The same bytes go in as a QByteArray, as a std::string and as a pointer with a length; all
    // three constructors must agree, for the empty input too.
    QCOMPARE(MD5(input).toString(), digest);
    QCOMPARE(MD5(input.toStdString()).toString(), digest);
    QCOMPARE(MD5(reinterpret_cast<const unsigned char *>(input.constData()),
                 std::size_t(input.size()))
                 .toString(),
             digest);
    // digest gives the 16 raw bytes, whose hex form must equal the text from toString.
    const std::array<std::uint8_t, 16> bytes = MD5(input).digest();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 16).toHex(),
             digest.toLatin1());
}

void tst_MD5::piecesGiveTheSameDigest_data()
{
    QTest::addColumn<int>("length");
    // Lengths around the 64-byte block and the 56-byte padding boundary.
    for (int length : {55, 56, 57, 63, 64, 65, 119, 120, 200})
        QTest::newRow(qPrintable(QString::number(length) + " bytes")) << length;
}

void tst_MD5::piecesGiveTheSameDigest()
{
    QFETCH(int, length);
    QByteArray input;
    // 37 is odd, so the values repeat only after 256 steps. With at most 200 bytes no two are
    // alike, and a lost or swapped byte changes the input.
    for (int i = 0; i < length; ++i)
        input.append(char(i * 37 + 11));
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex());
    // Splits at 0 and at length feed an empty piece first or last, which must change nothing. With
    // 65 bytes, the split at 64 fills one block exactly and leaves a single byte for the second
    // update.
    for (int split = 0; split <= length; ++split) {
        MD5 md5;
        md5.update(input.left(split));
        md5.update(input.mid(split));
        QCOMPARE(md5.toString(), expected);
    }
}

void tst_MD5::fileStreamIsReadToItsEndAndClosed_data()
{
    QTest::addColumn<int>("size");
    // The blocks in these names are of 1024 bytes, not MD5's own 64. 5000 bytes make four of them
    // and a rest of 904, and the last row ends with a rest of 3, so a short final read has to be
    // counted too.
    QTest::newRow("under one block") << 1000;
    QTest::newRow("exactly one block") << 1024;
    QTest::newRow("several blocks and a rest") << 5000;
    QTest::newRow("a megabyte") << 1024 * 1024 + 3;
}

void tst_MD5::fileStreamIsReadToItsEndAndClosed()
{
    QFETCH(int, size);
    TestWorkDir dir;
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = char((i * 7919) >> 3);
    const QString path = dir.writeFile(QStringLiteral("installer.bin"), content);
    // Binary mode keeps the platform from translating line ends, which would change the bytes that
    // are hashed.
    std::ifstream stream(QFile::encodeName(path).constData(), std::ios::binary);
    MD5 md5(stream);
    // The constructor has to close the caller's stream once it has read it.
    QVERIFY(!stream.is_open());
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    QCOMPARE(md5.toString(), expected);
    // The static helper takes the path, opens the file itself and answers in upper case.
    QCOMPARE(MD5::fileDigestUpper(path), expected.toUpper());
}

void tst_MD5::unreadableStreamFeedsNothing()
{
    TestWorkDir dir;
    // No such file is written, so the stream is already in a failed state when it reaches update.
    std::ifstream missing(QFile::encodeName(dir.filePath(QStringLiteral("none"))).constData(),
                          std::ios::binary);
    MD5 md5;
    // Something is fed first to show that the failed stream neither adds to the gathered input nor
    // clears it: the result is still the digest of "abc".
    md5.update("abc", 3);
    md5.update(missing);
    QCOMPARE(md5.toString(), QString("900150983cd24fb0d6963f7d28e17f72"));
    // An unreadable file gives an empty string, which a caller can tell from the digest of an
    // empty file.
    QCOMPARE(MD5::fileDigestUpper(dir.filePath(QStringLiteral("none"))), QString());
}

void tst_MD5::askingForTheDigestDoesNotEndIt()
{
    MD5 md5;
    md5.update(QByteArray("message "));
    QCOMPARE(md5.toString(), QString::fromLatin1(QCryptographicHash::hash(
                                 "message ", QCryptographicHash::Md5).toHex()));
    QCOMPARE(md5.toString(), md5.toString());
    // The input goes on after three requests for the digest; the result must be that of "message
    // digest" in one piece.
    md5.update(QByteArray("digest"));
    QCOMPARE(md5.toString(), QString("f96b697d7cb7938d525a2f31aaf161d0"));
}

void tst_MD5::resetStartsAgain()
{
    // Whatever was fed before reset must leave no trace in the next digest.
    MD5 md5(QByteArray("something else entirely"));
    md5.reset();
    md5.update(QByteArray("abc"));
    QCOMPARE(md5.toString(), QString("900150983cd24fb0d6963f7d28e17f72"));
}

QTEST_GUILESS_MAIN(tst_MD5)
#include "tst_md5.moc"
