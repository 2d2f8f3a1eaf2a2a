/*
 * Shows the exit question with an OK and a Cancel button and carries out the answer. The
 * constructor builds the widgets first and fills in their texts afterwards, so retranslate() can
 * run again on its own when the language changes. Cancel rejects the dialog and the program goes
 * on.
 */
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
    m_messageLabel = new QLabel;
    m_okButton = new QPushButton;
    m_cancelButton = new QPushButton;
    m_okButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_cancelButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    connect(m_okButton, &QPushButton::clicked, this, &ExitDialog::exitProgram);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout;
    layout->setSpacing(16);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addStretch();
    layout->addWidget(m_messageLabel);
    layout->addStretch();
    layout->addLayout(buttons);
    setLayout(layout);
}

void ExitDialog::retranslate()
{
    setWindowTitle(tr("退出"));
    m_messageLabel->setText(tr("确认退出程序"));
    m_okButton->setText(tr("确定"));
    m_cancelButton->setText(tr("取消"));
}

void ExitDialog::exitProgram()
{
    // The dialog closes with Accepted before the exit is requested. exit(0) doesn't stop anything
    // on the spot: it tells the event loop to return, so the code after this call still runs.
    accept();
    QCoreApplication::exit(0);
}
