#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// One QC run: the rows of Table_QCResult (one per test) that share a lot, a machine and a
// check time. The QC search hands runs to the result list as texts "lot#&#machine#&#time",
// the time in whole Unix seconds.
struct QcRunKey
{
    QString lot;
    QString machineId;
    qint64 chkDatetime = -1;

    static QString separator() { return QStringLiteral("#&#"); }

    bool isValid() const { return chkDatetime >= 0; }

    // "L1#&#A00123#&#1700000000"; the time is always written as an integer, never in the
    // exponent form a double's text would take.
    QString text() const;
    // Reads a key from the right: a lot may itself hold the separator, a machine number and a
    // time never do. A text without two separators or with no time gives an invalid key.
    static QcRunKey fromText(const QString &key);

    // The stored check time (a double column) as whole seconds; -1 when it is no number.
    static qint64 checkTimeOf(const QVariant &stored);

    friend bool operator==(const QcRunKey &a, const QcRunKey &b)
    {
        return a.chkDatetime == b.chkDatetime && a.machineId == b.machineId && a.lot == b.lot;
    }
    friend bool operator!=(const QcRunKey &a, const QcRunKey &b) { return !(a == b); }
};

inline uint qHash(const QcRunKey &key, uint seed = 0)
{
    return qHash(key.chkDatetime, seed) ^ qHash(key.machineId, seed) ^ qHash(key.lot, seed);
}
