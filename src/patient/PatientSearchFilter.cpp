#include "patient/PatientSearchFilter.h"

#include "database/BoundQuery.h"
#include "database/CheckTimeFilter.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

QString PatientSearchFilter::filter(const Criteria &criteria)
{
    QString text = CheckTimeFilter::text(criteria.machineId, criteria.days.first,
                                         criteria.days.last);
    const QList<QPair<const char *, QString>> equal = {
        {"Patient_Name", criteria.name},
        {"Patient_ID", criteria.patientId},
        {"Patient_Sex", criteria.sex},
        {"Patient_Age", criteria.age},
    };
    for (const auto &condition : equal) {
        if (!condition.second.isEmpty())
            text += QStringLiteral("and ")
                    + SqlText::equals(QLatin1String(condition.first), condition.second)
                    + QLatin1Char(' ');
    }
    if (criteria.testChosen) {
        if (criteria.testCheckTimes.isEmpty()) {
            text += QStringLiteral("and 1=0 ");
        } else {
            QStringList times;
            for (qint64 time : criteria.testCheckTimes)
                times << QString::number(time);
            text += QStringLiteral("and Sample_ChkDatetime in (%1) ")
                        .arg(times.join(QLatin1Char(',')));
        }
    }
    return text;
}

QList<qint64> PatientSearchFilter::matchingCheckTimes(const QList<TestRow> &rows, double from,
                                                      double to)
{
    QList<qint64> times;
    QSet<qint64> seen;
    for (const TestRow &row : rows) {
        if (!(from < row.result && row.result < to))
            continue;
        const SampleKey key = SampleKey::fromPatientUid(row.patientUid);
        if (!key.isValid() || seen.contains(key.chkDatetime))
            continue;
        seen.insert(key.chkDatetime);
        times << key.chkDatetime;
    }
    return times;
}

QList<PatientSearchFilter::TestRow> PatientSearchFilter::resultsOf(const QString &testName)
{
    QSqlQuery query = BoundQuery::run(QStringLiteral("SELECT Patient_UID, Test_Result FROM "
                                                     "Table_PatientTest WHERE Test_Name = ? "
                                                     "ORDER BY rowid"),
                                      {testName}, "patient search:");
    QList<TestRow> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toDouble()});
    return rows;
}

QStringList PatientSearchFilter::machines()
{
    // With max(), SQLite takes the bare rowid from the newest row; equal newest times keep
    // the order in which the page's check-time index lists them.
    QSqlQuery query = BoundQuery::run(QStringLiteral("SELECT Machine_ID, max(Sample_ChkDatetime) "
                                                     "AS newest, rowid FROM Table_PatientInfo "
                                                     "WHERE Machine_ID <> '' GROUP BY "
                                                     "Machine_ID ORDER BY newest DESC, rowid"),
                                      {}, "patient search:");
    QStringList machines;
    while (query.next())
        machines << query.value(0).toString();
    return machines;
}
