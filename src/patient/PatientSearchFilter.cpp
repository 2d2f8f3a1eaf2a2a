#include "patient/PatientSearchFilter.h"

#include "database/BoundQuery.h"
#include "database/CheckTimeFilter.h"
#include "database/SampleKey.h"
#include "database/SqlText.h"
#include "database/TableNames.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString sexCondition(const QStringList &words)
{
    if (words.size() == 1)
        return SqlText::equals(PatientInfoTable::Patient_Sex, words.first());
    QStringList literals;
    for (const QString &word : words)
        literals << SqlText::literal(word);
    return QStringLiteral("%1 in (%2)")
        .arg(PatientInfoTable::Patient_Sex, literals.join(QLatin1Char(',')));
}

// The shortest text that reads back as the same double: what the bound fields accept
// (at most five digits, two decimals) reads back exactly in SQLite as in Qt.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Looked up per listed sample through the test table's UID index, so a day's search reads
// only that day's tests.
QString testCondition(const PatientSearchFilter::Criteria &criteria)
{
    const QString patients = PatientInfoTable::table + QLatin1Char('.');
    const QString uid = SampleKey::patientUidSql(patients + PatientInfoTable::Sample_ChkDatetime,
                                                 patients + PatientInfoTable::Machine_ID);
    return QStringLiteral("EXISTS (SELECT 1 FROM Table_PatientTest t WHERE t.Patient_UID = %1 "
                          "and %2 and t.Test_Result > %3 and t.Test_Result < %4)")
        .arg(uid, SqlText::equals(QStringLiteral("t.") + PatientTestTable::Test_Name,
                                  criteria.testName),
             number(criteria.resultFrom), number(criteria.resultTo));
}

} // namespace

QString PatientSearchFilter::filter(const Criteria &criteria)
{
    QString text = CheckTimeFilter::text(criteria.machineId, criteria.days.first,
                                         criteria.days.last);
    QStringList conditions;
    if (!criteria.name.isEmpty())
        conditions << SqlText::equals(PatientInfoTable::Patient_Name, criteria.name);
    if (!criteria.patientId.isEmpty())
        conditions << SqlText::equals(PatientInfoTable::Patient_ID, criteria.patientId);
    if (!criteria.sexWords.isEmpty())
        conditions << sexCondition(criteria.sexWords);
    if (!criteria.age.isEmpty())
        conditions << SqlText::equals(PatientInfoTable::Patient_Age, criteria.age);
    if (!criteria.testName.isEmpty())
        conditions << testCondition(criteria);
    for (const QString &condition : conditions)
        text += QStringLiteral("and ") + condition + QLatin1Char(' ');
    return text;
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
