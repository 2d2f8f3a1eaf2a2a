#include "cloud/MD5.h"

#include <QFile>

#include <cstring>

namespace {
constexpr std::size_t kStreamBlock = 1024;

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

inline std::uint32_t rotateLeft(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}
} // namespace

MD5::MD5()
{
    reset();
}

MD5::MD5(const unsigned char *data, std::size_t length)
    : MD5()
{
    update(data, length);
}

MD5::MD5(const std::string &bytes)
    : MD5()
{
    update(bytes);
}

MD5::MD5(const QByteArray &bytes)
    : MD5()
{
    update(bytes);
}

MD5::MD5(std::ifstream &stream)
    : MD5()
{
    update(stream);
}

void MD5::reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_bitCount = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void MD5::update(const unsigned char *data, std::size_t length)
{
    std::size_t used = std::size_t((m_bitCount >> 3) & 0x3f);
    m_bitCount += std::uint64_t(length) << 3;
    std::size_t offset = 0;
    if (used > 0) {
        const std::size_t room = 64 - used;
        if (length < room) {
            std::memcpy(m_buffer + used, data, length);
            return;
        }
        std::memcpy(m_buffer + used, data, room);
        transform(m_buffer);
        offset = room;
    }
    for (; offset + 64 <= length; offset += 64)
        transform(data + offset);
    std::memcpy(m_buffer, data + offset, length - offset);
}

void MD5::update(const char *data, std::size_t length)
{
    update(reinterpret_cast<const unsigned char *>(data), length);
}

void MD5::update(const std::string &bytes)
{
    update(bytes.data(), bytes.size());
}

void MD5::update(const QByteArray &bytes)
{
    update(bytes.constData(), std::size_t(bytes.size()));
}

void MD5::update(std::ifstream &stream)
{
    if (!stream.is_open() || !stream.good())
        return;
    char block[kStreamBlock];
    while (stream) {
        stream.read(block, kStreamBlock);
        const std::streamsize got = stream.gcount();
        if (got > 0)
            update(block, std::size_t(got));
    }
    stream.close();
}

std::array<std::uint8_t, 16> MD5::digest() const
{
    // Finish on a copy so the running digest can take more input afterwards.
    MD5 copy(*this);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(copy.m_bitCount >> (8 * i));
    const std::size_t used = std::size_t((copy.m_bitCount >> 3) & 0x3f);
    const std::size_t padding = used < 56 ? 56 - used : 120 - used;
    std::uint8_t pad[64] = {0x80};
    copy.update(pad, padding);
    copy.update(length, 8);
    std::array<std::uint8_t, 16> result{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            result[std::size_t(4 * i + j)] = std::uint8_t(copy.m_state[i] >> (8 * j));
    }
    return result;
}

QString MD5::toString() const
{
    const std::array<std::uint8_t, 16> bytes = digest();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex());
}

QString MD5::fileDigestUpper(const QString &path)
{
    std::ifstream stream(QFile::encodeName(path).constData(), std::ios::in | std::ios::binary);
    if (!stream.is_open())
        return QString();
    MD5 md5;
    md5.update(stream);
    return md5.toString().toUpper();
}

void MD5::transform(const std::uint8_t block[64])
{
    std::uint32_t word[16];
    for (int i = 0; i < 16; ++i) {
        word[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8)
            | (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + kSine[i] + word[g], kShift[i]);
        a = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
