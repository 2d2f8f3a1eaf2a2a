#pragma once

#include "database/QcRun.h"
#include "database/StoreResult.h"
#include "links/RecordImporter.h"

#include <QString>

// Reads an analyzer's QC result record by its field rules and hands the run to the sample
// store: one Table_QCResult row per result, each with the control's target and SD in both
// unit systems, all rows of the run in one transaction. A row already stored (same check
// time, test and machine) is left as it is.
//
// Targets come from the record when the analyzer sends them and the link takes them (the
// serial link does, the LAN host does not); otherwise from an earlier run of the same
// control lot, panel and test, else from the lot's target table, else they are 0. A target
// or SD text that is no number a control can have ("N/A") counts as none sent, as on the
// cloud road (QcRun::readSentTargets), with a warning.
//
// A result that measured no value ("≥33.3", "≤0.1", "---", any text) is not stored, with a
// warning: a chart would take it for a measurement far from the target. The run's other
// results are stored; a run without any measured result is ignored with a warning.
class QcResultImporter final : public RecordImporter<QcRun>
{
public:
    // `source` names the road and analyzer in the log ("the LAN analyzer A1B2C3").
    explicit QcResultImporter(bool takeRecordTargets = true, const QString &source = QString());

    // The field rules alone: no database. False, with the reason, for a record that is too
    // short, names no machine or holds an unreadable observation time.
    static bool readRun(const OruResultMessage &message, QcRun *run, QString *error);

    // One result of a run for the log: "of 000123 (lot "C-1", test "GLU", checked
    // 20240614080000, 1718323200)".
    static QString describe(const QcRun &run, const QcRun::Result &result);

private:
    bool read(const OruResultMessage &message, QcRun *run, QString *error) const override;
    // A run without a measured result is not stored; results that measured nothing and sent
    // targets that are no usable number are named in the log.
    bool check(const OruResultMessage &message, const QcRun &run) const override;
    StoreResult store(const QcRun &run) const override;
    QString recordKind() const override;
    QString recordOf(const QcRun &run) const override;
    QString resultOf(const QcRun &run) const override;

    // Says which results of the run are not stored; false when none is.
    bool reportUnmeasured(const OruResultMessage &message, const QcRun &run) const;
    // Says which sent targets and SDs are not taken, since they hold no usable number.
    void reportUnusableTargets(const OruResultMessage &message, const QcRun &run) const;

    bool m_takeRecordTargets;
};
