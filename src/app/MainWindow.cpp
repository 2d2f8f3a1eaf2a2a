#include "app/MainWindow.h"

#include "app/CloudSession.h"
#include "app/DatabaseStartup.h"
#include "app/DeviceBar.h"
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
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "links/CableLinkManager.h"
#include "links/LISComInterface.h"
#include "links/LanAnnouncer.h"
#include "links/LanServer.h"
#include "links/PatientInfoUpload.h"
#include "links/PortEnumerator.h"
#include "links/RecordStoreNotice.h"
#include "links/SerialCom.h"
#include "links/ui/KeptResultsLabel.h"
#include "links/ui/LisDeliveryLabel.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/SearchDialog.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/ElidingLabel.h"
#include "widgets/StatusNoticeLabel.h"
#include "widgets/WaitDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMutexLocker>
#include <QPointer>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

MainWindow *g_mainWindow = nullptr;
PatientInfoWidget *g_patientInfoWidget = nullptr;

namespace {
// The least room in which the patient page's form keeps each of its rows whole and apart.
const QSize kLeastSize(800, 700);
} // namespace

MainWindow::MainWindow(ConnectionKind kind, const QString &deviceNo, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui_MainWindow>())
    , m_kind(kind)
    , m_waitDialog(new WaitDialog(this))
    , m_deviceNo(deviceNo)
    , m_settingsOpener(std::make_unique<ShellSettingsOpener>(this))
    , m_searchOpener(std::make_unique<SearchWindowOpener>())
{
    m_ui->setupUi(this);
    qRegisterMetaType<QVector<int>>("QVector<int>");
    LoggedInDevice::setNumber(deviceNo);

    m_links = new MainWindowLinks(this, nullptr, nullptr, m_waitDialog, this);
    m_cloud = new CloudSession({this, [this] { return deviceNum(); },
                              [this](const QString &checkTime) {
                                  if (m_patientPage)
                                      m_patientPage->uploadWirelessSuccess(checkTime);
                              }});
    if (!startLinks()) {
        m_startRefused = true;
        return;
    }

    // The LIS gets the results of this run as it got those of the last: the device the LIS
    // dialog stored opens again (the status line says so when it cannot). Before the shell,
    // whose first language pass runs the analyzer search: the search must know which port is
    // the LIS's, and may use the stored name when the device there is not.
    LISComInterface::instance()->openStored(*MainWindowLinks::portList());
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
    switch (m_kind) {
    case ConnectionKind::Cable:
        // The first search runs from the language slot, once the tool bar exists.
        m_links->startCable(PatientInfoUpload::buildWireUploadList());
        break;
    case ConnectionKind::Lan:
        if (m_links->probeLanServer())
            return false;
        // The Lan kind sends no wire upload list.
        m_links->startLan();
        break;
    case ConnectionKind::Wireless:
        startWirelessUploads();
        break;
    }
    return true;
}

void MainWindow::startWirelessUploads()
{
    m_cloud->startUploads();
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
    return m_deviceNo;
}

void MainWindow::setupShell()
{
    setAttribute(Qt::WA_DeleteOnClose);
    g_mainWindow = this;
    m_patientPage = new PatientInfoWidget(deviceNum());
    g_patientInfoWidget = m_patientPage;
    m_mdiArea = new QMdiArea;
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    // The page stands maximised in the MDI area, which passes none of its needs up to the
    // window: without a least size, a window restored from maximised (800x600 before the
    // first maximise) squeezed the form's rows over each other. The size leaves a maximised
    // window on a 1366x768 screen with a task bar as it was.
    setMinimumSize(kLeastSize);
    showMaximized();
    m_mainMenuBar = new QMenuBar;
    setMenuBar(m_mainMenuBar);
    createToolButtons();
    createToolBar();
    createStatusBar();
    m_links->setDeviceBar(m_deviceBar);
    m_links->setFindDeviceButton(m_findDeviceButton);
    connectSignals();
    retranslate();
    m_patientPage->showDay();
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(m_patientPage);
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
    m_findDeviceButton = makeToolButton(QStringLiteral(":images/ravelle.png"));
    m_syncButton = makeToolButton(QStringLiteral(":images/sync.png"));
    m_searchButton = makeToolButton(QStringLiteral(":images/search.png"));
    m_exitButton = makeToolButton(QStringLiteral(":images/exit.png"));
    m_systemButton = makeToolButton(QStringLiteral(":images/system.png"));
    m_helpButton = makeToolButton(QStringLiteral(":images/help.png"));
    m_switchDeviceButton = makeToolButton(QStringLiteral(":/images/ravelle.png"));
    m_backupButton = makeToolButton(QStringLiteral(":images/backUp.png"));
    m_findDeviceButton->setObjectName(QStringLiteral("findDeviceButton"));
    m_syncButton->setObjectName(QStringLiteral("syncButton"));
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_exitButton->setObjectName(QStringLiteral("exitButton"));
    m_systemButton->setObjectName(QStringLiteral("systemButton"));
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_switchDeviceButton->setObjectName(QStringLiteral("switchDeviceButton"));
    m_backupButton->setObjectName(QStringLiteral("backupButton"));
    m_deviceLabel = new QLabel;
    m_deviceLabel->setObjectName(QStringLiteral("MainWindowDeviceLabel"));
}

QList<QToolButton *> MainWindow::toolButtons() const
{
    return {m_findDeviceButton, m_syncButton, m_switchDeviceButton, m_backupButton,
            m_searchButton,     m_systemButton, m_helpButton,       m_exitButton};
}

void MainWindow::createToolBar()
{
    m_mainToolBar = new QToolBar;
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    for (QToolButton *button : toolButtons()) {
        if (button == m_findDeviceButton && m_kind != ConnectionKind::Cable)
            continue;
        if (button == m_switchDeviceButton && m_kind != ConnectionKind::Wireless)
            continue;
        m_mainToolBar->addWidget(button);
        m_mainToolBar->addSeparator();
    }
    m_mainToolBar->addWidget(createDeviceArea());
    m_mainToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

QWidget *MainWindow::createDeviceArea()
{
    if (m_kind != ConnectionKind::Wireless) {
        // The analyzers' labels, at the right end of the rest of the tool bar.
        m_deviceBar = new DeviceBar;
        m_deviceBar->setObjectName(QStringLiteral("deviceArea"));
        return m_deviceBar;
    }
    auto *deviceArea = new QWidget;
    deviceArea->setObjectName(QStringLiteral("deviceArea"));
    auto *layout = new QHBoxLayout(deviceArea);
    layout->addStretch();
    layout->addWidget(m_deviceLabel, 0);
    layout->addStretch();
    return deviceArea;
}

void MainWindow::createStatusBar()
{
    // A name too long for the status bar is cut off there, never widening the window.
    m_hospitalLabel = new ElidingLabel;
    m_hospitalLabel->setObjectName(QStringLiteral("hospitalLabel"));
    m_hospitalLabel->setAlignment(Qt::AlignLeft);
    m_hospitalLabel->setStyleSheet(QStringLiteral("color:rgb(25,84,131);font-size:16px;"));
    QSqlTableModel *hospital = AccessInterface::instance()->hospitalModel();
    m_hospitalLabel->setText(hospital->record(0).value(HospitalTable::Hospital_Name).toString());
    auto *blank = new QLabel;
    blank->setFixedWidth(16);
    m_ui->m_statusBar->addWidget(blank, 0);
    m_ui->m_statusBar->addWidget(m_hospitalLabel, 0);
    // A LAN or cloud result the database refused stays in sight until that analyzer's next
    // result is stored: the analyzer sends it again, or the operator asks for it.
    // It is cut off with "…" rather than widen the window; the tooltip holds it whole.
    m_storeFailureLabel = new ElidingLabel;
    m_storeFailureLabel->setObjectName(QStringLiteral("storeFailureLabel"));
    m_storeFailureLabel->setStyleSheet(QStringLiteral("color:rgb(200,0,0);font-size:16px;"));
    m_storeFailureLabel->hide();
    m_ui->m_statusBar->addWidget(m_storeFailureLabel, 1);
    RecordStoreNotice *notice = RecordStoreNotice::instance();
    const auto showNote = [this](const QString &machineId, const QString &text) {
        m_storeFailureMachine = machineId;
        m_storeFailureLabel->setText(text);
        m_storeFailureLabel->setToolTip(text);
        m_storeFailureLabel->show();
    };
    connect(notice, &RecordStoreNotice::resultNotStored, this,
            [showNote](const QString &machineId, const QString &reason) {
                showNote(machineId, tr("分析仪 %1 的结果未能保存：%2").arg(machineId, reason));
            });
    // A cloud result stored without what its document held beyond the caps: said in the same
    // place, until that analyzer's next result is stored.
    connect(notice, &RecordStoreNotice::resultPartlyStored, this,
            [showNote](const QString &machineId, const QString &what) {
                showNote(machineId, tr("分析仪 %1 的结果已保存，但%2").arg(machineId, what));
            });
    connect(notice, &RecordStoreNotice::resultStored, this, [this](const QString &machineId) {
        if (m_storeFailureMachine.isEmpty()
            || (machineId != m_storeFailureMachine && m_storeFailureMachine != QLatin1String("?")))
            return;
        m_storeFailureMachine.clear();
        m_storeFailureLabel->clear();
        m_storeFailureLabel->setToolTip(QString());
        m_storeFailureLabel->hide();
    });
    // A cable result is kept and stored again by itself: its note stays until all are stored.
    m_ui->m_statusBar->addWidget(new KeptResultsLabel, 1);
    // Results the LIS did not get stay in sight until the line takes one queued after them.
    m_ui->m_statusBar->addWidget(new LisDeliveryLabel, 1);
    // What the operator's last save or request did, for a few seconds.
    m_ui->m_statusBar->addWidget(new StatusNoticeLabel, 1);
}

void MainWindow::connectSignals()
{
    if (m_kind == ConnectionKind::Wireless) {
        m_cloud->watchConnection(m_waitDialog);
    }
    connect(m_findDeviceButton, &QToolButton::clicked, this, &MainWindow::searchDevices);
    connect(m_syncButton, &QToolButton::clicked, this, &MainWindow::openSync);
    connect(m_switchDeviceButton, &QToolButton::clicked, this, &MainWindow::openLogIn);
    connect(m_backupButton, &QToolButton::clicked, this, &MainWindow::openBackup);
    connect(m_searchButton, &QToolButton::clicked, this, &MainWindow::openSearch);
    connect(m_systemButton, &QToolButton::clicked, this, &MainWindow::openSystemSettings);
    connect(m_helpButton, &QToolButton::clicked, this, &MainWindow::openHelp);
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::openExit);
    // The serial acknowledgement names its analyzer: a check time two analyzers share marks
    // only the row of the one that answered.
    connect(m_links, &MainWindowLinks::wireUploadAcknowledged, m_patientPage,
            qOverload<const QString &, const QString &>(
                &PatientInfoWidget::acknowledgeUpload));
}

void MainWindow::retranslate()
{
    m_findDeviceButton->setText(tr("查找设备"));
    m_syncButton->setText(tr("同步"));
    m_switchDeviceButton->setText(tr("设备切换"));
    m_backupButton->setText(tr("数据备份"));
    m_searchButton->setText(tr("结果查询"));
    m_systemButton->setText(tr("系统设置"));
    m_helpButton->setText(tr("帮助"));
    m_exitButton->setText(tr("退出"));
    resizeToolButtons();
    setWindowTitle(productTitle() + QStringLiteral(" ") + QStringLiteral(VEXALINE_VERSION_TEXT));
    showCloudDevice();
    m_patientPage->retranslate();
    m_patientPage->refreshDictionaries();
    m_waitDialog->setWaitMovie();
    // The Cable kind searches for analyzers again, with the find button disabled until the
    // search has ended.
    if (m_kind == ConnectionKind::Cable)
        m_links->searchDevices();
}

void MainWindow::showCloudDevice()
{
    if (m_kind != ConnectionKind::Wireless)
        return;
    // The log-in windows have always said it in their own words.
    m_deviceLabel->setText(
        QCoreApplication::translate("LoginInWidget", "当前连接设备  %1").arg(deviceNum()));
}

void MainWindow::resizeToolButtons()
{
    const QFontMetrics metrics(m_searchButton->font());
    for (QToolButton *button : toolButtons())
        button->setFixedWidth(metrics.horizontalAdvance(button->text()) + 40);
}

QLabel *MainWindow::LabelStatusHospital()
{
    return m_hospitalLabel;
}

QLabel *MainWindow::GetDeviceLabel()
{
    return m_deviceLabel;
}

void MainWindow::searchDevices()
{
    m_links->searchDevices();
}

QStringList MainWindow::deviceComs() const
{
    return m_links->deviceComs();
}

QList<SerialCom *> MainWindow::serialLinks() const
{
    return m_links->serialLinks();
}

void MainWindow::sendLanSyncRequest(QDateTime begin, QDateTime end)
{
    m_links->sendLanSyncRequest(begin, end);
}

void MainWindow::sendSerialSyncRequest(const QByteArray &request)
{
    for (SerialCom *link : serialLinks())
        link->writeCom(request);
}

void MainWindow::attachAnalyzer(QString com, QString deviceNum)
{
    if (CableLinkManager *cable = m_links->cableLinks())
        cable->attachAnalyzer(com, deviceNum);
}

void MainWindow::CloseSerialCom()
{
    if (CableLinkManager *cable = m_links->cableLinks())
        cable->CloseSerialCom();
}

void MainWindow::Add_Device()
{
    if (CableLinkManager *cable = m_links->cableLinks())
        cable->Add_Device();
}

void MainWindow::Remove_Device()
{
    if (CableLinkManager *cable = m_links->cableLinks())
        cable->Remove_Device();
}

void MainWindow::applyBaudRate()
{
    // Nothing happens outside the Cable kind.
    m_links->applyBaudRate();
}

void MainWindow::uploadResultsWireless()
{
    m_cloud->uploadResults();
}

void MainWindow::acknowledgeWirelessUpload(QString key)
{
    m_cloud->uploadAcknowledged(key);
}

void MainWindow::acceptClients()
{
    if (LanServer *server = m_links->lanServer())
        server->acceptClients();
}

void MainWindow::announce()
{
    if (LanAnnouncer *announcer = m_links->lanAnnouncer())
        announcer->announce();
}

void MainWindow::CheckHeartbeat()
{
    if (LanServer *server = m_links->lanServer())
        server->CheckHeartbeat();
}

bool MainWindow::formSettled() const
{
    return !m_patientPage || m_patientPage->mayReplaceForm();
}

void MainWindow::runToolWindow(const std::function<void()> &open)
{
    // The window may change the list, the dictionaries or the language under the form, which
    // shows its sample anew once the window closes: the typing in it is settled first.
    if (!formSettled())
        return;
    const QPointer<PatientInfoWidget> page = m_patientPage;
    const SampleKey shown = page ? page->currentSample() : SampleKey();
    open();
    if (page)
        page->showAgainAfterWindow(shown);
}

void MainWindow::openSync()
{
    runToolWindow([this] {
        // Modal; it deletes itself when closed.
        auto *dialog = new SyncDataDialog(deviceNum(), this, this);
        dialog->exec();
    });
}

void MainWindow::openSearch()
{
    runToolWindow([this] {
        // The hub deletes itself when it closes.
        auto *hub = new SearchDialog(m_searchOpener.get(), this);
        hub->exec();
    });
}

void MainWindow::openSystemSettings()
{
    runToolWindow([this] {
        // Modal; it deletes itself when it closes.
        auto *hub = new SystemDialog(m_settingsOpener.get(), this);
        connect(hub, &SystemDialog::changeRate, this, &MainWindow::applyBaudRate);
        hub->setWindowTitle(tr("系统设置"));
        hub->exec();
    });
}

void MainWindow::openBackup()
{
    runToolWindow([this] {
        // Modal; it deletes itself when it closes. A restore ends the program.
        auto *dialog = new DataHandleDialog(m_settingsOpener.get(), this);
        dialog->exec();
    });
}

void MainWindow::openLogIn()
{
    runToolWindow([this] {
        auto *dialog = new LoginInDialog(this);
        dialog->exec();
    });
}

void MainWindow::openExit()
{
    if (!formSettled())
        return;
    ExitDialog dialog(this);
    dialog.exec();
}

void MainWindow::openHelp()
{
    runToolWindow([this] {
        HelpDialog dialog(this);
        dialog.setWindowTitle(tr("帮助"));
        dialog.exec();
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!formSettled()) {
        event->ignore();
        return;
    }
    ExitDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        event->accept();
    else
        event->ignore();
}

void MainWindow::queryTodaysCloudResults()
{
    m_cloud->queryTodaysResults();
}

void MainWindow::switchCloudDevice(const QString &number)
{
    {
        QMutexLocker lock(&m_deviceLock);
        m_deviceNo = number;
    }
    LoggedInDevice::setNumber(number);
    m_kind = ConnectionKind::Wireless;
    showCloudDevice();
    queryTodaysCloudResults();
    m_patientPage->setDeviceNum(number);
}

bool MainWindow::isCloudDisconnectRequested() const
{
    return m_cloud->isDisconnectRequested();
}

void MainWindow::noteProgramEnding()
{
    m_cloud->noteProgramEnding();
}

void MainWindow::requestCloudDisconnect()
{
    m_cloud->requestDisconnect();
}

void MainWindow::handleLostConnection()
{
    m_cloud->connectionLost();
}
