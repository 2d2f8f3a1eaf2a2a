#pragma once

#include <QString>

// The form in which the log-in cache keeps a device's log-in code: never the code itself, but
// "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in base64), PBKDF2-HMAC-SHA256 over
// a random salt drawn anew for every digest. It fits the cache's 255-character column.
class LoginCodeDigest final
{
public:
    LoginCodeDigest() = delete;

    static QString make(const QString &code);
    // True only when `stored` is a digest in the form above and the code gives the same key;
    // the keys are compared in constant time. Anything else, an empty text or a code kept in
    // the clear by an older program among them, never matches.
    static bool matches(const QString &stored, const QString &code);

    static int iterations();
    // Tests lower the cost of new digests; stored digests keep their own count.
    static void setIterations(int count);
};
