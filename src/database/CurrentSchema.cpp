/*
 * Builds the expected layout in code and compares a file's stored schema with it. The column lists
 * come from TableDefinitions, some with further columns appended, and verify() walks the result in
 * the order it is built. It stops at the first gap, so the message names one problem even when a
 * file has several. The schema is only read here.
 */
#include "database/CurrentSchema.h"

#include "database/SchemaSteps.h"
#include "database/StoredSchema.h"
#include "database/TableDefinitions.h"

using namespace TableDefinitions;

QVector<QPair<QString, QStringList>> CurrentSchema::tables()
{
    QVector<QPair<QString, QStringList>> out;
    // The appended columns must stay behind the base ones and in this order: verify() compares by
    // position, not by name alone.
    out.append({PatientInfoTable::table,
                names(kPatientInfoBase)
                    + QStringList{PatientInfoTable::Unit_Type, PatientInfoTable::Upload_Wire,
                                  PatientInfoTable::Upload_Wireless,
                                  PatientInfoTable::Patient_Idcard,
                                  PatientInfoTable::Errcode_Grade, PatientInfoTable::Panel_Info}});
    out.append({PatientTestTable::table,
                names(kPatientTestBase)
                    + QStringList{PatientTestTable::Result_Mark, PatientTestTable::Test_LRLLimit,
                                  PatientTestTable::Test_LRULimit}});
    out.append({QStringLiteral("Table_DBVersion"), {"dbversion"}});
    out.append({QStringLiteral("Table_Version"), {"version"}});
    out.append({QStringLiteral("Table_Versions"), {"version"}});
    out.append({TestUnitTable::table, {TestUnitTable::Test_Unit}});
    out.append({LinearityTable::table, names(kLinearityColumns)});
    out.append({TestParaTable::table, names(kTestParaColumns)});
    out.append({ItemTable::table, names(kItemColumns)});
    out.append({LoginTable::table, names(kLoginColumns)});
    out.append({QcResultTable::table,
                names(kQcResultColumns) + QStringList{QcResultTable::Panel_Info}});
    out.append({TargetSdTable::table, names(kTargetSdColumns)});
    // Each suffix gives seven tables: the ranges, the hospital and one for each of the five
    // dictionary kinds.
    for (const char *suffix : kLanguageSuffixes) {
        const QString sfx = QString::fromLatin1(suffix);
        out.append({QStringLiteral("Table_TestRR") + sfx, names(kRangeColumns)});
        out.append({QStringLiteral("Table_Hospital") + sfx, names(kHospitalColumns)});
        for (const DictionaryKind &kind : {kOffice, kPatientType, kSampleType, kPatientSex,
                                           kAgeUnit}) {
            out.append({dictionaryTable(kind, sfx),
                        {QString::fromLatin1(kind.entryColumn), QStringLiteral("Memonic")}});
        }
    }
    for (const auto &plain : kPlainDictionaries)
        out.append({QString::fromLatin1(plain[0]),
                    {QString::fromLatin1(plain[1]), QStringLiteral("Memonic")}});
    return out;
}

// `error` must point to a string; it is written only when the result is false.
bool CurrentSchema::verify(const StoredSchema &schema, QString *error)
{
    for (const auto &table : tables()) {
        const QStringList found = schema.columns(table.first);
        // Tested before the columns, so that an absent table is reported as such and not as
        // lacking its first column.
        if (!schema.tableExists(table.first)) {
            *error = SchemaSteps::tr("数据库缺少数据表 %1").arg(table.first);
            return false;
        }
        // Runs over the expected columns only, so a table with more columns behind them still
        // passes.
        for (int i = 0; i < table.second.size(); ++i) {
            // The size test comes first and keeps at() within the list. compare() gives 0 for
            // equal names, so any other value is a mismatch: with A, B, C expected and A, C found,
            // the loop stops at B, since C stands in its place.
            if (i >= found.size()
                || found.at(i).compare(table.second.at(i), Qt::CaseInsensitive)) {
                *error = SchemaSteps::tr("数据表 %1 的第 %2 列应为 %3")
                             .arg(table.first)
                             .arg(i)
                             .arg(table.second.at(i));
                return false;
            }
        }
    }
    return true;
}
