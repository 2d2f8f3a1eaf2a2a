#pragma once

#include <QString>
#include <QStringList>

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
    // Every spelling of the sex the word names (male, female or other) in every language,
    // the word itself first; a word of no known sex (an entry a lab added) gives itself.
    static QStringList spellingsOfSex(const QString &word);
    static AgeUnit ageUnitOf(const QString &word);
};
