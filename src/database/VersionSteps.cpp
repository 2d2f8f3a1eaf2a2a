/*
 * Lists the schema changes from version 2 to 9 and wraps each one as a step for SchemaSteps. A
 * version pairs its number with a function that issues statements through StepStatements; nothing
 * touches the file until a step is run. The language versions share one builder, which takes both
 * number and rows from DefaultData.
 */
#include "database/VersionSteps.h"

#include "database/DefaultData.h"
#include "database/DefaultRows.h"
#include "database/StepStatements.h"
#include "database/TableDefinitions.h"

#include <functional>

using namespace TableDefinitions;

namespace {

// One version: its number and the statements that bring a file from the version before.
struct Version {
    int number;
    std::function<void(StepStatements &)> changes;
};

// A language's dictionaries, hospital and range tables with their rows, at the version that
// brought the language.
Version languageTables(const QString &suffix)
{
    const DefaultData::LanguageSet set = DefaultData::languageSet(suffix);
    // The step runs after this function has returned, so the suffix and the rows are captured by
    // value.
    return {set.version, [suffix, set](StepStatements &s) {
        const QString ageUnit = dictionaryTable(kAgeUnit, suffix);
        const QString hospital = QStringLiteral("Table_Hospital") + suffix;
        const QString office = dictionaryTable(kOffice, suffix);
        const QString sex = dictionaryTable(kPatientSex, suffix);
        const QString type = dictionaryTable(kPatientType, suffix);
        const QString sample = dictionaryTable(kSampleType, suffix);
        // Every table is created before the first row goes in. An existing table is left as it is,
        // columns included.
        s.exec(createTable(ageUnit, dictionaryColumns(kAgeUnit.entryColumn)));
        s.exec(createTable(hospital, kHospitalColumns));
        s.exec(createTable(office, dictionaryColumns(kOffice.entryColumn)));
        s.exec(createTable(sex, dictionaryColumns(kPatientSex.entryColumn)));
        s.exec(createTable(type, dictionaryColumns(kPatientType.entryColumn)));
        s.exec(createTable(sample, dictionaryColumns(kSampleType.entryColumn)));
        s.exec(createTable(QStringLiteral("Table_TestRR") + suffix, kRangeColumns));
        DefaultRows::insertEntries(s, ageUnit, set.ageUnits);
        // Values follow the column order id, Hospital_Name, Logo_Path; the explicit 1 takes the
        // place of an automatic id.
        s.insert(hospital, {1, QStringLiteral(" "), QString("")});
        DefaultRows::insertEntries(s, office, set.offices);
        DefaultRows::insertEntries(s, sex, set.sexes);
        DefaultRows::insertEntries(s, type, set.patientTypes);
        DefaultRows::insertEntries(s, sample, set.sampleTypes);
    }};
}

void qcTargetsAndHcy(StepStatements &s)
{
    // The table must exist before its rows are inserted below. Its key is lot and test together,
    // so one lot can hold a target for each of its tests.
    s.exec(createTable(TargetSdTable::table, kTargetSdColumns));
    DefaultRows::insertLinearity(s, DefaultData::hcyLinearity());
    DefaultRows::insertTestPara(s, DefaultData::hcyTestPara());
    for (const auto &row : DefaultData::targetSd())
        s.insert(TargetSdTable::table, {row.lot, row.test, row.target, row.sd});
}

void patientIdCard(StepStatements &s)
{
    s.addColumn(PatientInfoTable::table, PatientInfoTable::Patient_Idcard,
                QStringLiteral("varchar(18)"));
}

void resultLinearityRange(StepStatements &s)
{
    // Low before high: the models address these columns by number, 8 and 9 in
    // PatientTestTable::Column.
    s.addColumn(PatientTestTable::table, PatientTestTable::Test_LRLLimit,
                QStringLiteral("double"));
    s.addColumn(PatientTestTable::table, PatientTestTable::Test_LRULimit,
                QStringLiteral("double"));
}

void cheTbaAndErrorGrade(StepStatements &s)
{
    for (const auto &row : DefaultData::version6Linearity())
        DefaultRows::insertLinearity(s, row);
    s.addColumn(PatientInfoTable::table, PatientInfoTable::Errcode_Grade, QStringLiteral("int"));
}

void panelInfo(StepStatements &s)
{
    s.addColumn(PatientInfoTable::table, PatientInfoTable::Panel_Info,
                QStringLiteral("varchar(60)"));
    s.addColumn(QcResultTable::table, QcResultTable::Panel_Info, QStringLiteral("varchar(60)"));
}

// What each version brought, in order.
QVector<Version> versions()
{
    // The order also fixes column positions: versions 3, 6 and 7 extend the sample table with
    // Patient_Idcard, Errcode_Grade and Panel_Info, which PatientInfoTable::Column numbers 24, 25
    // and 26. The language entries get their number from DefaultData, so it has to agree with
    // their place here.
    return {
        {2, qcTargetsAndHcy},                   // the QC target table, the HCY test
        {3, patientIdCard},                     // the patient's ID card number
        {4, resultLinearityRange},              // each result's linearity range
        languageTables(QStringLiteral("_PT")),  // 5: Portuguese
        {6, cheTbaAndErrorGrade},               // the CHE and TBA linearity, an error's grade
        {7, panelInfo},                         // the panel's information on samples, QC runs
        languageTables(QStringLiteral("_IT")),  // 8: Italian
        languageTables(QStringLiteral("_SP")),  // 9: Spanish
    };
}

} // namespace

QVector<SchemaSteps::Step> VersionSteps::steps()
{
    QVector<SchemaSteps::Step> out;
    for (const Version &version : versions()) {
        // The version is copied into the step, since the list being looped over is a temporary
        // that is gone once this function returns.
        out << [version](SchemaSteps &steps) {
            return steps.versionStep(version.number, version.changes);
        };
    }
    return out;
}
