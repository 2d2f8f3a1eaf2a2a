#pragma once

#include "database/PatientSample.h"
#include "database/StoreResult.h"
#include "links/RecordImporter.h"

#include <QString>

// Reads an analyzer's patient result record by its field rules and hands the sample to the
// sample store, which keeps it whole or not at all. A sample already stored, or a record whose
// check time or machine cannot be read, is left out with a log line; nothing stored before is
// ever changed. The importer never touches a model: lists follow the store's notice.
class PatientResultImporter final : public RecordImporter<PatientSample>
{
public:
    // The translation context of the stored words ("SerialCom" or "MainWindow"); `source`
    // names the road and analyzer in the log ("the cable analyzer ttyUSB0 (A1B2C3)").
    explicit PatientResultImporter(const char *context = "SerialCom",
                                   const QString &source = QString());

    // The field rules alone: no database, no translation. False, with the reason, for a
    // record that is too short or whose check time or machine number cannot be read.
    static bool readSample(const OruResultMessage &message, PatientSample *sample,
                           QString *error);

private:
    bool read(const OruResultMessage &message, PatientSample *sample,
              QString *error) const override;
    StoreResult store(const PatientSample &sample) const override;
    QString recordKind() const override;
    QString recordOf(const PatientSample &sample) const override;
    QString resultOf(const PatientSample &sample) const override;

    const char *m_context;
};
