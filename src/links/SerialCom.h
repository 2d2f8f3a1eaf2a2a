#pragma once

#include "links/SerialFramer.h"
#include "links/UploadQueue.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QSerialPort;
class ClockTimer;
class ReceivedRecord;
struct SerialPortEntry;

// The link to one analyzer on one serial port: greets it, recognises its answer, hands every
// result record to the LIS forward and the import, sends edited patient records back one at a
// time and carries resend requests. Writes are paced across links: a link holds its writes
// while another link has sent or received anything within the busy window.
class SerialCom final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultBusyWindowMs = 1000;
    static constexpr int DefaultRetryMs = 300;
    static constexpr int DefaultUploadResendMs = 10000;

    explicit SerialCom(QObject *parent = nullptr);
    ~SerialCom() override;

    // False for the port the LIS holds or is to get (LISComInterface::claims), and for a port
    // that will not open. The entry of the port list tells the LIS's device by more than
    // its name.
    bool openCom(const SerialPortEntry &port);
    // A port known by its name alone (no USB ids to tell the LIS's device by).
    bool openCom(const QString &portName);
    void closeCom();
    bool isOpen() const;
    void writeCom(const QByteArray &data);
    void queueUpdate(const QList<QVariantMap> &entries);

    QString portName() const { return m_portName; }
    // Set once the analyzer has answered the hello.
    QString machineId() const { return m_machineId; }
    bool isBusy() const;
    int deferredWrites() const { return int(m_deferred.size()); }
    const UploadQueue &pendingUploads() const { return m_uploads; }
    const SerialFramer &framer() const { return m_framer; }

    void setBusyWindowMs(int ms) { m_busyWindowMs = ms; }
    void setRetryMs(int ms);
    void setUploadResendMs(int ms);

signals:
    void recordArrived();
    void analyzerIdentified(QString com, QString deviceNum);
    void updateAccess(QString timeStamp);

public slots:
    void readIncoming();

private:
    void markBusy();
    bool anotherLinkBusy() const;
    void flushDeferred();
    void sendCurrentUpload();
    void handle(const SerialFramer::Message &message);
    void storeRecord(const ReceivedRecord &record);

    QSerialPort *m_serialPort;
    SerialFramer m_framer;
    UploadQueue m_uploads;
    QList<QByteArray> m_deferred;
    ClockTimer *m_retryTimer;
    ClockTimer *m_uploadTimer;
    QString m_portName;
    QString m_machineId;
    qint64 m_lastActivityMs = 0;
    bool m_active = false;
    int m_busyWindowMs = DefaultBusyWindowMs;
};
