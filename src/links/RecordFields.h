#pragma once

#include "database/SampleKey.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTimeZone>

// The rules by which the fields of an analyzer's result record become stored values. They
// are plain functions of the text so that the importers, the tests and the fuzzer share them.
class RecordFields final
{
public:
    RecordFields() = delete;

    enum class AgeUnit { Years, Months, Days, None }; // None: no unit word
    enum class Sex { None, Male, Female };

    struct Age {
        QString number;   // decimal text, empty when no birth date is known or it is none
        AgeUnit unit = AgeUnit::Years;
    };

    struct Interference {
        int code = 0;    // bits: 1 icterus, 2 hemolysis, 4 lipemia
        int grade = 0;   // levels: 1/2/4 icterus, 8/16/32 hemolysis, 64/128/256 lipemia
    };

    struct Result {
        double value = 0;
        QString mark;    // "≥…", "≤…" or "---" for a marked result, else empty
    };

    struct Range {
        double low = 0;
        double high = 0;
    };

    // Numbers in records are C-locale decimals; text that is no (finite) number reads 0.
    static int toInt(QStringView text);
    static double toDouble(QStringView text);
    // The same reading, false for text that is no finite number (an empty field included).
    static bool readNumber(QStringView text, double *value);

    // The last six characters of an analyzer's machine number.
    static QString machineIdOf(QStringView machineNumber);

    // The zone in which analyzers write their wall-clock times.
    static QTimeZone recordZone();
    // "yyyyMMddhhmmss" in the record zone as Unix seconds; -1 when the text is not exactly
    // such a moment between 1970 and 2106 (the range of the unsigned 32-bit check time).
    static qint64 checkTimeOf(QStringView text);
    // The calendar date in characters 1 to 8 (year, month, day; invalid when unreadable).
    static QDate dateOf(QStringView text);
    // Unix seconds as the record zone's "yyyyMMddHHmmss".
    static QString recordTimeText(qint64 secs);
    // "analyzer A1B2C3, checked 2024-01-05 10:30:00" on the analyzers' clock, as the page
    // shows the sample, for the log; empty for a key that names no sample.
    static QString sampleText(const SampleKey &key);

    // Age from the birth text (year in characters 1 to 4, month in 5 and 6, day in 7 and 8,
    // "00" for an unknown month or day) at the check date. A text that is no such date (not
    // digits, year 0, month 13, 30 February, a day without its month), a birth after the
    // check or an unreadable check date give an empty age without a unit.
    static Age ageOf(QStringView birthText, const QDate &checkDate);
    static Sex sexOf(QStringView code);

    // Interference words (record versions below 3, Chinese or English, case-sensitive) or
    // code (version 3); newer versions carry none.
    static Interference interferenceOf(QStringView text, int version);

    // A result text: a number, a ratio ending in "/1", or a marked text with ">=", "<=" or
    // "---" (stored as 0 with the mark).
    static Result resultOf(QStringView text);
    // A reference range "low-high"; a minus sign in front of a number belongs to it.
    static Range rangeOf(QStringView text);
};
