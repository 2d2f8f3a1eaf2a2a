#pragma once

#include <QString>

// The names of the tables and columns, spelled once. Stored files, backups and the report
// layouts rely on them, so their spelling never changes; the code reaches them only through
// these constants, where a typo does not compile. Where the shared models and the views over
// them address columns by number, the numbers are the table's column order, declared here
// beside the names (the schema steps create and extend the tables in that order).
//
// Whole SQL statements keep their own text where building them from the constants would hide
// what they say, and so do the column lists the schema steps create tables with and the
// shipped dictionaries' tables: they are the record of what each version of the file held.
namespace TableNames {

// A name as a constant text: no allocation, turned into a QString where one is wanted.
template <int N>
constexpr QLatin1String name(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

} // namespace TableNames

// One row per sample, keyed by Machine_ID and Sample_ChkDatetime.
namespace PatientInfoTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_PatientInfo");
// Where the start-up moves later copies of a sample that an older file held twice.
constexpr QLatin1String duplicates = name("Table_PatientInfo_Duplicates");

constexpr QLatin1String Patient_Name = name("Patient_Name");
constexpr QLatin1String Patient_Sex = name("Patient_Sex");
constexpr QLatin1String Patient_Age = name("Patient_Age");
constexpr QLatin1String Age_Unit = name("Age_Unit");
constexpr QLatin1String Patient_ID = name("Patient_ID");
constexpr QLatin1String Sample_ChkDatetime = name("Sample_ChkDatetime");
constexpr QLatin1String Patient_BedID = name("Patient_BedID");
constexpr QLatin1String Patient_Office = name("Patient_Office");
constexpr QLatin1String Patient_Type = name("Patient_Type");
constexpr QLatin1String Sample_Type = name("Sample_Type");
constexpr QLatin1String Panel_ID = name("Panel_ID");
constexpr QLatin1String Panel_Lot = name("Panel_Lot");
constexpr QLatin1String Panel_Index = name("Panel_Index");
constexpr QLatin1String Panel_Errcode = name("Panel_Errcode");
constexpr QLatin1String Machine_ID = name("Machine_ID");
constexpr QLatin1String Patient_Diagnosis = name("Patient_Diagnosis");
constexpr QLatin1String Patient_Remark = name("Patient_Remark");
constexpr QLatin1String Sample_SendDatetime = name("Sample_SendDatetime");
constexpr QLatin1String Submitter = name("Submitter");
constexpr QLatin1String Operator = name("Operator");
constexpr QLatin1String Reviewer = name("Reviewer");
constexpr QLatin1String Unit_Type = name("Unit_Type");
constexpr QLatin1String Upload_Wire = name("Upload_Wire");
constexpr QLatin1String Upload_Wireless = name("Upload_Wireless");
constexpr QLatin1String Patient_Idcard = name("Patient_Idcard");
constexpr QLatin1String Errcode_Grade = name("Errcode_Grade");
constexpr QLatin1String Panel_Info = name("Panel_Info");

enum Column : int {
    PatientNameColumn = 0,
    PatientSexColumn,
    PatientAgeColumn,
    AgeUnitColumn,
    PatientIdColumn,
    ChkDatetimeColumn,
    BedIdColumn,
    OfficeColumn,
    PatientTypeColumn,
    SampleTypeColumn,
    PanelIdColumn,
    PanelLotColumn,
    PanelIndexColumn,
    ErrcodeColumn,
    MachineIdColumn,
    DiagnosisColumn,
    RemarkColumn,
    SendDatetimeColumn,
    SubmitterColumn,
    OperatorColumn,
    ReviewerColumn,
    UnitTypeColumn,
    UploadWireColumn,
    UploadWirelessColumn,
    IdCardColumn,
    ErrcodeGradeColumn,
    PanelInfoColumn,
    ColumnCount
};
} // namespace PatientInfoTable

// One row per test of a sample; Patient_UID is the sample's key (SampleKey::patientUid).
namespace PatientTestTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_PatientTest");

constexpr QLatin1String Patient_UID = name("Patient_UID");
constexpr QLatin1String Test_ID = name("Test_ID");
constexpr QLatin1String Test_Name = name("Test_Name");
constexpr QLatin1String Test_Result = name("Test_Result");
constexpr QLatin1String Test_RRLLimit = name("Test_RRLLimit");
constexpr QLatin1String Test_RRULimit = name("Test_RRULimit");
constexpr QLatin1String Test_Unit = name("Test_Unit");
constexpr QLatin1String Result_Mark = name("Result_Mark");
constexpr QLatin1String Test_LRLLimit = name("Test_LRLLimit");
constexpr QLatin1String Test_LRULimit = name("Test_LRULimit");

enum Column : int {
    PatientUidColumn = 0,
    TestIdColumn,
    TestNameColumn,
    ResultColumn,
    LowLimitColumn,
    HighLimitColumn,
    UnitColumn,
    MarkColumn,
    LinearityLowColumn,
    LinearityHighColumn,
    ColumnCount
};
} // namespace PatientTestTable

// One row per QC result, keyed by check time, test and machine.
namespace QcResultTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_QCResult");

constexpr QLatin1String Machine_ID = name("Machine_ID");
constexpr QLatin1String Lot = name("Lot");
constexpr QLatin1String Sample_ChkDatetime = name("Sample_ChkDatetime");
constexpr QLatin1String Panel_ID = name("Panel_ID");
constexpr QLatin1String Panel_Lot = name("Panel_Lot");
constexpr QLatin1String Panel_Index = name("Panel_Index");
constexpr QLatin1String Test_Name = name("Test_Name");
constexpr QLatin1String Test_Result = name("Test_Result");
constexpr QLatin1String Test_Unit = name("Test_Unit");
constexpr QLatin1String Target_Common = name("Target_Common");
constexpr QLatin1String SD_Common = name("SD_Common");
constexpr QLatin1String Target_SI = name("Target_SI");
constexpr QLatin1String SD_SI = name("SD_SI");
constexpr QLatin1String Panel_Info = name("Panel_Info");

enum Column : int {
    MachineIdColumn = 0,
    LotColumn,
    ChkDatetimeColumn,
    PanelIdColumn,
    PanelLotColumn,
    PanelIndexColumn,
    TestNameColumn,
    ResultColumn,
    UnitColumn,
    TargetCommonColumn,
    SdCommonColumn,
    TargetSiColumn,
    SdSiColumn,
    PanelInfoColumn,
    ColumnCount
};
} // namespace QcResultTable

// The operator's target and SD of a control lot's test (in SI units).
namespace TargetSdTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_Target_SD");
constexpr QLatin1String Lot = name("Lot");
constexpr QLatin1String Test_Name = name("Test_Name");
constexpr QLatin1String Target = name("Target");
constexpr QLatin1String SD = name("SD");
} // namespace TargetSdTable

// The test items a laboratory added; Name_EN compares without regard to case.
namespace ItemTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_Item");
constexpr QLatin1String Name_EN = name("Name_EN");
constexpr QLatin1String Name_ZH = name("Name_ZH");
constexpr QLatin1String LLimit = name("LLimit");
constexpr QLatin1String ULimit = name("ULimit");
constexpr QLatin1String Unit = name("Unit");

enum Column : int {
    NameColumn = 0,
    ChineseNameColumn,
    LowLimitColumn,
    HighLimitColumn,
    UnitColumn,
    ColumnCount
};
} // namespace ItemTable

// The hospital's name and logo, one table per language ("Table_Hospital_ZH").
namespace HospitalTable {
using TableNames::name;
constexpr QLatin1String prefix = name("Table_Hospital_");
constexpr QLatin1String id = name("id");
constexpr QLatin1String Hospital_Name = name("Hospital_Name");
constexpr QLatin1String Logo_Path = name("Logo_Path");

enum Column : int { IdColumn = 0, NameColumn, LogoColumn, ColumnCount };
} // namespace HospitalTable

// Default limits and units per test, in both unit systems.
namespace TestParaTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_TestPara");
constexpr QLatin1String Test_Name = name("Test_Name");
constexpr QLatin1String Test_RRLLimit_SI = name("Test_RRLLimit_SI");
constexpr QLatin1String Test_RRULimit_SI = name("Test_RRULimit_SI");
constexpr QLatin1String Test_Unit = name("Test_Unit");
constexpr QLatin1String Test_RRLLimit_Common = name("Test_RRLLimit_Common");
constexpr QLatin1String Test_RRULimit_Common = name("Test_RRULimit_Common");
constexpr QLatin1String Test_Unit_Common = name("Test_Unit_Common");

enum Column : int {
    NameColumn = 0,
    LowSiColumn,
    HighSiColumn,
    UnitSiColumn,
    LowCommonColumn,
    HighCommonColumn,
    UnitCommonColumn,
    ColumnCount
};
} // namespace TestParaTable

// Reference ranges by test, sex and age, one table per language ("Table_TestRR_EN").
namespace TestRangeTable {
using TableNames::name;
constexpr QLatin1String prefix = name("Table_TestRR_");
constexpr QLatin1String Test_Name = name("Test_Name");
constexpr QLatin1String Sex = name("Sex");
constexpr QLatin1String Age_LLimit = name("Age_LLimit");
constexpr QLatin1String Age_RLimit = name("Age_RLimit");
constexpr QLatin1String Test_RRLLimit_SI = name("Test_RRLLimit_SI");
constexpr QLatin1String Test_RRULimit_SI = name("Test_RRULimit_SI");
constexpr QLatin1String Test_RRLLimit_Common = name("Test_RRLLimit_Common");
constexpr QLatin1String Test_RRULimit_Common = name("Test_RRULimit_Common");

enum Column : int {
    NameColumn = 0,
    SexColumn,
    AgeLowColumn,
    AgeHighColumn,
    LowSiColumn,
    HighSiColumn,
    LowCommonColumn,
    HighCommonColumn,
    ColumnCount
};
} // namespace TestRangeTable

// The linearity ranges and detection thresholds per test, in both unit systems.
namespace LinearityTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_TestLinearityRange");
constexpr QLatin1String Test_Name = name("Test_Name");

enum Column : int {
    NameColumn = 0,
    ThresholdSiColumn,
    LowSiColumn,
    HighSiColumn,
    ThresholdCommonColumn,
    LowCommonColumn,
    HighCommonColumn,
    ColumnCount
};
} // namespace LinearityTable

// The unit system results are shown in: one row, "SI" or "Common".
namespace TestUnitTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_TestUnit");
constexpr QLatin1String Test_Unit = name("Test_Unit");
} // namespace TestUnitTable

// Cloud log-ins this computer has seen, by device.
namespace LoginTable {
using TableNames::name;
constexpr QLatin1String table = name("Table_Login");
constexpr QLatin1String MachineID = name("MachineID");
constexpr QLatin1String Localhost = name("Localhost");
constexpr QLatin1String password = name("password");
constexpr QLatin1String LoginTimestamp = name("LoginTimestamp");
constexpr QLatin1String LoginFirstTimestamp = name("LoginFirstTimestamp");
constexpr QLatin1String LoginNetTimestamp = name("LoginNetTimestamp");
} // namespace LoginTable

// The dictionaries of the patient form: an entry and its search code (pinyin initials). The
// five kinds whose words depend on the language have a table per language (the prefix and
// the code; the Chinese office and ward tables carry no code, see
// AccessInterface::languageTable).
namespace DictionaryTable {
using TableNames::name;
constexpr QLatin1String diagnosis = name("Table_PatientDiagnosis");
constexpr QLatin1String remark = name("Table_PatientRemark");
constexpr QLatin1String submitter = name("Table_Submitter");
constexpr QLatin1String operators = name("Table_Operator");
constexpr QLatin1String reviewer = name("Table_Reviewer");
constexpr QLatin1String officePrefix = name("Table_Office_");
constexpr QLatin1String patientTypePrefix = name("Table_PatientType_");
constexpr QLatin1String sampleTypePrefix = name("Table_SampleType_");
constexpr QLatin1String patientSexPrefix = name("Table_PatientSex_");
constexpr QLatin1String ageUnitPrefix = name("Table_AgeUnit_");

constexpr QLatin1String Memonic = name("Memonic");

enum Column : int { EntryColumn = 0, MnemonicColumn, ColumnCount };
} // namespace DictionaryTable
