/*
 * Turns a log-in code into a salted, deliberately slow digest text, and checks a code against such
 * a text. Both directions share one key derivation. Salt and iteration count travel inside the
 * text, so a check needs nothing but that text and the code.
 */
#include "cloud/LoginCodeDigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const char kScheme[] = "pbkdf2-sha256";
const int kSaltBytes = 16;
const int kKeyBytes = 32;
const int kDefaultIterations = 120000;
// A stored count above this is not ours; refusing it keeps a tampered row from stalling the
// log-in for minutes.
const int kMaxIterations = 5000000;
int g_iterations = kDefaultIterations;

QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // The differences are gathered without an early exit, so the time taken does not tell where
    // the first mismatch lies.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
} // namespace

int LoginCodeDigest::iterations()
{
    return g_iterations;
}

void LoginCodeDigest::setIterations(int count)
{
    // The upper bound is the one matches() accepts, so a digest made with this count can still be
    // checked.
    g_iterations = qBound(1, count, kMaxIterations);
}

QString LoginCodeDigest::make(const QString &code)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange() counts 32-bit words, not bytes: 16 / 4 = 4 words overwrite the whole
    // uninitialised salt.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray key = derive(code, salt, g_iterations);
    // With the default count this gives 13 + 6 + 24 + 44 characters and three separators, 90 in
    // all.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(g_iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool LoginCodeDigest::matches(const QString &stored, const QString &code)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kScheme))
        return false;
    bool ok = false;
    // The count comes from the stored text and not from g_iterations, so digests survive a changed
    // setting.
    const int count = parts.at(1).toInt(&ok);
    if (!ok || count < 1 || count > kMaxIterations)
        return false;
    const auto decode = [](const QString &text) {
        return QByteArray::fromBase64Encoding(text.toLatin1(),
                                              QByteArray::AbortOnBase64DecodingErrors);
    };
    const auto salt = decode(parts.at(2));
    const auto key = decode(parts.at(3));
    if (!salt || !key || salt.decoded.size() != kSaltBytes || key.decoded.size() != kKeyBytes)
        return false;
    return equalInConstantTime(derive(code, salt.decoded, count), key.decoded);
}
