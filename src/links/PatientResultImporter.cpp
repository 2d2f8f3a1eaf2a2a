#include "links/PatientResultImporter.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/ResultText.h"
#include "database/SqlText.h"
#include "foundation/LogCategories.h"
#include "links/ImportTransaction.h"
#include "links/OruResultMessage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlQuery>

namespace {
const char kInsertPatient[] =
    "INSERT INTO Table_PatientInfo (Patient_Name, Patient_Sex, Patient_Age, Age_Unit, "
    "Patient_ID, Sample_ChkDatetime, Patient_BedID, Patient_Office, Patient_Type, "
    "Sample_Type, Panel_ID, Panel_Lot, Panel_Index, Panel_Errcode, Machine_ID, "
    "Patient_Diagnosis, Patient_Remark, Sample_SendDatetime, Submitter, Operator, Reviewer, "
    "Unit_Type, Upload_Wire, Upload_Wireless, Patient_Idcard, Errcode_Grade, Panel_Info) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kInsertTest[] =
    "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
    "Result_Mark, Test_Unit, Test_RRLLimit, Test_RRULimit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const char kFindSample[] =
    "SELECT 1 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? AND Machine_ID = ? LIMIT 1";
}

PatientResultImporter::PatientResultImporter(const char *context)
    : m_context(context)
{
}

QString PatientResultImporter::word(const char *source) const
{
    return QCoreApplication::translate(m_context, source);
}

bool PatientResultImporter::readSample(const OruResultMessage &message, PatientSample *sample,
                                       QString *error)
{
    return PatientSample::read(message, sample, error);
}

ImportOutcome PatientResultImporter::import(const QString &text) const
{
    return import(OruResultMessage(text));
}

ImportOutcome PatientResultImporter::import(const OruResultMessage &message) const
{
    PatientSample sample;
    QString error;
    if (!readSample(message, &sample, &error)) {
        qCWarning(lcLinks).noquote() << "Patient result record skipped:" << error;
        return message.isUsable() ? ImportOutcome::Malformed : ImportOutcome::Ignored;
    }
    return store(sample);
}

ImportOutcome PatientResultImporter::store(const PatientSample &sample) const
{
    ImportTransaction transaction;
    if (!transaction.isActive())
        return ImportOutcome::Failed;

    QSqlQuery find(transaction.database());
    find.prepare(QLatin1String(kFindSample));
    find.addBindValue(sample.chkDatetime);
    find.addBindValue(sample.machineId);
    if (!transaction.exec(find))
        return ImportOutcome::Failed;
    if (find.next())
        return ImportOutcome::Duplicate;
    find.finish();

    QString sex;
    if (sample.sex == RecordFields::Sex::Male)
        sex = word("男");
    else if (sample.sex == RecordFields::Sex::Female)
        sex = word("女");
    const char *unit = sample.age.unit == RecordFields::AgeUnit::Days     ? "天"
                       : sample.age.unit == RecordFields::AgeUnit::Months ? "月"
                                                                          : "岁";
    const QString empty(QLatin1String(""));
    const QVariantList patient = {
        sample.name, sex, sample.age.number.isNull() ? empty : sample.age.number, word(unit),
        sample.patientId, sample.chkDatetime, empty, sample.office, sample.patientType,
        sample.sampleType, sample.panelId, sample.panelLot, sample.panelIndex, sample.errcode,
        sample.machineId, empty, ResultText::errcodeText(sample.errcode, sample.grade), 0,
        empty, empty, empty, sample.unitType, QStringLiteral("0"), QStringLiteral("0"),
        sample.idCard, sample.grade, sample.panelInfo,
    };
    QSqlQuery insert(transaction.database());
    insert.prepare(QLatin1String(kInsertPatient));
    for (const QVariant &value : patient)
        insert.addBindValue(value);
    if (!transaction.exec(insert))
        return ImportOutcome::Failed;

    const QString uid = sample.key().patientUid();
    QSqlQuery test(transaction.database());
    test.prepare(QLatin1String(kInsertTest));
    for (const PatientSample::Test &t : sample.tests) {
        test.addBindValue(uid);
        test.addBindValue(t.id);
        test.addBindValue(t.name);
        test.addBindValue(t.result);
        test.addBindValue(t.mark.isEmpty() ? QVariant(QVariant::String) : QVariant(t.mark));
        test.addBindValue(t.unit);
        test.addBindValue(t.low);
        test.addBindValue(t.high);
        if (!transaction.exec(test))
            return ImportOutcome::Failed;
    }
    if (!transaction.commit())
        return ImportOutcome::Failed;
    refreshModels();
    return ImportOutcome::Stored;
}

void PatientResultImporter::refreshModels()
{
    // Unsaved edits of the page live in the patient model; re-reading it would drop them,
    // so the new sample then shows at the page's next refresh instead.
    AccessInterface *access = AccessInterface::instance();
    PatientInfoSqlTableModel *patients = access->patientInfoModel();
    if (!patients || patients->isDirty())
        return;
    patients->select();
    if (PatientTestSqlTableModel *tests = access->patientTestModel())
        tests->setFilter(SqlText::equals(QStringLiteral("Patient_UID"), QString()));
}
