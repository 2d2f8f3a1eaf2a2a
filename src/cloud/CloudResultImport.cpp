// The cloud result import. The MongoDB reader's Signals_queryResult is
// connected (queued) to Slots_insertToAccess, so everything here runs in the GUI thread,
// one document at a time, in the order the reader found them.
//
// Each sample is written in one transaction, bound values only: the patient row and all its
// test rows are stored together or not at all, and nothing from the document reaches SQL as
// text. The shared models are not used for the writes, so pending edits on the patient page
// are neither submitted nor thrown away by an arriving result; the models are refreshed
// afterwards when they hold no pending edits.
#include "cloud/CloudResultImport.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudResultDocument.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/QCTestsqlTableModel.h"
#include "database/SampleKey.h"
#include "foundation/LogCategories.h"
#include "links/RecordSink.h"

#include <QCoreApplication>

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QVariant>

namespace {

void refuse(const QString &what, const QString &why)
{
    const QString line = QStringLiteral("ERROR - cloud %1 not stored: %2").arg(what, why);
    qCWarning(lcCloud).noquote() << line;
    CloudErrorLog::write(line);
}

void refresh(QSqlTableModel *model)
{
    if (model && !model->isDirty())
        model->select();
}

bool exec(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qCWarning(lcCloud) << "database: cloud import," << what << "failed:"
                       << query.lastError().text();
    return false;
}

// A newly stored cloud sample goes on to the LIS at once, and only after its commit.
void forwardToLis(const SampleKey &key)
{
    if (RecordSink *sink = RecordSink::current())
        sink->forwardStoredSample(key);
}

// The stored words keep the translation context they always had.
QString word(const char *source)
{
    return QCoreApplication::translate("AccessInterface", source);
}

} // namespace

CloudResultImport *CloudResultImport::instance()
{
    // Kept until the process ends. The MongoDB thread may be the first to ask: the import
    // belongs to the GUI thread, which owns the database, whoever creates it.
    static CloudResultImport *import = [] {
        auto *created = new CloudResultImport;
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return import;
}

void CloudResultImport::Slots_insertToAccess(QString cmd, QJsonObject document)
{
    if (cmd == QLatin1String("CMD_CHKRESULT"))
        insertChkResult(document);
    else if (cmd == QLatin1String("CMD_QCRESULT"))
        insertQCResult(document);
}

bool CloudResultImport::insertChkResult(const QJsonObject &document)
{
    AccessInterface *access = AccessInterface::instance();
    if (!access->isOpen())
        return false;
    // Results of panels 50 and above are no patient results: nothing to store, no message.
    const QJsonValue panel = document.value(QStringLiteral("panelid"));
    if (panel.isDouble() && panel.toDouble() >= 50)
        return false;

    CloudResultDocument sample;
    QString why;
    if (!CloudResultDocument::readSample(document, &sample, &why)) {
        refuse(QStringLiteral("sample"), why);
        return false;
    }
    const SampleKey key{sample.chkDatetime, sample.machineId};

    QSqlDatabase db = QSqlDatabase::database();
    {
        QSqlQuery stored(db);
        stored.prepare(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo "
                                      "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"));
        stored.addBindValue(key.chkDatetime);
        stored.addBindValue(key.machineId);
        if (!exec(stored, "the duplicate check") || !stored.next())
            return false;
        if (stored.value(0).toInt() > 0)
            return false; // already here (the same notice twice, or a range fetch)
    }

    QString age;
    CloudResultDocument::AgeUnit unit;
    CloudResultDocument::ageOf(sample.age, &age, &unit);
    const QString ageUnit = unit == CloudResultDocument::Months ? word("月")
        : unit == CloudResultDocument::Days                     ? word("天")
                                                                : word("岁");
    QString sex = sample.sex;
    if (sex == QLatin1String("female"))
        sex = word("女");
    else if (sex == QLatin1String("male"))
        sex = word("男");

    // Tests in descending name order (TG before LDL-C); the sample switches to the
    // conventional system at its first conventional unit and stays there.
    const QString uid = key.patientUid();
    QString unitSystem = QStringLiteral("SI");
    QList<QVariantList> testRows;
    access->beginSample();
    for (const CloudResultDocument::Test &test : sample.tests) {
        if (AccessInterface::unitSystemOf(test.name, test.unit) == QLatin1String("Common"))
            unitSystem = QStringLiteral("Common");
        const QString text = access->formatResultMark(test.name, test.result, unitSystem, true,
                                              test.linearityLow, test.linearityHigh);
        const bool marked = text.contains(QStringLiteral("≥"))
            || text.contains(QStringLiteral("≤")) || text.contains(QStringLiteral("---"));
        testRows << QVariantList{uid,
                                 test.id,
                                 test.name,
                                 marked ? 0.0 : test.result,
                                 test.referenceLow,
                                 test.referenceHigh,
                                 test.unit,
                                 marked ? QVariant(text) : QVariant(QVariant::String),
                                 test.linearityLow,
                                 test.linearityHigh};
    }

    if (!db.transaction()) {
        qCWarning(lcCloud) << "database: cloud import, no transaction:" << db.lastError().text();
        return false;
    }
    bool ok = true;
    {
        QSqlQuery row(db);
        row.prepare(QStringLiteral(
            "INSERT INTO Table_PatientInfo (Patient_Name, Patient_Sex, Patient_Age, Age_Unit, "
            "Patient_ID, Sample_ChkDatetime, Patient_BedID, Patient_Office, Patient_Type, "
            "Sample_Type, Panel_ID, Panel_Lot, Panel_Index, Panel_Errcode, Machine_ID, "
            "Patient_Diagnosis, Patient_Remark, Sample_SendDatetime, Submitter, Operator, "
            "Reviewer, Unit_Type, Upload_Wire, Upload_Wireless, Patient_Idcard, Errcode_Grade, "
            "Panel_Info) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        const QVariantList values{QString(""),
                                  sex,
                                  age,
                                  ageUnit,
                                  sample.patientId,
                                  key.chkDatetime,
                                  QString(""),
                                  sample.office,
                                  sample.division,
                                  sample.sampleType,
                                  sample.panelId,
                                  sample.panelLot,
                                  sample.panelIndex,
                                  sample.errcode,
                                  sample.machineId,
                                  QString(""),
                                  AccessInterface::errcodeText(sample.errcode, sample.grade),
                                  0,
                                  QString(""),
                                  QString(""),
                                  QString(""),
                                  unitSystem,
                                  QStringLiteral("0"),
                                  QStringLiteral("0"),
                                  QString(""),
                                  sample.grade,
                                  sample.panelInfo(false)};
        for (const QVariant &v : values)
            row.addBindValue(v);
        ok = exec(row, "the patient row");
    }
    if (ok) {
        QSqlQuery test(db);
        test.prepare(QStringLiteral(
            "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
            "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark, Test_LRLLimit, "
            "Test_LRULimit) VALUES (?,?,?,?,?,?,?,?,?,?)"));
        for (const QVariantList &values : qAsConst(testRows)) {
            for (const QVariant &v : values)
                test.addBindValue(v);
            if (!exec(test, "a test row")) {
                ok = false;
                break;
            }
        }
    }
    if (!ok || !db.commit()) {
        db.rollback();
        qCWarning(lcCloud) << "database: cloud sample" << uid << "not stored";
        return false;
    }

    refresh(access->patientInfoModel());
    refresh(access->patientTestModel());
    forwardToLis(key);
    return true;
}

bool CloudResultImport::insertQCResult(const QJsonObject &document)
{
    AccessInterface *access = AccessInterface::instance();
    if (!access->isOpen())
        return false;
    CloudResultDocument qc;
    QString why;
    if (!CloudResultDocument::readQc(document, &qc, &why)) {
        refuse(QStringLiteral("QC result"), why);
        return false;
    }

    double targetCommon = 0;
    double sdCommon = 0;
    double targetSi = 0;
    double sdSi = 0;
    // A value of one unit system in the other, rounded to that system's decimals.
    auto converted = [&](double value, bool toCommon) {
        const double other = toCommon ? access->siToCommon(qc.name, value)
                                      : access->commonToSi(qc.name, value);
        const QString system = toCommon ? QStringLiteral("Common") : QStringLiteral("SI");
        return AccessInterface::formatResult(qc.name, other, system).toDouble();
    };
    auto fromSi = [&](double target, double sd) {
        targetSi = target;
        sdSi = sd;
        targetCommon = converted(target, true);
        sdCommon = converted(sd, true);
    };
    QSqlDatabase db = QSqlDatabase::database();
    if (!qc.target.isEmpty() && !qc.targetSd.isEmpty()) {
        const double target = qc.target.trimmed().toDouble();
        const double sd = qc.targetSd.trimmed().toDouble();
        if (AccessInterface::unitSystemOf(qc.name, qc.unit) == QLatin1String("Common")) {
            targetCommon = target;
            sdCommon = sd;
            targetSi = converted(target, false);
            sdSi = converted(sd, false);
        } else {
            fromSi(target, sd);
        }
    } else {
        // No targets in the document: those of this lot, panel and test's first stored run,
        // else the lot's targets from the target table, else none.
        QSqlQuery earlier(db);
        earlier.prepare(QStringLiteral(
            "SELECT Target_Common, Target_SI, SD_Common, SD_SI FROM Table_QCResult "
            "WHERE Lot = ? AND Panel_ID = ? AND Test_Name = ? ORDER BY rowid LIMIT 1"));
        earlier.addBindValue(qc.lot);
        earlier.addBindValue(qc.panelId);
        earlier.addBindValue(qc.name);
        if (!exec(earlier, "the target look-up"))
            return false;
        if (earlier.next()) {
            targetCommon = earlier.value(0).toDouble();
            targetSi = earlier.value(1).toDouble();
            sdCommon = earlier.value(2).toDouble();
            sdSi = earlier.value(3).toDouble();
        } else {
            QSqlQuery table(db);
            table.prepare(QStringLiteral(
                "SELECT Target, SD FROM Table_Target_SD WHERE Lot = ? AND Test_Name = ?"));
            table.addBindValue(qc.lot);
            table.addBindValue(qc.name);
            if (!exec(table, "the target table"))
                return false;
            if (table.next())
                fromSi(table.value(0).toDouble(), table.value(1).toDouble());
        }
    }

    if (!db.transaction())
        return false;
    QSqlQuery row(db);
    row.prepare(QStringLiteral(
        "INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, Panel_Lot, "
        "Panel_Index, Test_Name, Test_Result, Test_Unit, Target_Common, SD_Common, Target_SI, "
        "SD_SI, Panel_Info) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const QVariantList values{qc.machineId,  qc.lot,       qc.chkDatetime, qc.panelId,
                              qc.panelLot,   qc.panelIndex, qc.name,       qc.result,
                              qc.unit,       targetCommon, sdCommon,       targetSi,
                              sdSi,          qc.panelInfo(true)};
    for (const QVariant &v : values)
        row.addBindValue(v);
    // A second result of the same run and test is refused by the table's key: dropped.
    if (!row.exec() || !db.commit()) {
        db.rollback();
        return false;
    }
    refresh(access->qcResultModel());
    return true;
}
