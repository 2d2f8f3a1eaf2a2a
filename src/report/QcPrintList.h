#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The two QC print lists the result list hands to the QC result report: the ticked runs'
// check times ("1700000000,1700000100,") and their machine numbers as SQL literals
// ("'A00123','A00123',"), every entry followed by ",". Entry k of one list belongs to entry k
// of the other: a run is the pair, never any time with any machine.
class QcPrintList final
{
public:
    struct Run
    {
        qint64 chkDatetime = -1;
        QString machineId;

        friend bool operator==(const Run &a, const Run &b)
        {
            return a.chkDatetime == b.chkDatetime && a.machineId == b.machineId;
        }
    };

    QcPrintList() = delete;

    static QString checkTimes(const QVector<Run> &runs);
    static QString machineIds(const QVector<Run> &runs);

    // The runs of two lists, zipped by position. Entries that cannot be read (a time that is
    // no number, an unclosed literal) and entries without a partner are left out and named
    // in `error`; what was read is answered all the same.
    static QVector<Run> read(const QString &checkTimes, const QString &machineIds,
                             QString *error = nullptr);

    // The lists of GlobalVariable, written by the result list and read by the report.
    static void store(const QVector<Run> &runs);
    static QVector<Run> stored(QString *error = nullptr);

private:
    static bool readTimes(const QString &text, QVector<qint64> *times);
    static bool readMachines(const QString &text, QStringList *machines);
};
