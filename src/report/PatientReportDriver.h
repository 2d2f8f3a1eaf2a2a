#pragma once

#include "database/SampleKey.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <memory>

class PatientReportFunctions;
class QAbstractItemModel;
class ReportObject;

// Prepares patient reports of samples, named by their keys: sorts the ticked samples into
// one-column and two-column pages, fills the scratch table the layouts read ("Table_temp", in
// the connection's temporary schema so the database file is never written) and sets the
// report up.
//
// The printable tests of a sample are its tests with a Test_ID of 0 or more, less the names
// of "ItemsDontPrint/<panel>"; when the current sample alone is printed, the operator's ticks
// in the test list decide instead. Grouping and the scratch table use that one rule, so a
// sample lands on the pages its count promised.
//
// The work grows with the samples, not with their square: the samples go into a scratch list
// of their own (Table_PrintSamples, numbered in page order) and the names left out into
// another (Table_PrintLeftOut), and each step is then one statement over all of them: the
// counts of the grouping, the scratch table's rows, the print queue. The scratch table is
// indexed for the look-ups the report makes of it, by sample and by page order.
class PatientReportDriver final
{
public:
    struct Groups {
        QVector<SampleKey> oneColumn;
        QVector<SampleKey> twoColumns;
    };

    // `tests` is the test list whose tick boxes the operator set for the current sample.
    // The samples are read as they are stored.
    explicit PatientReportDriver(QAbstractItemModel *tests,
                                 QSqlDatabase db = QSqlDatabase::database());
    ~PatientReportDriver();

    // Tests one column of an A5 page holds; more go to two columns there.
    static constexpr int kOneColumnLimit = 13;
    static bool needsTwoColumns(int printable, const QString &reportType);

    Groups splitPrintGroups(const QVector<SampleKey> &ticked, const SampleKey &current);
    QStringList printableTests(const SampleKey &sample) const;

    // Sets `report` up for one group; false (with the report's error text) when the layout or
    // one of its components is missing. The report reads the group's rows a few samples at a
    // time, in page order (ReportQuery::setUnits).
    bool setupPatientReport(ReportObject &report, QVector<SampleKey> samples, bool twoColumns,
                            const SampleKey &current);
    void buildReportTempTable(const QVector<SampleKey> &samples, const SampleKey &current);
    // Drops every scratch table of the report and empties the print queue: what a print run
    // leaves when it ends or is cancelled.
    void removeScratchTables();

    static QString templateName(const QString &reportType, bool twoColumns);
    // The rows of the samples from the first to the last place in page order (two values
    // bound, 1-based, inclusive), in page order.
    static QString patientSql(bool twoColumns);
    // The hospital table of the language setting; a code outside the five known ones reads
    // the English table.
    static QString hospitalSql(const QString &languageCode);

private:
    // The samples, numbered from 1 in the order given, and the names each leaves out; false
    // (logged) when the engine refused.
    bool listSamples(const QVector<SampleKey> &samples) const;
    bool listLeftOut() const;
    QStringList leftOutNames(int panelId, const QString &patientUid, bool usePageTicks) const;
    bool usesPageTicks(const SampleKey &key) const
    {
        return key.isValid() && key == m_pageTicksSample;
    }
    bool exec(const QString &sql, const QVariantList &values = {}) const;

    QAbstractItemModel *m_tests;
    QSqlDatabase m_db;
    SampleKey m_pageTicksSample;
    bool m_split = false;
    std::unique_ptr<PatientReportFunctions> m_sink;
};
