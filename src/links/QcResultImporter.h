#pragma once

#include "database/ImportOutcome.h"
#include "database/QcRun.h"

#include <QString>

class OruResultMessage;

// Reads an analyzer's QC result record by its field rules and hands the run to the sample
// store: one Table_QCResult row per result, each with the control's target and SD in both
// unit systems, all rows of the run in one transaction. A row already stored (same check
// time, test and machine) is left as it is.
//
// Targets come from the record when the analyzer sends them and the link takes them (the
// serial link does, the LAN host does not); otherwise from an earlier run of the same
// control lot, panel and test, else from the lot's target table, else they are 0.
class QcResultImporter final
{
public:
    explicit QcResultImporter(bool takeRecordTargets = true);

    // The field rules alone: no database. False, with the reason, for a record that is too
    // short, names no machine or holds an unreadable observation time.
    static bool readRun(const OruResultMessage &message, QcRun *run, QString *error);

    ImportOutcome import(const QString &text) const;
    ImportOutcome import(const OruResultMessage &message) const;

private:
    bool m_takeRecordTargets;
};
