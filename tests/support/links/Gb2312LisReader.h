#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a LIS message as a LIS that knows GB2312 and nothing wider does: the bytes are cut
// at the carriage returns and at every "|" first, whatever stands around them, and only then
// is each field read as text: ASCII, pairs of bytes 0xA1 and above that the C library's
// GB2312 converter takes, the delimiter escapes and hexadecimal escapes, whose bytes are read
// as GB18030. A program that wrote a GBK byte 0x7C inside a name has split that field here.
class Gb2312LisReader final
{
public:
    explicit Gb2312LisReader(const QByteArray &message);

    int segmentCount() const { return m_segments.size(); }
    int fieldCount(int segment) const;
    // The field's raw bytes, as a LIS cuts them.
    QByteArray bytes(int segment, int field) const;
    // The field's text; a null text when one of its bytes is no ASCII and no part of a
    // GB2312 character (a GBK character's lead byte, say).
    QString text(int segment, int field) const;

    static QString textOf(const QByteArray &field);

private:
    QList<QList<QByteArray>> m_segments;
};
