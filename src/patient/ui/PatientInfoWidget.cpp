#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientRecord.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "foundation/PrintItemList.h"
#include "patient/DayRange.h"
#include "patient/PatientSampleLookup.h"
#include "patient/ui/PageHost.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientListFollower.h"
#include "patient/ui/PatientListPanel.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestPanel.h"
#include "patient/ui/PatientTestView.h"
#include "widgets/SqlLineEdit.h"
#include "widgets/WaitDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kNoTests = SqlText::equals(PatientTestTable::Patient_UID, QString());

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
    connect(m_form, &PatientForm::edited, this, &PatientInfoWidget::noteFormEdit);
    connect(m_form, &PatientForm::dayChosen, this, &PatientInfoWidget::showDay);
    connect(m_testView, &PatientTestView::nameEditorOpened, m_follower,
            [this] { m_follower->setEditorOpen(true); });
    // Whichever editor closed, the list no longer waits for one.
    connect(m_testView, &PatientTestView::editorClosed, m_follower,
            [this] { m_follower->setEditorOpen(false); });
}

PatientInfoWidget::~PatientInfoWidget() = default;

void PatientInfoWidget::initUi()
{
    const bool chinese = AppSetting::instance().language() == QLatin1String("zh");
    initButtons();
    initPatientList();
    m_form = new PatientForm(m_saveButton, this);
    nameFormWidgets();
    setWidgetsEnabled(false);
    m_testView = new PatientTestView(this);
    m_testPanel = new PatientTestPanel(m_testView, m_addItemButton, this);
    m_testMenu = m_testView->menu();

    m_row = new QHBoxLayout;
    m_row->addWidget(m_form, 5);
    m_row->addWidget(m_listPanel, 12);
    m_row->addWidget(m_testPanel);
    fitToLanguage(chinese);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 16, 8);
    page->addLayout(m_row);
}

void PatientInfoWidget::initButtons()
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
    connect(m_showAllButton, &QPushButton::clicked, this, &PatientInfoWidget::showAll);
    connect(m_printButton, &QPushButton::clicked, this, &PatientInfoWidget::print);
    connect(m_previewButton, &QPushButton::clicked, this, &PatientInfoWidget::showPreview);
    connect(m_tickAllBox, &QCheckBox::stateChanged, this, &PatientInfoWidget::tickAll);
    connect(m_mergeButton, &QPushButton::clicked, this, &PatientInfoWidget::mergeTicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &PatientInfoWidget::deleteTicked);
    connect(m_addItemButton, &QPushButton::clicked, this, &PatientInfoWidget::addTest);
    connect(m_uploadLisButton, &QPushButton::clicked, this, &PatientInfoWidget::sendToLis);
    connect(patients(), &PatientInfoSqlTableModel::sampleUnticked, this,
            &PatientInfoWidget::untickPrintAll);
    m_tickAllGuard = false;
}

void PatientInfoWidget::initPatientList()
{
    // The LIS button has its place in every language and is shown in Chinese only: a switch
    // of language while running brings it or takes it away.
    const QList<QWidget *> buttons{m_tickAllBox,  m_showAllButton,   m_previewButton,
                                   m_printButton, m_mergeButton,     m_uploadLisButton,
                                   m_deleteButton};
    m_patientView = new PatientListView(this);
    m_listPanel = new PatientListPanel(m_patientView, buttons, this);
    connect(m_patientView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PatientInfoWidget::showCurrentRow);
    connect(m_patientView, &QTableView::clicked, this, &PatientInfoWidget::applySampleTick);
}

void PatientInfoWidget::nameFormWidgets()
{
    namespace P = PatientInfoTable;
    m_dayButton = m_form->editorAs<QPushButton>(P::Sample_ChkDatetime);
    m_wardBox = m_form->editorAs<QComboBox>(P::Patient_Type);
    m_caseNumberEdit = m_form->editorAs<SqlLineEdit>(P::Patient_ID);
    m_nameEdit = m_form->editorAs<SqlLineEdit>(P::Patient_Name);
    m_idCardLabel = m_form->label(P::Patient_Idcard);
    m_idCardEdit = m_form->editorAs<SqlLineEdit>(P::Patient_Idcard);
    m_sexBox = m_form->editorAs<QComboBox>(P::Patient_Sex);
    m_ageEdit = m_form->editorAs<SqlLineEdit>(P::Patient_Age);
    m_ageUnitBox = m_form->editorAs<QComboBox>(P::Age_Unit);
    m_departmentBox = m_form->editorAs<QComboBox>(P::Patient_Office);
    m_bedEdit = m_form->editorAs<SqlLineEdit>(P::Patient_BedID);
    m_sampleTypeBox = m_form->editorAs<QComboBox>(P::Sample_Type);
    m_submitterBox = m_form->editorAs<QComboBox>(P::Submitter);
    m_sendTimeButton = m_form->editorAs<QPushButton>(P::Sample_SendDatetime);
    m_operatorBox = m_form->editorAs<QComboBox>(P::Operator);
    m_reviewerBox = m_form->editorAs<QComboBox>(P::Reviewer);
    m_diagnosisBox = m_form->editorAs<QComboBox>(P::Patient_Diagnosis);
    m_remarkBox = m_form->editorAs<QComboBox>(P::Patient_Remark);
}

void PatientInfoWidget::fitToLanguage(bool chinese)
{
    // The LIS and the Chinese names' column are a Chinese laboratory's.
    m_uploadLisButton->setVisible(chinese);
    m_row->setStretchFactor(m_testPanel, chinese ? 10 : 8);
}

void PatientInfoWidget::retranslate()
{
    fitToLanguage(AppSetting::instance().language() == QLatin1String("zh"));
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

    m_listPanel->retranslate();
    m_testPanel->retranslate();
    // Last: the form fits its width to every text of the page it holds, Save's too.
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
    const int panel = PatientRecord::fromRow(patients()->record(row)).panelId;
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
    const PatientRecord patient = PatientRecord::fromRow(patients()->record(row));
    m_form->showRecord(patient);

    const SampleKey key = patient.key();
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
    // The tick box sits in the name column.
    if (index.column() != PatientInfoTable::PatientNameColumn)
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


void PatientInfoWidget::noteFormEdit()
{
    m_follower->setTyping(hasUnsavedEdits());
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
    // The re-read list has no selection. The sample of the form is selected again where the
    // list still holds it, with the fields the operator may be typing into as they are; else
    // nothing is current and Save has nothing to write into.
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
    acknowledgeUpload(timeStemp, QString());
}

// The list follows the store's notices of these.
void PatientInfoWidget::acknowledgeUpload(const QString &timeStemp,
                                          const QString &machineId)
{
    m_samples.acknowledge(SampleStore::UploadRoad::Wire, timeStemp, machineId);
}

void PatientInfoWidget::uploadWirelessSuccess(const QString &chkDatetime)
{
    m_samples.acknowledge(SampleStore::UploadRoad::Wireless, chkDatetime,
                          m_deviceNum.isEmpty() ? QString() : m_deviceNum.right(6));
}
