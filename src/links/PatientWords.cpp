#include "links/PatientWords.h"

#include <QCoreApplication>

namespace {
// The source word and its translations in the dictionaries and translation files of every
// language; the contexts are those in which the importers and the pages translate it.
const char *const kMale[] = {"男", "Male", "Masculino", "Maschio", "Hombre", nullptr};
const char *const kFemale[] = {"女", "Female", "Feminino", "Femmina", "Mujer", nullptr};
// No import writes it; the operator chooses it from the sex dictionary of any language.
const char *const kOther[] = {"其他", "Other", "Outros", "Altro", "Otro", nullptr};
const char *const kUnknown[] = {"未知", "Unknown", "Desconhecido", "Sconosciuto",
                                "Desconocido", nullptr};
const char *const kYears[] = {"岁", "Years", "Year", "Ano", "Anos", "Anni", "Años", "Año",
                              nullptr};
const char *const kMonths[] = {"月", "Months", "Month", "Mês", "Meses", "Mesi", "Mes",
                               nullptr};
const char *const kDays[] = {"天", "Days", "Day", "Dia", "Dias", "Giorni", "Día", "Días",
                             nullptr};

const char *const kContexts[] = {"QObject", "SerialCom", "MainWindow", "AccessInterface"};

// The fixed spellings, then the word's translations in the language now loaded.
QStringList spellings(const char *source, const char *const *words)
{
    QStringList all;
    for (const char *const *w = words; *w; ++w)
        all << QString::fromUtf8(*w);
    for (const char *context : kContexts)
        all << QCoreApplication::translate(context, source);
    all.removeDuplicates();
    return all;
}

bool matches(const QString &word, const char *source, const char *const *words)
{
    return !word.isEmpty() && spellings(source, words).contains(word);
}

struct SexWords
{
    const char *source;
    const char *const *words;
};
const SexWords kSexes[] = {{"男", kMale}, {"女", kFemale}, {"其他", kOther}};
}

bool PatientWords::isMale(const QString &word)
{
    return matches(word, "男", kMale);
}

bool PatientWords::isFemale(const QString &word)
{
    return matches(word, "女", kFemale);
}

bool PatientWords::isUnknown(const QString &word)
{
    return matches(word, "未知", kUnknown);
}

QStringList PatientWords::spellingsOfSex(const QString &word)
{
    QStringList all{word};
    for (const SexWords &sex : kSexes) {
        if (matches(word, sex.source, sex.words)) {
            all << spellings(sex.source, sex.words);
            all.removeDuplicates();
            break;
        }
    }
    return all;
}

PatientWords::AgeUnit PatientWords::ageUnitOf(const QString &word)
{
    if (matches(word, "岁", kYears))
        return AgeUnit::Years;
    if (matches(word, "月", kMonths))
        return AgeUnit::Months;
    if (matches(word, "天", kDays))
        return AgeUnit::Days;
    return AgeUnit::Other;
}
