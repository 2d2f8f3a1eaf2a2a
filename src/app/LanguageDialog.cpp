/*
 * Offers the languages in a combo box and applies the chosen one to the running program. The order
 * of work matters: the translations are switched first, then the database captions and the main
 * window fetch their texts, and listeners of changeLanguage() hear of it last. Choosing the
 * present language closes the dialog without any of this.
 */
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
    , m_label(new QLabel)
    , m_comboBox(new QComboBox)
    , m_okButton(new QPushButton)
{
    // Closing destroys the dialog, so it has to be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *view = new QListView;
    view->setMinimumWidth(120);
    m_comboBox->setView(view);
    // The row in the combo box is the language index itself. initCurrentIndex() and confirm() rely
    // on this, so sorting the list or leaving out a language would select the wrong one.
    for (int index = 0; index < LanguageSetting::Count; ++index)
        m_comboBox->addItem(LanguageSetting::nativeName(index));
    m_okButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    connect(m_okButton, &QPushButton::clicked, this, &LanguageDialog::confirm);

    auto *choice = new QHBoxLayout;
    choice->addStretch();
    choice->addWidget(m_label);
    choice->addSpacing(8);
    choice->addWidget(m_comboBox);
    choice->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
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
    m_label->setText(tr("请选择语言:"));
    m_okButton->setText(tr("确定"));
    setWindowTitle(tr("语言选择"));
}

// Call this before showing the dialog. The constructor leaves the combo box on row 0, and OK would
// then switch to language 0 even if the operator touched nothing.
void LanguageDialog::initCurrentIndex()
{
    m_comboBox->setCurrentIndex(LanguageSetting::instance().language());
}

void LanguageDialog::confirm()
{
    LanguageSetting &language = LanguageSetting::instance();
    const int chosen = m_comboBox->currentIndex();
    if (chosen == language.language()) {
        accept();
        return;
    }
    language.loadLanguage(chosen);
    language.setLanguage(chosen);
    AccessInterface *database = AccessInterface::instance();
    database->retranslate();
    // Without a main window, the database captions are still retranslated.
    if (MainWindow *window = g_mainWindow) {
        window->retranslate();
        // The hospital's name is data, not a translation, so it is put back from the first row
        // after the window has set its texts. If the table is empty, the label becomes empty.
        const QSqlRecord hospital = database->hospitalModel()->record(0);
        window->LabelStatusHospital()->setText(
            hospital.value(HospitalTable::Hospital_Name).toString());
    }
    emit changeLanguage();
    accept();
}
