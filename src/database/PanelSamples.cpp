#include "database/PanelSamples.h"

#include "database/BoundQuery.h"
#include "database/SampleKey.h"

#include <QVariant>

QList<PanelSamples::Kind> PanelSamples::kinds()
{
    // SQLite takes the bare columns of a MAX() aggregate from the row that holds the maximum,
    // so each group gives the machine number of its newest sample.
    QSqlQuery q = BoundQuery::run(
        QStringLiteral("SELECT Panel_ID, MAX(Sample_ChkDatetime) AS newest, Machine_ID "
                       "FROM Table_PatientInfo GROUP BY Panel_ID ORDER BY newest DESC"),
        {}, "panel kinds");
    QList<Kind> out;
    while (q.next()) {
        out.append({q.value(0).toInt(),
                    SampleKey::patientUid(q.value(1).toLongLong(), q.value(2).toString())});
    }
    return out;
}

QStringList PanelSamples::testNames(const QString &patientUid)
{
    QSqlQuery q = BoundQuery::run(
        QStringLiteral("SELECT Test_Name FROM Table_PatientTest WHERE Patient_UID = ? "
                       "ORDER BY rowid"),
        {patientUid}, "tests of a sample");
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}
