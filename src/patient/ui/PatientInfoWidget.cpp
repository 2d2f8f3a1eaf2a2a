#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/SqlText.h"
#include "foundation/AppSetting.h"
#include "foundation/PrintItemList.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "patient/DayRange.h"
#include "patient/PatientSampleLookup.h"
#include "patient/ShanghaiTime.h"
#include "patient/ui/PageHost.h"
#include "patient/ui/PatientInfoDisplayModel.h"
#include "patient/ui/PatientTestDelegate.h"
#include "patient/ui/PatientTestDisplayModel.h"
#include "widgets/FlowLayout.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/SqlLineEdit.h"
#include "widgets/WaitDialog.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScreen>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kDayFormat = QStringLiteral("yyyy/MM/dd");
const QString kSendFormat = QStringLiteral("yyyy/MM/dd HH:mm");
const QString kNoTests = QStringLiteral("Patient_UID = ''");
// Lists up to this long are read whole after every re-read.
constexpr int kListReadWholeRows = 5000;
// The list until the page's day is chosen. The shared model comes unfiltered (the first
// rows of every sample ever stored), and a view fitting its columns to those rows costs a
// start-up time that grows with the database.
const QString kNoPatients = QStringLiteral("0 = 1");
const QString kSelectedStyle =
    QStringLiteral("QTableView::item:selected { background-color: rgb(0, 160, 230) }");
// Marks an item that shows a stored value which is no dictionary entry.
const int kExtraItemRole = Qt::UserRole + 1;

PatientInfoSqlTableModel *patients()
{
    return AccessInterface::instance()->patientInfoModel();
}

PatientTestSqlTableModel *tests()
{
    return AccessInterface::instance()->patientTestModel();
}

QString text(const QSqlRecord &record, const char *name)
{
    return record.value(QLatin1String(name)).toString();
}

void setupTableView(QTableView *view)
{
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(90);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    view->setStyleSheet(kSelectedStyle);
    view->verticalHeader()->setObjectName(QStringLiteral("VHeader"));
    header->setObjectName(QStringLiteral("HHeader"));
    view->verticalHeader()->setMinimumWidth(20);
}

} // namespace

PatientInfoWidget::PatientInfoWidget(const QString &deviceNum, QWidget *parent)
    : QWidget(parent)
    , m_deviceNum(deviceNum)
{
    initUi();
    // Samples stored meanwhile show within a moment; a burst of them costs a re-read per
    // interval, not one per sample. On the program's clock, so a test drives it.
    m_refreshTimer = new ClockTimer(this);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &ClockTimer::timeout, this, &PatientInfoWidget::refreshListIfClean);
    // Whoever reads the shared list again (this page, the search, a submit), the edit area
    // follows it.
    connect(patients(), &QAbstractItemModel::modelReset, this, &PatientInfoWidget::listReread);
    connect(SampleStore::instance(), &SampleStore::samplesChanged, this,
            &PatientInfoWidget::onSamplesChanged);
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
    setTabOrder(m_dayButton, m_wardBox);
    setTabOrder(m_wardBox, m_caseNumberEdit);
    setTabOrder(m_caseNumberEdit, m_nameEdit);
    setTabOrder(m_nameEdit, m_idCardEdit);
    setTabOrder(m_idCardEdit, m_sexBox);
    setTabOrder(m_sexBox, m_ageEdit);
    setTabOrder(m_ageEdit, m_ageUnitBox);
    setTabOrder(m_ageUnitBox, m_departmentBox);
    setTabOrder(m_departmentBox, m_bedEdit);
    setTabOrder(m_bedEdit, m_sampleTypeBox);
    setTabOrder(m_sampleTypeBox, m_submitterBox);
    setTabOrder(m_submitterBox, m_sendTimeButton);
    setTabOrder(m_sendTimeButton, m_operatorBox);
    setTabOrder(m_operatorBox, m_reviewerBox);
    setTabOrder(m_reviewerBox, m_diagnosisBox);
    setTabOrder(m_diagnosisBox, m_remarkBox);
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
    m_testInfoLabel = new QLabel(this);
    m_caseInfoLabel = new QLabel(this);
    m_testResultLabel = new QLabel(this);
    for (QLabel *label : {m_testInfoLabel, m_caseInfoLabel, m_testResultLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QStringLiteral("ModuleLabel"));
    }
}

void PatientInfoWidget::initPatientView()
{
    m_patientView = new QTableView(this);
    m_patientView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setupTableView(m_patientView);
    patients()->setSort(5, Qt::DescendingOrder);
    patients()->setFilter(kNoPatients);
    m_patientShown = new PatientInfoDisplayModel(this);
    m_patientShown->setSourceModel(patients());
    m_patientView->setModel(m_patientShown);
    for (int column = 6; column <= 26; ++column)
        m_patientView->hideColumn(column);
    m_patientView->hideColumn(3);
    m_patientView->showColumn(14);
    connect(m_patientView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PatientInfoWidget::showCurrentRow);
    connect(m_patientView, &QTableView::clicked, this,
            &PatientInfoWidget::applySampleTick);
}

void PatientInfoWidget::initInfoArea()
{
    m_editArea = new QGroupBox(this);
    auto label = [this] { return new QLabel(this); };
    m_checkDateLabel = label();
    m_wardLabel = label();
    m_caseNumberLabel = label();
    m_nameLabel = label();
    m_idCardLabel = label();
    m_sexLabel = label();
    m_ageLabel = label();
    m_departmentLabel = label();
    m_bedLabel = label();
    m_sampleTypeLabel = label();
    m_submitterLabel = label();
    m_sendTimeLabel = label();
    m_operatorLabel = label();
    m_reviewerLabel = label();
    m_diagnosisLabel = label();
    m_remarkLabel = label();
    m_hintLabel = label();

    m_nameEdit = new SqlLineEdit(this);
    m_idCardEdit = new SqlLineEdit(this);
    m_ageEdit = new SqlLineEdit(this);
    m_caseNumberEdit = new SqlLineEdit(this);
    m_bedEdit = new SqlLineEdit(this);
    auto box = [this](bool editable) {
        auto *combo = new QComboBox(this);
        combo->setView(new QListView(combo));
        combo->setEditable(editable);
        return combo;
    };
    m_sexBox = box(false);
    m_ageUnitBox = box(false);
    m_ageUnitBox->setMinimumWidth(80);
    m_wardBox = box(true);
    m_departmentBox = box(true);
    m_sampleTypeBox = box(true);
    m_diagnosisBox = box(true);
    m_remarkBox = box(true);
    m_submitterBox = box(true);
    m_operatorBox = box(true);
    m_reviewerBox = box(true);
    AccessInterface::instance()->officeModel()->sort(0, Qt::AscendingOrder);

    m_idCardEdit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("(^\\d{15}$)|(^\\d{17}[xX0-9]$)")), m_idCardEdit));
    m_ageEdit->setValidator(new QIntValidator(0, 9999, m_ageEdit));

    const QDateTime now = Clock::now();
    m_dayButton = new QPushButton(now.toString(kDayFormat), this);
    m_dayButton->setObjectName(QStringLiteral("DateTimeBtn"));
    m_sendTimeButton = new QPushButton(now.toString(kSendFormat), this);
    m_sendTimeButton->setObjectName(QStringLiteral("OtherDateTimeBtn"));
    connect(m_dayButton, &QPushButton::clicked, this, &PatientInfoWidget::pickDate);
    connect(m_sendTimeButton, &QPushButton::clicked, this,
            &PatientInfoWidget::pickDate);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<QLabel *, QWidget *>> rows = {
        {m_checkDateLabel, m_dayButton},     {m_wardLabel, m_wardBox},
        {m_caseNumberLabel, m_caseNumberEdit}, {m_nameLabel, m_nameEdit},
        {m_idCardLabel, m_idCardEdit},       {m_sexLabel, m_sexBox},
        {m_ageLabel, nullptr},               {m_departmentLabel, m_departmentBox},
        {m_bedLabel, m_bedEdit},             {m_sampleTypeLabel, m_sampleTypeBox},
        {m_submitterLabel, m_submitterBox},  {m_sendTimeLabel, m_sendTimeButton},
        {m_operatorLabel, m_operatorBox},    {m_reviewerLabel, m_reviewerBox},
        {m_diagnosisLabel, m_diagnosisBox},  {m_remarkLabel, m_remarkBox},
    };
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows.at(row).first, row, 0);
        if (rows.at(row).second) {
            grid->addWidget(rows.at(row).second, row, 1, 1, 2);
        } else {
            grid->addWidget(m_ageEdit, row, 1);
            grid->addWidget(m_ageUnitBox, row, 2);
        }
    }

    QFont hintFont = m_hintLabel->font();
    hintFont.setPointSize(9);
    m_hintLabel->setFont(hintFont);
    m_hintLabel->setWordWrap(true);
    m_hintLabel->setAlignment(Qt::AlignCenter);

    auto *area = new QVBoxLayout(m_editArea);
    area->addWidget(m_testInfoLabel);
    area->addSpacing(16);
    area->addLayout(grid);
    area->addWidget(m_hintLabel);
    area->addSpacing(20);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_saveButton);
    saveRow->addStretch();
    area->addLayout(saveRow);
    area->addStretch();

    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    const bool chinese = AppSetting::instance().language() == QLatin1String("zh");
    m_editAreaCap = screenWidth / (chinese ? 27 : 25) * 5;
    m_editArea->setMaximumWidth(m_editAreaCap);
    m_editArea->installEventFilter(this);
    watchFormEdits();
    setWidgetsEnabled(false);
}

void PatientInfoWidget::watchFormEdits()
{
    // A stale list waits while the form holds unsaved typing, and must know at once when
    // there is none left: typed back to the stored text or undone with Ctrl+Z counts too.
    for (SqlLineEdit *edit : {m_nameEdit, m_idCardEdit, m_ageEdit, m_caseNumberEdit, m_bedEdit})
        connect(edit, &QLineEdit::textChanged, this, &PatientInfoWidget::noteFormEdit);
    for (QComboBox *box : {m_sexBox, m_ageUnitBox, m_wardBox, m_departmentBox, m_sampleTypeBox,
                           m_diagnosisBox, m_remarkBox, m_submitterBox, m_operatorBox,
                           m_reviewerBox})
        connect(box, &QComboBox::currentTextChanged, this, &PatientInfoWidget::noteFormEdit);
}

void PatientInfoWidget::noteFormEdit()
{
    m_listState.setTyping(hasUnsavedEdits());
    followListState();
}

void PatientInfoWidget::initTestView()
{
    m_testView = new QTableView(this);
    m_testView->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *deleteAction = new QAction(this);
    m_testMenu = new QMenu(m_testView);
    m_testMenu->addAction(deleteAction);
    setupTableView(m_testView);
    m_testView->setEditTriggers(QAbstractItemView::DoubleClicked);
    tests()->setSort(1, Qt::AscendingOrder);
    tests()->setFilter(kNoTests);
    // The view shows the plain test model through the page's look; rows stay the model's.
    m_testShown = new PatientTestDisplayModel(this);
    m_testShown->setSourceModel(tests());
    m_testView->setModel(m_testShown);
    // Owned by the page, so it outlives the view that paints with it.
    m_testDelegate = new PatientTestDelegate(this);
    m_testView->setItemDelegate(m_testDelegate);
    for (int column : {0, 1, 7, 8, 9})
        m_testView->hideColumn(column);
    connect(m_testView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PatientInfoWidget::focusTests);
    connect(m_testView, &QTableView::clicked, this,
            &PatientInfoWidget::repaintTestTick);
    connect(m_testView, &QTableView::customContextMenuRequested, this,
            &PatientInfoWidget::showContextMenu);
    connect(deleteAction, &QAction::triggered, this,
            &PatientInfoWidget::deleteTest);
    // Checked once the view has let the editor go, whichever way it was closed.
    m_testDelegate->setEditorClosedHandler([this] {
        QTimer::singleShot(0, this, &PatientInfoWidget::revertUnnamedAddedRow);
    });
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
    row->addWidget(m_editArea, 5);
    row->addWidget(patientGroup, 12);
    row->addWidget(testGroup, chinese ? 10 : 8);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 16, 8);
    page->addLayout(row);
}

void PatientInfoWidget::retranslate()
{
    m_checkDateLabel->setText(tr("检测日期"));
    m_wardLabel->setText(tr("病    区"));
    m_caseNumberLabel->setText(tr("病 历 号"));
    m_nameLabel->setText(tr("姓    名"));
    m_idCardLabel->setText(tr("身 份 证"));
    m_sexLabel->setText(tr("性    别"));
    m_ageLabel->setText(tr("年    龄"));
    m_departmentLabel->setText(tr("科    别"));
    m_bedLabel->setText(tr("床    号"));
    m_sampleTypeLabel->setText(tr("样本类型"));
    m_submitterLabel->setText(tr("送检者"));
    m_sendTimeLabel->setText(tr("送检时间"));
    m_operatorLabel->setText(tr("检验者"));
    m_reviewerLabel->setText(tr("审核者"));
    m_diagnosisLabel->setText(tr("临床诊断"));
    m_remarkLabel->setText(tr("检验备注"));
    m_hintLabel->setText(tr("请选中病例信息后再编辑检验信息，并保存"));
    m_testInfoLabel->setText(tr("检验信息"));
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
    m_testMenu->actions().constFirst()->setText(tr("删 除"));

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

    for (QTableView *view : {m_patientView, m_testView}) {
        const QFontMetrics metrics(view->font());
        QAbstractItemModel *model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString caption =
                model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            view->setColumnWidth(column, metrics.horizontalAdvance(caption) + 20);
        }
    }

    const bool chinese = language == LanguageSetting::Chinese;
    m_idCardLabel->setVisible(chinese);
    m_idCardEdit->setVisible(chinese);
    m_testView->setColumnHidden(3, !chinese);
    fitEditAreaToTexts();
}

void PatientInfoWidget::fitEditAreaToTexts()
{
    const int width = qMax(m_editAreaCap, m_editArea->minimumSizeHint().width());
    if (m_editArea->maximumWidth() != width)
        m_editArea->setMaximumWidth(width);
}

bool PatientInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Polishing (the style sheet's fonts) and new texts come back as a layout request.
    if (watched == m_editArea
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish))
        fitEditAreaToTexts();
    return QWidget::eventFilter(watched, event);
}

void PatientInfoWidget::setDeviceNum(const QString &deviceNum)
{
    m_deviceNum = deviceNum;
}

void PatientInfoWidget::showDay()
{
    const DayRange day = DayRange::ofButtonText(m_dayButton->text());
    QString filter = QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2")
                         .arg(day.first)
                         .arg(day.last);
    if (!m_deviceNum.isEmpty())
        filter = SqlText::equals(QStringLiteral("Machine_ID"), m_deviceNum.right(6))
            + QStringLiteral(" and ") + filter;
    patients()->setFilter(filter);
    tests()->setFilter(kNoTests);
    // A day chosen is a new list: nothing is current, not even a sample it lists again.
    setWidgetsEnabled(false);
}

void PatientInfoWidget::clearEditArea()
{
    // Save must not write into a sample the operator no longer sees.
    m_currentKey = SampleKey();
    m_shownFields.clear();
    enableFields(false);
    m_currentRow = -1;
    m_currentRecord.clear();
    m_testDelegate->setCurrentSample(SampleKey());
    for (SqlLineEdit *edit : {m_nameEdit, m_idCardEdit, m_ageEdit, m_caseNumberEdit, m_bedEdit})
        edit->clear();
    for (QComboBox *box : {m_sexBox, m_ageUnitBox, m_wardBox, m_departmentBox, m_sampleTypeBox,
                           m_diagnosisBox, m_remarkBox, m_submitterBox, m_operatorBox,
                           m_reviewerBox}) {
        removeExtraItems(box);
        if (box->isEditable())
            box->setEditText(QString());
        else
            box->setCurrentIndex(-1);
    }
    // The day button keeps the list's day.
    m_sendTimeButton->setText(QString());
    if (tests()->filter() != kNoTests)
        tests()->setFilter(kNoTests);
    m_listState.clearSample();
    followListState();
}

void PatientInfoWidget::fillComboFromModel(QComboBox *box, QSqlTableModel *model,
                                           bool selectLast)
{
    box->clear();
    model->setFilter(QString());
    while (model->canFetchMore())
        model->fetchMore();
    for (int row = 0; row < model->rowCount(); ++row)
        box->addItem(model->data(model->index(row, 0)).toString());
    if (box->count() > 0)
        box->setCurrentIndex(selectLast ? box->count() - 1 : 0);
}

void PatientInfoWidget::refreshDictionaries()
{
    AccessInterface *db = AccessInterface::instance();
    fillComboFromModel(m_sexBox, db->patientSexModel(), false);
    fillComboFromModel(m_ageUnitBox, db->ageUnitModel(), false);
    fillComboFromModel(m_wardBox, db->patientTypeModel(), false);
    fillComboFromModel(m_departmentBox, db->officeModel(), false);
    fillComboFromModel(m_sampleTypeBox, db->sampleTypeModel(), false);
    fillComboFromModel(m_diagnosisBox, db->diagnosisModel(), false);
    fillComboFromModel(m_remarkBox, db->remarkModel(), false);
    fillComboFromModel(m_submitterBox, db->submitterModel(), false);
    fillComboFromModel(m_operatorBox, db->operatorModel(), false);
    fillComboFromModel(m_reviewerBox, db->reviewerModel(), false);
    m_patientView->selectionModel()->select(QModelIndex(), QItemSelectionModel::Clear);
    m_patientView->setCurrentIndex(QModelIndex());
    m_patientView->setFocusPolicy(Qt::NoFocus);
}

void PatientInfoWidget::setWidgetsEnabled(bool enable)
{
    if (enable) {
        enableFields(true);
        return;
    }
    // A sample without a tick entry is unticked: no need to fetch every row to say so.
    patients()->clearCheckStates();
    // The current row goes too: a click on the row the form showed selects it again.
    m_patientView->selectionModel()->clear();
    // Nothing is selected any more, so the form shows nothing either.
    if (m_testDelegate)
        clearEditArea();
    else
        enableFields(false);
    if (m_tickAllBox->isChecked())
        m_tickAllBox->setChecked(false);
}

void PatientInfoWidget::enableFields(bool enable)
{
    // The day button stays usable: the operator picks the day before any sample is current.
    for (QWidget *field : m_editArea->findChildren<QWidget *>())
        field->setEnabled(enable || field == m_dayButton);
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
    if (!m_tickAllGuard) {
        patients()->clearCheckStates();
        if (state != 0)
            patients()->setAllCheckStates(Qt::Checked);
        // Ticks live beside the rows, so a repaint shows them; re-reading the model would
        // only throw away the current row.
        m_patientView->viewport()->update();
    }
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
    const QStringList leftOut =
        PrintItemList(AppSetting::instance().itemsDontPrint(panel)).names();
    PatientTestSqlTableModel *model = tests();
    while (model->canFetchMore())
        model->fetchMore();
    for (int test = 0; test < model->rowCount(); ++test) {
        const QString name = model->record(test).value(QStringLiteral("Test_Name")).toString();
        model->setCheckState(test, leftOut.contains(name) ? Qt::Unchecked : Qt::Checked);
    }
}

void PatientInfoWidget::removeExtraItems(QComboBox *box)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, kExtraItemRole).toBool())
            box->removeItem(i);
    }
}

void PatientInfoWidget::setBoxValue(QComboBox *box, const QString &value)
{
    removeExtraItems(box);
    if (box->isEditable()) {
        box->setEditText(value);
        return;
    }
    const int found = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        box->setCurrentIndex(found);
        return;
    }
    box->addItem(value);
    box->setItemData(box->count() - 1, true, kExtraItemRole);
    box->setCurrentIndex(box->count() - 1);
}

bool PatientInfoWidget::isExtraItem(const QComboBox *box)
{
    return box->currentIndex() >= 0 && box->itemData(box->currentIndex(), kExtraItemRole).toBool();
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
    m_currentRecord.clear();
    m_currentRecord = patients()->record(row);
    const QSqlRecord &record = m_currentRecord;
    m_nameEdit->setText(text(record, "Patient_Name"));
    m_idCardEdit->setText(text(record, "Patient_Idcard"));
    setBoxValue(m_sexBox, text(record, "Patient_Sex"));
    m_ageEdit->setText(text(record, "Patient_Age"));
    setBoxValue(m_ageUnitBox, text(record, "Age_Unit"));
    setBoxValue(m_wardBox, text(record, "Patient_Type"));
    setBoxValue(m_departmentBox, text(record, "Patient_Office"));
    m_caseNumberEdit->setText(text(record, "Patient_ID"));
    m_bedEdit->setText(text(record, "Patient_BedID"));
    setBoxValue(m_sampleTypeBox, text(record, "Sample_Type"));
    setBoxValue(m_diagnosisBox, text(record, "Patient_Diagnosis"));
    setBoxValue(m_remarkBox, text(record, "Patient_Remark"));

    const qint64 checkTime = record.value(QStringLiteral("Sample_ChkDatetime")).toLongLong();
    m_dayButton->setText(checkTime != 0 ? ShanghaiTime::text(checkTime, kDayFormat) : QString());
    const qint64 sendTime = record.value(QStringLiteral("Sample_SendDatetime")).toLongLong();
    const qint64 shown = sendTime != 0
        ? sendTime
        : checkTime - qint64(AppSetting::instance().interval()) * 60;
    m_sendTimeButton->setText(ShanghaiTime::text(shown, kSendFormat));

    const SampleKey key{checkTime, text(record, "Machine_ID")};
    // Added tests show as the item dictionary defines them now; the list only reads.
    (void)m_samples.alignTests(key);
    tests()->setSample(key);
    tests()->setSort(1, Qt::AscendingOrder);
    tests()->select();
    m_testDelegate->setCurrentSample(key);

    setBoxValue(m_submitterBox, text(record, "Submitter"));
    setBoxValue(m_operatorBox, text(record, "Operator"));
    setBoxValue(m_reviewerBox, text(record, "Reviewer"));

    applyItemsDontPrint(row);
    m_currentRow = row;
    m_currentKey = key;
    m_shownFields = formFields();
    // Whatever was typed into the sample shown before is thrown away: a list that waited
    // for it is read now.
    m_listState.showSample(key);
    followListState();
}

void PatientInfoWidget::applySampleTick(const QModelIndex &index)
{
    if (index.column() != 0)
        return;
    m_patientView->update(index);
    applyItemsDontPrint(index.row());
}

void PatientInfoWidget::repaintTestTick(const QModelIndex &index)
{
    if (index.column() == 2)
        m_testView->update(index);
}

void PatientInfoWidget::focusTests(const QModelIndex &current,
                                   const QModelIndex &previous)
{
    Q_UNUSED(current)
    Q_UNUSED(previous)
    m_testView->setFocus();
    m_testView->viewport()->update();
}

void PatientInfoWidget::selectPatientRow(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = m_patientShown->mapFromSource(patients()->index(row, 0));
    m_patientView->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_patientView->setCurrentIndex(index);
}

void PatientInfoWidget::save()
{
    // The sample is named by its key: an import or an acknowledgement may have re-read the
    // list since the operator chose it, and a row number would then name another sample.
    if (!m_currentKey.isValid())
        return;
    const StoreResult saved = m_samples.save(m_currentKey, formFields());
    if (!saved.isStored()) {
        // The form keeps what the operator typed, so Save can be pressed again once the
        // cause is cleared.
        reportNotSaved(saved.operatorText());
        return;
    }
    // Stored, the form holds nothing unsaved: the list that waited for it is read now.
    m_shownFields = formFields();
    noteFormEdit();
    patients()->select();

    AccessInterface *db = AccessInterface::instance();
    addComboTextToDictionary(m_wardBox, db->patientTypeModel());
    if (!isExtraItem(m_sexBox))
        addComboTextToDictionary(m_sexBox, db->patientSexModel());
    addComboTextToDictionary(m_departmentBox, db->officeModel());
    addComboTextToDictionary(m_sampleTypeBox, db->sampleTypeModel());
    addComboTextToDictionary(m_submitterBox, db->submitterModel());
    addComboTextToDictionary(m_operatorBox, db->operatorModel());
    addComboTextToDictionary(m_reviewerBox, db->reviewerModel());
    addComboTextToDictionary(m_diagnosisBox, db->diagnosisModel());
    addComboTextToDictionary(m_remarkBox, db->remarkModel());
}

void PatientInfoWidget::reportNotSaved(const QString &error)
{
    QMessageBox::warning(PageHost::dialogParent(this), tr("提示"), tr("样本未保存: %1").arg(error),
                         QMessageBox::Ok);
}

void PatientInfoWidget::addComboTextToDictionary(QComboBox *box, QSqlTableModel *model)
{
    const QString entry = box->currentText();
    if (!PatientSampleController::addDictionaryEntry(model, entry))
        return;
    fillComboFromModel(box, model, true);
    if (box->isEditable())
        box->setEditText(entry);
}

void PatientInfoWidget::showAll()
{
    // Nothing stays selected, and the whole list need not be searched for the sample.
    setWidgetsEnabled(false);
    patients()->setFilter(QString());
    patients()->select();
    tests()->setFilter(kNoTests);
    tests()->select();
}

QVector<SampleKey> PatientInfoWidget::tickedSamples() const
{
    QVector<SampleKey> keys;
    for (int row : patients()->checkedRows())
        keys.append(patients()->sampleKey(row));
    return keys;
}

void PatientInfoWidget::mergeTicked()
{
    const QVector<SampleKey> ticked = tickedSamples();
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
    rereadKeepingFields();
    const int mergedRow = PatientSampleLookup::rowOf(model, merged.keys().constFirst());
    if (mergedRow >= 0) {
        model->setCheckState(mergedRow, Qt::Checked);
        selectPatientRow(mergedRow);
        m_patientView->setFocus();
    }
}

void PatientInfoWidget::deleteTicked()
{
    const QVector<SampleKey> ticked = tickedSamples();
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
        rereadKeepingFields();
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
    // The test goes to the sample the form shows, whose tests are listed. Its key is at hand:
    // a test row's UID cannot tell where a machine number of another length begins.
    PatientTestSqlTableModel *model = tests();
    const SampleKey sample = m_currentKey;
    if (model->rowCount() == 0 || !sample.isValid())
        return;
    const int testId = m_samples.addTest(sample);
    if (testId < 0)
        return;
    model->select();
    while (model->canFetchMore())
        model->fetchMore();
    m_addedTestId = testId;
    m_addedTestSample = sample;
    // Re-reading the list would close the name editor and take what is being typed.
    m_listState.setEditorOpen(true);
    const QModelIndex name = m_testShown->mapFromSource(model->index(model->rowCount() - 1, 2));
    m_testView->selectionModel()->select(
        name, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_testView->setCurrentIndex(name);
    m_testView->setFocus();
    m_testView->edit(name);
}

void PatientInfoWidget::revertUnnamedAddedRow()
{
    // The added row is stored at once, nameless; one whose editor closed without a valid
    // name is no test: it goes again.
    const int testId = m_addedTestId;
    m_addedTestId = -1;
    if (testId >= 0 && m_samples.removeUnnamedTest(m_addedTestSample, testId).isStored())
        tests()->select();
    // The list waited for the editor.
    m_listState.setEditorOpen(false);
    followListState();
}

void PatientInfoWidget::showContextMenu(const QPoint &pos)
{
    const QModelIndex index = m_testView->indexAt(pos);
    if (!index.isValid())
        return;
    const QString name =
        tests()->index(m_testShown->mapToSource(index).row(), 2).data().toString();
    // An empty row can be removed too: it is what an interrupted add leaves.
    if (!name.isEmpty() && GlobalVariable::gs_testnames.contains(name, Qt::CaseInsensitive))
        return;
    m_testView->setCurrentIndex(index);
    m_testMenu->popup(QCursor::pos());
}

void PatientInfoWidget::deleteTest()
{
    const QModelIndex index = m_testShown->mapToSource(m_testView->currentIndex());
    if (index.isValid())
        tests()->removeRow(index.row());
    tests()->select();
}

void PatientInfoWidget::pickDate()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QPoint position = button->mapToGlobal(QPoint(0, 0)) + QPoint(0, button->height());
    const bool withTime = button->objectName() != QLatin1String("DateTimeBtn");
    SelectDateDialog picker(position, button, withTime, PageHost::dialogParent(this));
    if (!withTime)
        connect(&picker, &SelectDateDialog::getNewDate, this,
                &PatientInfoWidget::showDay);
    picker.exec();
    // A send time picked is typed into the form like any field.
    if (withTime)
        noteFormEdit();
}

bool PatientInfoWidget::acknowledge(bool wire, const QString &timeText, const QString &machine)
{
    // The list follows the store's notice.
    return m_samples.acknowledge(
        wire ? SampleStore::UploadRoad::Wire : SampleStore::UploadRoad::Wireless, timeText,
        machine);
}

void PatientInfoWidget::onSamplesChanged(SampleStore::Change change,
                                         const QVector<SampleKey> &keys)
{
    // A list already stale reads every change with it; none is dropped while it waits.
    if (!m_listState.isStale() && !listShows(change, keys))
        return;
    m_listState.changeArrived();
    followListState();
}

bool PatientInfoWidget::listShows(SampleStore::Change change,
                                  const QVector<SampleKey> &keys) const
{
    // A test edit changes no row of the list.
    if (change == SampleStore::Change::TestsEdited)
        return false;
    for (const SampleKey &key : keys) {
        if (change != SampleStore::Change::Added && patients()->rowOfSample(key) >= 0)
            return true;
        if (change != SampleStore::Change::Removed && patients()->filterTakes(key))
            return true;
    }
    return false;
}

QVariantMap PatientInfoWidget::formFields() const
{
    QVariantMap fields = {
        {QStringLiteral("Patient_Name"), m_nameEdit->text()},
        {QStringLiteral("Patient_Idcard"), m_idCardEdit->text()},
        {QStringLiteral("Patient_Sex"), m_sexBox->currentText()},
        {QStringLiteral("Patient_Age"), m_ageEdit->text()},
        {QStringLiteral("Age_Unit"), m_ageUnitBox->currentText()},
        {QStringLiteral("Patient_ID"), m_caseNumberEdit->text()},
        {QStringLiteral("Patient_BedID"), m_bedEdit->text()},
        {QStringLiteral("Patient_Office"), m_departmentBox->currentText()},
        {QStringLiteral("Patient_Type"), m_wardBox->currentText()},
        {QStringLiteral("Sample_Type"), m_sampleTypeBox->currentText()},
        {QStringLiteral("Patient_Diagnosis"), m_diagnosisBox->currentText()},
        {QStringLiteral("Patient_Remark"), m_remarkBox->currentText()},
        {QStringLiteral("Submitter"), m_submitterBox->currentText()},
        {QStringLiteral("Operator"), m_operatorBox->currentText()},
        {QStringLiteral("Reviewer"), m_reviewerBox->currentText()},
    };
    bool readable = false;
    const qint64 sendTime = ShanghaiTime::secs(m_sendTimeButton->text(), kSendFormat, &readable);
    if (readable)
        fields.insert(QStringLiteral("Sample_SendDatetime"), sendTime);
    return fields;
}

bool PatientInfoWidget::hasUnsavedEdits() const
{
    return patients()->isDirty() || (m_currentKey.isValid() && formFields() != m_shownFields);
}

void PatientInfoWidget::refreshListIfClean()
{
    // What the operator is typing stays; the list catches up once it is saved, taken back
    // or left.
    if (m_listState.isStale() && !m_listState.isHeld())
        rereadKeepingFields();
}

void PatientInfoWidget::followListState()
{
    const qint64 delay = m_listState.readDelay(Clock::monotonicMs());
    if (delay < 0)
        m_refreshTimer->stop();
    else
        m_refreshTimer->start(int(delay));
}

void PatientInfoWidget::listReread()
{
    m_listState.listRead(Clock::monotonicMs());
    followListState();
    // The re-read list has no selection. The sample of the edit area is selected again
    // where the list still holds it, with the fields the operator may be typing into as they
    // are; else nothing is current and Save has nothing to write into.
    const int row = PatientSampleLookup::rowOf(patients(), m_currentKey);
    if (row < 0) {
        clearEditArea();
        return;
    }
    m_keepFields = true;
    selectPatientRow(row);
    m_keepFields = false;
    m_currentRow = row;
}

void PatientInfoWidget::rereadKeepingFields()
{
    // As far as the operator had scrolled, so that the view stays where it was.
    const int rows = std::max(patients()->rowCount(), kListReadWholeRows);
    patients()->select();
    // A list of a day's size is read whole: one left half-read keeps the engine's read of the
    // file open, and while it is open the write-ahead log cannot start over. A longer list
    // (show all, a month's search) is read as it is scrolled: reading 100,000 rows at every
    // result that arrives would hold the window for more than half a second.
    while (patients()->canFetchMore() && patients()->rowCount() < rows)
        patients()->fetchMore();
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
