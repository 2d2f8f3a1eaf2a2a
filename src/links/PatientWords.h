#pragma once

#include <QString>

// The sex, age-unit and "unknown" words a stored patient row may hold. A row keeps the word
// of the language that was in use when it was written (by an import, the cloud or the
// operator), so the words are recognised in every language the program speaks, not only in
// the current one.
class PatientWords final
{
public:
    PatientWords() = delete;

    enum class AgeUnit { Years, Months, Days, Other };

    static bool isMale(const QString &word);
    static bool isFemale(const QString &word);
    static bool isUnknown(const QString &word);
    static AgeUnit ageUnitOf(const QString &word);
};
