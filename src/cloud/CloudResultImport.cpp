// The cloud result import. The MongoDB reader's documentRead is
// connected (queued) to storeDocument, so everything here runs in the GUI thread,
// one document at a time, in the order the reader found them.
//
// The sample store writes each sample in one transaction, bound values only: the patient row
// and all its test rows are stored together or not at all, and nothing from the document
// reaches SQL as text. No model is touched, so pending edits on the patient page are neither
// submitted nor thrown away by an arriving result; the page follows the store's notice. A
// result the database refuses (a full disk) is announced like those of the other roads, so the
// main window shows it until that analyzer's next stored result.
#include "cloud/CloudResultImport.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudResultDocument.h"
#include "database/AccessInterface.h"
#include "database/SampleStore.h"
#include "database/UnitConversion.h"
#include "foundation/LogCategories.h"
#include "links/QcResultImporter.h"
#include "links/RecordSink.h"
#include "links/RecordStoreNotice.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

void refuse(const QString &what, const QString &why)
{
    const QString line = QStringLiteral("ERROR - cloud %1 not stored: %2").arg(what, why);
    qCWarning(lcCloud).noquote() << line;
    CloudErrorLog::write(line);
}

// A document that cannot be stored at all is a result the lab lacks: the operator sees it.
void refuseDocument(const QJsonObject &document, const QString &what, const QString &why)
{
    refuse(what, why);
    const QJsonValue machine = document.value(QStringLiteral("machineid"));
    RecordStoreNotice::instance()->notStored(
        machine.isString() && !machine.toString().isEmpty() ? machine.toString()
                                                            : QStringLiteral("?"),
        QCoreApplication::translate("CloudResultImport", "云端结果文档缺少必需的内容，详见日志"));
}

// What the document held beyond the caps was not stored with the rest: said in the log and the
// error log, and shown, once the result itself is stored.
void announceLeftOut(const char *kind, const QString &machineId, qint64 chkDatetime,
                     const QStringList &leftOut)
{
    if (leftOut.isEmpty())
        return;
    // The machine id is the document's: quoted, so that a line break in it starts no line.
    const QString quoted = QString::fromUtf8(
        QJsonDocument(QJsonArray{machineId}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
    QStringList logged;
    for (const QString &part : leftOut) {
        logged << QStringLiteral("ERROR - cloud %1 of analyzer %2 checked at %3 stored without "
                                 "its %4")
                      .arg(QLatin1String(kind), quoted)
                      .arg(chkDatetime)
                      .arg(part);
    }
    for (const QString &line : qAsConst(logged))
        CloudErrorLog::write(line);
    RecordStoreNotice::instance()->partlyStored(
        machineId, logged.join(QStringLiteral("; ")),
        QCoreApplication::translate("CloudResultImport",
                                    "云端结果文档中超出上限的内容没有保存，详见日志"));
}

// A newly stored cloud sample goes on to the LIS at once, and only after its commit.
void forwardToLis(const SampleKey &key)
{
    if (RecordSink *sink = RecordSink::current())
        sink->forwardStoredSample(key);
}

// The stored words keep the translation context they always had.
const char kWordsContext[] = "AccessInterface";

// What the document held of the wrong type is read as "" or 0 and said in the log.
void warn(const QString &what, const QStringList &warnings)
{
    for (const QString &warning : warnings)
        qCWarning(lcCloud).noquote() << "cloud" << what << warning;
}

// Each test is marked in the unit system of the sample at its turn: the sample switches to the
// conventional system at its first conventional unit and stays there. The tests come TG
// before LDL-C, so the LDL-C rule sees the sample's own TG.
void markTests(PatientSample *sample)
{
    AccessInterface *access = AccessInterface::instance();
    access->beginSample();
    QString unitSystem = QStringLiteral("SI");
    for (SampleTest &test : sample->tests) {
        if (UnitConversion::unitSystemOf(test.Test_Name, test.Test_Unit)
            == QLatin1String("Common"))
            unitSystem = QStringLiteral("Common");
        const QString text =
            access->formatResultMark(test.Test_Name, test.Test_Result, unitSystem, true,
                                     test.Test_LRLLimit, test.Test_LRULimit);
        const bool marked = text.contains(QStringLiteral("≥"))
            || text.contains(QStringLiteral("≤")) || text.contains(QStringLiteral("---"));
        if (marked) {
            test.Result_Mark = text;
            test.Test_Result = 0;
        }
    }
    sample->unitType = unitSystem;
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

void CloudResultImport::storeDocument(QString cmd, QJsonObject document)
{
    if (cmd == QLatin1String("CMD_CHKRESULT"))
        insertChkResult(document);
    else if (cmd == QLatin1String("CMD_QCRESULT"))
        insertQCResult(document);
}

bool CloudResultImport::insertChkResult(const QJsonObject &document)
{
    if (!AccessInterface::instance()->isOpen())
        return false;
    // Results of panels 50 and above are no patient results: nothing to store, no message.
    const QJsonValue panel = document.value(QStringLiteral("panelid"));
    if (panel.isDouble() && panel.toDouble() >= 50)
        return false;

    PatientSample sample;
    QStringList warnings;
    QString why;
    QStringList leftOut;
    if (!CloudResultDocument::readSample(document, &sample, &warnings, &why, &leftOut)) {
        refuseDocument(document, QStringLiteral("sample"), why);
        return false;
    }
    warn(QStringLiteral("sample %1:").arg(sample.key().patientUid()), warnings);
    markTests(&sample);
    // A sample already here (the same notice twice, or a range fetch) is left alone.
    const StoreResult result = SampleStore::instance()->store(sample, kWordsContext);
    if (result.isRefused())
        RecordStoreNotice::instance()->refusedByDatabase(sample.machineId, result);
    if (!result.isStored())
        return false;
    RecordStoreNotice::instance()->stored(sample.machineId);
    announceLeftOut("sample", sample.machineId, sample.chkDatetime, leftOut);
    forwardToLis(sample.key());
    return true;
}

bool CloudResultImport::insertQCResult(const QJsonObject &document)
{
    if (!AccessInterface::instance()->isOpen())
        return false;
    QcRun run;
    QStringList warnings;
    QString why;
    QStringList leftOut;
    if (!CloudResultDocument::readQc(document, &run, &warnings, &why, &leftOut)) {
        refuseDocument(document, QStringLiteral("QC result"), why);
        return false;
    }
    const QcRun::Result &result = run.results.constFirst();
    const QString what = QStringLiteral("QC result of %1 at %2").arg(run.machineId).arg(
        result.chkDatetime);
    warn(what + QLatin1Char(':'), warnings);
    // A result that measured no value ("≥33.3") would be charted as a 0: it is not stored.
    if (!result.measured) {
        refuse(QStringLiteral("QC result ") + QcResultImporter::describe(run, result),
               QStringLiteral("its result is no measured value"));
        return false;
    }
    // A second result of the same run and test is refused by the table's key: dropped.
    const StoreResult stored = SampleStore::instance()->store(run, true);
    if (stored.isRefused())
        RecordStoreNotice::instance()->refusedByDatabase(run.machineId, stored);
    if (!stored.isStored())
        return false;
    RecordStoreNotice::instance()->stored(run.machineId);
    announceLeftOut("QC result", run.machineId, result.chkDatetime, leftOut);
    return true;
}
