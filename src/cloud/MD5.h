#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// RFC 1321 message digest, fed from memory or from a file stream. The update road checks every
// downloaded installer with it before anything may start the file. The digest itself is Qt's;
// this class keeps the feeding interface the update road and the about dialog were written for.
class MD5 final
{
public:
    MD5();
    MD5(const unsigned char *data, std::size_t length);
    explicit MD5(const std::string &bytes);
    explicit MD5(const QByteArray &bytes);
    explicit MD5(std::ifstream &stream);

    void update(const unsigned char *data, std::size_t length);
    void update(const char *data, std::size_t length);
    void update(const std::string &bytes);
    void update(const QByteArray &bytes);
    // Reads the stream in blocks of 1024 bytes to its end, then closes it. A stream that is not
    // readable at the start feeds nothing.
    void update(std::ifstream &stream);

    void reset();

    // The 16 digest bytes. Asking does not end the running digest: more input may follow and
    // a later call gives the digest of everything fed so far.
    std::array<std::uint8_t, 16> digest() const;
    // 32 lower-case hexadecimal characters.
    QString toString() const;

    // The upper-case digest of a whole file, or an empty text when it cannot be read.
    static QString fileDigestUpper(const QString &path);

private:
    QCryptographicHash m_hash{QCryptographicHash::Md5};
};
