#pragma once

#include "links/ReceivedRecord.h"
#include "links/RecordSink.h"

#include "FakePortEnumerator.h"
#include "PtyPair.h"

#include <QByteArray>
#include <QList>
#include <QSerialPort>
#include <QStringList>

#include <functional>

// Stands in for the LIS forward and the record import: the LIS side writes to a real serial
// port (a pty in the test) and every call is logged in order.
class RecordingSink final : public RecordSink
{
public:
    QStringList events;
    QStringList stored;
    Fate storeResult = Fate::Handled;
    QSerialPort lis;

    explicit RecordingSink(const QString &lisPort = QString())
    {
        setCurrent(this);
        if (!lisPort.isEmpty()) {
            lis.setPortName(lisPort);
            lis.open(QIODevice::ReadWrite);
        }
    }
    ~RecordingSink() override { setCurrent(nullptr); }

    void forwardToLis(const ReceivedRecord &record) override
    {
        events.append(QStringLiteral("lis:") + QString::fromLatin1(record.bytes().left(12)));
        forwardedKeys.append(record.sampleKey());
        if (watch)
            watch(record, true);
        if (lis.isOpen()) {
            lis.write('\x0B' + record.bytes() + "\x1C\x0D");
            lis.waitForBytesWritten(1000);
        }
    }
    Fate storeRecord(const ReceivedRecord &record, Origin origin,
                     const QString &analyzer) override
    {
        lastAnalyzer = analyzer;
        events.append(QStringLiteral("store:") + record.text().left(12));
        stored.append(record.text());
        storedKeys.append(record.sampleKey());
        if (watch)
            watch(record, false);
        lastOrigin = origin;
        return storeResult;
    }
    Origin lastOrigin = Origin::Serial;
    QString lastAnalyzer;
    QList<SampleKey> forwardedKeys;
    QList<SampleKey> storedKeys;
    // Sees each record while the link hands it over (true: to the LIS forward).
    using Watch = std::function<void(const ReceivedRecord &, bool)>;
    Watch watch;
};

// The analyzer's end of a cable, written by hand.
inline QByteArray helloAnswer(const QByteArray &machine)
{
    return "MSG_CONNECT" + machine + "END";
}

inline QByteArray ackFor(const QByteArray &machine, qint64 checkTime)
{
    return "MSG_M_UPDATE_" + machine + "_" + QByteArray::number(checkTime) + "_END";
}

inline QByteArray framed(const QByteArray &record)
{
    return '\x0B' + record + "\x1C\x0D";
}
