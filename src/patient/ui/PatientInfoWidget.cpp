#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "foundation/AppSetting.h"
#include "foundation/PrintItemList.h"
#include "foundation/LanguageSetting.h"
#include "patient/DayRange.h"
#include "patient/PatientSampleLookup.h"
#include "patient/ui/PageHost.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientListFollower.h"
#include "widgets/FlowLayout.h"
#include "widgets/SqlLineEdit.h"
#include "widgets/WaitDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kNoTests = QStringLiteral("Patient_UID = ''");

PatientInfoSqlTableModel *patients()
{
    return AccessInterface::instance()->patientInfoModel();
}

PatientTestSqlTableModel *tests()
{
    return AccessInterface::instance()->patientTestModel();
}

} // namespace

PatientInfoWidget::PatientInfoWidget(const QString &deviceNum, QWidget *parent)
    : QWidget(parent)
    , m_deviceNum(deviceNum)
{
    initUi();
    // Whoever reads the shared list again (this page, the search, a submit), the form follows
    // it. Made once the views are, which hear the list's re-read first.
    m_follower = new PatientListFollower(this);
    m_refreshTimer = m_follower->timer();
    connect(m_follower, &PatientListFollower::listRead, this, &PatientInfoWidget::listReread);
    connect(m_testView, &PatientTestView::nameEditorOpened, m_follower,
            [this] { m_follower->setEditorOpen(true); });
    // Whichever editor closed, the list no longer waits for one.
    connect(m_testView, &PatientTestView::editorClosed, m_follower,
            [this] { m_follower->setEditorOpen(false); });
    connect(m_form, &PatientForm::edited, this, &PatientInfoWidget::noteFormEdit);
    connect(m_form, &PatientForm::dayChosen, this, &PatientInfoWidget::showDay);
}

PatientInfoWidget::~PatientInfoWidget() = default;

void PatientInfoWidget::initUi()
{
    initButtonArea();
    initModuleLabels();
    initPatientView();
    initInfoArea();
    initTestView();
    initLegend();
    initLayouts();
}

void PatientInfoWidget::initButtonArea()
{
    m_saveButton = new QPushButton(this);
    m_showAllButton = new QPushButton(this);
    m_printButton = new QPushButton(this);
    m_previewButton = new QPushButton(this);
    m_tickAllBox = new QCheckBox(this);
    m_mergeButton = new QPushButton(this);
    m_deleteButton = new QPushButton(this);
    m_addItemButton = new QPushButton(this);
    m_uploadLisButton = new QPushButton(this);
    for (QPushButton *button : {m_saveButton, m_showAllButton, m_printButton, m_previewButton,
                                m_mergeButton, m_deleteButton, m_addItemButton,
                                m_uploadLisButton})
        button->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_waitDialog = new WaitDialog(this);
    m_tickAllBox->setChecked(false);

    connect(m_saveButton, &QPushButton::clicked, this, &PatientInfoWidget::save);
    connect(m_showAllButton, &QPushButton::clicked, this,
            &PatientInfoWidget::showAll);
    connect(m_printButton, &QPushButton::clicked, this, &PatientInfoWidget::print);
    connect(m_previewButton, &QPushButton::clicked, this,
            &PatientInfoWidget::showPreview);
    connect(m_tickAllBox, &QCheckBox::stateChanged, this,
            &PatientInfoWidget::tickAll);
    connect(m_mergeButton, &QPushButton::clicked, this, &PatientInfoWidget::mergeTicked);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &PatientInfoWidget::deleteTicked);
    connect(m_addItemButton, &QPushButton::clicked, this,
            &PatientInfoWidget::addTest);
    connect(m_uploadLisButton, &QPushButton::clicked, this,
            &PatientInfoWidget::sendToLis);
    connect(patients(), &PatientInfoSqlTableModel::sampleUnticked, this,
            &PatientInfoWidget::untickPrintAll);
    m_tickAllGuard = false;
}

void PatientInfoWidget::initModuleLabels()
{
    m_caseInfoLabel = new QLabel(this);
    m_testResultLabel = new QLabel(this);
    for (QLabel *label : {m_caseInfoLabel, m_testResultLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QStringLiteral("ModuleLabel"));
    }
}

void PatientInfoWidget::initPatientView()
{
    m_patientView = new PatientListView(this);
    connect(m_patientView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PatientInfoWidget::showCurrentRow);
    connect(m_patientView, &QTableView::clicked, this, &PatientInfoWidget::applySampleTick);
}
void PatientInfoWidget::initInfoArea()
{
    m_form = new PatientForm(m_saveButton, this);
    nameFormWidgets();
    setWidgetsEnabled(false);
}

void PatientInfoWidget::nameFormWidgets()
{
    m_dayButton = m_form->editorAs<QPushButton>("Sample_ChkDatetime");
    m_wardBox = m_form->editorAs<QComboBox>("Patient_Type");
    m_caseNumberEdit = m_form->editorAs<SqlLineEdit>("Patient_ID");
    m_nameEdit = m_form->editorAs<SqlLineEdit>("Patient_Name");
    m_idCardLabel = m_form->label("Patient_Idcard");
    m_idCardEdit = m_form->editorAs<SqlLineEdit>("Patient_Idcard");
    m_sexBox = m_form->editorAs<QComboBox>("Patient_Sex");
    m_ageEdit = m_form->editorAs<SqlLineEdit>("Patient_Age");
    m_ageUnitBox = m_form->editorAs<QComboBox>("Age_Unit");
    m_departmentBox = m_form->editorAs<QComboBox>("Patient_Office");
    m_bedEdit = m_form->editorAs<SqlLineEdit>("Patient_BedID");
    m_sampleTypeBox = m_form->editorAs<QComboBox>("Sample_Type");
    m_submitterBox = m_form->editorAs<QComboBox>("Submitter");
    m_sendTimeButton = m_form->editorAs<QPushButton>("Sample_SendDatetime");
    m_operatorBox = m_form->editorAs<QComboBox>("Operator");
    m_reviewerBox = m_form->editorAs<QComboBox>("Reviewer");
    m_diagnosisBox = m_form->editorAs<QComboBox>("Patient_Diagnosis");
    m_remarkBox = m_form->editorAs<QComboBox>("Patient_Remark");
}
void PatientInfoWidget::noteFormEdit()
{
    m_follower->setTyping(hasUnsavedEdits());
}

void PatientInfoWidget::initTestView()
{
    m_testView = new PatientTestView(this);
    m_testMenu = m_testView->menu();
}
void PatientInfoWidget::initLegend()
{
    m_legendText = new QLabel(this);
    m_lowSquare = new QLabel(this);
    m_highSquare = new QLabel(this);
    m_noValueSquare = new QLabel(this);
    m_addedSquare = new QLabel(this);
    m_lowText = new QLabel(this);
    m_highText = new QLabel(this);
    m_noValueText = new QLabel(this);
    m_addedText = new QLabel(this);
    const int points = LanguageSetting::instance().language() == LanguageSetting::Italian ? 8 : 10;
    for (QLabel *label : {m_legendText, m_lowText, m_highText, m_noValueText, m_addedText}) {
        QFont font = label->font();
        font.setPointSize(points);
        label->setFont(font);
    }
    // The longest legend lines wrap rather than widen the results column.
    m_legendText->setWordWrap(true);
    m_addedText->setWordWrap(true);
    const QList<QPair<QLabel *, const char *>> squares = {
        {m_lowSquare, "background-color: rgb(192, 192, 255);"},
        {m_highSquare, "background-color: rgb(255, 148, 150);"},
        {m_noValueSquare, "background-color: rgb(0, 255, 0);"},
        {m_addedSquare, "background-color: rgb(254, 246, 99);"},
    };
    for (const auto &square : squares) {
        square.first->setStyleSheet(QLatin1String(square.second));
        square.first->setFixedSize(22, 22);
    }
}

QWidget *PatientInfoWidget::legendEntry(QLabel *square, QLabel *text)
{
    auto *entry = new QWidget(this);
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(square);
    layout->addWidget(text, 1);
    return entry;
}

void PatientInfoWidget::initLayouts()
{
    auto *patientGroup = new QGroupBox(this);
    auto *patientLayout = new QVBoxLayout(patientGroup);
    patientLayout->addWidget(m_caseInfoLabel, 1);
    patientLayout->addSpacing(16);
    patientLayout->addWidget(m_patientView, 50);
    patientLayout->addStretch(1);
    // Where the buttons' texts do not fit side by side they take a second row.
    auto *buttons = new FlowLayout;
    for (QWidget *button : QList<QWidget *>{m_tickAllBox, m_showAllButton, m_previewButton,
                                            m_printButton, m_mergeButton})
        buttons->addWidget(button);
    const bool chinese = AppSetting::instance().language() == QLatin1String("zh");
    if (chinese)
        buttons->addWidget(m_uploadLisButton);
    else
        m_uploadLisButton->hide();
    buttons->addWidget(m_deleteButton);
    patientLayout->addLayout(buttons, 1);

    auto *testGroup = new QGroupBox(this);
    auto *testLayout = new QVBoxLayout(testGroup);
    testLayout->addWidget(m_testResultLabel, 1);
    testLayout->addSpacing(16);
    testLayout->addWidget(m_testView, 50);
    testLayout->addSpacing(16);
    testLayout->addWidget(m_legendText);
    testLayout->addSpacing(8);
    testLayout->addWidget(legendEntry(m_addedSquare, m_addedText));
    testLayout->addSpacing(8);
    // The colour entries stand side by side where their texts fit, else under each other.
    auto *colourRow = new FlowLayout;
    for (const auto &entry : {qMakePair(m_lowSquare, m_lowText),
                              qMakePair(m_highSquare, m_highText),
                              qMakePair(m_noValueSquare, m_noValueText)})
        colourRow->addWidget(legendEntry(entry.first, entry.second));
    testLayout->addLayout(colourRow);
    auto *addRow = new QHBoxLayout;
    addRow->addStretch(2);
    addRow->addWidget(m_addItemButton);
    addRow->addStretch(2);
    testLayout->addLayout(addRow);

    auto *row = new QHBoxLayout;
    row->addWidget(m_form, 5);
    row->addWidget(patientGroup, 12);
    row->addWidget(testGroup, chinese ? 10 : 8);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 16, 8);
    page->addLayout(row);
}

void PatientInfoWidget::retranslate()
{
    m_caseInfoLabel->setText(tr("病历信息"));
    m_testResultLabel->setText(tr("检验结果"));
    m_legendText->setText(tr("\"*\"表示该项目超出试剂线性范围"));
    m_lowText->setText(tr("低于参考范围下限"));
    m_highText->setText(tr("高于参考范围上限"));
    m_noValueText->setText(tr("未出值"));
    m_addedText->setText(tr("增加其他设备检验的项目"));
    m_saveButton->setText(tr("保存"));
    m_showAllButton->setText(tr("显示全部"));
    m_printButton->setText(tr("打印(F2)"));
    m_previewButton->setText(tr("打印预览(V)"));
    m_tickAllBox->setText(tr("勾选全部"));
    m_mergeButton->setText(tr("合并报告"));
    m_deleteButton->setText(tr("删除报告"));
    m_addItemButton->setText(tr("增加项目"));
    m_uploadLisButton->setText(tr("LIS上传"));

    m_printButton->setShortcut(QKeySequence(QStringLiteral("F2")));
    m_previewButton->setShortcut(QKeySequence(QStringLiteral("V")));
    m_tickAllBox->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator {width: 18px; height: 18px;} "
        "QCheckBox{spacing:0px;font-size:12px;}"));

    const int language = LanguageSetting::instance().language();
    QFont buttonFont = m_saveButton->font();
    buttonFont.setPointSize(language == LanguageSetting::Italian ? 8 : 12);
    for (QPushButton *button : {m_saveButton, m_showAllButton, m_printButton, m_previewButton,
                                m_mergeButton, m_deleteButton, m_uploadLisButton,
                                m_addItemButton})
        button->setFont(buttonFont);

    m_patientView->fitColumnsToCaptions();
    m_testView->fitColumnsToCaptions();
    m_testView->retranslate();
    // Last: the form fits its width to every text it holds, Save's too.
    m_form->retranslate();
}

void PatientInfoWidget::setDeviceNum(const QString &deviceNum)
{
    m_deviceNum = deviceNum;
}

void PatientInfoWidget::showDay()
{
    m_patientView->showDay(DayRange::ofButtonText(m_form->day()),
                           m_deviceNum.isEmpty() ? QString() : m_deviceNum.right(6));
    tests()->setFilter(kNoTests);
    // A day chosen is a new list: nothing is current, not even a sample it lists again.
    setWidgetsEnabled(false);
}
void PatientInfoWidget::clearEditArea()
{
    // Save must not write into a sample the operator no longer sees.
    m_currentKey = SampleKey();
    m_form->setEditable(false);
    m_currentRow = -1;
    m_currentRecord.clear();
    m_form->clear();
    m_testView->showNoSample();
    m_follower->clearSample();
}
void PatientInfoWidget::refreshDictionaries()
{
    m_form->fillDictionaries();
    m_patientView->selectionModel()->select(QModelIndex(), QItemSelectionModel::Clear);
    m_patientView->setCurrentIndex(QModelIndex());
    m_patientView->setFocusPolicy(Qt::NoFocus);
}

void PatientInfoWidget::setWidgetsEnabled(bool enable)
{
    if (enable) {
        m_form->setEditable(true);
        return;
    }
    // A sample without a tick entry is unticked: no need to fetch every row to say so.
    patients()->clearCheckStates();
    // The current row goes too: a click on the row the form showed selects it again.
    m_patientView->selectionModel()->clear();
    // Nothing is selected any more, so the form shows nothing either.
    if (m_testView)
        clearEditArea();
    else
        m_form->setEditable(false);
    if (m_tickAllBox->isChecked())
        m_tickAllBox->setChecked(false);
}

void PatientInfoWidget::setPrintButtonsEnabled(bool enable)
{
    const QString style = enable
        ? QStringLiteral("background-color:rgb(25,84,131);color:white;")
        : QStringLiteral("background-color:rgb(200,200,200);color:rgb(140,140,140);");
    for (QPushButton *button : {m_printButton, m_previewButton}) {
        button->setEnabled(enable);
        button->setStyleSheet(style);
    }
}

void PatientInfoWidget::disableWidgets()
{
    setWidgetsEnabled(false);
}

void PatientInfoWidget::tickAll(int state)
{
    if (!m_tickAllGuard)
        m_patientView->tickAll(state != 0);
    m_tickAllGuard = false;
}

void PatientInfoWidget::untickPrintAll()
{
    if (m_tickAllBox->isChecked()) {
        m_tickAllGuard = true;
        m_tickAllBox->setChecked(false);
    }
}

void PatientInfoWidget::applyItemsDontPrint(int row)
{
    // Only the sample whose tests are listed can have its tests ticked here; the operator's
    // own ticks of that sample stay while it is current.
    const SampleKey key = PatientSampleLookup::keyOf(patients(), row);
    if (!key.isValid() || key == m_currentKey)
        return;
    const int panel = patients()->record(row).value(QStringLiteral("Panel_ID")).toInt();
    m_testView->tickAllBut(PrintItemList(AppSetting::instance().itemsDontPrint(panel)).names());
}

void PatientInfoWidget::showCurrentRow(const QModelIndex &current,
                                       const QModelIndex &previous)
{
    Q_UNUSED(previous)
    if (!current.isValid() || m_keepFields)
        return;
    showSample(current.row());
}

void PatientInfoWidget::showSample(int row)
{
    setWidgetsEnabled(true);
    m_patientView->setFocus();
    m_currentRecord = patients()->record(row);
    m_form->showRecord(m_currentRecord);

    const SampleKey key{m_currentRecord.value(QStringLiteral("Sample_ChkDatetime")).toLongLong(),
                        m_currentRecord.value(QStringLiteral("Machine_ID")).toString()};
    // Added tests show as the item dictionary defines them now; the list only reads.
    (void)m_samples.alignTests(key);
    m_testView->showSample(key);

    applyItemsDontPrint(row);
    m_currentRow = row;
    m_currentKey = key;
    // Whatever was typed into the sample shown before is thrown away: a list that waited
    // for it is read now.
    m_follower->showSample(key);
}
void PatientInfoWidget::applySampleTick(const QModelIndex &index)
{
    if (index.column() != 0)
        return;
    m_patientView->update(index);
    applyItemsDontPrint(index.row());
}

void PatientInfoWidget::save()
{
    // The sample is named by its key: an import or an acknowledgement may have re-read the
    // list since the operator chose it, and a row number would then name another sample.
    if (!m_currentKey.isValid())
        return;
    const StoreResult saved = m_samples.save(m_currentKey, m_form->fields());
    if (!saved.isStored()) {
        // The form keeps what the operator typed, so Save can be pressed again once the
        // cause is cleared.
        reportNotSaved(saved.operatorText());
        return;
    }
    // Stored, the form holds nothing unsaved: the list that waited for it is read now.
    m_form->keepAsSaved();
    noteFormEdit();
    patients()->select();
    m_form->learnTypedEntries();
}

void PatientInfoWidget::reportNotSaved(const QString &error)
{
    QMessageBox::warning(PageHost::dialogParent(this), tr("提示"), tr("样本未保存: %1").arg(error),
                         QMessageBox::Ok);
}

void PatientInfoWidget::showAll()
{
    // Nothing stays selected, and the whole list need not be searched for the sample.
    setWidgetsEnabled(false);
    m_patientView->showAll();
    tests()->setFilter(kNoTests);
    tests()->select();
}

void PatientInfoWidget::mergeTicked()
{
    const QVector<SampleKey> ticked = m_patientView->tickedSamples();
    if (ticked.size() < 2) {
        QMessageBox::warning(PageHost::dialogParent(this), tr("提示"),
                             tr("请选择两个以上检验病例"), QMessageBox::Ok);
        return;
    }
    const StoreResult merged = m_samples.merge(ticked);
    if (!merged.isStored()) {
        // A sample already stored under the merged key, for one: the operator must hear it.
        if (merged.isRefused())
            reportNotSaved(merged.operatorText());
        return;
    }
    PatientInfoSqlTableModel *model = patients();
    model->clearCheckStates();
    PatientListFollower::readAgain();
    const int mergedRow = PatientSampleLookup::rowOf(model, merged.keys().constFirst());
    if (mergedRow >= 0) {
        model->setCheckState(mergedRow, Qt::Checked);
        m_patientView->selectRow(mergedRow);
        m_patientView->setFocus();
    }
}

void PatientInfoWidget::deleteTicked()
{
    const QVector<SampleKey> ticked = m_patientView->tickedSamples();
    if (ticked.isEmpty()) {
        QMessageBox::warning(PageHost::dialogParent(this), tr("提示"), tr("没有病例可以删除"),
                             QMessageBox::Ok);
    } else if (!confirmDelete(ticked.size())) {
        // No leaves the page as it was: unticking the tick-all box would untick every row.
        return;
    } else {
        const StoreResult removed = m_samples.remove(ticked);
        if (removed.keys().size() != ticked.size()) {
            QMessageBox::warning(PageHost::dialogParent(this), tr("提示"),
                                 tr("样本未删除: %1").arg(removed.operatorText()),
                                 QMessageBox::Ok);
        }
        // The sample of the edit area keeps its tests when it stays; when it went, the
        // re-read empties the edit area and its test list.
        PatientListFollower::readAgain();
        patients()->clearCheckStates();
    }
    if (m_tickAllBox->isChecked())
        m_tickAllBox->setChecked(false);
}

bool PatientInfoWidget::confirmDelete(int samples)
{
    // Gone for good with their results: one misclick must not cost a day's work. Short lines
    // of whole sentences, so that the box needs no wrapping: it would break Chinese between
    // any two characters, words included.
    return QMessageBox::question(PageHost::dialogParent(this), tr("提示"),
                                 tr("确定删除勾选的 %1 个样本吗?\n样本的全部检验结果将一并删除。"
                                    "\n删除后无法恢复。")
                                     .arg(samples),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void PatientInfoWidget::addTest()
{
    m_testView->addTest(m_currentKey);
}
void PatientInfoWidget::showContextMenu(const QPoint &pos)
{
    m_testView->showContextMenu(pos);
}
bool PatientInfoWidget::acknowledge(bool wire, const QString &timeText, const QString &machine)
{
    // The list follows the store's notice.
    return m_samples.acknowledge(
        wire ? SampleStore::UploadRoad::Wire : SampleStore::UploadRoad::Wireless, timeText,
        machine);
}

bool PatientInfoWidget::hasUnsavedEdits() const
{
    return patients()->isDirty() || m_form->hasUnsavedEdits();
}

void PatientInfoWidget::refreshListIfClean()
{
    m_follower->readIfClean();
}
void PatientInfoWidget::listReread()
{
    // The re-read list has no selection. The sample of the edit area is selected again
    // where the list still holds it, with the fields the operator may be typing into as they
    // are; else nothing is current and Save has nothing to write into.
    const int row = PatientSampleLookup::rowOf(patients(), m_currentKey);
    if (row < 0) {
        clearEditArea();
        return;
    }
    m_keepFields = true;
    m_patientView->selectRow(row);
    m_keepFields = false;
    m_currentRow = row;
}

void PatientInfoWidget::acknowledgeUpload(const QString &timeStemp)
{
    acknowledge(true, timeStemp, QString());
}

void PatientInfoWidget::acknowledgeUpload(const QString &timeStemp,
                                          const QString &machineId)
{
    acknowledge(true, timeStemp, machineId);
}

void PatientInfoWidget::uploadWirelessSuccess(const QString &chkDatetime)
{
    acknowledge(false, chkDatetime, m_deviceNum.isEmpty() ? QString() : m_deviceNum.right(6));
}
