#include "patient/ui/PatientFormField.h"

#include "database/AccessInterface.h"

#include <QtGlobal>

const char *const PatientFormField::kContext = "PatientInfoWidget";

const QVector<PatientFormField> &PatientFormField::table()
{
    using E = Editor;
    using A = AccessInterface;
    const Entries learned = Entries::Learned;
    // The labels' blanks are the program's own: they line the two- and three-character
    // labels up with the four-character ones.
    static const QVector<PatientFormField> rows = {
        {"Sample_ChkDatetime", QT_TRANSLATE_NOOP("PatientInfoWidget", "检测日期"), E::DayButton},
        {"Patient_Type", QT_TRANSLATE_NOOP("PatientInfoWidget", "病    区"), E::EditableBox,
         &A::patientTypeModel, learned},
        {"Patient_ID", QT_TRANSLATE_NOOP("PatientInfoWidget", "病 历 号"), E::Line},
        {"Patient_Name", QT_TRANSLATE_NOOP("PatientInfoWidget", "姓    名"), E::Line},
        {"Patient_Idcard", QT_TRANSLATE_NOOP("PatientInfoWidget", "身 份 证"), E::Line, nullptr,
         Entries::Offered, Validator::IdCard, Shown::InChinese},
        {"Patient_Sex", QT_TRANSLATE_NOOP("PatientInfoWidget", "性    别"), E::FixedBox,
         &A::patientSexModel, learned},
        {"Patient_Age", QT_TRANSLATE_NOOP("PatientInfoWidget", "年    龄"), E::Line, nullptr,
         Entries::Offered, Validator::Age},
        {"Age_Unit", nullptr, E::FixedBox, &A::ageUnitModel, Entries::Offered, Validator::None,
         Shown::Always, Place::BesideAbove, 80},
        {"Patient_Office", QT_TRANSLATE_NOOP("PatientInfoWidget", "科    别"), E::EditableBox,
         &A::officeModel, learned},
        {"Patient_BedID", QT_TRANSLATE_NOOP("PatientInfoWidget", "床    号"), E::Line},
        {"Sample_Type", QT_TRANSLATE_NOOP("PatientInfoWidget", "样本类型"), E::EditableBox,
         &A::sampleTypeModel, learned},
        {"Submitter", QT_TRANSLATE_NOOP("PatientInfoWidget", "送检者"), E::EditableBox,
         &A::submitterModel, learned},
        {"Sample_SendDatetime", QT_TRANSLATE_NOOP("PatientInfoWidget", "送检时间"),
         E::SendTimeButton},
        {"Operator", QT_TRANSLATE_NOOP("PatientInfoWidget", "检验者"), E::EditableBox,
         &A::operatorModel, learned},
        {"Reviewer", QT_TRANSLATE_NOOP("PatientInfoWidget", "审核者"), E::EditableBox,
         &A::reviewerModel, learned},
        {"Patient_Diagnosis", QT_TRANSLATE_NOOP("PatientInfoWidget", "临床诊断"),
         E::EditableBox, &A::diagnosisModel, learned},
        {"Patient_Remark", QT_TRANSLATE_NOOP("PatientInfoWidget", "检验备注"), E::EditableBox,
         &A::remarkModel, learned},
    };
    return rows;
}
