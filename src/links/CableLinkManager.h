#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class PortEnumerator;
class SerialCom;
struct SerialPortEntry;

// The serial links of the Cable kind: finds analyzers by greeting every free port, keeps the
// links whose analyzer names itself within its deadline, follows bridges plugged in and
// pulled out, and restarts every link when the baud rate changes. The main window hosts it
// and draws the device labels from its signals.
class CableLinkManager final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultIdentifyMs = 5000;

    explicit CableLinkManager(PortEnumerator *ports, QObject *parent = nullptr);
    ~CableLinkManager() override;

    void setIdentifyDeadlineMs(int ms) { m_identifyMs = ms; }

    // Entries waiting for each analyzer, by Machine_ID; acknowledged entries leave it.
    void setWireUploads(const QMap<QString, QList<QVariantMap>> &uploads);
    QMap<QString, QList<QVariantMap>> wireUploads() const { return m_wireUploads; }

    // False when no serial port exists at all.
    bool scanSerialPorts();
    QList<SerialCom *> serialLinks() const;
    QStringList deviceComs() const { return m_comsInUse; }
    SerialCom *link(const QString &port) const { return m_links.value(port); }
    // Closes every link and forgets the identified ports (a baud-rate change).
    void closeAll();

public slots:
    void attachAnalyzer(QString com, QString deviceNum);
    void CloseSerialCom();
    void Add_Device();
    void Remove_Device();
    void applyBaudRate();

signals:
    void deviceIdentified(QString com, QString machineId);
    void deviceDropped(QString com);
    void noSerialPorts();
    void searchFinished();
    void recordArriving();
    void uploadAcknowledged(QString timeStamp, QString machineId);

private:
    void openLink(const SerialPortEntry &port);
    void dropLink(const QString &port);
    void dropIfUnidentified(const QString &port);
    void armCloseUp();

    PortEnumerator *m_ports;
    QMap<QString, SerialCom *> m_links;
    QMap<QString, qint64> m_openedAtMs;
    QStringList m_comsInUse;
    QMap<QString, QList<QVariantMap>> m_wireUploads;
    int m_identifyMs = DefaultIdentifyMs;
};
