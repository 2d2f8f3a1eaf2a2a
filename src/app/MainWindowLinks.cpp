/*
 * Connects the main window to the analyzers over serial cable or LAN and keeps their labels on the
 * device bar. One of two entry points sets up a kind: startCable joins the shared USB watcher to a
 * new CableLinkManager, and startLan creates a LanServer and a LanAnnouncer, after probeLanServer
 * has looked for another server. Signals from those objects then add, rename or remove labels,
 * show the wait dialog and re-enable the find button. The device bar and the button may arrive
 * after construction, so the code tests for them. Start options belong to the process and must be
 * set before the links start.
 */
#include "app/MainWindowLinks.h"

#include "app/DeviceBar.h"
#include "foundation/GlobalVariable.h"
#include "links/CableLinkManager.h"
#include "links/LanAnnounce.h"
#include "links/LanAnnouncer.h"
#include "links/LanProbe.h"
#include "links/LanServer.h"
#include "links/PortEnumerator.h"
#include "links/UsbBridgeWatcher.h"
#include "links/ui/LisSelDialog.h"
#include "widgets/WaitDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>

namespace {
// Shared by all instances. A null list or a zero number here means that no override is given.
MainWindowLinks::StartOptions s_options;
}

void MainWindowLinks::setStartOptions(const StartOptions &options)
{
    s_options = options;
}

PortEnumerator *MainWindowLinks::portList()
{
    return s_options.ports ? s_options.ports : PortEnumerator::system();
}

QHostAddress MainWindowLinks::lanBindAddress()
{
    // Only the presence of the variable counts, not its value: set to 0, it still limits the LAN
    // sockets to this computer.
    return qEnvironmentVariableIsSet("VEXALINE_LAN_LOOPBACK_ONLY")
        ? QHostAddress(QHostAddress::LocalHost)
        : QHostAddress(QHostAddress::Any);
}

MainWindowLinks::MainWindowLinks(QWidget *window, DeviceBar *deviceBar,
                                 QAbstractButton *findDeviceButton, WaitDialog *waitDialog,
                                 QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_deviceBar(deviceBar)
    , m_findButton(findDeviceButton)
    , m_waitDialog(waitDialog)
{
    // The dialog keeps a callback that captures this object, so the destructor has to take it
    // back. It asks for the ports at the time of each call, and gets an empty list when there is
    // no cable manager.
    LisSelDialog::setPortsInUse([this] { return deviceComs(); });
}

UsbBridgeWatcher *MainWindowLinks::s_deviceWatcher = nullptr;

MainWindowLinks::~MainWindowLinks()
{
    LisSelDialog::setPortsInUse(nullptr);
    // The watcher outlives this window; it must not go on reading a list handed in for it.
    if (m_cable && s_deviceWatcher)
        s_deviceWatcher->setPortEnumerator(nullptr);
}

// MainWindow constructs the links before its tool bar exists and hands the bar in later. Until
// then no labels are made.
void MainWindowLinks::setDeviceBar(DeviceBar *deviceBar)
{
    m_deviceBar = deviceBar;
}

void MainWindowLinks::setFindDeviceButton(QAbstractButton *button)
{
    m_findButton = button;
}

void MainWindowLinks::showWait()
{
    if (m_waitDialog)
        m_waitDialog->show();
}

void MainWindowLinks::startCable(const QMap<QString, QList<QVariantMap>> &wireUploads,
                                 PortEnumerator *ports)
{
    if (!ports)
        ports = s_options.ports;
    // ports stays null when neither the caller nor the start options gave a list; the forced
    // polling below depends on that difference, so it must not be replaced by list.
    PortEnumerator *list = ports ? ports : PortEnumerator::system();
    if (!s_deviceWatcher) {
        // One watcher for the rest of the process, as the hot-plug notifications are.
        s_deviceWatcher = new UsbBridgeWatcher(QCoreApplication::instance());
    }
    UsbBridgeWatcher *watcher = s_deviceWatcher;
    watcher->setPortEnumerator(list);
    // No udev event ever tells about a list handed in; only polling sees it change.
    watcher->setForcePolling(ports != nullptr);
    // Zero leaves the watcher's own interval in force; the identify deadline below follows the
    // same rule.
    if (s_options.pollMs > 0)
        watcher->setPollIntervalMs(s_options.pollMs);
    watcher->start();
    m_cable = new CableLinkManager(list, this);
    if (s_options.identifyMs > 0)
        m_cable->setIdentifyDeadlineMs(s_options.identifyMs);
    m_cable->setWireUploads(wireUploads);
    connect(s_deviceWatcher, &UsbBridgeWatcher::bridgeAdded, m_cable,
            &CableLinkManager::Add_Device, Qt::UniqueConnection);
    connect(s_deviceWatcher, &UsbBridgeWatcher::bridgeRemoved, m_cable,
            &CableLinkManager::Remove_Device, Qt::UniqueConnection);
    connect(m_cable, &CableLinkManager::deviceIdentified, this,
            &MainWindowLinks::addCableLabel);
    connect(m_cable, &CableLinkManager::deviceDropped, this, &MainWindowLinks::removeCableLabel);
    connect(m_cable, &CableLinkManager::recordArriving, this, &MainWindowLinks::showWait);
    connect(m_cable, &CableLinkManager::uploadAcknowledged, this,
            &MainWindowLinks::wireUploadAcknowledged);
    // Counterpart of searchDevices and applyBaudRate, which disable the button before they hand
    // over to the manager.
    connect(m_cable, &CableLinkManager::searchFinished, this, [this] {
        if (m_findButton)
            m_findButton->setEnabled(true);
    });
    connect(m_cable, &CableLinkManager::noSerialPorts, this, [this] {
        // Texts of the main window, translated in its context.
        QMessageBox::warning(m_window, QCoreApplication::translate("MainWindow", "提示"),
                             QCoreApplication::translate("MainWindow", "没有可用的串口"),
                             QMessageBox::Ok);
    });
}

void MainWindowLinks::stopAll()
{
    if (m_cable) {
        // Cut off before the ports are closed, so that a hot-plug event cannot make the manager
        // add a device again. The watcher itself keeps running.
        if (s_deviceWatcher)
            s_deviceWatcher->disconnect(m_cable);
        m_cable->closeAll();
    }
    if (m_lan)
        m_lan->stop();
}

void MainWindowLinks::searchDevices()
{
    if (!m_cable)
        return;
    // Disabled before the scan starts: should the search end within the call, searchFinished still
    // has the last word and the button is left enabled.
    if (m_findButton)
        m_findButton->setEnabled(false);
    m_cable->scanSerialPorts();
}

void MainWindowLinks::applyBaudRate()
{
    if (!m_cable)
        return;
    if (m_findButton)
        m_findButton->setEnabled(false);
    m_cable->applyBaudRate();
}

QList<SerialCom *> MainWindowLinks::serialLinks() const
{
    return m_cable ? m_cable->serialLinks() : QList<SerialCom *>();
}

QStringList MainWindowLinks::deviceComs() const
{
    return m_cable ? m_cable->deviceComs() : QStringList();
}

void MainWindowLinks::fitToText(QLabel *label, int minimumWidth, int height)
{
    // Applies the style sheet's font first; otherwise the text could be measured in another font
    // and come out cut off. With a minimum of 80, text and padding of 95 pixels give a width of
    // 95, while 60 gives 80.
    label->ensurePolished();
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    label->setFixedSize(qMax(minimumWidth, text + 2 * kLabelPadding), height);
}

// The pointer is null if the label has already been destroyed, and then nothing happens. Without a
// bar the label is deleted here, through the event loop.
void MainWindowLinks::dropLabel(QPointer<QLabel> label)
{
    if (m_deviceBar && label)
        m_deviceBar->removeLabel(label);
    else if (label)
        label->deleteLater();
}

void MainWindowLinks::addCableLabel(const QString &com, const QString &machineId)
{
    if (!m_deviceBar)
        return;
    auto *label = new QLabel;
    label->setFocusPolicy(Qt::NoFocus);
    label->setAlignment(Qt::AlignCenter);
    label->setText(machineId);
    label->setStyleSheet(QStringLiteral(
        "background-color: rgb(34, 173, 56);font-size:18px;color:rgb(255,255,255)"));
    fitToText(label, 80, 50);
    // A port has at most one label. The old one must go before the insert, which would overwrite
    // its entry and leave it on the bar with nothing able to find it.
    removeCableLabel(com);
    m_deviceBar->addLabel(label, true);
    m_cableLabels.insert(com, label);
}

void MainWindowLinks::removeCableLabel(const QString &com)
{
    if (!m_cableLabels.contains(com))
        return;
    dropLabel(m_cableLabels.take(com));
}

// Each argument falls back in steps: a zero port or a duration of zero or less takes the start
// option, and if that is unset too, the probe keeps its own default. A null address becomes
// lanBindAddress.
bool MainWindowLinks::probeLanServer(quint16 port, int probeMs, const QHostAddress &address)
{
    LanProbe probe;
    probe.setBindAddress(address.isNull() ? lanBindAddress() : address);
    if (!port)
        port = s_options.probePort;
    if (port)
        probe.setPort(port);
    if (probeMs <= 0)
        probeMs = s_options.probeMs;
    if (probeMs > 0)
        probe.setDurationMs(probeMs);
    // Five seconds of listening: the operator sees the please-wait animation meanwhile, and
    // what it waits for (nothing else is on the screen yet).
    if (m_waitDialog) {
        m_waitDialog->setWaitPleaseMovie();
        m_waitDialog->setCaption(
            QCoreApplication::translate("MainWindow", "正在查找局域网中的其他服务器…"));
        m_waitDialog->showDialog();
    }
    const bool found = probe.probeLanServer();
    if (m_waitDialog) {
        // Done whatever the result, and before the warning opens, so the animation is not left
        // beside it. The dialog gets its usual movie back for later waits.
        m_waitDialog->hide();
        m_waitDialog->setWaitMovie();
    }
    if (!found)
        return false;
    QMessageBox::warning(m_window, QCoreApplication::translate("MainWindow", "提示"),
                         QCoreApplication::translate(
                             "MainWindow", "局域网中IP地址为：%1的计算机上存在正在运行的服务")
                             .arg(probe.foundIp()),
                         QMessageBox::Ok);
    // True means that another computer already serves the network and the operator has been told;
    // MainWindow then refuses to start.
    return true;
}

// The result tells only whether the server is listening. A zero port falls back to the start
// option and then to LanServer::DefaultPort.
bool MainWindowLinks::startLan(quint16 serverPort, const QHostAddress &address)
{
    m_lan = new LanServer(this);
    connect(m_lan, &LanServer::clientRegistered, this, &MainWindowLinks::addLanLabel);
    connect(m_lan, &LanServer::clientRenamed, this, [this](QTcpSocket *socket, QString id) {
        // value() gives a null pointer for a socket without a label, so such a rename is ignored.
        // A new id can change the label's width, hence the refit of the bar.
        const QPointer<QLabel> label = m_lanLabels.value(socket);
        if (label) {
            label->setText(id);
            fitToText(label, 130, 50);
            m_deviceBar->refit();
        }
    });
    connect(m_lan, &LanServer::clientRemoved, this, &MainWindowLinks::removeLanLabel);
    connect(m_lan, &LanServer::resultArriving, this, &MainWindowLinks::showWait);
    connect(m_lan, &LanServer::resultStored, this, &MainWindowLinks::lanResultStored);
    if (!serverPort)
        serverPort = s_options.serverPort;
    const bool listening = m_lan->listen(address.isNull() ? lanBindAddress() : address,
                                         serverPort ? serverPort : LanServer::DefaultPort);
    m_announcer = new LanAnnouncer(this);
    // The announcer is given the port only when one was chosen, so that it names the port the
    // server was asked to use.
    if (serverPort)
        m_announcer->setServerPort(serverPort);
    if (s_options.announcePort)
        m_announcer->setAnnouncePort(s_options.announcePort);
    m_announcer->start();
    return listening;
}

void MainWindowLinks::sendLanSyncRequest(QDateTime begin, QDateTime end)
{
    if (m_lan)
        m_lan->sendLanSyncRequest(begin, end);
}

void MainWindowLinks::addLanLabel(QTcpSocket *socket, const QString &deviceId)
{
    // A client registered while there is no bar gets no label; its later rename or removal finds
    // no entry and does nothing.
    if (!m_deviceBar)
        return;
    auto *label = new QLabel;
    label->setFocusPolicy(Qt::NoFocus);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times News Roman"));
    font.setPointSize(14);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background-color: rgb(60, 200, 80);"));
    label->setText(deviceId);
    // The whole analyzer id (18 or 21 characters), never less than the usual label.
    fitToText(label, 130, 50);
    m_deviceBar->addLabel(label, false);
    m_lanLabels.insert(socket, label);
}

void MainWindowLinks::removeLanLabel(QTcpSocket *socket)
{
    if (!m_lanLabels.contains(socket))
        return;
    // take() removes the entry along with the lookup, so no key stays behind for a socket that is
    // gone.
    dropLabel(m_lanLabels.take(socket));
}

// Cable labels come first, then LAN labels. Entries whose label has been destroyed elsewhere are
// skipped, so the list holds no null pointers.
QList<QLabel *> MainWindowLinks::deviceLabels() const
{
    QList<QLabel *> labels;
    for (const QPointer<QLabel> &label : m_cableLabels) {
        if (label)
            labels.append(label);
    }
    for (const QPointer<QLabel> &label : m_lanLabels) {
        if (label)
            labels.append(label);
    }
    return labels;
}
