#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientRecord.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/SqlText.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "foundation/PrintItemList.h"
#include "foundation/StatusNotice.h"
#include "patient/DayRange.h"
#include "patient/PatientSampleNames.h"
#include "patient/ui/PageHost.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientListPanel.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestPanel.h"
#include "patient/ui/PatientTestView.h"
#include "patient/ui/UnsavedEditsQuestion.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoTests = SqlText::equals(PatientTestTable::Patient_UID, QString());

PatientListModel *patients()
{
    return AccessInterface::instance()->patientListModel();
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
    // Whoever sets the list's filter (this page, the search, the sync dialog), the form
    // follows it. Connected once the view is, which hears the new list first.
    connect(patients(), &QAbstractItemModel::modelReset, this, &PatientInfoWidget::listReset);
    connect(m_form, &PatientForm::dayChosen, this, &PatientInfoWidget::chooseDay);
}

PatientInfoWidget::~PatientInfoWidget() = default;

void PatientInfoWidget::initUi()
{
    const bool chinese = AppSetting::instance().language() == QLatin1String("zh");
    initButtons();
    initPatientList();
    m_form = new PatientForm(m_saveButton, this);
    setWidgetsEnabled(false);
    m_testView = new PatientTestView(this);
    m_testPanel = new PatientTestPanel(m_testView, m_addItemButton, this);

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
    connect(patients(), &PatientListModel::sampleUnticked, this,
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
    connect(m_patientView, &PatientListView::currentSampleLeft, this,
            &PatientInfoWidget::currentSampleLeft);
    m_patientView->setShownSample([this] { return m_currentKey; });
    m_patientView->setLeaveCheck(
        [this](const SampleKey &next) { return next == m_currentKey || mayReplaceForm(); });
}

void PatientInfoWidget::fitToLanguage(bool chinese)
{
    // The Chinese names' column is a Chinese laboratory's. The LIS button stays in every
    // language, as the LIS port's dialog does: the status line sends the operator to it for
    // results that have not reached the LIS.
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

void PatientInfoWidget::chooseDay()
{
    if (!mayReplaceForm()) {
        m_form->setDay(m_listedDay);
        return;
    }
    showDay();
}

void PatientInfoWidget::showDay()
{
    m_listedDay = m_form->day();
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
    m_form->clear();
    m_testView->showNoSample();
}

void PatientInfoWidget::currentSampleLeft()
{
    if (m_saving) {
        m_leftWhileSaving = true;
        return;
    }
    clearEditArea();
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
    patients()->clearTicks();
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

void PatientInfoWidget::showAgainAfterWindow(const SampleKey &shown)
{
    setWidgetsEnabled(false);
    // Read again: the window may have changed what the form's boxes offer and how the
    // sample's fields show. The focus stays where the operator left it.
    PatientRecord stored;
    if (shown.isValid() && StoredSample::patient(shown, &stored) && selectShownAgain(shown))
        showPatient(stored);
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

void PatientInfoWidget::applyItemsDontPrint(const SampleKey &key, int panelId)
{
    // Only the sample whose tests are listed can have its tests ticked here; the operator's
    // own ticks of that sample stay while it is current.
    if (!key.isValid() || key == m_currentKey)
        return;
    m_testView->tickAllBut(PrintItemList(AppSetting::instance().itemsDontPrint(panelId)).names());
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
    const PatientRecord patient = patients()->record(row);
    if (!patient.key().isValid()) {
        // A row an older file holds without its key: nothing can be saved into it.
        clearEditArea();
        return;
    }
    m_patientView->setFocus();
    showPatient(patient);
}

void PatientInfoWidget::showPatient(const PatientRecord &patient)
{
    const SampleKey key = patient.key();
    setWidgetsEnabled(true);
    // The shown sample chosen again (after the list lost its selection) keeps the typing.
    if (key != m_currentKey || !m_form->hasUnsavedEdits())
        m_form->showRecord(patient);

    // Added tests show as the item dictionary defines them now; the list only reads.
    (void)m_samples.alignTests(key);
    m_testView->showSample(key);

    applyItemsDontPrint(key, patient.panelId);
    m_currentKey = key;
}

void PatientInfoWidget::applySampleTick(const QModelIndex &index)
{
    // The tick box sits in the name column.
    if (index.column() != PatientInfoTable::PatientNameColumn)
        return;
    m_patientView->update(index);
    const PatientRecord patient = patients()->record(index.row());
    applyItemsDontPrint(patient.key(), patient.panelId);
}

void PatientInfoWidget::save()
{
    (void)store();
}

bool PatientInfoWidget::store()
{
    // The sample is named by its key: an import or an acknowledgement may have re-read the
    // list since the operator chose it, and a row number would then name another sample.
    if (!m_currentKey.isValid())
        return true;
    const SampleKey key = m_currentKey;
    m_saving = true;
    m_leftWhileSaving = false;
    const StoreResult saved = m_samples.save(m_currentKey, m_form->fields());
    m_saving = false;
    if (!saved.isStored()) {
        // The form keeps what the operator typed, so Save can be pressed again once the
        // cause is cleared.
        reportNotSaved(saved.operatorText());
        return false;
    }
    // The list reads the saved row again by itself; the form holds nothing unsaved.
    m_form->keepAsSaved();
    m_form->learnTypedEntries();
    // Saved into what a search no longer lists, the sample leaves the form as it left the
    // list.
    if (m_leftWhileSaving)
        clearEditArea();
    StatusNotice::tell(tr("已保存 样本 %1").arg(PatientSampleNames::line(key)));
    return true;
}

bool PatientInfoWidget::mayReplaceForm()
{
    if (!m_currentKey.isValid() || !m_form->hasUnsavedEdits())
        return true;
    switch (UnsavedEditsQuestion::ask(PageHost::dialogParent(this),
                                      PatientSampleNames::line(m_currentKey))) {
    case UnsavedEditsQuestion::Answer::Save:
        return store();
    case UnsavedEditsQuestion::Answer::Discard:
        discardEdits();
        return true;
    case UnsavedEditsQuestion::Answer::Cancel:
        break;
    }
    return false;
}

void PatientInfoWidget::discardEdits()
{
    PatientRecord stored;
    if (m_currentKey.isValid() && StoredSample::patient(m_currentKey, &stored))
        m_form->showRecord(stored);
    else
        clearEditArea();
}

bool PatientInfoWidget::selectShownAgain(const SampleKey &key)
{
    m_keepFields = true;
    const bool listed = m_patientView->selectSampleInPlace(key);
    m_keepFields = false;
    return listed;
}

bool PatientInfoWidget::ticksTakeShown(const QVector<SampleKey> &ticked) const
{
    return m_currentKey.isValid() && ticked.contains(m_currentKey);
}

void PatientInfoWidget::reportNotSaved(const QString &error)
{
    QMessageBox::warning(PageHost::dialogParent(this), tr("提示"), tr("样本未保存: %1").arg(error),
                         QMessageBox::Ok);
}

void PatientInfoWidget::showAll()
{
    if (!mayReplaceForm())
        return;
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
    // The merged sample becomes current and the form shows it, whichever samples are ticked:
    // what was typed into the shown one is saved or let go first (and a ticked shown sample
    // gives the merge only what is saved of it).
    if (!mayReplaceForm())
        return;
    const StoreResult merged = m_samples.merge(ticked);
    if (!merged.isStored()) {
        // A sample already stored under the merged key, for one: the operator must hear it.
        if (merged.isRefused())
            reportNotSaved(merged.operatorText());
        return;
    }
    // The list took the merged sample in as the store told of it.
    const SampleKey mergedKey = merged.keys().constFirst();
    patients()->clearTicks();
    if (m_patientView->selectSample(mergedKey)) {
        patients()->setTicked(mergedKey, true);
        m_patientView->setFocus();
    }
}

void PatientInfoWidget::deleteTicked()
{
    const QVector<SampleKey> ticked = m_patientView->tickedSamples();
    if (ticked.isEmpty()) {
        QMessageBox::warning(PageHost::dialogParent(this), tr("提示"), tr("没有病例可以删除"),
                             QMessageBox::Ok);
    } else if (ticksTakeShown(ticked) && !mayReplaceForm()) {
        return;
    } else if (!confirmDelete(ticked)) {
        // No leaves the page as it was: unticking the tick-all box would untick every row.
        return;
    } else {
        // The list lets the removed samples go as the store tells of them; the sample of the
        // edit area keeps its tests when it stays, and leaves the form when it went.
        const StoreResult removed = m_samples.remove(ticked);
        if (removed.keys().size() != ticked.size()) {
            QMessageBox::warning(PageHost::dialogParent(this), tr("提示"),
                                 tr("样本未删除: %1").arg(removed.operatorText()),
                                 QMessageBox::Ok);
        }
        patients()->clearTicks();
    }
    if (m_tickAllBox->isChecked())
        m_tickAllBox->setChecked(false);
}

bool PatientInfoWidget::confirmDelete(const QVector<SampleKey> &samples)
{
    // Gone for good with their results: one misclick must not cost a day's work, and the box
    // names what goes, so that a tick on the wrong sample shows before it is too late. Short
    // lines of whole sentences, so that the box needs no wrapping: it would break Chinese
    // between any two characters, words included.
    return QMessageBox::question(PageHost::dialogParent(this), tr("提示"),
                                 tr("确定删除勾选的 %1 个样本吗?\n%2\n"
                                    "样本的全部检验结果将一并删除。\n删除后无法恢复。")
                                     .arg(QString::number(samples.size()),
                                          PatientSampleNames::text(samples)),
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


void PatientInfoWidget::listReset()
{
    // The new list has no selection. The sample of the form is selected again where the list
    // holds it, with the fields the operator may be typing into as they are; else nothing is
    // current and Save has nothing to write into.
    if (!m_currentKey.isValid())
        return;
    if (!selectShownAgain(m_currentKey))
        clearEditArea();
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
