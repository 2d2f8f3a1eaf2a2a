/*
 * Builds the settings hub and runs the editors behind its buttons. The constructor creates the
 * buttons, lays them out in three groups, connects each to its slot and then sets the texts, so
 * retranslate() relies on initUi() having run. Dictionary slots pass a shared table model to one
 * common editor, and dialogs of other areas are run by the opener, which may be null. The send
 * interval and the print item selection are built here; their working values sit in members of the
 * hub while the operator edits, and reach AppSetting only through the store and save slots.
 */
#include "settings/ui/SystemDialog.h"

#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/PanelSamples.h"
#include "foundation/PrintItemList.h"
#include "settings/ui/ComSelDialog.h"
#include "settings/ui/DicQuickManageDlg.h"
#include "settings/ui/HospitalSetDialog.h"
#include "settings/ui/SystemDialogOpener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

const Qt::WindowFlags kFlags =
    Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

const char kHeaderStyle[] =
    "padding-left:5px;color:rgb(255,255,255);font-size:17px;background-color: "
    "qlineargradient(x1:0, y1:0, x2:1, y2:0,stop:0 #404040,stop:1 #F0F0F0);";

// Lays out one line of the print item table with stretches 3:1:3:1, so that the heading and the
// test rows share the same proportions. The row has no parent yet; the layout it is added to takes
// it over.
QHBoxLayout *itemRow(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->addWidget(left, 3, Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(right, 3, Qt::AlignCenter);
    row->addStretch(1);
    return row;
}

} // namespace

SystemDialog::SystemDialog(SystemDialogOpener *opener, QWidget *parent)
    : QDialog(parent, kFlags)
    , m_opener(opener)
    , m_leftOut(std::make_unique<PrintItemList>())
{
    initUi();
    retranslate();
}

// Defined here, where PrintItemList is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
SystemDialog::~SystemDialog() = default;

QPushButton *SystemDialog::button()
{
    // Owned by the hub from the start: a button left out of the layout goes with the hub.
    auto *made = new QPushButton(this);
    made->setObjectName(QStringLiteral("ButtonAreaObject"));
    return made;
}

// Makes the title bar of a button group; its text comes later from retranslate().
QLabel *SystemDialog::groupHeader()
{
    auto *header = new QLabel(this);
    header->setMinimumHeight(30);
    header->setStyleSheet(QLatin1String(kHeaderStyle));
    return header;
}

void SystemDialog::initUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_wardButton = button();
    m_sexButton = button();
    m_officeButton = button();
    m_sampleTypeButton = button();
    m_submitterButton = button();
    m_testerButton = button();
    m_reviewerButton = button();
    m_diagnosisButton = button();
    m_remarkButton = button();
    m_hospitalButton = button();
    m_languageButton = button();
    m_baudRateButton = button();
    m_softwareButton = button();
    m_addedItemsButton = button();
    m_printSettingsButton = button();
    m_basicHeader = groupHeader();
    m_reportHeader = groupHeader();
    m_testInfoHeader = groupHeader();
    m_qcParametersButton = button();
    m_sendTimeButton = button();
    m_printItemsButton = button();
    m_lisButton = button();

    // Starts a group: the header takes rows 0 and 1 across four columns, which is why the buttons
    // begin at row 2. The grid has no parent until the outer layout takes it.
    auto grid = [](QLabel *header) {
        auto *layout = new QGridLayout;
        layout->setSpacing(16);
        layout->addWidget(header, 0, 0, 2, 4);
        return layout;
    };
    QGridLayout *basic = grid(m_basicHeader);
    basic->addWidget(m_softwareButton, 2, 0);
    basic->addWidget(m_languageButton, 2, 1);
    basic->addWidget(m_baudRateButton, 2, 2);
    basic->addWidget(m_printSettingsButton, 2, 3);
    // Read once while the hub is built, so the arrangement of the buttons stays the same for the
    // life of this dialog.
    m_chineseLayout = AppSetting::instance().language() == QLatin1String("zh");
    if (m_chineseLayout) {
        basic->addWidget(m_printItemsButton, 3, 0);
        basic->addWidget(m_lisButton, 3, 1);
    } else {
        // The button is a child of the hub without a place in a layout. Unless hidden it would
        // appear in the top left corner, and placedButtons() would count it.
        m_printItemsButton->hide();
        // Results go to a LIS whatever the language, and the main window sends the operator
        // here when its port is missing: the port can be chosen in every language.
        basic->addWidget(m_lisButton, 3, 0);
    }
    QGridLayout *report = grid(m_reportHeader);
    report->addWidget(m_hospitalButton, 2, 0);
    report->addWidget(m_addedItemsButton, 2, 1);
    report->addWidget(m_qcParametersButton, 2, 2);
    QGridLayout *testInfo = grid(m_testInfoHeader);
    const QList<QPushButton *> infoButtons = {
        m_wardButton,      m_sexButton,    m_officeButton,   m_sampleTypeButton,
        m_submitterButton, m_testerButton, m_reviewerButton, m_diagnosisButton,
        m_remarkButton,    m_sendTimeButton};
    // Fills rows of four from row 2 on: entry 5 lands in row 3, column 1, and the last one, entry
    // 9, in row 4, column 1.
    for (int i = 0; i < infoButtons.size(); ++i)
        testInfo->addWidget(infoButtons.at(i), 2 + i / 4, i % 4);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(32);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addLayout(basic, 0);
    layout->addLayout(report, 0);
    layout->addLayout(testInfo, 0);
    // Without an opener, or when the opener has no such editor, the button stays visible but
    // cannot be pressed.
    m_qcParametersButton->setEnabled(m_opener && m_opener->hasQcParameterDialog());
    connectButtons();
}

// Connects the clicks from one table of button and slot. It has to run once, after the buttons
// exist: a second run would connect them twice and open each editor twice per click.
void SystemDialog::connectButtons()
{
    const QList<QPair<QPushButton *, void (SystemDialog::*)()>> pairs = {
        {m_wardButton, &SystemDialog::editPatientTypes},
        {m_sexButton, &SystemDialog::editSexes},
        {m_officeButton, &SystemDialog::editOffices},
        {m_sampleTypeButton, &SystemDialog::editSampleTypes},
        {m_submitterButton, &SystemDialog::editSubmitters},
        {m_testerButton, &SystemDialog::editOperators},
        {m_reviewerButton, &SystemDialog::editReviewers},
        {m_diagnosisButton, &SystemDialog::editDiagnoses},
        {m_remarkButton, &SystemDialog::editRemarks},
        {m_hospitalButton, &SystemDialog::openHospitalSettings},
        {m_languageButton, &SystemDialog::openLanguage},
        {m_baudRateButton, &SystemDialog::openPortSettings},
        {m_softwareButton, &SystemDialog::openAbout},
        {m_addedItemsButton, &SystemDialog::editAddedTests},
        {m_printSettingsButton, &SystemDialog::openPrintSettings},
        {m_qcParametersButton, &SystemDialog::openQcManager},
        {m_sendTimeButton, &SystemDialog::openSendInterval},
        {m_printItemsButton, &SystemDialog::openPrintItems},
        {m_lisButton, &SystemDialog::openLisSettings},
    };
    for (const auto &pair : pairs)
        connect(pair.first, &QPushButton::clicked, this, pair.second);
}

QList<QPushButton *> SystemDialog::placedButtons() const
{
    QList<QPushButton *> out;
    // Only direct children are searched, because the print item dialog is also a child of the hub
    // and its save button carries the same object name.
    for (QPushButton *found : findChildren<QPushButton *>(QStringLiteral("ButtonAreaObject"),
                                                         Qt::FindDirectChildrenOnly)) {
        // isHidden() is true for a button hidden on purpose, whereas isVisible() would be false
        // for all of them until the hub itself is shown.
        if (!found->isHidden())
            out.append(found);
    }
    return out;
}

void SystemDialog::retranslate()
{
    m_wardButton->setText(tr("病区"));
    m_sexButton->setText(tr("性别"));
    m_officeButton->setText(tr("科室"));
    m_sampleTypeButton->setText(tr("样本类型"));
    m_submitterButton->setText(tr("送检者"));
    m_testerButton->setText(tr("检验者"));
    m_reviewerButton->setText(tr("审核者"));
    m_diagnosisButton->setText(tr("临床诊断"));
    m_remarkButton->setText(tr("检验备注"));
    m_hospitalButton->setText(tr("医院名称"));
    m_languageButton->setText(tr("语言选择"));
    m_baudRateButton->setText(tr("波特率设置"));
    m_softwareButton->setText(tr("软件信息"));
    m_addedItemsButton->setText(tr("新增项目"));
    m_printSettingsButton->setText(tr("打印设置"));
    m_basicHeader->setText(tr("基础设置"));
    m_reportHeader->setText(tr("报告单设置"));
    m_testInfoHeader->setText(tr("检验信息设置"));
    m_qcParametersButton->setText(tr("质控参数"));
    m_sendTimeButton->setText(tr("送检时间"));
    m_printItemsButton->setText(tr("打印项目选择"));
    m_lisButton->setText(tr("LIS系统设置"));
    setWindowTitle(tr("系统设置"));
}

// Common path of the dictionary slots: they differ only in the table model and in the title, which
// is translated in the hub's context. The call returns when the operator closes the editor.
void SystemDialog::openDictionary(QSqlTableModel *model, const QString &title)
{
    auto *dialog = new DicQuickManageDlg(model, m_opener, this);
    dialog->setWindowTitle(title);
    dialog->exec();
}

void SystemDialog::editPatientTypes()
{
    openDictionary(AccessInterface::instance()->patientTypeModel(), tr("病区"));
}

void SystemDialog::editSexes()
{
    openDictionary(AccessInterface::instance()->patientSexModel(), tr("性别"));
}

void SystemDialog::editOffices()
{
    openDictionary(AccessInterface::instance()->officeModel(), tr("科室"));
}

void SystemDialog::editSampleTypes()
{
    openDictionary(AccessInterface::instance()->sampleTypeModel(), tr("样本类型"));
}

void SystemDialog::editSubmitters()
{
    openDictionary(AccessInterface::instance()->submitterModel(), tr("送检者"));
}

void SystemDialog::editOperators()
{
    openDictionary(AccessInterface::instance()->operatorModel(), tr("检验者"));
}

void SystemDialog::editReviewers()
{
    openDictionary(AccessInterface::instance()->reviewerModel(), tr("审核者"));
}

void SystemDialog::editDiagnoses()
{
    openDictionary(AccessInterface::instance()->diagnosisModel(), tr("临床诊断"));
}

void SystemDialog::editRemarks()
{
    openDictionary(AccessInterface::instance()->remarkModel(), tr("检验备注"));
}

void SystemDialog::editAddedTests()
{
    openDictionary(AccessInterface::instance()->itemModel(), tr("新增项目"));
}

void SystemDialog::openHospitalSettings()
{
    // This dialog deletes itself on closing, so the pointer must not be used after exec() returns.
    auto *dialog = new HospitalSetDialog(m_opener, this);
    dialog->setWindowTitle(tr("医院名称"));
    dialog->exec();
}

void SystemDialog::openPortSettings()
{
    auto *dialog = new ComSelDialog(this);
    // A saved rate reaches saveBaudRate() while the port dialog is still in use, so the connection
    // has to be made before exec().
    connect(dialog, &ComSelDialog::saveRate, this, &SystemDialog::saveBaudRate);
    dialog->setWindowTitle(tr("波特率设置"));
    dialog->exec();
}

void SystemDialog::saveBaudRate()
{
    // The signal goes out before accept() closes the hub, so directly connected receivers run
    // while the hub is still open.
    emit changeRate();
    accept();
}

void SystemDialog::openLanguage()
{
    if (m_opener)
        m_opener->runLanguageDialog(this, tr("语言选择"));
}

void SystemDialog::openAbout()
{
    if (m_opener)
        m_opener->runAboutDialog(this, tr("软件信息"));
}

void SystemDialog::openPrintSettings()
{
    if (m_opener)
        m_opener->runPrintFormatDialog(this, tr("打印设置"));
}

void SystemDialog::openQcManager()
{
    // The slot is public and can be called without the button, so it repeats the test that enables
    // the button.
    if (m_opener && m_opener->hasQcParameterDialog())
        m_opener->runQcParameterDialog(this, QString());
}

void SystemDialog::openLisSettings()
{
    if (m_opener)
        m_opener->runLisDialog(this, tr("LIS系统设置"));
}

// Shows a small dialog with a spin box and no buttons. Closing it, by the title bar or with
// Escape, counts as a rejection, and that is the signal that stores the interval: there is no way
// to cancel a changed value except by setting it back.
void SystemDialog::openSendInterval()
{
    auto *dialog = new QDialog(this, kFlags);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("送检时间"));
    // Starts from the stored setting each time, so an edit from an earlier opening is not carried
    // over.
    m_interval = SendInterval(AppSetting::instance().interval());
    auto *spinBox = new QSpinBox;
    spinBox->setRange(SendInterval::Minimum, SendInterval::Maximum);
    spinBox->setValue(m_interval.shown());
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion) {
        // setStyle() does not take ownership of a style. Making the spin box its parent lets the
        // style go together with the box.
        fusion->setParent(spinBox);
        spinBox->setStyle(fusion);
    }
    auto *layout = new QHBoxLayout(dialog);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(new QLabel(tr("送检间隔时间")));
    layout->addSpacing(16);
    layout->addWidget(spinBox);
    // Connected after the value is set, so that only the operator's choice counts as one.
    connect(dialog, &QDialog::rejected, this, &SystemDialog::storeSendInterval);
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SystemDialog::editSendInterval);
    dialog->exec();
}

void SystemDialog::editSendInterval(int value)
{
    m_interval.edit(value);
}

void SystemDialog::storeSendInterval()
{
    // Only a choice is written: a value the box cannot show, or one the program does not
    // take, stays in the file as it was.
    if (m_interval.edited())
        AppSetting::instance().setInterval(m_interval.toStore());
}

// Lets the operator choose, for each panel kind, which tests are printed. The kind box stands on
// the left and the check boxes on the right; changing the kind rebuilds the right side through
// buildItemCheckBoxes(), and the save button writes the kind being shown.
void SystemDialog::openPrintItems()
{
    m_kitSamples.clear();
    auto *dialog = new QDialog(this, kFlags);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("打印项目选择"));
    dialog->setMinimumHeight(550);
    dialog->setMaximumWidth(800);

    auto *kindBox = new QComboBox;
    kindBox->setMinimumWidth(275);
    auto *saveButton = new QPushButton(tr("保存"));
    saveButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(tr("盘片种类")), 3, Qt::AlignCenter);
    kindRow->addStretch(1);
    kindRow->addWidget(kindBox, 6, Qt::AlignCenter);
    kindRow->addStretch(1);
    auto *kindGroup = new QGroupBox;
    kindGroup->setLayout(kindRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(saveButton);
    buttonRow->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(kindGroup, 1);
    left->addStretch(3);
    left->addLayout(buttonRow, 1);
    left->addStretch(1);

    auto *panel = new QGroupBox;
    panel->setMinimumWidth(200);
    auto *layout = new QHBoxLayout(dialog);
    layout->addLayout(left);
    layout->addWidget(panel);

    // The dialog's widgets live while it does; the hub forgets them when it closes.
    m_itemPanel = panel;
    m_kindBox = kindBox;
    m_saveItemsButton = saveButton;
    // The dialog deletes itself on closing. With the pointers reset, buildItemCheckBoxes() and
    // savePrintItems() return at once instead of touching deleted widgets.
    connect(dialog, &QObject::destroyed, this, [this] {
        m_itemPanel = nullptr;
        m_kindBox = nullptr;
        m_saveItemsButton = nullptr;
    });
    // Index -1 builds the heading row alone, which is all the panel shows when there are no kinds.
    buildItemCheckBoxes(-1);

    const QMap<int, QString> &kitNames = AccessInterface::instance()->panelKitNameMap();
    const QList<PanelSamples::Kind> kinds = PanelSamples::kinds();
    QMap<QString, int> nameUses;
    // Counts how many kinds use each name before any entry is added, so that the first of two
    // equal names is already marked. If panels 3 and 7 were both called "A", they would appear as
    // "A (3)" and "A (7)"; a name used once stays plain.
    for (const PanelSamples::Kind &kind : kinds)
        ++nameUses[kitNames.value(kind.panelId)];
    saveButton->setEnabled(!kinds.isEmpty());
    // Connected before the box is filled: the first addItem() makes entry 0 current, and that
    // signal builds the check boxes of the first kind.
    connect(kindBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemDialog::buildItemCheckBoxes);
    connect(saveButton, &QPushButton::released, this, &SystemDialog::savePrintItems);
    for (const PanelSamples::Kind &kind : kinds) {
        // Must come before addItem(), since the rebuild it can trigger looks up this panel's
        // sample in the map.
        m_kitSamples.insert(kind.panelId, kind.patientUid);
        QString name = kitNames.value(kind.panelId);
        // Two panel numbers may share a kit name; the operator must still tell them apart.
        if (nameUses.value(name) > 1)
            name += QStringLiteral(" (%1)").arg(kind.panelId);
        kindBox->addItem(name, kind.panelId);
    }
    dialog->exec();
}

// Rebuilds the check boxes for one kind. The new rows are completed first, then the old layout is
// removed and the new one installed. The list of left-out tests is loaded again from the settings,
// so ticks not yet saved for the previous kind are dropped.
void SystemDialog::buildItemCheckBoxes(int index)
{
    if (!m_itemPanel)
        return;
    auto *rows = new QVBoxLayout;
    rows->addLayout(itemRow(new QLabel(tr("项目名称")), new QLabel(tr("是否打印"))));
    *m_leftOut = PrintItemList();
    // An index of -1 gives an invalid value, which leaves the list empty and only the heading in
    // place.
    const QVariant panel = m_kindBox && index >= 0 ? m_kindBox->itemData(index) : QVariant();
    if (panel.isValid() && m_kitSamples.contains(panel.toInt())) {
        *m_leftOut = PrintItemList(AppSetting::instance().itemsDontPrint(panel.toInt()));
        const QStringList tests = PanelSamples::testNames(m_kitSamples.value(panel.toInt()));
        for (const QString &test : tests) {
            auto *box = new QCheckBox;
            box->setProperty("itemName", test);
            // The setting lists what is not printed, so the box shows the opposite: a test on the
            // list is unchecked. The state is set before the connection, so that loading does not
            // count as an edit.
            box->setCheckState(m_leftOut->isLeftOut(test) ? Qt::Unchecked : Qt::Checked);
            // A tick changes only the working list; savePrintItems() writes it. The test name is
            // captured by value because the loop variable is gone when the operator clicks.
            connect(box, &QCheckBox::stateChanged, this, [this, test](int state) {
                if (state == Qt::Unchecked)
                    m_leftOut->leaveOut(test);
                else
                    m_leftOut->print(test);
            });
            rows->addLayout(itemRow(new QLabel(test), box));
        }
    }
    rows->addStretch();
    // A widget refuses a second layout while it has one, so the old layout must be deleted before
    // setLayout(). The latter also makes the panel the parent of the new labels and boxes.
    clearLayout(m_itemPanel->layout());
    m_itemPanel->setLayout(rows);
}

// Deletes a layout with its rows and widgets, going down into nested layouts. The pointer is
// invalid afterwards.
void SystemDialog::clearLayout(QLayout *layout)
{
    // The panel's first build finds no layout.
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *inner = item->layout()) {
            clearLayout(inner);
            continue; // the nested layout deleted itself and is its own item
        }
        // The widgets belong to the panel, not to the layout, so deleting the layout alone would
        // leave the old labels and boxes on screen. A stretch has no widget, and only its item is
        // deleted.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            delete widget;
        }
        delete item;
    }
    delete layout;
}

void SystemDialog::savePrintItems()
{
    // Covers a call after the dialog has closed and a kind box without entries.
    if (!m_kindBox || m_kindBox->currentIndex() < 0)
        return;
    // The current panel and the working list belong together, because each change of the kind
    // reloads the list.
    const int panel = m_kindBox->currentData().toInt();
    // The message is placed over the print item dialog rather than over the hub behind it.
    QWidget *parent = m_kindBox->window();
    if (AppSetting::instance().setItemsDontPrint(panel, m_leftOut->text())) {
        QMessageBox::information(parent, tr("提示"), tr("保存成功！"), tr("确定"));
    } else {
        QMessageBox::warning(parent, tr("警告"), tr("保存失败"), tr("确定"));
    }
}
