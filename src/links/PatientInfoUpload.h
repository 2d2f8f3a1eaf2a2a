#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class QSqlTableModel;
struct PatientRecord;

// One edited patient record on its way back to the analyzer that measured it: the eight
// values the analyzer takes ("age" in days), and the lists of such records the links send.
class PatientInfoUpload final
{
public:
    PatientInfoUpload() = delete;

    // Years and months (in every language of the age-unit dictionaries) become days; any
    // other unit leaves the text as the operator entered it.
    static QString ageInDays(const QString &age, const QString &unit);
    // The entry of a stored sample. In the Wireless kind the name stays on this computer
    // (" " is sent).
    static QVariantMap entryOf(const PatientRecord &patient, bool withoutName = false);
    static QByteArray json(const QVariantMap &entry);

    // Rows marked Upload_Wire = '1', oldest check time first, by Machine_ID (every machine
    // of the table has a list, possibly empty). Read by two queries, the machines and the
    // marked rows: no model is touched and no table is loaded, whatever the database holds.
    static QMap<QString, QList<QVariantMap>> buildWireUploadList(
        const QSqlDatabase &db = QSqlDatabase::database());
    // Rows of one machine marked Upload_Wireless = '1', oldest first, names withheld.
    static QList<QVariantMap> buildWirelessUploadList(QSqlTableModel *model,
                                                      const QString &machineId);
};
