#pragma once

#include "links/ReceivedRecord.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A cable result the database refused, kept until it is stored: the record as the analyzer
// sent it, the link it came on and when, and the file that keeps it across an exit or a crash.
// The cable has no acknowledgement, so the analyzer never sends such a result again: this is
// the only copy.
class KeptResult final
{
public:
    KeptResult() = default;
    KeptResult(quint64 number, const ReceivedRecord &record, const QString &analyzer,
               qint64 receivedAt);

    // The order of arrival, carried on over restarts.
    quint64 number() const { return m_number; }
    // A result whose file has not been written yet takes the next free number when its own
    // names a file that is there already.
    void setNumber(quint64 number) { m_number = number; }
    const ReceivedRecord &record() const { return m_record; }
    // The link and the analyzer, as the log names them ("ttyUSB0 (A1B2C3)").
    const QString &analyzer() const { return m_analyzer; }
    qint64 receivedAt() const { return m_receivedAt; }

    // Where it is kept; empty while it lives only in memory (its file could not be written).
    const QString &file() const { return m_file; }
    void setFile(const QString &file) { m_file = file; }
    bool isOnDisk() const { return !m_file.isEmpty(); }

    // What the record names, to tell the operator which result it is.
    QString machineId() const;
    qint64 checkTime() const;
    bool isQc() const;
    // The patient's name, else the case number (empty when the analyzer sent neither); for a
    // QC run the control material's lot.
    const QString &patient() const { return m_patient; }
    // "analyzer A1B2C3, checked 2024-06-14 09:41:07, 张三" for the log.
    QString describe() const;

    // The file's content: the record's bytes as they came, with what was known of them.
    QByteArray toJson() const;
    // False, with the reason, for a text that is no kept result of this program.
    static bool fromJson(const QByteArray &json, KeptResult *result, QString *error);

private:
    static QString patientOf(const ReceivedRecord &record);

    quint64 m_number = 0;
    ReceivedRecord m_record;
    QString m_analyzer;
    qint64 m_receivedAt = 0;
    QString m_file;
    QString m_patient;
};
