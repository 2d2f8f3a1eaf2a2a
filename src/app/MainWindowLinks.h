#pragma once

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QStringList>
#include <QVariantMap>

class CableLinkManager;
class DeviceBar;
class LanAnnouncer;
class LanServer;
class PortEnumerator;
class UsbBridgeWatcher;
class QAbstractButton;
class QLabel;
class QWidget;
class SerialCom;
class WaitDialog;

// What the main window hosts of the analyzer links: the serial links and the USB watch of the
// Cable kind, the LAN server and its announce of the Lan kind, and the device labels both put
// in the device bar of the main tool bar. The main window keeps its own slot names and forwards to this.
class MainWindowLinks final : public QObject
{
    Q_OBJECT
public:
    // How the kinds start when the callers below pass no value of their own. The program runs
    // on the defaults; tests and trial runs hand in a port list, shorter times and free ports.
    struct StartOptions {
        PortEnumerator *ports = nullptr; // null: the system's list; a handed-in list is polled
        int identifyMs = 0;              // 0: CableLinkManager::DefaultIdentifyMs
        int pollMs = 0;                  // 0: UsbBridgeWatcher::DefaultPollMs
        quint16 probePort = 0;           // 0: the announce port
        int probeMs = 0;                 // 0: LanProbe::DefaultDurationMs
        quint16 serverPort = 0;          // 0: LanServer::DefaultPort
        quint16 announcePort = 0;        // 0: the announce port
    };
    static void setStartOptions(const StartOptions &options);
    // The serial ports as the links see them: the list handed in, else the system's.
    static PortEnumerator *portList();
    // Where the LAN server and the probe listen: 127.0.0.1 when VEXALINE_LAN_LOOPBACK_ONLY is
    // set (the LAN kind then never reaches a real interface), every address otherwise.
    static QHostAddress lanBindAddress();

    // `window` parents the message boxes; `waitDialog` is shown whenever results arrive.
    MainWindowLinks(QWidget *window, DeviceBar *deviceBar, QAbstractButton *findDeviceButton,
                    WaitDialog *waitDialog, QObject *parent = nullptr);
    ~MainWindowLinks() override;

    // The main window builds its tool bar after the links of its kind have started.
    void setDeviceBar(DeviceBar *deviceBar);
    void setFindDeviceButton(QAbstractButton *button);

    // Cable kind: the process-wide USB watcher and the link
    // manager; `ports` null means the system's port list.
    void startCable(const QMap<QString, QList<QVariantMap>> &wireUploads,
                    PortEnumerator *ports = nullptr);
    // The search, as the find-device button and the language slot run it.
    void searchDevices();
    // Closes every analyzer link of the kind for the rest of the run: serial links are not
    // opened again on a plug-in, the LAN port takes no connection (a restore).
    void stopAll();

    // Lan kind. The probe runs a local event loop for `probeMs`; true means another server
    // answered and the program must not start (the notice has been shown).
    // A null address is lanBindAddress().
    bool probeLanServer(quint16 port = 0, int probeMs = 0,
                        const QHostAddress &address = QHostAddress());
    bool startLan(quint16 serverPort = 0, const QHostAddress &address = QHostAddress());

    CableLinkManager *cableLinks() const { return m_cable; }
    LanServer *lanServer() const { return m_lan; }
    LanAnnouncer *lanAnnouncer() const { return m_announcer; }
    QList<SerialCom *> serialLinks() const;
    QStringList deviceComs() const;
    void sendLanSyncRequest(QDateTime begin, QDateTime end);
    QList<QLabel *> deviceLabels() const;

public slots:
    void applyBaudRate();

signals:
    // The patient page marks the acknowledged row of that analyzer (`acknowledgeUpload`).
    void wireUploadAcknowledged(QString timeStamp, QString machineId);
    // A LAN result was stored (the patient page follows the sample store itself).
    void lanResultStored();

private:
    static constexpr int kLabelPadding = 4;
    // A device label as wide as its text (at least `minimumWidth`).
    static void fitToText(QLabel *label, int minimumWidth, int height);
    // Created by the first Cable start and kept until the process ends.
    static UsbBridgeWatcher *s_deviceWatcher;
    void addCableLabel(const QString &com, const QString &machineId);
    void removeCableLabel(const QString &com);
    void addLanLabel(QTcpSocket *socket, const QString &deviceId);
    void dropLabel(QPointer<QLabel> label);
    void removeLanLabel(QTcpSocket *socket);
    void showWait();

    QWidget *m_window;
    QPointer<DeviceBar> m_deviceBar;
    QPointer<QAbstractButton> m_findButton;
    QPointer<WaitDialog> m_waitDialog;
    CableLinkManager *m_cable = nullptr;
    LanServer *m_lan = nullptr;
    LanAnnouncer *m_announcer = nullptr;
    QMap<QString, QPointer<QLabel>> m_cableLabels;
    QHash<QTcpSocket *, QPointer<QLabel>> m_lanLabels;
};
