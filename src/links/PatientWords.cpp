#include "links/PatientWords.h"

#include <QCoreApplication>

namespace {
// The source word and its translations in the dictionaries and translation files of every
// language; the contexts are those in which the importers and the pages translate it.
const char *const kMale[] = {"男", "Male", "Masculino", "Maschio", "Hombre", nullptr};
const char *const kFemale[] = {"女", "Female", "Feminino", "Femmina", "Mujer", nullptr};
const char *const kUnknown[] = {"未知", "Unknown", "Desconhecido", "Sconosciuto",
                                "Desconocido", nullptr};
const char *const kYears[] = {"岁", "Years", "Year", "Ano", "Anos", "Anni", "Años", "Año",
                              nullptr};
const char *const kMonths[] = {"月", "Months", "Month", "Mês", "Meses", "Mesi", "Mes",
                               nullptr};
const char *const kDays[] = {"天", "Days", "Day", "Dia", "Dias", "Giorni", "Día", "Días",
                             nullptr};

const char *const kContexts[] = {"QObject", "SerialCom", "MainWindow", "AccessInterface"};

bool matches(const QString &word, const char *source, const char *const *words)
{
    if (word.isEmpty())
        return false;
    for (const char *const *w = words; *w; ++w) {
        if (word == QString::fromUtf8(*w))
            return true;
    }
    for (const char *context : kContexts) {
        if (word == QCoreApplication::translate(context, source))
            return true;
    }
    return false;
}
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
