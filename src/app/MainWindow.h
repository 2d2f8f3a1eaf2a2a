#pragma once

#include "cloud/ui/SyncRequests.h"
#include "foundation/ConnectionKind.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CloudSession;
class MainWindowLinks;
class PatientInfoWidget;
class QLabel;
class QMdiArea;
class QMenuBar;
class QToolBar;
class QToolButton;
class SearchOpener;
class SerialCom;
class ShellSettingsOpener;
class Ui_MainWindow;
class UpdateNotice;
class WaitDialog;

// The program's one main window: the tool bar of its connection kind with the device area,
// the patient page in a page area, and the status bar with the hospital name. It hosts the
// analyzer links of its kind; they plug in at the start of the kind and in the language slot.
class MainWindow final : public QMainWindow, public SyncRequests
{
    Q_OBJECT
public:
    MainWindow(ConnectionKind kind, const QString &deviceNo, QWidget *parent = nullptr);
    ~MainWindow() override;

    // A copy taken under the lock the device switch holds, so the MongoDB thread may call it.
    QString deviceNum() const;
    ConnectionKind connectionKind() const override { return kind; }
    PatientInfoWidget *patientInfoWidget() const { return patientPage; }
    WaitDialog *waitDialogOf() const { return waitDialog; }

    // True when the window must not open: in the Lan kind another computer already serves the
    // network (the operator has seen the notice). The window is then never shown, and whoever
    // created it ends the program through the event loop, so main() shuts down as after any
    // other end.
    bool startRefused() const { return m_startRefused; }

    // The analyzer links of the kind.
    MainWindowLinks *analyzerLinks() const { return links; }
    QStringList deviceComs() const;
    QList<SerialCom *> serialLinks() const;
    void sendLanSyncRequest(QDateTime begin, QDateTime end) override;
    void sendSerialSyncRequest(const QByteArray &request) override;

    // The Wireless device switch: keeps the new number, asks for that device's results of
    // today and hands the number to the patient page.
    void switchCloudDevice(const QString &deviceNo);

    // Disconnects the MQTT client on the re-login dialog's behalf. The disconnection that
    // follows is not a lost connection: it shows no notice and ends nothing.
    void requestCloudDisconnect();
    bool isCloudDisconnectRequested() const;

    // The 38 tests the analyzers measure, in their fixed order.
    static QStringList builtInTestNames();
    static QString productTitle();

    // The software update (UpdateNotice): the notice of a newer version, whose one button
    // starts the download of the installer with its progress window.
    void showNewVersionDialog();
public slots:
    void Slots_findNewVersion();
    void onFindLatestChangelog(QString changes, QString version);
    void Slots_updateSuccessed();
    void Slots_updateFailed();
private:
    void startUpdateCheck();
    UpdateNotice *updateNotice = nullptr;

public slots:
    void Slot_transLanguage();
    QLabel *LabelStatusHospital();
    QLabel *GetDeviceLabel();
    void Slot_SearchDeviceAction();
    void Slot_SyncAction();
    void Slot_SearchAcion();
    void Slot_LoginAction();
    void Slot_ExitAction();
    void Slots_HelpAction();
    void Slot_SystemAction();
    void Slot_BackupAction();
    void Slots_getDevice(QString com, QString deviceNum);
    void CloseSerialCom();
    void Add_Device();
    void Remove_Device();
    void Slot_ChangeRate();
    void Slot_UploadResultWireless();
    void Slot_uploadResultWireSuccess(QString key);
    void Slots_MQTT_lostConnect();
    void slot_TcpNewConnection();
    void slot_SendUdpMessage();
    void CheckHeartbeat();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The steps of the kind before the shell is built; false when the Lan kind must not start.
    bool startLinks();
    void startWirelessUploads();
    void setupShell();
    void createToolButtons();
    void createToolBar();
    void createStatusBar();
    void connectSignals();
    void resizeToolButtons();
    void queryTodaysCloudResults();
    QToolButton *makeToolButton(const QString &icon);
    QList<QToolButton *> toolButtons() const;

    std::unique_ptr<Ui_MainWindow> ui;
    ConnectionKind kind;
    QMenuBar *mainMenuBar = nullptr;
    QMdiArea *mdiArea = nullptr;
    QToolBar *mainToolBar = nullptr;
    QToolButton *syncButton = nullptr;
    QToolButton *searchButton = nullptr;
    QToolButton *findDeviceButton = nullptr;
    QToolButton *exitButton = nullptr;
    QToolButton *systemButton = nullptr;
    QToolButton *helpButton = nullptr;
    QToolButton *switchDeviceButton = nullptr;
    QToolButton *backupButton = nullptr;
    PatientInfoWidget *patientPage = nullptr;
    QLabel *hospitalLabel = nullptr;
    QLabel *storeFailureLabel = nullptr;
    QString m_storeFailureMachine;
    WaitDialog *waitDialog = nullptr;
    QString deviceNo;
    // What the settings hub and the backup dialog reach of the shell.
    std::unique_ptr<ShellSettingsOpener> settingsOpener;
    mutable QMutex m_deviceLock;
    QLabel *deviceLabel = nullptr;
    MainWindowLinks *links = nullptr;
    CloudSession *cloud = nullptr;
    std::unique_ptr<SearchOpener> searchOpener;
    bool m_startRefused = false;
};

extern MainWindow *g_mainWindow;
extern PatientInfoWidget *g_patientInfoWidget;
