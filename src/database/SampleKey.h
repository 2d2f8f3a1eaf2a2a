#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// A sample is identified by its check time (Unix seconds) and the machine number (six
// characters from a cable or the LAN, any length from the cloud); its test rows carry the
// Patient_UID built from both. Every importer, the patient
// page, the LIS sender and the reports make and read the key here, so the form cannot drift.
struct SampleKey
{
    qint64 chkDatetime = -1;
    QString machineId;

    bool isValid() const { return chkDatetime >= 0 && !machineId.isEmpty(); }

    // Check time in upper-case hexadecimal without prefix or leading zeros, then the machine
    // number: 1609459200 and "000123" give "5FEE6600000123".
    QString patientUid() const;
    static QString patientUid(qint64 chkDatetime, const QString &machineId);
    // The same UID as an SQL expression over a row's own check time and machine columns, so
    // a filter can find a sample's tests by its key without splitting UIDs.
    static QString patientUidSql(const QString &chkDatetimeColumn,
                                 const QString &machineIdColumn);

    // Splits a Patient_UID whose last six characters are the machine number; an unreadable
    // UID gives an invalid key. A UID alone cannot tell where a machine number of another
    // length begins (its characters may be hexadecimal digits too): where the sample's row
    // is at hand, compare against patientUid() or patientUidSql() instead.
    static SampleKey fromPatientUid(const QString &patientUid);

    friend bool operator==(const SampleKey &a, const SampleKey &b)
    {
        return a.chkDatetime == b.chkDatetime && a.machineId == b.machineId;
    }
    friend bool operator!=(const SampleKey &a, const SampleKey &b) { return !(a == b); }
};

inline uint qHash(const SampleKey &key, uint seed = 0)
{
    return qHash(key.chkDatetime, seed) ^ qHash(key.machineId, seed);
}

Q_DECLARE_METATYPE(SampleKey)
