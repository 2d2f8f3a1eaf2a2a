/*
 * Turns stored patient rows into the entries sent to the analyzers, each a map of named values
 * that json() makes into bytes. The wire list covers the stored machines at once: storedMachines
 * supplies the keys, then one query over the marked rows fills the lists. The wireless list serves
 * a single machine and goes through the caller's table model, which keeps the sort and filter set
 * here. Both build their entries with entryOf, and the upload marks are read but not changed.
 */
#include "links/PatientInfoUpload.h"

#include "database/PatientRecord.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "links/AnalyzerJsonWriter.h"

#include "foundation/LogCategories.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStringList>

namespace {
void fetchAll(QSqlTableModel *model)
{
    // rowCount() counts only the rows fetched so far, and the model may load a long result in
    // blocks; without this loop the rows behind the first block would be missing from the list.
    while (model->canFetchMore())
        model->fetchMore();
}

QList<QVariantMap> entriesOf(QSqlTableModel *model, bool withoutName)
{
    fetchAll(model);
    QList<QVariantMap> entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries.append(
            PatientInfoUpload::entryOf(PatientRecord::fromRow(model->record(row)), withoutName));
    return entries;
}

// Every machine that has a sample, read as hops along the key (machine first): one look-up
// per machine instead of a walk over every sample. A sample without a machine counts as the
// machine "", as the list always had it.
QStringList storedMachines(const QSqlDatabase &db)
{
    QStringList machines;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A NULL or empty Machine_ID is asked for on its own, because neither is greater than the
    // empty text the hops below start from.
    if (q.exec(QStringLiteral("SELECT 1 FROM Table_PatientInfo WHERE Machine_ID IS NULL "
                              "OR Machine_ID = '' LIMIT 1")) && q.next())
        machines.append(QString());
    if (!q.prepare(QStringLiteral("SELECT min(Machine_ID) FROM Table_PatientInfo "
                                  "WHERE Machine_ID > ?"))) {
        qCWarning(lcLinks) << "wire upload list: machines not read:" << q.lastError().text();
        return machines;
    }
    // Every other machine sorts after "".
    QVariant last = QStringLiteral("");
    for (;;) {
        q.bindValue(0, last);
        if (!q.exec()) {
            qCWarning(lcLinks) << "wire upload list: machines not read:"
                               << q.lastError().text();
            break;
        }
        // min() over no rows still yields one row, holding NULL, and that ends the hops: with
        // machines A1 and B2 the bound value runs "", A1, B2, and the next answer is NULL.
        if (!q.next() || q.value(0).isNull())
            break;
        last = q.value(0);
        machines.append(last.toString());
        // Releases the result but keeps the prepared statement for the next hop.
        q.finish();
    }
    return machines;
}
}

QString PatientInfoUpload::ageInDays(const QString &age, const QString &unit)
{
    static const QStringList years{QStringLiteral("岁"), QStringLiteral("Years"),
                                   QStringLiteral("Ano"), QStringLiteral("Anni"),
                                   QStringLiteral("Años")};
    static const QStringList months{QStringLiteral("月"), QStringLiteral("Months"),
                                    QStringLiteral("Mês"), QStringLiteral("Mesi"),
                                    QStringLiteral("Mes")};
    // Stays 0 for a unit in neither list. "2" with "Years" gives "730", "3" with "Months" gives
    // "90".
    int factor = 0;
    if (years.contains(unit))
        factor = 365;
    else if (months.contains(unit))
        factor = 30;
    if (factor == 0)
        return age;
    bool ok = false;
    // With a year or month unit, text that is no whole number, empty text included, becomes "0".
    const qint64 value = age.trimmed().toLongLong(&ok);
    return QString::number(ok ? value * factor : 0);
}

QVariantMap PatientInfoUpload::entryOf(const PatientRecord &patient, bool withoutName)
{
    return QVariantMap{
        {QStringLiteral("name"), withoutName ? QStringLiteral(" ") : patient.name},
        {QStringLiteral("id"), patient.patientId},
        {QStringLiteral("age"), ageInDays(patient.age, patient.ageUnit)},
        {QStringLiteral("sex"), patient.sex},
        {QStringLiteral("division"), patient.patientType},
        {QStringLiteral("office"), patient.office},
        {QStringLiteral("machineid"), patient.machineId},
        {QStringLiteral("chkdatetime"), qint32(patient.chkDatetime)},
    };
}

QByteArray PatientInfoUpload::json(const QVariantMap &entry)
{
    return AnalyzerJsonWriter::serialize(entry);
}

QMap<QString, QList<QVariantMap>> PatientInfoUpload::buildWireUploadList(
    const QSqlDatabase &db)
{
    QMap<QString, QList<QVariantMap>> uploads;
    // Each machine is entered with an empty list first, so one without marked rows is still a key
    // of the result.
    for (const QString &machine : storedMachines(db))
        uploads.insert(machine, {});
    QSqlQuery marked(db);
    marked.setForwardOnly(true);
    if (!marked.exec(QStringLiteral("SELECT * FROM Table_PatientInfo WHERE Upload_Wire = '1' "
                                    "ORDER BY Machine_ID, Sample_ChkDatetime"))) {
        qCWarning(lcLinks) << "wire upload list: marked samples not read:"
                           << marked.lastError().text();
    }
    while (marked.next()) {
        const PatientRecord patient = PatientRecord::fromRow(marked.record());
        // operator[] adds the list when the machine is not a key yet, as after a failed machine
        // query. The rows arrive by check time, so each list keeps that order.
        uploads[patient.machineId].append(entryOf(patient, false));
    }
    return uploads;
}

QList<QVariantMap> PatientInfoUpload::buildWirelessUploadList(QSqlTableModel *model,
                                                             const QString &machineId)
{
    model->setSort(PatientInfoTable::ChkDatetimeColumn, Qt::AscendingOrder);
    model->setFilter(SqlText::equals(PatientInfoTable::Machine_ID, machineId)
                     + QStringLiteral(" and ")
                     + SqlText::equals(PatientInfoTable::Upload_Wireless, QStringLiteral("1")));
    // The sort order takes effect only with a select, so it has to be set before this call.
    model->select();
    return entriesOf(model, true);
}
