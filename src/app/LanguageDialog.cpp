#include "app/LanguageDialog.h"

#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "database/TableNames.h"
#include "foundation/LanguageSetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVBoxLayout>

LanguageDialog::LanguageDialog(QWidget *parent)
    : QDialog(parent)
    , label(new QLabel)
    , comboBox(new QComboBox)
    , okButton(new QPushButton)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *view = new QListView;
    view->setMinimumWidth(120);
    comboBox->setView(view);
    for (int index = 0; index < LanguageSetting::Count; ++index)
        comboBox->addItem(LanguageSetting::nativeName(index));
    okButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    connect(okButton, &QPushButton::clicked, this, &LanguageDialog::confirm);

    auto *choice = new QHBoxLayout;
    choice->addStretch();
    choice->addWidget(label);
    choice->addSpacing(8);
    choice->addWidget(comboBox);
    choice->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(choice);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    retranslate();
}

void LanguageDialog::retranslate()
{
    label->setText(tr("请选择语言:"));
    okButton->setText(tr("确定"));
    setWindowTitle(tr("语言选择"));
}

void LanguageDialog::initCurrentIndex()
{
    comboBox->setCurrentIndex(LanguageSetting::instance().language());
}

void LanguageDialog::confirm()
{
    LanguageSetting &language = LanguageSetting::instance();
    const int chosen = comboBox->currentIndex();
    if (chosen == language.language()) {
        accept();
        return;
    }
    language.loadLanguage(chosen);
    language.setLanguage(chosen);
    AccessInterface *database = AccessInterface::instance();
    database->retranslate();
    if (MainWindow *window = g_mainWindow) {
        window->retranslate();
        const QSqlRecord hospital = database->hospitalModel()->record(0);
        window->LabelStatusHospital()->setText(
            hospital.value(HospitalTable::Hospital_Name).toString());
    }
    emit changeLanguage();
    accept();
}
