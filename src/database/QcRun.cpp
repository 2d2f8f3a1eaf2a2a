/*
 * Reads the target and SD texts sent with a control result and works out such a pair in both unit
 * systems. Reading is all or nothing, so one bad text discards both. Conversion keeps the given
 * values as they are and rounds only the converted ones.
 */
#include "database/QcRun.h"

#include "database/QcNumber.h"
#include "database/ResultText.h"
#include "database/UnitConversion.h"

namespace {
const QString kSi = QStringLiteral("SI");
const QString kCommon = QStringLiteral("Common");

double rounded(const QString &test, double value, const QString &unitSystem)
{
    // Rounds by way of the result's text form; a text that is no number would come back as 0.
    return ResultText::formatResult(test, value, unitSystem).toDouble();
}
}

QcRun::SentTargets QcRun::readSentTargets(QStringView targetText, QStringView sdText,
                                          double *target, double *sd)
{
    *target = 0;
    *sd = 0;
    // Blanks count as empty, and this test goes first: "N/A" with a blank SD gives NoneSent, not
    // TargetUnusable.
    if (targetText.trimmed().isEmpty() || sdText.trimmed().isEmpty())
        return SentTargets::NoneSent;
    double t = 0;
    if (!QcNumber::readSent(targetText, QcNumber::Kind::Target, &t) || t == 0)
        return SentTargets::TargetUnusable;
    double s = 0;
    if (!QcNumber::readSent(sdText, QcNumber::Kind::Sd, &s))
        return SentTargets::SdUnusable;
    *target = t;
    *sd = s;
    return SentTargets::Taken;
}

QcRun::SentTargets QcRun::Result::takeSentTargets(QStringView targetText, QStringView sdText)
{
    // Overwrites both fields even when the pair is refused, so no earlier pair survives.
    const SentTargets sent = readSentTargets(targetText, sdText, &target, &sd);
    carriesTarget = sent == SentTargets::Taken;
    return sent;
}

QcRun::Targets QcRun::fromSi(const QString &test, double target, double sd)
{
    Targets t;
    t.targetSi = target;
    t.sdSi = sd;
    t.targetCommon = rounded(test, UnitConversion::siToCommon(test, target), kCommon);
    t.sdCommon = rounded(test, UnitConversion::siToCommon(test, sd), kCommon);
    return t;
}

QcRun::Targets QcRun::targetsOf(const QString &test, const QString &unit, double target,
                                double sd)
{
    // Anything but Common is taken as SI.
    if (UnitConversion::unitSystemOf(test, unit) != kCommon)
        return fromSi(test, target, sd);
    Targets t;
    t.targetCommon = target;
    t.sdCommon = sd;
    t.targetSi = rounded(test, UnitConversion::commonToSi(test, target), kSi);
    t.sdSi = rounded(test, UnitConversion::commonToSi(test, sd), kSi);
    return t;
}
