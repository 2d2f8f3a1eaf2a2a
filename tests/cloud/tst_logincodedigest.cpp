/*
 * Exercises LoginCodeDigest through its static calls: make turns a code into a text of scheme,
 * iteration count, salt and key joined by dollar signs, and matches holds an entered code against
 * such a text. The iteration count is a static setting shared by the whole program. It is lowered
 * to 1000 before the first digest is made, and the one test that changes it puts it back, so the
 * others can count on "$1000$" in the digests they make.
 */
#include "cloud/LoginCodeDigest.h"

#include <QtTest>

class tst_LoginCodeDigest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The default has to be read before the next line replaces it; defaultCostIsHigh can only
        // judge this saved number.
        m_defaultIterations = LoginCodeDigest::iterations();
        LoginCodeDigest::setIterations(1000);
    }
    void digestMatchesOnlyItsCode_data();
    void digestMatchesOnlyItsCode();
    void digestNeverHoldsTheCode();
    void saltIsDrawnAnewForEveryDigest();
    void foreignStoredValuesNeverMatch_data();
    void foreignStoredValuesNeverMatch();
    void storedIterationCountIsHonoured();
    void defaultCostIsHigh();

private:
    int m_defaultIterations = 0;
};

void tst_LoginCodeDigest::digestMatchesOnlyItsCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same code") << "483920" << "483920" << true;
    QTest::newRow("other digit") << "483920" << "483921" << false;
    QTest::newRow("prefix") << "483920" << "48392" << false;
    QTest::newRow("empty entered") << "483920" << "" << false;
    QTest::newRow("case matters") << "abCD12" << "ABcd12" << false;
    QTest::newRow("non-ASCII code") << "码12" << "码12" << true;
    // The stored text is itself split at dollar signs, so a code that holds some must not disturb
    // the split.
    QTest::newRow("dollar sign inside") << "a$b$c" << "a$b$c" << true;
}

void tst_LoginCodeDigest::digestMatchesOnlyItsCode()
{
    QFETCH(QString, code);
    QFETCH(QString, entered);
    QFETCH(bool, matches);
    QCOMPARE(LoginCodeDigest::matches(LoginCodeDigest::make(code), entered), matches);
}

void tst_LoginCodeDigest::digestNeverHoldsTheCode()
{
    const QString code = QStringLiteral("907315");
    const QString digest = LoginCodeDigest::make(code);
    QVERIFY(!digest.contains(code));
    // Base64 can be undone by anyone, so the encoded code must be as absent as the plain one.
    QVERIFY(!digest.contains(QString::fromLatin1(code.toUtf8().toBase64())));
    QVERIFY(digest.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    QVERIFY(digest.size() <= 255);
}

void tst_LoginCodeDigest::saltIsDrawnAnewForEveryDigest()
{
    const QString a = LoginCodeDigest::make(QStringLiteral("111111"));
    const QString b = LoginCodeDigest::make(QStringLiteral("111111"));
    QVERIFY(a != b);
    // Counted from zero, section 2 is the salt, after the scheme and the count. It is compared
    // alone to show that the salt itself differs.
    QVERIFY(a.section(QLatin1Char('$'), 2, 2) != b.section(QLatin1Char('$'), 2, 2));
}

void tst_LoginCodeDigest::foreignStoredValuesNeverMatch_data()
{
    // Made with 1000 iterations, so the replacements of "$1000$" below find their text; at another
    // count they would change nothing and leave a valid digest.
    const QString good = LoginCodeDigest::make(QStringLiteral("123456"));
    QTest::addColumn<QString>("stored");
    QTest::newRow("code in the clear") << "123456";
    QTest::newRow("empty") << "";
    QTest::newRow("other scheme") << QString(good).replace("pbkdf2-sha256", "md5");
    QTest::newRow("missing part") << good.section(QLatin1Char('$'), 0, 2);
    QTest::newRow("broken base64")
        << good.section(QLatin1Char('$'), 0, 2) + QStringLiteral("$!!not*base64!!");
    // "AAAA" is correct base64, but it decodes to three bytes only.
    QTest::newRow("short key") << good.section(QLatin1Char('$'), 0, 2) + QStringLiteral("$AAAA");
    QTest::newRow("zero iterations") << QString(good).replace("$1000$", "$0$");
    QTest::newRow("huge iteration count") << QString(good).replace("$1000$", "$999999999$");
    // Every part is well formed here, but the key was derived from another code and another salt,
    // so only comparing the keys can turn it down.
    QTest::newRow("key of another code")
        << good.section(QLatin1Char('$'), 0, 2) + QLatin1Char('$')
               + LoginCodeDigest::make(QStringLiteral("654321")).section(QLatin1Char('$'), 3);
}

void tst_LoginCodeDigest::foreignStoredValuesNeverMatch()
{
    QFETCH(QString, stored);
    // The entered code is the one behind the good digest, so a match would mean that the altered
    // text had been accepted.
    QVERIFY(!LoginCodeDigest::matches(stored, QStringLiteral("123456")));
}

void tst_LoginCodeDigest::storedIterationCountIsHonoured()
{
    LoginCodeDigest::setIterations(1500);
    const QString digest = LoginCodeDigest::make(QStringLiteral("777000"));
    // Now the setting differs from the 1500 written in the digest, so the match succeeds only if
    // the count is taken from the stored text. It also restores the value the other tests expect.
    LoginCodeDigest::setIterations(1000);
    QVERIFY(LoginCodeDigest::matches(digest, QStringLiteral("777000")));
}

void tst_LoginCodeDigest::defaultCostIsHigh()
{
    // The cost a stolen database file puts in an attacker's way; tests lower it for speed.
    QVERIFY(m_defaultIterations >= 100000);
}

QTEST_GUILESS_MAIN(tst_LoginCodeDigest)
#include "tst_logincodedigest.moc"
