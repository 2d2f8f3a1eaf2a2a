/*
 * Fills two boxes with the free ports and the baud rates, preselects what is in use or stored, and
 * on confirmation stores the choice and reopens the LIS port. The port enumerator and the provider
 * of used ports are static, so they are shared by all dialogs and should be set before one is
 * constructed, as the constructor reads both. Choosing a port can fill in an empty baud rate, but
 * never replaces one already chosen.
 */
#include "links/ui/LisSelDialog.h"

#include "foundation/AppSetting.h"
#include "links/LISComInterface.h"
#include "links/PortEnumerator.h"
#include "links/SerialDeviceIdentity.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Returns a reference to the one shared provider, so the setter can assign through it.
std::function<QStringList()> &portsInUseProvider()
{
    static std::function<QStringList()> provider;
    return provider;
}

// The pointer is only borrowed: nothing here deletes it, so the enumerator must outlive its use by
// the dialogs.
PortEnumerator *&enumerator()
{
    static PortEnumerator *ports = nullptr;
    return ports;
}

PortEnumerator *portList()
{
    return enumerator() ? enumerator() : PortEnumerator::system();
}

QComboBox *makeBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setView(new QListView(box));
    box->setMinimumWidth(120);
    return box;
}
}

void LisSelDialog::setPortsInUse(std::function<QStringList()> portsInUse)
{
    portsInUseProvider() = std::move(portsInUse);
}

void LisSelDialog::setPortEnumerator(PortEnumerator *ports)
{
    enumerator() = ports;
}

LisSelDialog::LisSelDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_portLabel(new QLabel(tr("LIS系统："), this))
    , m_portBox(makeBox(this))
    , m_baudLabel(new QLabel(tr("波特率："), this))
    , m_baudBox(makeBox(this))
    , m_okButton(new QPushButton(tr("确定"), this))
{
    // The dialog deletes itself on closing, so it must be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("LIS系统设置"));
    m_okButton->setObjectName(QStringLiteral("ButtonAreaObject"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *boxes = new QHBoxLayout;
    boxes->addStretch();
    boxes->addWidget(m_portLabel);
    boxes->addSpacing(16);
    boxes->addWidget(m_portBox);
    boxes->addSpacing(30);
    boxes->addWidget(m_baudLabel);
    boxes->addSpacing(16);
    boxes->addWidget(m_baudBox);
    boxes->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // Both boxes need their items before preselect(), which looks the stored values up among them.
    fillPorts();
    m_baudBox->addItems({QString(), QStringLiteral("115200"), QStringLiteral("57600"),
                         QStringLiteral("38400"), QStringLiteral("19200"),
                         QStringLiteral("9600")});
    preselect();
    // Connected only now, so the preselection itself does not pick a baud rate.
    connect(m_portBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onPortChanged(m_portBox->itemText(index)); });
    connect(m_okButton, &QPushButton::clicked, this, &LisSelDialog::confirm);
}

void LisSelDialog::fillPorts()
{
    // The empty entry at index 0 means "no port" and is what preselect() falls back to.
    m_portBox->addItem(QString());
    // No provider may have been set, and calling an empty std::function throws.
    const QStringList inUse = portsInUseProvider() ? portsInUseProvider()() : QStringList();
    for (const SerialPortEntry &port : portList()->availablePorts()) {
        // Busy ports are still offered; confirm() reports them when chosen.
        if (port.valid && !inUse.contains(port.portName))
            m_portBox->addItem(port.portName);
    }
}

void LisSelDialog::preselect()
{
    // The start may have found the LIS's device under another name than the stored one.
    const QString stored = AppSetting::instance().lisCom();
    const QString held = LISComInterface::instance()->portName();
    // With ttyS0 stored and ttyUSB1 held, ttyUSB1 is selected. If nothing is stored, the selection
    // stays empty even when a port is held.
    const QString com = stored.isEmpty() || held.isEmpty() ? stored : held;
    if (com.isEmpty()) {
        m_portBox->setCurrentIndex(-1);
        m_baudBox->setCurrentIndex(-1);
        return;
    }
    // findText() gives -1 for a value not in the list; qMax turns that into 0, the empty entry.
    m_portBox->setCurrentIndex(qMax(0, m_portBox->findText(com)));
    m_baudBox->setCurrentIndex(qMax(0, m_baudBox->findText(AppSetting::instance().lisBaud())));
}

void LisSelDialog::onPortChanged(const QString &port)
{
    // A baud rate already chosen is kept when the port changes.
    if (port.isEmpty() || !m_baudBox->currentText().isEmpty())
        return;
    const QString stored = AppSetting::instance().lisBaud();
    m_baudBox->setCurrentIndex(
        m_baudBox->findText(stored.isEmpty() ? QStringLiteral("115200") : stored));
}

void LisSelDialog::confirm()
{
    const QString port = m_portBox->currentText();
    // The ports are listed afresh for the current busy state and identity. A port that has
    // vanished since the dialog opened keeps just its name here, and is still stored and tried.
    SerialPortEntry chosen;
    chosen.portName = port;
    for (const SerialPortEntry &entry : portList()->availablePorts()) {
        if (entry.portName == port)
            chosen = entry;
    }
    // The device goes with the name: a start opens the name only while this device is on it,
    // and finds the device under another name.
    AppSetting::instance().setLisPort(port, m_baudBox->currentText(),
                                      SerialDeviceIdentity::of(chosen).toSetting());
    LISComInterface::instance()->settingChanged();
    QString message;
    // An empty choice is stored, but this method then neither closes nor opens a port itself.
    if (!port.isEmpty()) {
        LISComInterface::instance()->close();
        // A busy port is not tried at all, and the earlier connection is already closed by then.
        if (chosen.busy)
            message = tr("LIS串口打开失败,串口正忙");
        else if (!LISComInterface::instance()->open(port))
            message = LISComInterface::openFailedText();
    }
    // A failure only warns: the setting stays stored and the dialog still closes.
    if (!message.isEmpty())
        QMessageBox::warning(this, tr("Velqor"), message, QMessageBox::Ok);
    accept();
}
