#include "app/MainWindow.h"

#include "app/CloudSession.h"
#include "app/DatabaseStartup.h"
#include "app/ExitDialog.h"
#include "app/HelpDialog.h"
#include "app/LoginInDialog.h"
#include "app/MainWindowLinks.h"
#include "app/SearchWindowOpener.h"
#include "app/ShellSettingsOpener.h"
#include "app/Ui_MainWindow.h"
#include "cloud/LoggedInDevice.h"
#include "cloud/ui/SyncDataDialog.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "links/CableLinkManager.h"
#include "links/LanAnnouncer.h"
#include "links/LanServer.h"
#include "links/PatientInfoUpload.h"
#include "links/RecordStoreNotice.h"
#include "links/SerialCom.h"
#include "links/ui/LisDeliveryLabel.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/SearchDialog.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/ElidingLabel.h"
#include "widgets/WaitDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMutexLocker>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

MainWindow *g_mainWindow = nullptr;
PatientInfoWidget *g_patientInfoWidget = nullptr;

MainWindow::MainWindow(ConnectionKind kind, const QString &deviceNo, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui_MainWindow>())
    , kind(kind)
    , waitDialog(new WaitDialog(this))
    , deviceNo(deviceNo)
    , settingsOpener(std::make_unique<ShellSettingsOpener>(this))
    , searchOpener(std::make_unique<SearchWindowOpener>())
{
    ui->setupUi(this);
    qRegisterMetaType<QVector<int>>("QVector<int>");
    LoggedInDevice::setNumber(deviceNo);

    links = new MainWindowLinks(this, nullptr, nullptr, waitDialog, this);
    cloud = new CloudSession({this, [this] { return deviceNum(); },
                              [this](const QString &checkTime) {
                                  if (patientPage)
                                      patientPage->uploadWirelessSuccess(checkTime);
                              }});
    if (!startLinks()) {
        m_startRefused = true;
        return;
    }

    setupShell();
    // Assigned, not appended: a second main window (a new log-in) keeps one copy of each.
    GlobalVariable::gs_testnames = builtInTestNames();
    if (kind == ConnectionKind::Wireless)
        queryTodaysCloudResults();
    startUpdateCheck();
    DatabaseStartup::checkWhileRunning(this);
}

MainWindow::~MainWindow()
{
    // The MongoDB thread must never read the number of a window that is gone.
    if (g_mainWindow == this) {
        LoggedInDevice::clear();
        g_mainWindow = nullptr;
        g_patientInfoWidget = nullptr;
    }
}

bool MainWindow::startLinks()
{
    switch (kind) {
    case ConnectionKind::Cable:
        // The first search runs from the language slot, once the tool bar exists.
        links->startCable(PatientInfoUpload::buildWireUploadList());
        break;
    case ConnectionKind::Lan:
        if (links->probeLanServer())
            return false;
        // The Lan kind sends no wire upload list.
        links->startLan();
        break;
    case ConnectionKind::Wireless:
        startWirelessUploads();
        break;
    }
    return true;
}

void MainWindow::startWirelessUploads()
{
    cloud->startUploads();
}

QStringList MainWindow::builtInTestNames()
{
    return GlobalVariable::builtInTestNames();
}

QString MainWindow::productTitle()
{
    return tr("Velqor检验数据管理软件");
}

QString MainWindow::deviceNum() const
{
    QMutexLocker lock(&m_deviceLock);
    return deviceNo;
}

void MainWindow::setupShell()
{
    setAttribute(Qt::WA_DeleteOnClose);
    g_mainWindow = this;
    patientPage = new PatientInfoWidget(deviceNum());
    g_patientInfoWidget = patientPage;
    mdiArea = new QMdiArea;
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    showMaximized();
    mainMenuBar = new QMenuBar;
    setMenuBar(mainMenuBar);
    createToolButtons();
    createToolBar();
    createStatusBar();
    links->setToolBar(mainToolBar);
    links->setFindDeviceButton(findDeviceButton);
    connectSignals();
    Slot_transLanguage();
    patientPage->Slots_ChkDateEditChanged();
    QMdiSubWindow *sub = mdiArea->addSubWindow(patientPage);
    sub->move(0, 0);
    sub->setWindowFlags(windowFlags() & Qt::WindowTitleHint);
    sub->showMaximized();
}

QToolButton *MainWindow::makeToolButton(const QString &icon)
{
    auto *button = new QToolButton;
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(75, 60);
    return button;
}

void MainWindow::createToolButtons()
{
    findDeviceButton = makeToolButton(QStringLiteral(":images/ravelle.png"));
    syncButton = makeToolButton(QStringLiteral(":images/sync.png"));
    searchButton = makeToolButton(QStringLiteral(":images/search.png"));
    exitButton = makeToolButton(QStringLiteral(":images/exit.png"));
    systemButton = makeToolButton(QStringLiteral(":images/system.png"));
    helpButton = makeToolButton(QStringLiteral(":images/help.png"));
    switchDeviceButton = makeToolButton(QStringLiteral(":/images/ravelle.png"));
    backupButton = makeToolButton(QStringLiteral(":images/backUp.png"));
    findDeviceButton->setObjectName(QStringLiteral("findDeviceButton"));
    syncButton->setObjectName(QStringLiteral("syncButton"));
    searchButton->setObjectName(QStringLiteral("searchButton"));
    exitButton->setObjectName(QStringLiteral("exitButton"));
    systemButton->setObjectName(QStringLiteral("systemButton"));
    helpButton->setObjectName(QStringLiteral("helpButton"));
    switchDeviceButton->setObjectName(QStringLiteral("switchDeviceButton"));
    backupButton->setObjectName(QStringLiteral("backupButton"));
    deviceLabel = new QLabel;
    deviceLabel->setObjectName(QStringLiteral("MainWindowDeviceLabel"));
}

QList<QToolButton *> MainWindow::toolButtons() const
{
    return {findDeviceButton, syncButton, switchDeviceButton, backupButton,
            searchButton,     systemButton, helpButton,       exitButton};
}

void MainWindow::createToolBar()
{
    mainToolBar = new QToolBar;
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    for (QToolButton *button : toolButtons()) {
        if (button == findDeviceButton && kind != ConnectionKind::Cable)
            continue;
        if (button == switchDeviceButton && kind != ConnectionKind::Wireless)
            continue;
        mainToolBar->addWidget(button);
        mainToolBar->addSeparator();
    }
    auto *deviceArea = new QWidget;
    deviceArea->setObjectName(QStringLiteral("deviceArea"));
    auto *layout = new QHBoxLayout(deviceArea);
    layout->addStretch();
    if (kind == ConnectionKind::Wireless) {
        layout->addWidget(deviceLabel, 0);
        layout->addStretch();
    }
    mainToolBar->addWidget(deviceArea);
    mainToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, mainToolBar);
}

void MainWindow::createStatusBar()
{
    // A name too long for the status bar is cut off there, never widening the window.
    hospitalLabel = new ElidingLabel;
    hospitalLabel->setObjectName(QStringLiteral("hospitalLabel"));
    hospitalLabel->setAlignment(Qt::AlignLeft);
    hospitalLabel->setStyleSheet(QStringLiteral("color:rgb(25,84,131);font-size:16px;"));
    QSqlTableModel *hospital = AccessInterface::instance()->hospitalModel();
    hospitalLabel->setText(hospital->record(0).value(QStringLiteral("Hospital_Name")).toString());
    auto *blank = new QLabel;
    blank->setFixedWidth(16);
    ui->statusBar->addWidget(blank, 0);
    ui->statusBar->addWidget(hospitalLabel, 0);
    // A result the database refused stays in sight until that analyzer's next result is
    // stored: the operator must ask for it again.
    storeFailureLabel = new QLabel;
    storeFailureLabel->setObjectName(QStringLiteral("storeFailureLabel"));
    storeFailureLabel->setStyleSheet(QStringLiteral("color:rgb(200,0,0);font-size:16px;"));
    storeFailureLabel->hide();
    ui->statusBar->addWidget(storeFailureLabel, 1);
    RecordStoreNotice *notice = RecordStoreNotice::instance();
    connect(notice, &RecordStoreNotice::resultNotStored, this,
            [this](const QString &machineId, const QString &reason) {
                m_storeFailureMachine = machineId;
                storeFailureLabel->setText(
                    tr("分析仪 %1 的结果未能保存：%2").arg(machineId, reason));
                storeFailureLabel->show();
            });
    connect(notice, &RecordStoreNotice::resultStored, this, [this](const QString &machineId) {
        if (m_storeFailureMachine.isEmpty()
            || (machineId != m_storeFailureMachine && m_storeFailureMachine != QLatin1String("?")))
            return;
        m_storeFailureMachine.clear();
        storeFailureLabel->clear();
        storeFailureLabel->hide();
    });
    // Results the LIS did not get stay in sight until the line takes one queued after them.
    ui->statusBar->addWidget(new LisDeliveryLabel, 1);
}

void MainWindow::connectSignals()
{
    if (kind == ConnectionKind::Wireless) {
        cloud->watchConnection(waitDialog);
    }
    connect(findDeviceButton, &QToolButton::clicked, this, &MainWindow::Slot_SearchDeviceAction);
    connect(syncButton, &QToolButton::clicked, this, &MainWindow::Slot_SyncAction);
    connect(switchDeviceButton, &QToolButton::clicked, this, &MainWindow::Slot_LoginAction);
    connect(backupButton, &QToolButton::clicked, this, &MainWindow::Slot_BackupAction);
    connect(searchButton, &QToolButton::clicked, this, &MainWindow::Slot_SearchAcion);
    connect(systemButton, &QToolButton::clicked, this, &MainWindow::Slot_SystemAction);
    connect(helpButton, &QToolButton::clicked, this, &MainWindow::Slots_HelpAction);
    connect(exitButton, &QToolButton::clicked, this, &MainWindow::Slot_ExitAction);
    // The page's slot runs after the window's own, once a modal dialog has closed.
    for (QToolButton *button : {searchButton, switchDeviceButton, syncButton, helpButton,
                                systemButton, backupButton}) {
        connect(button, &QToolButton::clicked, g_patientInfoWidget,
                &PatientInfoWidget::Slot_onWidgetStateNeedChange);
    }
    // The serial acknowledgement names its analyzer: a check time two analyzers share marks
    // only the row of the one that answered.
    connect(links, &MainWindowLinks::wireUploadAcknowledged, patientPage,
            qOverload<const QString &, const QString &>(
                &PatientInfoWidget::Slot_uploadWireSuccess));
}

void MainWindow::Slot_transLanguage()
{
    findDeviceButton->setText(tr("查找设备"));
    syncButton->setText(tr("同步"));
    switchDeviceButton->setText(tr("设备切换"));
    backupButton->setText(tr("数据备份"));
    searchButton->setText(tr("结果查询"));
    systemButton->setText(tr("系统设置"));
    helpButton->setText(tr("帮助"));
    exitButton->setText(tr("退出"));
    resizeToolButtons();
    setWindowTitle(productTitle() + QStringLiteral(" ") + QStringLiteral(VEXALINE_VERSION_TEXT));
    patientPage->Slot_translatelanguage();
    patientPage->refreshDictionaries();
    waitDialog->setWaitMovie();
    // The Cable kind searches for analyzers again, with the find button disabled until the
    // search has ended.
    if (kind == ConnectionKind::Cable)
        links->searchDevices();
}

void MainWindow::resizeToolButtons()
{
    const QFontMetrics metrics(searchButton->font());
    for (QToolButton *button : toolButtons())
        button->setFixedWidth(metrics.horizontalAdvance(button->text()) + 40);
}

QLabel *MainWindow::LabelStatusHospital()
{
    return hospitalLabel;
}

QLabel *MainWindow::GetDeviceLabel()
{
    return deviceLabel;
}

void MainWindow::Slot_SearchDeviceAction()
{
    links->searchDevices();
}

QStringList MainWindow::deviceComs() const
{
    return links->deviceComs();
}

QList<SerialCom *> MainWindow::serialLinks() const
{
    return links->serialLinks();
}

void MainWindow::sendLanSyncRequest(QDateTime begin, QDateTime end)
{
    links->sendLanSyncRequest(begin, end);
}

void MainWindow::sendSerialSyncRequest(const QByteArray &request)
{
    for (SerialCom *link : serialLinks())
        link->writeCom(request);
}

void MainWindow::Slots_getDevice(QString com, QString deviceNum)
{
    if (CableLinkManager *cable = links->cableLinks())
        cable->Slots_getDevice(com, deviceNum);
}

void MainWindow::CloseSerialCom()
{
    if (CableLinkManager *cable = links->cableLinks())
        cable->CloseSerialCom();
}

void MainWindow::Add_Device()
{
    if (CableLinkManager *cable = links->cableLinks())
        cable->Add_Device();
}

void MainWindow::Remove_Device()
{
    if (CableLinkManager *cable = links->cableLinks())
        cable->Remove_Device();
}

void MainWindow::Slot_ChangeRate()
{
    // Nothing happens outside the Cable kind.
    links->Slot_ChangeRate();
}

void MainWindow::Slot_UploadResultWireless()
{
    cloud->uploadResults();
}

void MainWindow::Slot_uploadResultWireSuccess(QString key)
{
    cloud->uploadAcknowledged(key);
}

void MainWindow::slot_TcpNewConnection()
{
    if (LanServer *server = links->lanServer())
        server->slot_TcpNewConnection();
}

void MainWindow::slot_SendUdpMessage()
{
    if (LanAnnouncer *announcer = links->lanAnnouncer())
        announcer->slot_SendUdpMessage();
}

void MainWindow::CheckHeartbeat()
{
    if (LanServer *server = links->lanServer())
        server->CheckHeartbeat();
}

void MainWindow::Slot_SyncAction()
{
    // Modal; it deletes itself when closed.
    auto *dialog = new SyncDataDialog(deviceNum(), this, this);
    dialog->exec();
}

void MainWindow::Slot_SearchAcion()
{
    // The hub deletes itself when it closes.
    auto *hub = new SearchDialog(searchOpener.get(), this);
    hub->exec();
}

void MainWindow::Slot_SystemAction()
{
    // Modal; it deletes itself when it closes.
    auto *hub = new SystemDialog(settingsOpener.get(), this);
    connect(hub, &SystemDialog::changeRate, this, &MainWindow::Slot_ChangeRate);
    hub->setWindowTitle(tr("系统设置"));
    hub->exec();
}

void MainWindow::Slot_BackupAction()
{
    // Modal; it deletes itself when it closes. A restore ends the program.
    auto *dialog = new DataHandleDialog(settingsOpener.get(), this);
    dialog->exec();
}

void MainWindow::Slot_LoginAction()
{
    auto *dialog = new LoginInDialog(this);
    dialog->exec();
}

void MainWindow::Slot_ExitAction()
{
    ExitDialog dialog(this);
    dialog.exec();
}

void MainWindow::Slots_HelpAction()
{
    HelpDialog dialog(this);
    dialog.setWindowTitle(tr("帮助"));
    dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    ExitDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        event->accept();
    else
        event->ignore();
}

void MainWindow::queryTodaysCloudResults()
{
    cloud->queryTodaysResults();
}

void MainWindow::switchCloudDevice(const QString &number)
{
    {
        QMutexLocker lock(&m_deviceLock);
        deviceNo = number;
    }
    LoggedInDevice::setNumber(number);
    kind = ConnectionKind::Wireless;
    queryTodaysCloudResults();
    patientPage->setDeviceNum(number);
}

bool MainWindow::isCloudDisconnectRequested() const
{
    return cloud->isDisconnectRequested();
}

void MainWindow::requestCloudDisconnect()
{
    cloud->requestDisconnect();
}

void MainWindow::Slots_MQTT_lostConnect()
{
    cloud->connectionLost();
}
