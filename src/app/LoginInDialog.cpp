#include "app/LoginInDialog.h"

#include "app/CloudLoginForm.h"
#include "app/LoginFailureText.h"
#include "app/MainWindow.h"
#include "cloud/CloudLoginAttempt.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MqttClient.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

LoginInDialog::LoginInDialog(QWidget *parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_form = new CloudLoginForm(this, {230, QStringLiteral("border-image:url(:/images/clearPassw.png);"),
                                       QStringLiteral("border-image:url(:/images/hidePassw.png);")});
    m_deviceLabel = new QLabel;
    m_codeLabel = new QLabel;
    const bool spaced = AppSetting::instance().language() == QLatin1String("tr");
    auto *deviceRow = new QHBoxLayout;
    auto *codeRow = new QHBoxLayout;
    if (spaced) {
        deviceRow->addSpacing(20);
        codeRow->addSpacing(20);
    }
    deviceRow->addWidget(m_form->deviceField());
    codeRow->addWidget(m_form->codeBox());
    auto *form = new QFormLayout;
    form->addRow(m_deviceLabel, deviceRow);
    form->addRow(m_codeLabel, codeRow);

    auto *capsRow = new QHBoxLayout;
    capsRow->addWidget(m_form->capsLockCompanion());
    capsRow->addWidget(m_form->capsLockLabel());

    m_loginButton = new QPushButton;
    m_loginButton->setObjectName(QStringLiteral("LoginButton"));
    m_loginButton->setAutoDefault(false);
    const QString picture = QStringLiteral(":/images/connect_net.png");
    auto *icon = new QLabel;
    icon->setFixedSize(QPixmap(picture).size());
    icon->setStyleSheet(QStringLiteral("border-image: url(%1)").arg(picture));
    m_loginText = new QLabel;
    m_loginText->setStyleSheet(QStringLiteral("color:rgb(255,255,255);"));
    m_loginText->setAlignment(Qt::AlignCenter);
    auto *inside = new QHBoxLayout(m_loginButton);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addSpacing(4);
    inside->addWidget(icon);
    inside->addWidget(m_loginText, 0, Qt::AlignCenter);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginInDialog::logIn);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_loginButton, 2);
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(form);
    layout->addLayout(capsRow);
    layout->addStretch();
    layout->addLayout(buttonRow);

    m_form->loadHistory();
    setWindowTitle(tr("登录"));
    m_deviceLabel->setText(tr("设备编号"));
    m_codeLabel->setText(tr("登录口令"));
    m_form->capsLockLabel()->setText(tr("大写锁定已打开"));
    m_loginText->setText(tr("无线登录"));
    for (QLabel *label : {m_deviceLabel, m_codeLabel, m_form->capsLockLabel(), m_loginText})
        label->adjustSize();
    m_form->capsLockCompanion()->setText(QString());
    m_form->handleKeys([this] { logIn(); });
    CloudWorkers::start();
}

void LoginInDialog::logIn()
{
    MainWindow *window = g_mainWindow;
    if (!window)
        return;
    if (!m_form->pendingAttempt()) {
        m_previousDevice = window->deviceNum();
        m_previousRestoreTime = GlobalVariable::gs_restoretime.loadAcquire();
    }
    QPointer<MainWindow> guarded(window);
    CloudLoginAttempt *attempt = m_form->startAttempt([this, guarded] {
        // Asked for by this dialog, so the main window does not take it for a lost link.
        m_disconnected = true;
        if (guarded)
            guarded->requestCloudDisconnect();
    });
    if (!attempt)
        return;
    m_loginButton->setEnabled(false);
    connect(attempt, &CloudLoginAttempt::succeeded, this,
            &LoginInDialog::finishLogIn);
    connect(attempt, &CloudLoginAttempt::failed, this,
            [this](CloudLoginAttempt::Failure failure) { onAttemptFailed(failure); });
    attempt->start();
}

void LoginInDialog::onAttemptFailed(int failure)
{
    m_form->attemptEnded();
    m_loginButton->setEnabled(true);
    // The main window goes on with the device it had: its restore time and, when this
    // attempt took its link down, its link.
    restorePreviousDevice();
    LoginFailureText::warn(this, CloudLoginAttempt::Failure(failure),
                           LoginFailureText::Window::ReLogin);
}

void LoginInDialog::restorePreviousDevice()
{
    CloudLoginAttempt::setRestoreTime(m_previousRestoreTime);
    if (!m_disconnected || m_previousDevice.isEmpty())
        return;
    m_disconnected = false;
    const QString device = m_previousDevice;
    const QString clientId = CloudRequest::clientIdFor(device);
    QPointer<MainWindow> window(g_mainWindow);
    // Whatever link the attempt may still have made goes first, as one this dialog asked for.
    if (window)
        window->requestCloudDisconnect();
    CloudWorkers::mqttConnect(clientId);
    // The connect call returns only once the broker has answered or its wait has run out, so
    // a check queued behind it sees how it went. Without the link the main window would sit on
    // its old device and hear nothing: the operator has to know.
    QPointer<LoginInDialog> self(this);
    CloudWorkers::inMqttThread(
        [clientId, device, self, window](MqttConnection *mqtt) {
            if (mqtt->client()->isConnected() && mqtt->clientId() == clientId)
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [device, self, window] {
                    if (!window)
                        return;
                    QWidget *parent = self ? static_cast<QWidget *>(self) : window.data();
                    QMessageBox::warning(parent, tr("警告"),
                                         tr("无法重新连接设备 %1，请重新登录").arg(device),
                                         QMessageBox::Yes);
                },
                Qt::QueuedConnection);
        });
}

void LoginInDialog::closeEvent(QCloseEvent *event)
{
    // Closed while the cloud has not answered yet: the main window stays with the device it
    // had, instead of being left on a link to the device it was not switched to.
    if (CloudLoginAttempt *attempt = m_form->pendingAttempt()) {
        attempt->cancel();
        m_form->attemptEnded();
        m_loginButton->setEnabled(true);
        restorePreviousDevice();
    }
    QDialog::closeEvent(event);
}

void LoginInDialog::finishLogIn()
{
    CloudLoginAttempt *attempt = m_form->pendingAttempt();
    if (!attempt)
        return;
    const QString deviceNo = attempt->deviceNo();
    m_form->attemptEnded();
    close();
    if (MainWindow *window = g_mainWindow)
        window->switchCloudDevice(deviceNo);
}

void LoginInDialog::forgetAccount(QString number)
{
    m_form->removeItem(number, tr("确定删除?"), tr("警告"));
}

void LoginInDialog::keyPressEvent(QKeyEvent *event)
{
    // The plain widget handling, not the dialog's: Escape leaves the dialog open.
    QWidget::keyPressEvent(event);
}

void LoginInDialog::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
}
