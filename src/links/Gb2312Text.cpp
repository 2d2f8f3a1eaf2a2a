#include "links/Gb2312Text.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QHash>
#include <QTextCodec>

#include <iconv.h>

namespace {
constexpr uchar kFirstByte = 0xA1;
constexpr uchar kLastByte = 0xFE;

// Whether the C library's EUC-CN converter takes the two bytes as one GB2312 character.
class Gb2312Decoder
{
public:
    Gb2312Decoder() : m_cd(iconv_open("UTF-8", "GB2312")) {}
    ~Gb2312Decoder()
    {
        if (isOpen())
            iconv_close(m_cd);
    }
    Gb2312Decoder(const Gb2312Decoder &) = delete;
    Gb2312Decoder &operator=(const Gb2312Decoder &) = delete;

    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    bool isAssigned(uchar first, uchar second)
    {
        char in[2] = {char(first), char(second)};
        char out[8];
        char *inPtr = in;
        char *outPtr = out;
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
    }

private:
    iconv_t m_cd;
};

// Every GB2312 character and its code: the 94 x 94 cells the converter assigns, each read by
// Qt's codec, so that encoding agrees with how the rest of the program reads GB2312 text.
QHash<ushort, QByteArray> buildTable()
{
    QHash<ushort, QByteArray> table;
    Gb2312Decoder decoder;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    if (!decoder.isOpen() || !gbk) {
        // Without the converter every character outside ASCII takes the outside form:
        // longer messages, never a stray delimiter.
        qCCritical(lcLinks) << "GB2312: no converter, Chinese text goes out escaped";
        return table;
    }
    for (int first = kFirstByte; first <= kLastByte; ++first) {
        for (int second = kFirstByte; second <= kLastByte; ++second) {
            if (!decoder.isAssigned(uchar(first), uchar(second)))
                continue;
            QByteArray code(2, char(first));
            code[1] = char(second);
            const QString c = gbk->toUnicode(code);
            if (c.size() == 1 && gbk->fromUnicode(c) == code)
                table.insert(c.at(0).unicode(), code);
        }
    }
    return table;
}

const QHash<ushort, QByteArray> &table()
{
    static const QHash<ushort, QByteArray> gb2312 = buildTable();
    return gb2312;
}
} // namespace

QByteArray Gb2312Text::codeOf(QChar c)
{
    return table().value(c.unicode());
}

QByteArray Gb2312Text::encode(const QString &text, const Outside &outside)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        const QByteArray code = codeOf(c);
        if (!code.isEmpty()) {
            out += code;
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < text.size()
                          && text.at(i + 1).isLowSurrogate();
        out += outside(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return out;
}
