#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The period of days the sync dialog asks for again: from the first day's local 00:00:00 to
// the last day's local 23:59:59, in Unix seconds as the analyzers count them (unsigned 32-bit),
// and the requests and the patient filter that carry it.
class SyncPeriod final
{
public:
    SyncPeriod(const QDate &firstDay, const QDate &lastDay);

    quint32 from() const { return m_from; }
    quint32 to() const { return m_to; }

    // A cloud query never reaches back before the device's restore time: `from` is raised to
    // it when it lies earlier. True when it was raised.
    bool raiseTo(quint32 floor);

    // "MSG_M_TIMESTAMP_" + from + "_" + to, each in decimal with at least ten digits.
    QByteArray serialRequest() const;
    // The cloud query of the machine (the last six characters of the device number).
    QString cloudFilter(const QString &deviceNo) const;
    // The patient list's filter for the same period; both numbers are our own.
    QString patientFilter() const;

private:
    quint32 m_from;
    quint32 m_to;
};
