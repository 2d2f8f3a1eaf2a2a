/*
 * Assembles an HL7 style record from fields joined by '|', with one OBX segment for each added
 * part. The constructor fills in a default record, and the methods that change it return the
 * object so that calls can be chained. text() builds the string afresh from the positions, parts
 * and tail and leaves them as they are.
 */
#include "RecordText.h"

RecordText::RecordText()
{
    for (int i = 0; i < 100; ++i)
        m_positions.append(QString());
    m_positions[0] = QStringLiteral("MSH");
    m_positions[1] = QStringLiteral("^~\\&");
    m_positions[2] = QStringLiteral("1");
    m_positions[3] = QStringLiteral("RavelleM");
    m_positions[6] = QStringLiteral("20240614102030");
    m_positions[7] = QStringLiteral("2");
    m_positions[8] = QStringLiteral("ORU^R01");
    m_positions[9] = QStringLiteral("1");
    m_positions[10] = QStringLiteral("p");
    m_positions[11] = QStringLiteral("2.3.1");
    m_positions[12] = QStringLiteral("KV0000000000000123");
    m_positions[15] = QStringLiteral("0");
    m_positions[17] = QStringLiteral("ASCII");
    m_positions[21] = QStringLiteral("1");
    m_positions[52] = QStringLiteral("1");
    m_positions[55] = QStringLiteral("1^1");
    m_positions[58] = QStringLiteral("20240614102030");
}

RecordText &RecordText::set(int position, const QString &value)
{
    // The list is not grown here, so the position must be 0 to 99; values set at 20 and 51 do not
    // show, because text() puts segment names there.
    m_positions[position] = value;
    return *this;
}

RecordText &RecordText::addPart(const QStringList &fields)
{
    m_parts.append(fields);
    return *this;
}

RecordText &RecordText::addResult(int id, const QString &name, const QString &result,
                                  const QString &unit, const QString &range)
{
    QStringList f;
    f << QString::number(id) << "ST" << "" << name << result << unit << range << "N";
    // Eight fields are in so far: filling up to 12 puts the repeated result at part position 13
    // and the time at 14.
    while (f.size() < 12)
        f << QString();
    f << result << "20240614102030";
    while (f.size() < 20)
        f << QString();
    return addPart(f);
}

RecordText &RecordText::addQcResult(const QString &name, const QString &result,
                                    const QString &unit, const QString &lot,
                                    const QString &time, const QString &target,
                                    const QString &sd)
{
    QStringList f;
    f << "1" << "ST" << "" << name << result << unit << "" << "N" << "" << lot;
    // The lot is at part position 10; filling up to 13 fields brings the time to position 14, as
    // in a patient result.
    while (f.size() < 13)
        f << QString();
    f << time;
    while (f.size() < 19)
        f << QString();
    // The test is for null, not empty, so an empty but non-null target still gives the longer
    // part: target, SD and an empty field at positions 20 to 22, instead of one empty field at 20.
    if (!target.isNull() || !sd.isNull())
        f << target << sd << QString();
    else
        f << QString();
    return addPart(f);
}

RecordText &RecordText::append(const QString &raw)
{
    m_tail += raw;
    return *this;
}

QString RecordText::text() const
{
    // Segment names take the position of the field they follow: MSH at 0, PID at 20, OBR
    // at 51, each behind the carriage return that ends the segment before.
    QStringList positions = m_positions;
    positions[20] = QStringLiteral("\rPID");
    positions[51] = QStringLiteral("\rOBR");
    QString text = positions.join(QLatin1Char('|'));
    for (const QStringList &part : m_parts)
        text += QStringLiteral("\rOBX|") + part.join(QLatin1Char('|'));
    // A record without parts or tail ends at position 99 with no carriage return; otherwise one
    // closes the last segment, so that the tail begins on its own.
    if (!m_parts.isEmpty() || !m_tail.isEmpty())
        text += QLatin1Char('\r');
    return text + m_tail;
}
