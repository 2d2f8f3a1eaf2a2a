#pragma once

#include "database/TableNames.h"

#include <QString>
#include <QStringList>

// The column lists the schema steps create tables with, as their CREATE statements write
// them, and the few rules that turn them into statements. They are the record of what each
// version of the file held: a list changes only together with a new step.
namespace TableDefinitions {

inline constexpr char kText[] = "varchar(255)";

inline constexpr char kLinearityColumns[] =
    "Test_Name varchar(255),Test_Lthreshold_SI double,Test_LLimit_SI double,"
    "Test_ULimit_SI double,Test_Lthreshold_Common double,Test_LLimit_Common double,"
    "Test_ULimit_Common double,primary key(Test_Name)";
inline constexpr char kTestParaColumns[] =
    "Test_Name varchar(255),Test_RRLLimit_SI double,Test_RRULimit_SI double,"
    "Test_Unit varchar(255),Test_RRLLimit_Common double,Test_RRULimit_Common double,"
    "Test_Unit_Common varchar(255),primary key(Test_Name)";
inline constexpr char kRangeColumns[] =
    "Test_Name varchar(255),Sex varchar(255),Age_LLimit double,Age_RLimit double,"
    "Test_RRLLimit_SI double,Test_RRULimit_SI double,Test_RRLLimit_Common double,"
    "Test_RRULimit_Common double";
inline constexpr char kLoginColumns[] =
    "MachineID varchar(255),Localhost varchar(255),password varchar(255),LoginTimestamp int,"
    "LoginFirstTimestamp int,LoginNetTimestamp int,primary key(MachineID)";
// The key carries the machine number so that two analyzers' runs in the same second are
// both kept.
inline constexpr char kQcResultColumns[] =
    "Machine_ID varchar(255),Lot varchar(255),Sample_ChkDatetime double,Panel_ID double,"
    "Panel_Lot varchar(255),Panel_Index double,Test_Name varchar(255),Test_Result double,"
    "Test_Unit varchar(255),Target_Common double,SD_Common double,Target_SI double,"
    "SD_SI double";
inline const QStringList kQcResultKey = {QcResultTable::Sample_ChkDatetime,
                                         QcResultTable::Test_Name, QcResultTable::Machine_ID};
// Item names compare without regard to case, as the lookups of added tests expect.
inline constexpr char kItemColumns[] =
    "Name_EN varchar(255) COLLATE NOCASE,Name_ZH varchar(255),LLimit double,ULimit double,"
    "Unit varchar(255),primary key(Name_EN)";
inline constexpr char kTargetSdColumns[] =
    "Lot varchar(255),Test_Name varchar(255),Target double,SD double,primary key(Lot,Test_Name)";
// Access's Counter: an integer key the engine numbers itself.
inline constexpr char kHospitalColumns[] =
    "id integer primary key autoincrement,Hospital_Name varchar(255),Logo_Path varchar(255)";

inline constexpr char kPatientInfoBase[] =
    "Patient_Name varchar(255),Patient_Sex varchar(255),Patient_Age varchar(255),"
    "Age_Unit varchar(255),Patient_ID varchar(255),Sample_ChkDatetime int,"
    "Patient_BedID varchar(255),Patient_Office varchar(255),Patient_Type varchar(255),"
    "Sample_Type varchar(255),Panel_ID int,Panel_Lot varchar(255),Panel_Index int,"
    "Panel_Errcode int,Machine_ID varchar(255),Patient_Diagnosis varchar(255),"
    "Patient_Remark varchar(255),Sample_SendDatetime int,Submitter varchar(255),"
    "Operator varchar(255),Reviewer varchar(255)";
// The sample key. The shared model updates and deletes a row by the table's key; without one
// it matches every old value of the row, so a change made behind it (an acknowledgement, an
// import) made the next save match nothing and the operator's edits were lost unnoticed.
// Machine first: the key's own index then serves the page's selection of one device's day.
inline const QStringList kPatientInfoKey = {PatientInfoTable::Machine_ID,
                                            PatientInfoTable::Sample_ChkDatetime};
inline constexpr char kPatientTestBase[] =
    "Patient_UID varchar(255),Test_ID int,Test_Name varchar(255),Test_Result double,"
    "Test_RRLLimit double,Test_RRULimit double,Test_Unit varchar(255)";

// The entry column of each kind of dictionary, and the kinds one language step creates.
struct DictionaryKind {
    const char *prefix;
    const char *entryColumn;
};
inline constexpr DictionaryKind kAgeUnit{"Table_AgeUnit", "Age_Uint"};
inline constexpr DictionaryKind kOffice{"Table_Office", "Office_Name"};
inline constexpr DictionaryKind kPatientSex{"Table_PatientSex", "Patient_Sex"};
inline constexpr DictionaryKind kPatientType{"Table_PatientType", "Patient_Type"};
inline constexpr DictionaryKind kSampleType{"Table_SampleType", "Sample_Type"};

inline constexpr const char *kLanguageSuffixes[] = {"_EN", "_PT", "_IT", "_ZH", "_SP"};

// The dictionaries every language shares: table, entry column.
inline constexpr const char *kPlainDictionaries[][2] = {
    {"Table_PatientDiagnosis", "Patient_Diagnosis"}, {"Table_PatientRemark", "Patient_Remark"},
    {"Table_Submitter", "Submitter"},                {"Table_Operator", "Operator"},
    {"Table_Reviewer", "Reviewer"},
};

// The columns of a dictionary whose entries sit in `entryColumn`.
QString dictionaryColumns(const QString &entryColumn);
// The dictionary table of a kind in one language; the Chinese office and ward tables carry
// no suffix.
QString dictionaryTable(const DictionaryKind &kind, const QString &suffix);
QString createTable(const QString &table, const QString &columns);
QString withKey(const QString &columns, const QStringList &key);
// The column names of a column list, in order.
QStringList names(const char *columnList);

} // namespace TableDefinitions
