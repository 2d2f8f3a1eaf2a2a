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
    , rateBox(new QComboBox)
    , confirmButton(new QPushButton)
    , rateLabel(new QLabel)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    initUi();
}

QStringList ComSelDialog::rates()
{
    return {QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
            QStringLiteral("19200"), QStringLiteral("9600")};
}

void ComSelDialog::initUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    rateBox->setView(new QListView(rateBox));
    rateBox->setMinimumWidth(120);
    confirmButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    connect(confirmButton, &QPushButton::clicked, this, &ComSelDialog::confirm);

    auto *labelColumn = new QVBoxLayout;
    labelColumn->addWidget(rateLabel);
    auto *boxColumn = new QVBoxLayout;
    boxColumn->addWidget(rateBox);
    auto *choice = new QHBoxLayout;
    choice->addLayout(labelColumn);
    choice->addSpacing(8);
    choice->addLayout(boxColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(choice);
    layout->addSpacing(16);
    layout->addLayout(buttons);

    retranslateUi();
    rateBox->addItems(rates());
    // A stored rate that is none of the five shows the first, which Confirm then stores.
    const int stored = rateBox->findText(AppSetting::instance().baudRate(), Qt::MatchExactly);
    rateBox->setCurrentIndex(stored >= 0 ? stored : 0);
}

void ComSelDialog::retranslateUi()
{
    confirmButton->setText(tr("确定"));
    rateLabel->setText(tr("波特率："));
    setWindowTitle(tr("波特率设置"));
}

void ComSelDialog::confirm()
{
    const QString rate = rateBox->currentText();
    if (rate.isEmpty())
        return;
    AppSetting::instance().setBaudRate(rate);
    emit saveRate();
    accept();
}
