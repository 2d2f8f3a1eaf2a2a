/*
 * Turns QC texts into doubles and back under one set of limits. readTyped() settles empty cells
 * and a decimal comma, then hands over to readSent(), which strips a ratio, parses the number and
 * asks isValue(). exactText() goes the other way and checks its text by parsing it again.
 */
#include "database/QcNumber.h"

#include "database/QcChartScale.h"
#include "database/ResultText.h"

#include <QLocale>

#include <cmath>

namespace {

// Plain C numbers only: a thousands separator is no part of a QC value.
const QLocale &plain()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

bool readNumber(QStringView text, double *value)
{
    bool ok = false;
    const double read = plain().toDouble(text.trimmed(), &ok);
    // QLocale also reads "inf" and "nan" as numbers, so a successful parse is not enough.
    if (!ok || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

bool readsBackAs(const QString &text, double value)
{
    double back = 0;
    if (!readNumber(text, &back))
        return false;
    // Relative above 1, absolute below it: 1e-9 for 0.4, but 0.0005 for 500000.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(value));
    return std::fabs(back - value) <= tolerance;
}

} // namespace

bool QcNumber::readSent(QStringView text, Kind kind, double *value)
{
    QStringView number = text.trimmed();
    const QStringView ratio = u"/1";
    // A result "5.5/1" becomes "5.5", while "1/10" keeps its slash and is refused.
    if (kind == Kind::Result && number.endsWith(ratio))
        number = number.chopped(ratio.size());
    double read = 0;
    if (!readNumber(number, &read) || !isValue(read, kind))
        return false;
    *value = read;
    return true;
}

bool QcNumber::isValue(double value, Kind kind)
{
    if (!std::isfinite(value))
        return false;
    // What an analyzer measured is stored whatever its size; only the typing's range and the
    // chartable targets are bounded.
    if (kind == Kind::Result)
        return true;
    return inRange(value, kind);
}

bool QcNumber::inRange(double value, Kind kind)
{
    return value >= lowest(kind) && value <= kLargestValue;
}

bool QcNumber::readTyped(const QString &text, Kind kind, double *value)
{
    QString typed = text.trimmed();
    if (typed.isEmpty()) {
        *value = 0;
        // Emptying the cell is the only way to type an SD of 0, as a typed "0" lies below
        // lowest().
        return kind != Kind::Result;
    }
    // One comma and no point: a decimal comma, as the lab's other programs may write it.
    if (typed.count(QLatin1Char(',')) == 1 && !typed.contains(QLatin1Char('.')))
        typed.replace(QLatin1Char(','), QLatin1Char('.'));
    double read = 0;
    // The range is checked here too because readSent() accepts a result of any size: a typed
    // 1000000 stops at this line.
    if (!readSent(typed, kind, &read) || !inRange(read, kind))
        return false;
    *value = read;
    return true;
}

double QcNumber::lowest(Kind kind)
{
    switch (kind) {
    case Kind::Result:
        return -kLargestValue;
    case Kind::Target:
        break;
    case Kind::Sd:
        return QcChartScale::kSmallestSd;
    }
    return 0;
}

QString QcNumber::lowestText(Kind kind)
{
    // With no decimals the smallest SD would read "0".
    return kind == Kind::Sd ? QString::number(lowest(kind), 'f', kMaxDecimals)
                            : QString::number(lowest(kind), 'f', 0);
}

QString QcNumber::largestText()
{
    return QString::number(kLargestValue, 'f', 0);
}

QString QcNumber::exactText(const QString &test, double value, const QString &unitSystem)
{
    const QString shown = ResultText::formatResult(test, value, unitSystem);
    if (!std::isfinite(value) || readsBackAs(shown, value))
        return shown;
    // With a base of 1, the value 0.125 fails at two decimals and returns as "0.125" at three.
    const int base = ResultText::decimals(test, value, unitSystem);
    for (int decimals = base + 1; decimals <= kMaxDecimals; ++decimals) {
        const QString text = QString::number(value, 'f', decimals);
        if (readsBackAs(text, value))
            return text;
    }
    // No text read back closely enough, as with 1/3, which becomes "0.333333"; a test with more
    // than six decimals keeps its own count.
    return QString::number(value, 'f', std::max(base, int(kMaxDecimals)));
}
