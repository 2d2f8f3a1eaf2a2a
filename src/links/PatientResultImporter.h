#pragma once

#include "links/ImportOutcome.h"
#include "links/PatientSample.h"

#include <QString>

class OruResultMessage;

// Stores an analyzer's patient result record: one Table_PatientInfo row and one
// Table_PatientTest row per result, in one transaction, so a sample is there whole or not at
// all. A sample already stored, or a record whose check time or machine cannot be read, is
// left out with a log line; nothing stored before is ever changed.
//
// The shared patient and test models are not written through, so edits the operator has not
// saved yet stay as they are. After a sample is stored the models are re-read when they hold
// no such edits.
class PatientResultImporter final
{
public:
    // The translation context of the stored words ("SerialCom" or "MainWindow").
    explicit PatientResultImporter(const char *context = "SerialCom");

    // The field rules alone: no database, no translation.
    static bool readSample(const OruResultMessage &message, PatientSample *sample,
                           QString *error);

    ImportOutcome import(const QString &text) const;
    ImportOutcome import(const OruResultMessage &message) const;
    ImportOutcome store(const PatientSample &sample) const;

private:
    QString word(const char *source) const;
    static void refreshModels();

    const char *m_context;
};
