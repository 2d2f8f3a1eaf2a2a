#include "database/ShippedTables.h"

#include "database/DefaultRows.h"
#include "database/SchemaSteps.h"
#include "database/StepStatements.h"
#include "database/TableDefinitions.h"

#include <QPair>
#include <QVector>

using namespace TableDefinitions;

bool ShippedTables::create(SchemaSteps &steps)
{
    const StoredSchema &schema = steps.schema();
    return steps.step(QStringLiteral("createShippedTables"), [&](StepStatements &s) {
        auto shipped = [&](const QString &table, const QString &columns) {
            if (schema.tableExists(table))
                return false;
            s.exec(createTable(table, columns));
            return true;
        };
        shipped(PatientInfoTable::table, withKey(kPatientInfoBase, kPatientInfoKey));
        shipped(PatientTestTable::table, kPatientTestBase);
        for (const char *suffix : {"_EN", "_ZH"}) {
            const QString table = QStringLiteral("Table_Hospital") + QLatin1String(suffix);
            // The installed hospital tables predate the logo column.
            if (shipped(table, QStringLiteral("id integer primary key autoincrement,"
                                              "Hospital_Name varchar(255)")))
                s.insert(table, {1, QStringLiteral(" ")});
        }
        const QVector<QPair<QString, QString>> dictionaries = {
            {QStringLiteral("Table_Office"), kOffice.entryColumn},
            {QStringLiteral("Table_PatientType"), kPatientType.entryColumn},
            {QStringLiteral("Table_SampleType_EN"), kSampleType.entryColumn},
            {QStringLiteral("Table_SampleType_ZH"), kSampleType.entryColumn},
            {QStringLiteral("Table_PatientSex_EN"), kPatientSex.entryColumn},
            {QStringLiteral("Table_PatientSex_ZH"), kPatientSex.entryColumn},
            {QStringLiteral("Table_AgeUnit_EN"), kAgeUnit.entryColumn},
            {QStringLiteral("Table_AgeUnit_ZH"), kAgeUnit.entryColumn},
        };
        for (const auto &dictionary : dictionaries) {
            if (!shipped(dictionary.first, dictionaryColumns(dictionary.second)))
                continue;
            for (const auto &table : DefaultData::shippedDictionaries()) {
                if (table.table == dictionary.first)
                    DefaultRows::insertEntries(s, table.table, table.rows);
            }
        }
        for (const auto &plain : kPlainDictionaries)
            shipped(QString::fromLatin1(plain[0]), dictionaryColumns(plain[1]));
    });
}
