#include "report/PatientReportServices.h"

#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

PatientReportServices PatientReportServices::fromDatabase()
{
    PatientReportServices s;
    s.formatResult = [](const QString &name, double value, const QString &system) {
        return AccessInterface::formatResult(name, value, system);
    };
    s.errcodeText = [](int code, int grade) { return AccessInterface::errcodeText(code, grade); };
    s.chineseName = [](const QString &name) {
        return AccessInterface::instance()->testNameMap().value(name);
    };
    s.intervalMinutes = [] { return AppSetting::instance().interval(); };
    // The tests of a page are the ones the scratch table holds for its sample.
    s.printedTests = [](const QString &sampleKey) {
        QStringList names;
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral(
            "SELECT Test_Name FROM temp.Table_temp WHERE Patient_UID = ? ORDER BY ID"));
        query.addBindValue(sampleKey);
        if (query.exec()) {
            while (query.next())
                names << query.value(0).toString();
        }
        return names;
    };
    return s;
}
