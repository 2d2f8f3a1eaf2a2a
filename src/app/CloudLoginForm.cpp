/*
 * Builds the cloud log-in inputs and carries their behaviour, while the window given to the
 * constructor places them and supplies its own wording. loadHistory fills a list that doubles as
 * the combo box's popup; a row's choice comes back through showItem, and its delete mark goes to
 * the window, which is expected to call removeItem. handleKeys puts this object in front of the
 * window's key events. startAttempt and attemptEnded bracket one log-in: the first locks the
 * inputs and the second must follow to unlock them.
 */
#include "app/CloudLoginForm.h"

#include "app/CapsLockProbe.h"
#include "app/ComboBoxItem.h"
#include "cloud/CloudLoginAttempt.h"
#include "cloud/LoginCache.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

// The code field and the eye button get m_codeBox as parent through its layout, and the list
// passes to the combo box. The device field, the code box and the two Caps Lock labels stay
// without a parent until the window lays them out.
CloudLoginForm::CloudLoginForm(QWidget *window, const Style &style)
    : QObject(window)
    , m_window(window)
    , m_style(style)
    , m_deviceField(new QComboBox)
    , m_history(new QListWidget)
    , m_codeField(new QLineEdit)
    , m_eyeButton(new QPushButton)
    , m_capsLabel(new QLabel)
    , m_capsCompanion(new QLabel)
    , m_codeBox(new QGroupBox)
{
    m_deviceField->setEditable(true);
    m_deviceField->setMinimumSize(style.fieldMinimumWidth, 20);
    // The model goes in before the view: QComboBox needs the list widget's own model set first,
    // otherwise setView would put another model on the list and cut it off from its items.
    m_deviceField->setModel(m_history->model());
    m_deviceField->setView(m_history);
    m_deviceField->setObjectName(QStringLiteral("deviceField"));
    m_codeField->setObjectName(QStringLiteral("LineEdit_Password"));
    m_codeField->setEchoMode(QLineEdit::Password);
    const QPixmap eye(QStringLiteral(":/images/hidePassw.png"));
    m_eyeButton->setFixedSize(eye.size());
    m_eyeButton->setObjectName(QStringLiteral("eyeButton"));
    m_eyeButton->setStyleSheet(QStringLiteral(
        "border-image:url(:/images/hidePassw.png);margin:0px;background-color:rgb(240,240,240);"));
    connect(m_eyeButton, &QPushButton::clicked, this, &CloudLoginForm::togglePassword);
    m_capsLabel->setStyleSheet(QStringLiteral("background-color: rgb(220,220,220);"));
    m_capsLabel->setMinimumSize(style.fieldMinimumWidth, 20);
    m_capsLabel->setObjectName(QStringLiteral("capsLockLabel"));
    m_capsLabel->hide();
    m_capsCompanion->hide();
    auto *codeRow = new QHBoxLayout(m_codeBox);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(m_codeField);
    codeRow->addSpacing(8);
    codeRow->addWidget(m_eyeButton);
}

QString CloudLoginForm::deviceNumber() const
{
    return m_deviceField->currentText();
}

QString CloudLoginForm::code() const
{
    return m_codeField->text();
}

void CloudLoginForm::appendHistoryRow(const QString &number)
{
    auto *row = new ComboBoxItem;
    row->setText(number);
    connect(row, &ComboBoxItem::itemChosen, this, &CloudLoginForm::showItem);
    // The window asks before deleting, in its own words (removeItem).
    connect(row, SIGNAL(removalRequested(QString)), m_window, SLOT(forgetAccount(QString)));
    auto *item = new QListWidgetItem(m_history);
    item->setSizeHint(row->sizeHint());
    m_history->setItemWidget(item, row);
}

// Rows are added to those already listed, so a second call would show each number twice. With no
// history, value(0) gives an empty string rather than failing.
void CloudLoginForm::loadHistory()
{
    bool newestIsHere = false;
    const QStringList numbers = LoginCache::history(LoginCache::hostName(), &newestIsHere);
    for (const QString &number : numbers)
        appendHistoryRow(number);
    // An empty list item carries each row, so the field shows nothing until it is told.
    m_deviceField->setEditText(newestIsHere ? numbers.value(0) : QString());
}

void CloudLoginForm::setInputsEnabled(bool enabled)
{
    m_deviceField->setEnabled(enabled);
    m_codeField->setEnabled(enabled);
    m_eyeButton->setEnabled(enabled);
}

void CloudLoginForm::updateCapsLock()
{
    const bool on = CapsLockProbe::current().isOn();
    m_capsLabel->setVisible(on);
    m_capsCompanion->setVisible(on);
}

void CloudLoginForm::showItem(const QString &number)
{
    m_deviceField->setEditText(number);
    m_deviceField->hidePopup();
}

void CloudLoginForm::removeItem(const QString &number, const QString &question,
                                const QString &title)
{
    // The popup closes first, so that it does not stand in the way of the question.
    m_deviceField->hidePopup();
    if (QMessageBox::warning(m_window, title, question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    for (int row = 0; row < m_history->count(); ++row) {
        auto *widget = qobject_cast<ComboBoxItem *>(m_history->itemWidget(m_history->item(row)));
        if (widget && widget->text() == number) {
            // Taking out a row can move the combo box's current index and overwrite the edit text,
            // so the text is kept and put back. takeItem hands the item over to the caller, hence
            // the delete.
            const QString shown = m_deviceField->currentText();
            delete m_history->takeItem(row);
            m_deviceField->setEditText(shown);
            break;
        }
    }
    // Reached after a Yes even when no row matched: the cached log-in is removed by number, not by
    // row.
    m_codeField->clear();
    LoginCache::remove(number);
}

void CloudLoginForm::togglePassword()
{
    m_codeShown = !m_codeShown;
    m_codeField->setEchoMode(m_codeShown ? QLineEdit::Normal : QLineEdit::Password);
    m_eyeButton->setStyleSheet(m_codeShown ? m_style.shownStyle : m_style.hiddenStyle);
}

void CloudLoginForm::handleKeys(std::function<void()> login)
{
    m_login = std::move(login);
    // findChildren leaves out the window itself, so it gets the filter separately. Widgets added
    // after this call are not watched, so the window should be fully laid out by then.
    m_window->installEventFilter(this);
    for (QWidget *child : m_window->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool CloudLoginForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock) {
            updateCapsLock();
            return true;
        }
        // The release is swallowed along with the press, but only the press logs in, so one
        // keystroke does not start it twice. Without a login function the key goes on to the
        // widget.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_login) {
            if (event->type() == QEvent::KeyPress)
                m_login();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CloudLoginForm::setAttemptTimeouts(int connectMs, int verifyMs, int restoreMs)
{
    m_timeouts[0] = connectMs;
    m_timeouts[1] = verifyMs;
    m_timeouts[2] = restoreMs;
}

CloudLoginAttempt *CloudLoginForm::startAttempt(std::function<void()> disconnect)
{
    // The QPointer turns null if the attempt is deleted elsewhere, so a vanished attempt does not
    // block the next one.
    if (m_attempt)
        return nullptr;
    auto *attempt = new CloudLoginAttempt(deviceNumber(), code(), this);
    // The connect timeout decides for all three: at 0, the initial value, the attempt keeps its
    // own defaults.
    if (m_timeouts[0] > 0) {
        attempt->setConnectTimeoutMs(m_timeouts[0]);
        attempt->setVerifyTimeoutMs(m_timeouts[1]);
        attempt->setRestoreTimeoutMs(m_timeouts[2]);
    }
    if (disconnect)
        attempt->setDisconnect(std::move(disconnect));
    m_attempt = attempt;
    setInputsEnabled(false);
    return attempt;
}

void CloudLoginForm::attemptEnded()
{
    // Deletion waits for the event loop, so this may be called from one of the attempt's own
    // signals. The pointer is cleared at once, since until the deletion it would still make
    // startAttempt refuse.
    if (m_attempt)
        m_attempt->deleteLater();
    m_attempt = nullptr;
    setInputsEnabled(true);
}
