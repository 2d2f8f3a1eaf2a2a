#include "app/ExitDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExitDialog::ExitDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    initUi();
    retranslate();
}

void ExitDialog::initUi()
{
    messageLabel = new QLabel;
    okButton = new QPushButton;
    cancelButton = new QPushButton;
    okButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    cancelButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    messageLabel->setAlignment(Qt::AlignCenter);
    connect(okButton, &QPushButton::clicked, this, &ExitDialog::exitProgram);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout;
    layout->setSpacing(16);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addStretch();
    layout->addWidget(messageLabel);
    layout->addStretch();
    layout->addLayout(buttons);
    setLayout(layout);
}

void ExitDialog::retranslate()
{
    setWindowTitle(tr("退出"));
    messageLabel->setText(tr("确认退出程序"));
    okButton->setText(tr("确定"));
    cancelButton->setText(tr("取消"));
}

void ExitDialog::exitProgram()
{
    accept();
    QCoreApplication::exit(0);
}
