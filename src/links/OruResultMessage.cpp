#include "links/OruResultMessage.h"

#include "links/RecordFields.h"

namespace {
const QLatin1String kResultSegment("OBX|");

bool isSegmentEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A field runs from its start to the "|" in front of the next one, the last one to `end`.
QStringView fieldAt(const QString &text, const QVector<int> &starts, int end, int position)
{
    if (position < 0 || position >= starts.size())
        return {};
    const int start = starts.at(position);
    const int stop = position + 1 < starts.size() ? starts.at(position + 1) - 1 : end;
    return QStringView(text).mid(start, stop - start);
}
}

QStringView OruResultPart::fieldView(int position) const
{
    return fieldAt(m_text, m_starts, m_end, position);
}

OruResultMessage::OruResultMessage(const QString &text)
    : m_text(text)
{
    const QChar *data = m_text.constData();
    const int size = m_text.size();
    m_starts.reserve(128);
    m_starts.append(0);
    for (int i = 0; i < size; ++i) {
        if (data[i] == QLatin1Char('|'))
            m_starts.append(i + 1);
    }
    if (isUsable())
        findParts();
}

QStringView OruResultMessage::fieldView(int position) const
{
    return fieldAt(m_text, m_starts, m_text.size(), position);
}

int OruResultMessage::kind() const
{
    return isUsable() ? RecordFields::toInt(fieldView(RecordKind)) : -1;
}

int OruResultMessage::version() const
{
    return isUsable() ? RecordFields::toInt(fieldView(Version)) : -1;
}

QString OruResultMessage::machineId() const
{
    return RecordFields::machineIdOf(fieldView(MachineNumber));
}

void OruResultMessage::findParts()
{
    const QChar *data = m_text.constData();
    const int size = m_text.size();
    // A result part is a segment of its own: it starts right after a segment end, at or
    // behind the place where the order segment's last field begins.
    int i = m_starts.at(FirstResult);
    while (i < size) {
        if (!isSegmentEnd(data[i])) {
            ++i;
            continue;
        }
        while (i < size && isSegmentEnd(data[i]))
            ++i;
        if (QStringView(m_text).mid(i, kResultSegment.size()) != kResultSegment)
            continue;
        OruResultPart part;
        part.m_text = m_text;
        int j = i + 3;   // the part's position 0 is the empty text between "OBX" and "|"
        part.m_starts.append(j);
        while (j < size && !isSegmentEnd(data[j])) {
            if (data[j] == QLatin1Char('|'))
                part.m_starts.append(j + 1);
            ++j;
        }
        part.m_end = j;
        if (part.positionCount() < PartPositions)
            return;
        m_parts.append(part);
        i = j;
    }
}
