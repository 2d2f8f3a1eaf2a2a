#include "links/OruResultMessage.h"

#include "links/RecordFields.h"

#include <algorithm>
#include <vector>

namespace {
const QLatin1String kResultSegment("OBX|");
const size_t kKeptScratch = 1 << 16;

bool isSegmentEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The next segment end at or behind an offset. Records end their segments with carriage
// returns, rarely with line feeds: each is looked for with the library's fast search, and
// only again once the offset has passed the one found.
class SegmentEnds
{
public:
    explicit SegmentEnds(QStringView text)
        : m_text(text)
    {
    }

    // The offset of the first "\r" or "\n" at or behind `from`, the size when there is none.
    int from(int from)
    {
        return int(qMin(next(&m_cr, u'\r', from), next(&m_lf, u'\n', from)));
    }

private:
    qsizetype next(qsizetype *found, char16_t c, int from)
    {
        if (*found != -2 && (*found == m_text.size() || *found >= from))
            return *found;
        const qsizetype at = m_text.indexOf(QChar(c), from);
        *found = at < 0 ? m_text.size() : at;
        return *found;
    }

    QStringView m_text;
    qsizetype m_cr = -2;   // -2: not looked for yet
    qsizetype m_lf = -2;
};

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
    if (position < 0 || position >= m_count)
        return {};
    const int start = position == 0 ? m_begin : m_starts.at(m_first + position - 1);
    const int stop = position + 1 < m_count ? m_starts.at(m_first + position) - 1 : m_end;
    return QStringView(m_text).mid(start, stop - start);
}

OruResultMessage::OruResultMessage(const QString &text)
    : m_text(text)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(m_text.utf16());
    const int size = m_text.size();
    // Written into a buffer with room for every character, without a test or a jump per
    // character, then copied at its real size.
    static thread_local std::vector<int> scratch;
    scratch.resize(size_t(size) + 1);
    int *out = scratch.data();
    int n = 0;
    out[n++] = 0;
    for (int i = 0; i < size; ++i) {
        out[n] = i + 1;
        n += data[i] == u'|';
    }
    m_starts.resize(n);
    std::copy(out, out + n, m_starts.begin());
    // A rare huge text does not keep its buffer for the life of the thread.
    if (scratch.size() > kKeptScratch)
        std::vector<int>().swap(scratch);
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

QString OruResultMessage::partsCutShort() const
{
    if (m_shortPartPositions == 0)
        return QString();
    return QStringLiteral("result part %1 has %2 positions, %3 needed; it and every part after "
                          "it are not read")
        .arg(m_parts.size() + 1)
        .arg(m_shortPartPositions)
        .arg(int(PartPositions));
}

void OruResultMessage::findParts()
{
    const QStringView text(m_text);
    const QChar *data = m_text.constData();
    const int size = m_text.size();
    SegmentEnds ends(text);
    // A result part is a segment of its own: it starts right after a segment end, at or
    // behind the place where the order segment's last field begins.
    int i = m_starts.at(FirstResult);
    // Index in m_starts of the first field that starts behind offset i.
    int next = FirstResult;
    // Every part holds at least PartPositions of the fields behind the order segment.
    m_parts.reserve((m_starts.size() - FirstResult) / (PartPositions - 1) + 1);
    while (i < size) {
        i = ends.from(i);
        while (i < size && isSegmentEnd(data[i]))
            ++i;
        if (text.mid(i, kResultSegment.size()) != kResultSegment)
            continue;
        OruResultPart part;
        part.m_text = m_text;
        part.m_starts = m_starts;
        int j = i + 3;   // the part's position 0 is the empty text between "OBX" and "|"
        part.m_begin = j;
        j = ends.from(j);
        // The part's other positions are the record's fields that start inside the segment.
        while (next < m_starts.size() && m_starts.at(next) <= part.m_begin)
            ++next;
        part.m_first = next;
        while (next < m_starts.size() && m_starts.at(next) <= j)
            ++next;
        part.m_count = 1 + next - part.m_first;
        part.m_end = j;
        if (part.positionCount() < PartPositions) {
            m_shortPartPositions = part.positionCount();
            return;
        }
        m_parts.append(std::move(part));
        i = j;
    }
}
