/*
 * Lets the operator choose how to reach the analyzer: through the cloud, by cable or over the LAN.
 * The cloud way is asynchronous: logIn() starts an attempt that the form holds, and its signals
 * lead to finishLogIn() or onAttemptFailed(). Cable and LAN need no answer and go straight on,
 * unless a cloud attempt is pending. All three meet in openMainWindow(), which closes this window
 * and puts the main window in its place.
 */
#include "app/LoginInWidget.h"

#include "app/CloudLoginForm.h"
#include "app/LoginFailureText.h"
#include "app/MainWindow.h"
#include "app/PolicyDialog.h"
#include "cloud/CloudLoginAttempt.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MqttThread.h"
#include "foundation/AppSetting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

LoginInWidget::LoginInWidget(QWidget *parent)
    : QWidget(parent)
{
    // close() destroys this widget, though through a deferred delete, so the slot that called it
    // can still finish.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_form = new CloudLoginForm(
        this, {260, QStringLiteral("border-image:url(:/images/clearPassw.png);"
                                   "background-color:rgb(255,255,255);"),
               QStringLiteral("border-image:url(:/images/hidePassw.png);"
                              "background-color:rgb(255,255,255);")});
    m_deviceLabel = new QLabel;
    m_codeLabel = new QLabel;
    QFont small = font();
    small.setPointSize(9);

    auto *form = new QFormLayout;
    form->addRow(m_deviceLabel, m_form->deviceField());
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_form->codeBox());
    // The help button exists for "zh" alone, which is why its text is a plain literal and not
    // passed through tr().
    if (AppSetting::instance().language() == QLatin1String("zh")) {
        m_helpButton = new QPushButton(QStringLiteral("如何获取编号/动态码"));
        m_helpButton->setObjectName(QStringLiteral("loginHelpButton"));
        m_helpButton->setFont(small);
        connect(m_helpButton, &QPushButton::clicked, this,
                &LoginInWidget::showLoginHelp);
        codeRow->addWidget(m_helpButton);
    }
    form->addRow(m_codeLabel, codeRow);

    auto *capsRow = new QHBoxLayout;
    capsRow->addWidget(m_form->capsLockCompanion());
    capsRow->addWidget(m_form->capsLockLabel());

    m_policyButton = new QPushButton(tr("登录即视为同意《隐私政策》"));
    m_policyButton->setObjectName(QStringLiteral("policyButton"));
    m_policyButton->setStyleSheet(QStringLiteral("QPushButton {border:none;}"));
    m_policyButton->setFont(small);
    m_policyButton->adjustSize();
    // The size is frozen from the text, font and style sheet set above; changing one of them later
    // would need a new fixed size, or the text could be cut.
    m_policyButton->setFixedSize(m_policyButton->sizeHint());
    connect(m_policyButton, &QPushButton::clicked, this, &LoginInWidget::showPolicy);
    auto *policyRow = new QHBoxLayout;
    policyRow->addStretch();
    policyRow->addWidget(m_policyButton);

    m_cloudButton = makeConnectionButton(QStringLiteral(":/images/connect_net.png"));
    m_cableButton = makeConnectionButton(QStringLiteral(":/images/connect_usb.png"));
    m_lanButton = makeConnectionButton(QStringLiteral(":/images/connect_net.png"));
    // The three buttons share one object name, so this property is what tells them apart.
    m_cloudButton->setProperty("connection", QStringLiteral("cloud"));
    m_cableButton->setProperty("connection", QStringLiteral("cable"));
    m_lanButton->setProperty("connection", QStringLiteral("lan"));
    connect(m_cloudButton, &QPushButton::clicked, this, &LoginInWidget::logIn);
    connect(m_cableButton, &QPushButton::clicked, this, &LoginInWidget::logInByCable);
    connect(m_lanButton, &QPushButton::clicked, this, &LoginInWidget::logInByLan);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_cloudButton);
    buttonRow->addSpacing(8);
    buttonRow->addWidget(m_cableButton);
    buttonRow->addSpacing(8);
    buttonRow->addWidget(m_lanButton);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(form);
    layout->addLayout(capsRow);
    layout->addLayout(policyRow);
    layout->addLayout(buttonRow);

    setTexts();
    m_form->loadHistory();
    m_form->handleKeys([this] { logIn(); });
    // The cloud workers start with the cloud log-in (CloudLoginAttempt): the cable and LAN
    // kinds never wait for a cloud server that may not even be there.
}

QPushButton *LoginInWidget::makeConnectionButton(const QString &picture)
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("LoginButton"));
    button->setStyleSheet(QStringLiteral("color:rgb(255,255,255);"));
    // The icon is a label lying on the button. A plain QLabel ignores mouse presses, so a click on
    // the picture still reaches the button.
    auto *icon = new QLabel;
    icon->setFixedSize(QPixmap(picture).size());
    icon->setStyleSheet(QStringLiteral("border-image: url(%1)").arg(picture));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(4);
    row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    return button;
}

void LoginInWidget::setTexts()
{
    setWindowTitle(tr("登录"));
    m_deviceLabel->setText(tr("设备编号"));
    m_codeLabel->setText(tr("动态码"));
    m_form->capsLockLabel()->setText(tr("大写锁定已打开"));
    // The button draws its text itself and knows nothing of the icon label on its left; the
    // leading spaces keep the words clear of it.
    m_cloudButton->setText(QStringLiteral("      ") + tr("云连接") + QStringLiteral("  "));
    m_cableButton->setText(QStringLiteral("      ") + tr("数据线直连") + QStringLiteral("  "));
    m_lanButton->setText(QStringLiteral("      ") + tr("局域网连接") + QStringLiteral("  "));
    for (QLabel *label : {m_deviceLabel, m_codeLabel, m_form->capsLockLabel()})
        label->adjustSize();
    m_form->capsLockCompanion()->setText(QString());
    if (AppSetting::instance().language() == QLatin1String("tr"))
        setMinimumWidth(460);
}

// Locks the inputs and all three buttons while an attempt runs, so that no second way in can be
// clicked meanwhile. A failure unlocks them; a success doesn't need to, since the window closes.
void LoginInWidget::setBusy(bool busy)
{
    m_form->setInputsEnabled(!busy);
    for (QPushButton *button : {m_cloudButton, m_cableButton, m_lanButton})
        button->setEnabled(!busy);
}

void LoginInWidget::logIn()
{
    // The re-login dialog passes a callback here that takes down the main window's link. This
    // window comes before any main window, so it has no link to drop and passes null.
    CloudLoginAttempt *attempt = m_form->startAttempt(nullptr);
    if (!attempt)
        return;
    connect(attempt, &CloudLoginAttempt::succeeded, this,
            &LoginInWidget::finishLogIn);
    connect(attempt, &CloudLoginAttempt::failed, this,
            [this](CloudLoginAttempt::Failure failure) { onAttemptFailed(failure); });
    // The signals are connected and the inputs locked before start(). If the attempt failed at
    // once, the failure would still be heard, and its unlocking would come after the locking
    // instead of being undone by it.
    setBusy(true);
    attempt->start();
}

void LoginInWidget::onAttemptFailed(int failure)
{
    // The attempt is ended and the inputs are released before the warning, because the message box
    // runs its own event loop until the operator answers.
    m_form->attemptEnded();
    setBusy(false);
    LoginFailureText::warn(this, CloudLoginAttempt::Failure(failure),
                           LoginFailureText::Window::LogIn);
}

// Without a pending attempt there is nothing to finish, so a success reported after the attempt
// has ended opens no window.
void LoginInWidget::finishLogIn()
{
    CloudLoginAttempt *attempt = m_form->pendingAttempt();
    if (!attempt)
        return;
    // The device number is copied out first, since the attempt isn't to be used once the form has
    // been told that it ended.
    const QString deviceNo = attempt->deviceNo();
    m_form->attemptEnded();
    openMainWindow(int(ConnectionKind::Wireless), deviceNo);
}

void LoginInWidget::logInByCable()
{
    // The buttons are disabled during an attempt, but a slot can also be called directly; this
    // check keeps a second main window from opening beside the cloud one.
    if (m_form->pendingAttempt())
        return;
    CloudWorkers::releaseMongo();
    // A cable connection has no device number from the log-in, so the main window gets an empty
    // one. The LAN does the same.
    openMainWindow(int(ConnectionKind::Cable), QString());
}

void LoginInWidget::logInByLan()
{
    if (m_form->pendingAttempt())
        return;
    CloudWorkers::releaseMongo();
    openMainWindow(int(ConnectionKind::Lan), QString());
}

// `kind` is a ConnectionKind passed as int. The new window has no parent, so it outlives this
// widget; after close() the method works with its arguments and locals alone.
void LoginInWidget::openMainWindow(int kind, const QString &deviceNo)
{
    close();
    auto *window = new MainWindow(ConnectionKind(kind), deviceNo);
    if (window->startRefused()) {
        // Another computer serves the LAN and the operator has read the notice: the program
        // ends through the event loop, so main() closes the database and its local socket as
        // after any other end.
        delete window;
        QCoreApplication::exit(0);
        return;
    }
    window->show();
}

void LoginInWidget::forgetAccount(QString number)
{
    m_form->removeItem(number, tr("确定删除?"), tr("警告"));
}

void LoginInWidget::showLoginHelp()
{
    // The dialog lives on the stack and exec() blocks until it is closed. The label and the layout
    // become its children and go with it.
    QDialog help;
    help.setWindowFlags(help.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    help.setWindowTitle(QStringLiteral("查找设备编号及登录动态码方法"));
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/images/loginHelp_zh.png")));
    auto *layout = new QVBoxLayout(&help);
    layout->addWidget(picture);
    help.exec();
}

void LoginInWidget::showPolicy()
{
    PolicyDialog policy(nullptr);
    policy.exec();
}

// Gets the keys that the focused child leaves unhandled. Return and the keypad's Enter start the
// cloud log-in; cable and LAN have no key here.
void LoginInWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        logIn();
        break;
    case Qt::Key_CapsLock:
        m_form->updateCapsLock();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LoginInWidget::keyReleaseEvent(QKeyEvent *event)
{
    // The Caps Lock notice is refreshed on release as well as on press, so it ends up right
    // whichever of the two moments the system switches the state at.
    if (event->key() == Qt::Key_CapsLock)
        m_form->updateCapsLock();
    else
        QWidget::keyReleaseEvent(event);
}
