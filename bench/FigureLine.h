#pragma once

// The one line of a bench's output that scripts/bench.sh gathers into the figures table:
// what was measured, its figure, the reference measured in the same run, and how the two
// compare (with the target where the bench has one). The cells are Markdown table cells, so
// they hold no '|' and no line break.
#include <QString>
#include <QStringList>

namespace FigureLine {

// "figure<TAB>what<TAB>figure<TAB>reference<TAB>ratio\n"
inline QString text(const QString &what, const QString &figure, const QString &reference,
                    const QString &ratio)
{
    QStringList cells{QStringLiteral("figure")};
    for (QString cell : {what, figure, reference, ratio})
        cells << cell.replace(QLatin1Char('|'), QLatin1Char('/'))
                     .replace(QLatin1Char('\t'), QLatin1Char(' '))
                     .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// A number as the table shows it: `decimals` places, thousands apart ("1,615.4").
inline QString number(double value, int decimals = 0)
{
    QString digits = QString::number(value, 'f', decimals);
    const int point = decimals > 0 ? digits.indexOf(QLatin1Char('.')) : digits.size();
    const int first = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int at = point - 3; at > first; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace FigureLine
