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

#include <functional>
#include <memory>

class CloudSession;
class DeviceBar;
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
    ConnectionKind connectionKind() const override { return m_kind; }
    PatientInfoWidget *patientInfoWidget() const { return m_patientPage; }
    WaitDialog *waitDialogOf() const { return m_waitDialog; }

    // True when the window must not open: in the Lan kind another computer already serves the
    // network (the operator has seen the notice). The window is then never shown, and whoever
    // created it ends the program through the event loop, so main() shuts down as after any
    // other end.
    bool startRefused() const { return m_startRefused; }

    // The analyzer links of the kind.
    MainWindowLinks *analyzerLinks() const { return m_links; }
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
    // The program is about to end on its own account (a restore stops the cloud workers):
    // the link that closes then was not lost.
    void noteProgramEnding();

    // The 38 tests the analyzers measure, in their fixed order.
    static QStringList builtInTestNames();
    static QString productTitle();

    // The software update (UpdateNotice): the notice of a newer version, whose one button
    // starts the download of the installer with its progress window.
    void showNewVersionDialog();
public slots:
    void offerNewVersion();
    void onFindLatestChangelog(QString changes, QString version);
    void finishUpdate();
    void warnUpdateFailed();
private:
    void startUpdateCheck();
    UpdateNotice *m_updateNotice = nullptr;

public slots:
    void retranslate();
    QLabel *LabelStatusHospital();
    QLabel *GetDeviceLabel();
    void searchDevices();
    void openSync();
    void openSearch();
    void openLogIn();
    void openExit();
    void openHelp();
    void openSystemSettings();
    void openBackup();
    void attachAnalyzer(QString com, QString deviceNum);
    void CloseSerialCom();
    void Add_Device();
    void Remove_Device();
    void applyBaudRate();
    void uploadResultsWireless();
    void acknowledgeWirelessUpload(QString key);
    void handleLostConnection();
    void acceptClients();
    void announce();
    void CheckHeartbeat();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The page's unsaved typing saved or discarded as the operator answers; false: cancelled.
    bool formSettled() const;
    // A window of the tool bar, opened once the form is settled; the page's form shows its
    // sample again when it closes.
    void runToolWindow(const std::function<void()> &open);
    // The steps of the kind before the shell is built; false when the Lan kind must not start.
    bool startLinks();
    void startWirelessUploads();
    void setupShell();
    void createToolButtons();
    void createToolBar();
    QWidget *createDeviceArea();
    void createStatusBar();
    void connectSignals();
    void resizeToolButtons();
    // The cloud kind's device bar: the logged-in device, in the language in use.
    void showCloudDevice();
    void queryTodaysCloudResults();
    QToolButton *makeToolButton(const QString &icon);
    QList<QToolButton *> toolButtons() const;

    std::unique_ptr<Ui_MainWindow> m_ui;
    ConnectionKind m_kind;
    QMenuBar *m_mainMenuBar = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_mainToolBar = nullptr;
    DeviceBar *m_deviceBar = nullptr;   // the analyzers' labels; none in the Wireless kind
    QToolButton *m_syncButton = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_findDeviceButton = nullptr;
    QToolButton *m_exitButton = nullptr;
    QToolButton *m_systemButton = nullptr;
    QToolButton *m_helpButton = nullptr;
    QToolButton *m_switchDeviceButton = nullptr;
    QToolButton *m_backupButton = nullptr;
    PatientInfoWidget *m_patientPage = nullptr;
    QLabel *m_hospitalLabel = nullptr;
    QLabel *m_storeFailureLabel = nullptr;
    QString m_storeFailureMachine;
    WaitDialog *m_waitDialog = nullptr;
    QString m_deviceNo;
    // What the settings hub and the backup dialog reach of the shell.
    std::unique_ptr<ShellSettingsOpener> m_settingsOpener;
    mutable QMutex m_deviceLock;
    QLabel *m_deviceLabel = nullptr;
    MainWindowLinks *m_links = nullptr;
    CloudSession *m_cloud = nullptr;
    std::unique_ptr<SearchOpener> m_searchOpener;
    bool m_startRefused = false;
};

extern MainWindow *g_mainWindow;
extern PatientInfoWidget *g_patientInfoWidget;
