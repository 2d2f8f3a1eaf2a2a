#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Writes analyzer result records field by field, the way an analyzer lays them out: every
// whole-text position and every result-part position can be set on its own, so a test
// states only the fields it is about. A fresh record is a well-formed patient record of
// version 2 with 100 positions and no results.
class RecordText final
{
public:
    RecordText();

    // Whole-text position (0 to 99; MSH, PID and OBR fields without the segment names).
    RecordText &set(int position, const QString &value);
    // Appends a result part; `fields` holds part positions 1, 2, ... (position 0 is empty),
    // so n fields make a part of n + 1 positions.
    RecordText &addPart(const QStringList &fields);
    // A typical patient result part of 21 positions: id, name, result text, unit,
    // "low-high".
    RecordText &addResult(int id, const QString &name, const QString &result,
                          const QString &unit, const QString &range);
    // A typical QC part: name, result, unit, control lot, observation time, and optionally
    // the target and SD.
    RecordText &addQcResult(const QString &name, const QString &result, const QString &unit,
                            const QString &lot, const QString &time,
                            const QString &target = QString(), const QString &sd = QString());
    // Appends raw text behind everything (a stray segment, garbage).
    RecordText &append(const QString &raw);

    QString text() const;

private:
    QStringList m_positions;
    QVector<QStringList> m_parts;
    QString m_tail;
};
