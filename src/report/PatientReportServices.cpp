/*
 * Connects the patient report's function slots to the database layer, the settings and one
 * prepared query on the default connection. Names, texts and the interval are fetched when a slot
 * is called, so a later change shows in the next call.
 */
#include "report/PatientReportServices.h"

#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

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
    // The tests of a page are the ones the scratch table holds for its sample: asked once a
    // sample, through the table's index, prepared once for the report.
    auto query = std::make_shared<QSqlQuery>(QSqlDatabase::database());
    query->setForwardOnly(true);
    // The query is held by shared_ptr because std::function copies its lambda: every copy of the
    // services then works on the same prepared statement.
    s.printedTests = [query](const QString &sampleKey) {
        QStringList names;
        if (query->lastQuery().isEmpty() && !query->prepare(printedTestsSql()))
            return names;
        query->bindValue(0, sampleKey);
        if (query->exec()) {
            while (query->next())
                names << query->value(0).toString();
        }
        // Ends the read but keeps the statement prepared, so the next sample only binds its key.
        query->finish();
        return names;
    };
    return s;
}

QString PatientReportServices::printedTestsSql()
{
    return QStringLiteral(
        "SELECT Test_Name FROM temp.Table_temp WHERE Patient_UID = ? ORDER BY ID");
}
