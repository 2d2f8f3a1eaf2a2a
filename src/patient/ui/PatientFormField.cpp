/*
 * Builds the constant list of rows that describes the patient form. Each row ties a column name to
 * an editor kind and, for boxes, to the AccessInterface member function that yields the entries;
 * as only the function's address is stored, building the list asks for no model. Labels are kept
 * as untranslated source texts and have to be looked up under kContext when shown.
 */
#include "patient/ui/PatientFormField.h"

#include "database/AccessInterface.h"
#include "database/TableNames.h"

#include <QtGlobal>

// Has to equal the context spelled out in each QT_TRANSLATE_NOOP below: with another name the
// lookup finds no translation and the Chinese source text is shown.
const char *const PatientFormField::kContext = "PatientInfoWidget";

// Rows are filled by member position, so a late option needs the earlier ones written out: the age
// row gives nullptr and Offered just to reach its validator. The unit row must stay directly after
// the age row, whose line and label it shares.
const QVector<PatientFormField> &PatientFormField::table()
{
    using E = Editor;
    using A = AccessInterface;
    namespace P = PatientInfoTable;
    const Entries learned = Entries::Learned;
    // The labels' blanks are the program's own: they line the two- and three-character
    // labels up with the four-character ones.
    static const QVector<PatientFormField> rows = {
        {P::Sample_ChkDatetime.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "检测日期"),
         E::DayButton},
        {P::Patient_Type.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "病    区"),
         E::EditableBox, &A::patientTypeModel, learned},
        {P::Patient_ID.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "病 历 号"), E::Line},
        {P::Patient_Name.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "姓    名"), E::Line},
        {P::Patient_Idcard.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "身 份 证"), E::Line,
         nullptr, Entries::Offered, Validator::IdCard, Shown::InChinese},
        {P::Patient_Sex.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "性    别"),
         E::FixedBox, &A::patientSexModel, learned},
        {P::Patient_Age.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "年    龄"), E::Line,
         nullptr, Entries::Offered, Validator::Age},
        {P::Age_Unit.latin1(), nullptr, E::FixedBox, &A::ageUnitModel, Entries::Offered,
         Validator::None, Shown::Always, Place::BesideAbove, 80},
        {P::Patient_Office.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "科    别"),
         E::EditableBox, &A::officeModel, learned},
        {P::Patient_BedID.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "床    号"), E::Line},
        {P::Sample_Type.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "样本类型"),
         E::EditableBox, &A::sampleTypeModel, learned},
        {P::Submitter.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "送检者"),
         E::EditableBox, &A::submitterModel, learned},
        {P::Sample_SendDatetime.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "送检时间"),
         E::SendTimeButton},
        {P::Operator.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "检验者"),
         E::EditableBox, &A::operatorModel, learned},
        {P::Reviewer.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "审核者"),
         E::EditableBox, &A::reviewerModel, learned},
        {P::Patient_Diagnosis.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "临床诊断"),
         E::EditableBox, &A::diagnosisModel, learned},
        {P::Patient_Remark.latin1(), QT_TRANSLATE_NOOP("PatientInfoWidget", "检验备注"),
         E::EditableBox, &A::remarkModel, learned},
    };
    // Built on the first call and never changed, so pointers to its rows stay valid.
    return rows;
}
