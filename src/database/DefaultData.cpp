/*
 * Supplies the built-in rows for the tests, control materials and dictionaries as value lists;
 * nothing here reads or writes a database. Linearity, test parameters and ranges exist in two
 * sets: the second is written out in full, and set 1 is derived from it by passing a short change
 * list through withChanges(). The dictionary lists go through entries(), which turns literals into
 * strings with u8(). Each call builds its result from constants and keeps no state, so calls may
 * come in any order, and a caller may change what it gets without affecting a later call.
 */
#include "database/DefaultData.h"

namespace {

using Linearity = DefaultData::Linearity;
using TestPara = DefaultData::TestPara;
using Range = DefaultData::Range;
using Entry = DefaultData::Entry;

// Decodes the literal as UTF-8 whatever the system's locale, so the bytes in this source must stay
// UTF-8. The accented "Mês" is four bytes and comes out as three characters; read as Latin-1 it
// would come out as four.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Keeps the order of the braces, and so the order in which the entries are listed to the caller.
// The pointers are turned into strings before the temporary list goes away, so the result does not
// depend on it.
QVector<Entry> entries(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QVector<Entry> out;
    for (const auto &item : list)
        out.append({u8(item.first), u8(item.second)});
    return out;
}

// Rows of a change list replace rows of the same test (and, for ranges, the same sex).
bool sameRow(const Linearity &a, const Linearity &b) { return a.test == b.test; }
// Compares the test name exactly, case and punctuation included: a change for "CK" leaves "CK-MB"
// alone.
bool sameRow(const TestPara &a, const TestPara &b) { return a.test == b.test; }
// A test has one row for each sex here, so the name alone would let the male change overwrite the
// female row too.
bool sameRow(const Range &a, const Range &b) { return a.test == b.test && a.male == b.male; }

// Replaces the rows of `rows` whose test name matches a row of `changes`, keeping the order.
template <typename Row>
QVector<Row> withChanges(QVector<Row> rows, const QVector<Row> &changes)
{
    // A change that matches no row is dropped without a word, not appended, so a misspelt test
    // name in a change list has no effect. Were two changes to match the same row, the later one
    // would win.
    for (const Row &change : changes) {
        for (Row &row : rows) {
            if (sameRow(row, change))
                row = change;
        }
    }
    // The list came in by value, so the caller's own list still holds the unchanged second set.
    return rows;
}

} // namespace

// Each row holds the same three numbers twice, the second time for the other unit of the test.
// Ca2+ has 1 to 4 and then 4 to 16, the factor of four that testPara() has between mmol/L and
// mg/dL (2.03 and 8.12). Where testPara() gives one unit twice, the two halves are equal. A new
// number therefore has to be entered in both halves, converted by hand.
QVector<DefaultData::Linearity> DefaultData::linearity(int dataSet)
{
    const QVector<Linearity> second = {
        {"A/G", 0, 0, 1000, 0, 0, 1000},
        {"a-HBDH", 0, 25, 800, 0, 25, 800},
        {"ALB", 0, 10, 60, 0, 1.0, 6},
        {"ALP", -5, 25, 1200, -5, 25, 1200},
        {"ALT", -5, 5, 1100, -5, 5, 1100},
        {"AMY", -10, 5, 1100, -10, 5, 1100},
        {"AST", -5, 5, 1100, -5, 5, 1100},
        {"Ca2+", 0, 1, 4, 0, 4, 16},
        {"CHOL", 0, 2, 14, 0, 77, 542},
        {"CK", -20, 20, 1000, -20, 20, 1000},
        {"CK-MB", -10, 5, 200, -10, 5, 200},
        {"Cl-", 0, 80, 135, 0, 80, 135},
        {"CRE", 0, 20, 1500, 0, 0.23, 16.97},
        {"DBIL", -2, 2, 200, -0.1, 0.1, 11.7},
        {"GGT", -5, 5, 1100, -5, 5, 1100},
        {"GLO", 0, 0, 1000, 0, 0, 1000},
        {"GLU", 0, 1, 30, 0, 18, 540},
        {"GSP", 0, 0.01, 6, 0, 0.01, 6},
        {"HDL-C", 0, 0.2, 3, 0, 7.69, 115},
        {"IBIL", -2, 0, 1000, -0.1, 0, 1000},
        {"K+", 0, 1, 8, 0, 1, 8},
        {"LDH", 0, 25, 800, 0, 25, 800},
        {"LDL-C", 0, 0, 1000, 0, 0, 1000},
        {"Mg2+", 0, 0.2, 1.6, 0, 0.5, 3.9},
        {"Na+", 0, 110, 170, 0, 110, 170},
        {"P", 0, 0.2, 3.5, 0, 0.6, 10.9},
        {"TBIL", -2, 2, 300, -0.1, 0.1, 17.6},
        {"CO2", 0, 10, 35, 0, 10, 35},
        {"tCO2", 0, 10, 35, 0, 10, 35},
        {"TG", 0, 1.13, 9.04, 0, 100, 800},
        {"TP", 0, 30, 100, 0, 3, 10},
        {"UA", 0, 150, 900, 0, 2.52, 15.13},
        {"UREA", -1, 0.9, 35.7, -6, 5.41, 214},
    };
    // Any number other than 1, zero and negative ones included, gets the second set; there is no
    // error for an unknown set.
    if (dataSet != 1)
        return second;
    // A change replaces the whole row, so numbers that stay the same must be repeated. ALB goes
    // from 10 to 60 in the second set to 15 to 60 here, and the 60 is written again. Tests without
    // a row here, such as CHOL, keep the second set's numbers.
    return withChanges(second, QVector<Linearity>{
        {"a-HBDH", 0, 50, 800, 0, 50, 800},
        {"ALB", 0, 15, 60, 0, 1.5, 6},
        {"ALP", -5, 30, 1200, -5, 30, 1200},
        {"ALT", -5, 5, 500, -5, 5, 500},
        {"AMY", -10, 50, 1000, -10, 50, 1000},
        {"AST", -5, 5, 500, -5, 5, 500},
        {"CK", -20, 20, 800, -20, 20, 800},
        {"CRE", 0, 50, 1500, 0, 0.57, 16.97},
        {"GGT", -5, 5, 500, -5, 5, 500},
        {"GSP", 0, 1, 6, 0, 1, 6},
        {"HDL-C", 0, 0.5, 3, 0, 19, 115},
        {"LDH", 0, 50, 800, 0, 50, 800},
        {"TG", 0, 0.5, 6, 0, 44, 531},
        {"UREA", -1, 2, 30, -6, 12, 180},
    });
}

// Names the same tests in the same order as linearity(), so a test added to one list should be
// added to the other. The unit stands beside each pair of limits because the pair only holds in
// that unit: ALB is 35 to 55 g/L, or 3.5 to 5.5 g/dL.
QVector<DefaultData::TestPara> DefaultData::testPara(int dataSet)
{
    const QVector<TestPara> second = {
        {"A/G", 1.2, 2.4, "", 1.2, 2.4, ""},
        {"a-HBDH", 72, 199, "U/L", 72, 199, "U/L"},
        {"ALB", 35, 55, "g/L", 3.5, 5.5, "g/dL"},
        {"ALP", 35, 135, "U/L", 35, 135, "U/L"},
        {"ALT", 0, 40, "U/L", 0, 40, "U/L"},
        {"AMY", 25, 125, "U/L", 25, 125, "U/L"},
        {"AST", 0, 40, "U/L", 0, 40, "U/L"},
        {"Ca2+", 2.03, 2.67, "mmol/L", 8.12, 10.68, "mg/dL"},
        {"CHOL", 2.4, 5.2, "mmol/L", 93, 201, "mg/dL"},
        {"CK", 20, 226, "U/L", 20, 226, "U/L"},
        {"CK-MB", 0, 24, "U/L", 0, 24, "U/L"},
        {"Cl-", 96, 110, "mmol/L", 96, 110, "mmol/L"},
        {"CRE", 25, 85, "umol/L", 0.28, 0.96, "mg/dL"},
        {"DBIL", 0, 10.2, "umol/L", 0, 0.6, "mg/dL"},
        {"GGT", 0, 50, "U/L", 0, 50, "U/L"},
        {"GLO", 20, 40, "g/L", 2, 4, "g/dL"},
        {"GLU", 3.89, 6.11, "mmol/L", 70, 110, "mg/dL"},
        {"GSP", 1.4, 2.95, "mmol/L", 1.4, 2.95, "mmol/L"},
        {"HDL-C", 1.03, 1.55, "mmol/L", 39.6, 59.6, "mg/dL"},
        {"IBIL", 0, 17.1, "umol/L", 0, 1.0, "mg/dL"},
        {"K+", 3.5, 5.3, "mmol/L", 3.5, 5.3, "mmol/L"},
        {"LDH", 100, 255, "U/L", 100, 255, "U/L"},
        {"LDL-C", 0, 3.12, "mmol/L", 0, 120.0, "mg/dL"},
        {"Mg2+", 0.5, 1.1, "mmol/L", 1.22, 2.67, "mg/dL"},
        {"Na+", 135, 150, "mmol/L", 135, 150, "mmol/L"},
        {"P", 0.87, 1.78, "mmol/L", 2.70, 5.52, "mg/dL"},
        {"TBIL", 0, 25, "umol/L", 0, 1.46, "mg/dL"},
        {"CO2", 23, 29, "mmol/L", 23, 29, "mmol/L"},
        {"tCO2", 23, 29, "mmol/L", 23, 29, "mmol/L"},
        {"TG", 0.38, 1.7, "mmol/L", 34, 150, "mg/dL"},
        {"TP", 60, 83, "g/L", 6, 8.3, "g/dL"},
        {"UA", 155, 428, "umol/L", 2.61, 7.20, "mg/dL"},
        {"UREA", 2.9, 8.2, "mmol/L", 17.4, 49.2, "mg/dL"},
    };
    if (dataSet != 1)
        return second;
    // Both units change together: TBIL drops from 25 to 17.1 umol/L, and its mg/dL limit from 1.46
    // to 1.0.
    return withChanges(second, QVector<TestPara>{
        {"DBIL", 0, 6.8, "umol/L", 0, 0.40, "mg/dL"},
        {"TBIL", 0, 17.1, "umol/L", 0, 1.0, "mg/dL"},
        {"UA", 89, 416, "umol/L", 1.50, 7.00, "mg/dL"},
    });
}

// Only tests whose limits differ by sex have rows here, always a male and a female one. The limits
// in testPara() span both: HDL-C is 1.03 to 1.42 for men and 1.16 to 1.55 for women, and 1.03 to
// 1.55 there. A change to one table must be carried over to the other to keep that so.
QVector<DefaultData::Range> DefaultData::ranges(int dataSet)
{
    const QVector<Range> second = {
        {"ALP", true, 45, 125, 45, 125},
        {"ALP", false, 35, 135, 35, 135},
        {"ALT", true, 0, 40, 0, 40},
        {"ALT", false, 0, 35, 0, 35},
        {"AST", true, 0, 40, 0, 40},
        {"AST", false, 0, 35, 0, 35},
        {"CK", true, 20, 226, 20, 226},
        {"CK", false, 20, 140, 20, 140},
        {"CRE", true, 25, 85, 0.28, 0.96},
        {"CRE", false, 25, 60, 0.28, 0.68},
        {"GGT", true, 0, 50, 0, 50},
        {"GGT", false, 0, 35, 0, 35},
        {"HDL-C", true, 1.03, 1.42, 39.6, 54.6},
        {"HDL-C", false, 1.16, 1.55, 44.6, 59.6},
        {"UA", true, 208, 428, 3.50, 7.20},
        {"UA", false, 155, 357, 2.61, 6.00},
    };
    if (dataSet != 1)
        return second;
    // Goes with the UA change in testPara(): its 89 is the female lower limit and its 416 the male
    // upper one.
    return withChanges(second, QVector<Range>{
        {"UA", true, 148, 416, 2.49, 7.00},
        {"UA", false, 89, 357, 1.50, 6.00},
    });
}

// HCY is in neither set of linearity(), so a caller that wants it must add this row itself.
DefaultData::Linearity DefaultData::hcyLinearity()
{
    return {"HCY", 0, 3, 45, 0, 3, 45};
}

// Both halves carry the same unit, umol/L, which is why the limits and the numbers of
// hcyLinearity() repeat unconverted.
DefaultData::TestPara DefaultData::hcyTestPara()
{
    return {"HCY", 5, 20, "umol/L", 5, 20, "umol/L"};
}

// Neither CHE nor TBA has a row in testPara() or ranges(); these rows bring no units or limits
// with them.
QVector<DefaultData::Linearity> DefaultData::version6Linearity()
{
    return {{"CHE", 0, 0, 1000, 0, 0, 1000}, {"TBA", 0, 0, 1000, 0, 0, 1000}};
}

// The result is grouped by lot: all tests of the first lot, then all of the second, then the
// third, 75 rows from 25 tests.
QVector<DefaultData::TargetSd> DefaultData::targetSd()
{
    struct Row {
        const char *test;
        double values[3][2];
    };
    // Target / SD of the three control materials, in the column order of `lots`.
    static const Row rows[] = {
        {"TP", {{59.4, 5.85}, {46, 4.5}, {58.1, 5.8}}},
        {"ALB", {{41.6, 3.1}, {29.6, 2.15}, {41.9, 3.15}}},
        {"TBIL", {{32.8, 3.6}, {94.3, 10.6}, {35.4, 3.7}}},
        {"DBIL", {{16.1, 1.95}, {30.2, 3.25}, {17, 1.55}}},
        {"ALT", {{38, 5}, {135, 12}, {40, 4}}},
        {"AST", {{35, 5}, {134, 15.5}, {44, 4}}},
        {"GGT", {{49, 5}, {157, 11}, {55, 4}}},
        {"ALP", {{170, 14}, {325, 27}, {207, 15.5}}},
        {"CRE", {{121, 13}, {383, 36.5}, {123, 12.2}}},
        {"UREA", {{7.21, 0.53}, {18.7, 1.4}, {7.89, 0.59}}},
        {"UA", {{342, 20}, {596, 40}, {350, 20}}},
        {"CO2", {{15.9, 1.6}, {16.8, 1.65}, {15.2, 1.55}}},
        {"Ca2+", {{2.19, 0.12}, {3.22, 0.16}, {2.23, 0.11}}},
        {"P", {{1.38, 0.11}, {2.24, 0.17}, {1.49, 0.11}}},
        {"K+", {{3.83, 0.17}, {5.93, 0.25}, {4.09, 0.17}}},
        {"Na+", {{145, 4}, {158, 4}, {148, 3.5}}},
        {"Cl-", {{97.9, 4}, {114, 4.5}, {101, 4.05}}},
        {"Mg2+", {{0.902, 0.05}, {1.76, 0.11}, {0.88, 0.05}}},
        {"CK", {{191, 18}, {550, 50}, {213, 18.5}}},
        {"LDH", {{212, 14}, {323, 22.5}, {201, 15}}},
        {"\xce\xb1-HBDH", {{183, 24.5}, {310, 32.5}, {172, 16.5}}},
        {"TG", {{1.09, 0.09}, {2.84, 0.22}, {1.04, 0.08}}},
        {"CHOL", {{3.56, 0.27}, {6.42, 0.45}, {3.29, 0.25}}},
        {"GLU", {{5.71, 0.46}, {15.2, 1.15}, {5.85, 0.48}}},
        {"AMY", {{70, 6.5}, {195, 17.5}, {75, 5.5}}},
    };
    // The position in this list picks the pair in each row, so reordering the lots without the
    // pairs would give a lot another one's values. Index 1 with TP yields CAL3-961UN with target
    // 46 and SD 4.5.
    static const char *const lots[] = {"CAL2-1242UN", "CAL3-961UN", "CON2-1281UN"};
    QVector<TargetSd> out;
    for (int lot = 0; lot < 3; ++lot) {
        for (const Row &row : rows) {
            out.append({QString::fromLatin1(lots[lot]), u8(row.test), row.values[lot][0],
                        row.values[lot][1]});
        }
    }
    return out;
}

QVector<DefaultData::Entry> DefaultData::englishOffices()
{
    return entries({{"ICU", ""}, {"Obsterics", ""}, {"Pediatrics", ""}, {"Gynecology", ""},
                    {"Anorectal department", ""}, {"Orthopedic", ""},
                    {"Emergency Medicine", ""}, {"Internal Medicine", ""},
                    {"General surgery", ""}, {"Neurology", ""}, {"Neurosurgery", ""},
                    {"Surgery", ""}, {"Gastroenterology", ""},
                    {"Cardiovascular medicine", ""}, {"Medical Oncology", ""},
                    {"Oncological surgery", ""}});
}

QVector<DefaultData::Entry> DefaultData::englishPatientTypes()
{
    return entries({{"Out-patient", ""}, {"In-patient", ""}});
}

// The suffix must match exactly, underscore and capitals included. Chinese and English are not
// handled here; their entries come from shippedDictionaries(), englishOffices() and
// englishPatientTypes().
DefaultData::LanguageSet DefaultData::languageSet(const QString &suffix)
{
    LanguageSet set;
    set.suffix = suffix;
    if (suffix == QLatin1String("_PT")) {
        set.version = 5;
        set.ageUnits = entries({{"Ano", "A"}, {"Mês", "M"}, {"Dia", "D"}});
        set.sexes = entries({{"Masculino", "M"}, {"Feminino", "F"}, {"Outros", "O"}});
        set.sampleTypes = entries({{"Sangue Total", "ST"}, {"Soro", "SO"}, {"Plasma", "PL"}});
        set.patientTypes = entries({{"Paciente internado", "PI"},
                                    {"Paciente ambulatorial", "PA"}});
        // A code is unique within this list only: PA is Pediatria here and an outpatient among the
        // patient types above, so a code means something only together with its list.
        set.offices = entries({
            {"Departamento anorretal", "DA"}, {"Medicina cardiovascular", "MC"},
            {"Emergência Medica", "EM"}, {"ICU", "IC"}, {"Gastroenterologia", "GA"},
            {"Oncologia médica", "OA"}, {"Neurologia", "NA"}, {"Cirurgia oncológica", "CA"},
            {"Cirurgia geral", "CL"}, {"Ortopédico", "OO"}, {"Neurocirurgia", "NI"},
            {"Obstetrícia", "OI"}, {"Ginecologia", "GI"}, {"Pediatria", "PA"},
            {"Cirurgia", "CI"}, {"Medicina Interna", "MI"}});
    } else if (suffix == QLatin1String("_IT")) {
        set.version = 8;
        set.ageUnits = entries({{"Anni", "A"}, {"Mesi", "M"}, {"Giorni", "G"}});
        set.sexes = entries({{"Maschio", "M"}, {"Femmina", "F"}, {"Altro", "A"}});
        set.sampleTypes = entries({{"Sangue intero", "SI"}, {"Siero", "SO"}, {"Plasma", "PL"}});
        set.patientTypes = entries({{"Paziente interno", "PI"}, {"Paziente esterno", "PE"}});
        set.offices = entries({
            {"Medicina di emergenza", "PA"}, {"Medicina interna", "DA"}, {"Chirurgia", "MC"},
            {"Pediatria", "EM"}, {"Ginecologia", "IC"}, {"Ostetricia", "GA"},
            {"Neurochirurgia", "OA"}, {"Neurologia", "OO"}, {"Ortopedia", "NA"},
            {"Chirurgia generale", "CA"}, {"Chirurgia oncologica", "CL"},
            {"Oncologia medica", "NI"}, {"Gastroenterologia", "OI"},
            {"Terapia intensiva", "GI"}, {"Medicina cardiovascolare", "CI"},
            {"Dipartimento anorettale", "MI"}});
    } else if (suffix == QLatin1String("_SP")) {
        set.version = 9;
        set.ageUnits = entries({{"Años", "A"}, {"Mes", "M"}, {"Día", "G"}});
        set.sexes = entries({{"Masculino", "M"}, {"Mujer", "F"}, {"Otro", "A"}});
        set.sampleTypes = entries({{"Sangre total", "SI"}, {"Suero", "SO"}, {"Plasma", "PL"}});
        set.patientTypes = entries({{"Hospitalización", "PI"}, {"Consulta externa", "PE"}});
        // The codes run in the same order as in the Italian list, so entries at the same place
        // share one: Pediatría and Pediatria are both EM. Moving an entry without its code would
        // break that match.
        set.offices = entries({
            {"Urgencias", "PA"}, {"Medicina interna", "DA"}, {"Cirugía", "MC"},
            {"Pediatría", "EM"}, {"Ginecología", "IC"}, {"Obstetricia", "GA"},
            {"Neurocirugía", "OA"}, {"Neurología", "OO"}, {"Traumatología", "NA"},
            {"Cirugía general", "CA"}, {"Cirugía oncológica", "CL"},
            {"Oncología médica", "NI"}, {"Gastroenterología", "OI"},
            {"Cuidados intensivos", "GI"}, {"Cardiología", "CI"}, {"Proctología", "MI"}});
    } else {
        // An unknown suffix is no error: the set comes back with that suffix, version 0 and no
        // entries filled in.
        set.version = 0;
    }
    return set;
}

// Pairs each table name with its rows. The patient type and office tables have no language ending
// and get the Chinese entries. Codes need not be unique: both Chinese sexes have N, so an entry
// must be told apart by its name.
QVector<DefaultData::ShippedTable> DefaultData::shippedDictionaries()
{
    // The Chinese and English dictionaries come with the installed file; a file made here
    // gets the entries a fresh installation offers. "WholeBlood" is the shipped spelling
    // that a later step corrects.
    return {
        {"Table_PatientSex_EN", entries({{"Male", ""}, {"Female", ""}})},
        {"Table_PatientSex_ZH", entries({{"男", "N"}, {"女", "N"}})},
        {"Table_AgeUnit_EN", entries({{"Year", ""}, {"Month", ""}, {"Day", ""}})},
        {"Table_AgeUnit_ZH", entries({{"岁", "S"}, {"月", "Y"}, {"天", "T"}})},
        {"Table_SampleType_EN", entries({{"WholeBlood", ""}, {"Serum", ""}, {"Plasma", ""}})},
        {"Table_SampleType_ZH", entries({{"全血", "QX"}, {"血清", "XQ"}, {"血浆", "XJ"}})},
        {"Table_PatientType", entries({{"门诊", "MZ"}, {"住院", "ZY"}})},
        {"Table_Office", entries({
             {"重症监护室", "ZZJHS"}, {"产科", "CK"}, {"儿科", "EK"}, {"妇科", "FK"},
             {"肛肠科", "GCK"}, {"骨科", "GK"}, {"急诊科", "JZK"}, {"内科", "NK"},
             {"普外科", "PWK"}, {"神经内科", "SJNK"}, {"神经外科", "SJWK"}, {"外科", "WK"},
             {"消化内科", "XHNK"}, {"心血管内科", "XXGNK"}, {"肿瘤内科", "ZLNK"},
             {"肿瘤外科", "ZLWK"}})},
    };
}
