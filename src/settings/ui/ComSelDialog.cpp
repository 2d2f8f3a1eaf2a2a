/*
 * Lets the operator choose one of five baud rates and keeps it in AppSetting. The constructor
 * builds the form, fills it from rates() and selects the stored rate; confirm() writes the choice
 * back, announces it and closes.
 */
#include "settings/ui/ComSelDialog.h"

#include "foundation/AppSetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

ComSelDialog::ComSelDialog(QWidget *parent)
    : QDialog(parent)
    , m_rateBox(new QComboBox)
    , m_confirmButton(new QPushButton)
    , m_rateLabel(new QLabel)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    initUi();
}

QStringList ComSelDialog::rates()
{
    // The order matters: the first entry is the one shown when the stored rate is not in the list.
    return {QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
            QStringLiteral("19200"), QStringLiteral("9600")};
}

void ComSelDialog::initUi()
{
    // The dialog deletes itself on closing, so it must be made with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_rateBox->setView(new QListView(m_rateBox));
    m_rateBox->setMinimumWidth(120);
    m_confirmButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    connect(m_confirmButton, &QPushButton::clicked, this, &ComSelDialog::confirm);

    auto *labelColumn = new QVBoxLayout;
    labelColumn->addWidget(m_rateLabel);
    auto *boxColumn = new QVBoxLayout;
    boxColumn->addWidget(m_rateBox);
    auto *choice = new QHBoxLayout;
    choice->addLayout(labelColumn);
    choice->addSpacing(8);
    choice->addLayout(boxColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirmButton);
    buttons->addStretch();
    // The widgets and inner layouts are made without a parent; this layout hands them to the
    // dialog when they are added.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(choice);
    layout->addSpacing(16);
    layout->addLayout(buttons);

    retranslate();
    m_rateBox->addItems(rates());
    // A stored rate that is none of the five shows the first, which Confirm then stores.
    const int stored = m_rateBox->findText(AppSetting::instance().baudRate(), Qt::MatchExactly);
    m_rateBox->setCurrentIndex(stored >= 0 ? stored : 0);
}

void ComSelDialog::retranslate()
{
    m_confirmButton->setText(tr("确定"));
    m_rateLabel->setText(tr("波特率："));
    setWindowTitle(tr("波特率设置"));
}

void ComSelDialog::confirm()
{
    const QString rate = m_rateBox->currentText();
    if (rate.isEmpty())
        return;
    // Stored before the signal, so a receiver that reads AppSetting finds the new rate.
    AppSetting::instance().setBaudRate(rate);
    emit saveRate();
    accept();
}
