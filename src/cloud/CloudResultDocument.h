#pragma once

#include "database/PatientSample.h"
#include "database/QcRun.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Reads one result document from the cloud into the sample or QC run every road stores. A
// member that is missing reads as the empty text, 0 or an empty object; one of another type
// reads the same and is named in `warnings`, and so is a whole-number member that holds no
// whole number (read as 0). Only a document whose key cannot be read is refused, with the
// reason: without it the result cannot be told from any other. The key is the machine id and
// the check time, and for a QC result also its test name (the QC table's key holds it).
//
// A QC result that measured no value (a marked or other text, none at all) is read as not
// measured and a target or SD text that holds no number as no target sent; both are named in
// `warnings`.
//
// The tests of a sample come in descending name order, so that TG comes before LDL-C; their
// results are as the document holds them (the import marks them).
//
// What no analyzer sends is capped, as the database's text columns always were: a text of
// more than kMostTextCharacters is not stored (it reads as ""), nor a test named so, nor the
// tests after the first kMostTests; each is named in `leftOut`, and the rest of the result is
// read. A machine id or a QC test name (the key) that long refuses the document.
class CloudResultDocument final
{
public:
    CloudResultDocument() = delete;

    // A result document is a few kilobytes; one larger than this is not read at all.
    static constexpr int kMostDocumentBytes = 1 << 20;
    static constexpr int kMostTests = 100;
    static constexpr int kMostTextCharacters = 255;

    static bool readSample(const QJsonObject &document, PatientSample *sample,
                           QStringList *warnings, QString *why, QStringList *leftOut = nullptr);
    static bool readQc(const QJsonObject &document, QcRun *run, QStringList *warnings,
                       QString *why, QStringList *leftOut = nullptr);

    // Whole days as text: "" -> ("", years); 730 -> ("2", years); 60 -> ("2", months);
    // 45 -> ("45", days); text that is no number, or a negative one, -> ("", no unit).
    static void ageOf(const QString &days, QString *age, PatientSample::AgeUnit *unit);
};
