/*
 * Feeds bytes from memory, strings or a file stream into one running QCryptographicHash and reads
 * the digest out as bytes or hexadecimal text. The constructors and most update() overloads end in
 * the pointer-and-length overload, while a QByteArray goes straight to Qt.
 */
#include "cloud/MD5.h"

#include <QFile>

namespace {
constexpr std::size_t kStreamBlock = 1024;
} // namespace

MD5::MD5() = default;

MD5::MD5(const unsigned char *data, std::size_t length)
{
    update(data, length);
}

MD5::MD5(const std::string &bytes)
{
    update(bytes);
}

MD5::MD5(const QByteArray &bytes)
{
    update(bytes);
}

MD5::MD5(std::ifstream &stream)
{
    update(stream);
}

void MD5::reset()
{
    m_hash.reset();
}

void MD5::update(const unsigned char *data, std::size_t length)
{
    update(reinterpret_cast<const char *>(data), length);
}

void MD5::update(const char *data, std::size_t length)
{
    // QCryptographicHash takes an int length: feed very large buffers in slices.
    constexpr std::size_t kSlice = std::size_t(1) << 30;
    while (length > 0) {
        const std::size_t part = length < kSlice ? length : kSlice;
        // The slice limit keeps the cast to int in range; a buffer of 3 GiB goes in as three parts
        // of 1 GiB.
        m_hash.addData(data, int(part));
        data += part;
        length -= part;
    }
}

void MD5::update(const std::string &bytes)
{
    update(bytes.data(), bytes.size());
}

void MD5::update(const QByteArray &bytes)
{
    m_hash.addData(bytes);
}

void MD5::update(std::ifstream &stream)
{
    if (!stream.is_open() || !stream.good())
        return;
    char block[kStreamBlock];
    while (stream) {
        stream.read(block, kStreamBlock);
        // The last read usually comes up short and sets the fail state, yet gcount() still tells
        // how much arrived: 2500 bytes come as 1024, 1024 and 452.
        const std::streamsize got = stream.gcount();
        if (got > 0)
            update(block, std::size_t(got));
    }
    stream.close();
}

std::array<std::uint8_t, 16> MD5::digest() const
{
    // Qt finishes the digest on a copy of its state, so more input may follow.
    const QByteArray bytes = m_hash.result();
    std::array<std::uint8_t, 16> result{};
    for (std::size_t i = 0; i < result.size() && int(i) < bytes.size(); ++i)
        result[i] = std::uint8_t(bytes.at(int(i)));
    return result;
}

QString MD5::toString() const
{
    return QString::fromLatin1(m_hash.result().toHex());
}

QString MD5::fileDigestUpper(const QString &path)
{
    // Binary mode matters on Windows, where text mode would translate line ends and change the
    // digest.
    std::ifstream stream(QFile::encodeName(path).constData(), std::ios::in | std::ios::binary);
    // An empty file does open, and gives the digest of zero bytes instead of an empty text.
    if (!stream.is_open())
        return QString();
    MD5 md5;
    md5.update(stream);
    return md5.toString().toUpper();
}
