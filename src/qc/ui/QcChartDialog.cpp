/*
 * Runs a cascade of choices: the dates limit the devices, the device limits the panel kinds, and
 * these limit the lots and tests. Each load step refills its box silently and then calls the next
 * step itself, ending in loadLots(). m_choice remembers the operator's picks apart from what the
 * boxes show, so a pick can come back when a later refill offers it. search() reads the boxes,
 * evaluates the stored rows, publishes a QcChartInfo and fills the chart; output() saves the
 * chart's picture before it sets up the report.
 */
#include "qc/ui/QcChartDialog.h"

#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/QcNumber.h"
#include "database/ResultText.h"
#include "widgets/SelectDateDialog.h"
#include "qc/QcChartSearch.h"
#include "qc/QcResultQuery.h"
#include "qc/ui/QcPanelBox.h"
#include "qc/ui/CurveChart.h"
#include "qc/ui/QcWindowParent.h"
#include "report/QcChartReportDriver.h"
#include "report/QcChartReportTemplate.h"
#include "report/ReportObject.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The same size as CurveChart::sizeHint(). The widget is fixed to it and the report picture is
// grabbed from the widget, so a change here changes the picture as well.
constexpr int kChartWidth = 750;
constexpr int kChartHeight = 830;

QStringList texts(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &value : values)
        out << value.toString();
    return out;
}

// Entry i of the list is row i of the box, which is why refill() can use the answer of rowFor() as
// a row number.
QStringList texts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Carries only the day bounds. Callers check range.isValid() before they query with it.
QcResultQuery::Filter periodFilter(const DayRange &range)
{
    QcResultQuery::Filter filter;
    filter.from = range.first;
    filter.to = range.last;
    return filter;
}

} // namespace

QcChartDialog::QcChartDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("质控图"));
    buildWidgets();
    buildLayout();

    connect(m_fromButton, &QPushButton::clicked, this, &QcChartDialog::pickDate);
    connect(m_toButton, &QPushButton::clicked, this, &QcChartDialog::pickDate);
    connect(m_deviceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcChartDialog::deviceChosen);
    connect(m_panelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcChartDialog::panelChosen);
    connect(m_testBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcChartDialog::lotOrTestChosen);
    connect(m_lotBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcChartDialog::lotOrTestChosen);
    // Picking the entry a box already shows makes it the operator's choice too.
    for (int box = 0; box < QcChartChoice::kBoxes; ++box) {
        const auto which = QcChartChoice::Box(box);
        // activated comes only from a user's pick, even when the row stays the same, where
        // currentIndexChanged is silent. If a refill put device B in place of A, picking B again
        // makes B the choice and ends the notice about A.
        connect(boxOf(which), QOverload<int>::of(&QComboBox::activated), this, [this, which] {
            takeChoice(which);
            tellLostChoice();
        });
    }
    connect(m_searchButton, &QPushButton::clicked, this, &QcChartDialog::search);
    connect(m_previewButton, &QPushButton::clicked, this, &QcChartDialog::showPreview);
    connect(m_printButton, &QPushButton::clicked, this, &QcChartDialog::print);

    // Needs the finished widgets, because period() reads the dates from the captions of the two
    // buttons.
    reloadDevices();
}

QcChartDialog::~QcChartDialog() = default;

void QcChartDialog::buildWidgets()
{
    m_dateLabel = new QLabel(tr("质控日期"), this);
    m_toLabel = new QLabel(tr("至"), this);
    m_deviceLabel = new QLabel(tr("设备编号"), this);
    m_panelLabel = new QLabel(tr("盘片种类"), this);
    m_lotLabel = new QLabel(tr("质控批号"), this);
    m_testLabel = new QLabel(tr("项目名称"), this);
    m_printModeHint = new QLabel(tr("打印模式为A4打印"), this);
    m_printModeHint->setStyleSheet(QStringLiteral("color:rgb(140,140,140);font-size:14px;"));

    // The captions are where the period is kept, so this format must match the one period()
    // parses.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    m_fromButton = new QPushButton(today, this);
    m_toButton = new QPushButton(today, this);
    for (QPushButton *button : {m_fromButton, m_toButton})
        button->setObjectName(QStringLiteral("OtherDateTimeBtn"));

    m_deviceBox = new QComboBox(this);
    m_panelBox = new QComboBox(this);
    m_lotBox = new QComboBox(this);
    m_testBox = new QComboBox(this);
    for (QComboBox *box : {m_deviceBox, m_panelBox, m_lotBox, m_testBox})
        box->setView(new QListView(box));

    m_searchButton = new QPushButton(tr("查询"), this);
    m_previewButton = new QPushButton(tr("预览"), this);
    m_printButton = new QPushButton(tr("打印"), this);
    for (QPushButton *button : {m_searchButton, m_previewButton, m_printButton})
        button->setObjectName(QStringLiteral("ButtonAreaObject"));

    m_choiceGroup = new QGroupBox(this);
    m_chart = new CurveChart(this);
    m_chart->setFixedSize(kChartWidth, kChartHeight);
    m_chartArea = new QScrollArea(this);
    // The width of 770 leaves 20 pixels beside the 750 pixel chart for the vertical scroll bar,
    // which appears when the area is lower than the chart's 830 pixels.
    m_chartArea->setMinimumSize(770, 600);
    m_chartArea->setFrameShape(QFrame::NoFrame);
    m_chartArea->setWidget(m_chart);
    m_chartArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_chartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_choiceNotice = new QLabel(this);
    m_choiceNotice->setObjectName(QStringLiteral("QcChoiceNotice"));
    m_choiceNotice->setWordWrap(true);
    m_choiceNotice->setTextFormat(Qt::PlainText);
    m_choiceNotice->setStyleSheet(QStringLiteral("color:rgb(200,90,0);font-size:14px;"));
    // It keeps the room of three lines (a long panel kit's name takes three), so neither its
    // coming and going nor a longer text moves a button under the operator's pointer.
    m_choiceNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_choiceNotice->ensurePolished(); // its style's font
    // Measured after polishing, since before it the metrics could still be those of a font without
    // the 14px style.
    m_choiceNotice->setMinimumHeight(3 * m_choiceNotice->fontMetrics().lineSpacing());
    QSizePolicy keepsRoom = m_choiceNotice->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_choiceNotice->setSizePolicy(keepsRoom);
    m_choiceNotice->hide();
}

void QcChartDialog::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(m_fromButton, 0, 1);
    grid->addWidget(m_toLabel, 1, 1);
    grid->addWidget(m_toButton, 2, 1);
    grid->addWidget(m_deviceLabel, 3, 0);
    grid->addWidget(m_deviceBox, 3, 1);
    grid->addWidget(m_panelLabel, 4, 0);
    grid->addWidget(m_panelBox, 4, 1);
    grid->addWidget(m_lotLabel, 5, 0);
    grid->addWidget(m_lotBox, 5, 1);
    grid->addWidget(m_testLabel, 6, 0);
    grid->addWidget(m_testBox, 6, 1);
    const bool chinese = AppSetting::instance().language() == QLatin1String("zh");
    grid->setColumnMinimumWidth(1, chinese ? 260 : 350);

    auto *search = new QHBoxLayout;
    search->addStretch();
    search->addWidget(m_searchButton);
    search->addStretch();
    auto *choices = new QVBoxLayout(m_choiceGroup);
    choices->addLayout(grid);
    choices->addSpacing(16);
    choices->addWidget(m_choiceNotice);
    choices->addSpacing(16);
    choices->addLayout(search);
    choices->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previewButton);
    buttons->addStretch();
    buttons->addWidget(m_printButton);
    buttons->addSpacing(8);
    buttons->addWidget(m_printModeHint);
    buttons->addStretch();
    auto *chartColumn = new QVBoxLayout;
    chartColumn->addWidget(m_chartArea);
    chartColumn->addSpacing(8);
    chartColumn->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_choiceGroup);
    layout->addLayout(chartColumn);
}

DayRange QcChartDialog::period() const
{
    const QString form = QStringLiteral("yyyy/MM/dd");
    // A caption that does not fit the form gives an invalid QDate; callers test the resulting
    // range with isValid() before they query.
    return DayRange::of(QDate::fromString(m_fromButton->text(), form),
                        QDate::fromString(m_toButton->text(), form));
}

QList<int> QcChartDialog::chosenPanelIds() const
{
    return QcPanelBox::chosenIds(m_panelBox);
}

void QcChartDialog::refill(QComboBox *box, QcChartChoice::Box which,
                           const std::function<void()> &fill)
{
    // Held until the function returns. Otherwise clearing, filling and selecting would run the
    // changed slots, which would take an automatic row for the operator's choice and refill the
    // lower boxes midway.
    const QSignalBlocker quiet(box);
    box->clear();
    fill();
    // Has to follow fill(), as the row is looked up among the new entries. Adding to an empty
    // combo box selects its first row, which this replaces.
    box->setCurrentIndex(m_choice.rowFor(which, texts(box)));
}

QComboBox *QcChartDialog::boxOf(QcChartChoice::Box which) const
{
    switch (which) {
    case QcChartChoice::Box::Device:
        return m_deviceBox;
    case QcChartChoice::Box::Panel:
        return m_panelBox;
    case QcChartChoice::Box::Lot:
        return m_lotBox;
    case QcChartChoice::Box::Test:
        break;
    }
    return m_testBox;
}

void QcChartDialog::takeChoice(QcChartChoice::Box which)
{
    // The text is remembered and not the row, because a refill can move the same entry to another
    // row.
    m_choice.choose(which, boxOf(which)->currentText());
}

void QcChartDialog::loadDevices()
{
    const DayRange range = period();
    refill(m_deviceBox, QcChartChoice::Box::Device, [&] {
        if (range.isValid()) {
            m_deviceBox->addItems(texts(QcResultQuery::valuesOf(
                QcResultQuery::Column::MachineId, periodFilter(range))));
        }
    });
    // Called directly, since refill() kept the box silent. It runs for an empty device box too, so
    // that the boxes below are emptied with it.
    loadPanels();
}

// Takes no choice from the boxes: only the dates have changed, so the remembered picks stand and
// are tried against the new period.
void QcChartDialog::reloadDevices()
{
    // The boxes no longer say what was drawn.
    clearChart(0);
    loadDevices();
    tellLostChoice();
}

void QcChartDialog::deviceChosen(int)
{
    // Recorded before the refills, and the lost choice is told last, when each box shows its final
    // entry. Telling it earlier would compare the choices with entries about to be replaced.
    takeChoice(QcChartChoice::Box::Device);
    clearChart(0);
    loadPanels();
    tellLostChoice();
}

void QcChartDialog::panelChosen(int)
{
    takeChoice(QcChartChoice::Box::Panel);
    clearChart(0);
    // The device box stands above the panel box and stays as it is; only lots and tests are filled
    // anew.
    loadLots();
    tellLostChoice();
}

void QcChartDialog::lotOrTestChosen(int)
{
    // Both boxes share this slot, so the sender decides which choice is taken. It has to be
    // reached through a signal: with any sender but the lot box, or none, the test is taken.
    takeChoice(sender() == m_lotBox ? QcChartChoice::Box::Lot : QcChartChoice::Box::Test);
    clearChart(0);
    tellLostChoice();
}

void QcChartDialog::pickDate()
{
    // Both date buttons lead here and the sender tells which was clicked; a direct call has no
    // sender and does nothing.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // The button's lower left corner in screen coordinates: a button 30 pixels high at (100, 200)
    // gives (100, 230).
    const QPoint position = button->mapToGlobal(QPoint(0, 0)) + QPoint(0, button->height());
    SelectDateDialog picker(position, button, false, QcWindowParent::of(this));
    // reloadDevices() reads the captions, so the new date has to stand on the button when this
    // signal arrives.
    connect(&picker, &SelectDateDialog::getNewDate, this, &QcChartDialog::reloadDevices);
    picker.exec();
}

void QcChartDialog::loadPanels()
{
    const DayRange range = period();
    refill(m_panelBox, QcChartChoice::Box::Panel, [&] {
        // Leaves only the lambda: the box stays empty, and loadLots() still runs to empty the
        // boxes below.
        if (!range.isValid() || m_deviceBox->currentIndex() < 0)
            return;
        QcResultQuery::Filter filter = periodFilter(range);
        filter.machineId = m_deviceBox->currentText();
        QList<int> ids;
        for (const QVariant &id :
             QcResultQuery::valuesOf(QcResultQuery::Column::PanelId, filter))
            ids << id.toInt();
        // One entry may stand for several numbers, so the choice is read back through
        // chosenPanelIds() and not from the entry's text.
        QcPanelBox::fill(m_panelBox, ids);
    });
    loadLots();
}

void QcChartDialog::loadLots()
{
    const DayRange range = period();
    const QList<int> ids = chosenPanelIds();
    QcResultQuery::Filter filter = periodFilter(range);
    filter.machineId = m_deviceBox->currentText();
    filter.panelIds = ids;
    QcResultRow newest;
    // Stops at the first condition that fails, so no query is made without a valid period and a
    // chosen panel kind. When this is false, both boxes below end up empty.
    const bool any = range.isValid() && !ids.isEmpty() && QcResultQuery::newestOf(filter, &newest);
    refill(m_lotBox, QcChartChoice::Box::Lot, [&] {
        if (any)
            m_lotBox->addItems(texts(QcResultQuery::valuesOf(QcResultQuery::Column::Lot, filter)));
    });

    // The tests of the newest run of this device and panel kind in the period, in the order
    // the analyzer sent them.
    QStringList tests;
    if (any) {
        // A new filter without period or lot: time, device and panel numbers single out the run.
        // The tests thus do not depend on the lot shown, and choosing another lot needs no refill.
        QcResultQuery::Filter run;
        run.chkDatetime = newest.chkDatetime;
        run.machineId = newest.machineId;
        run.panelIds = ids;
        for (const QcResultRow &row : QcResultQuery::rowsOf(run)) {
            // Prepending reverses the rows, and a repeated test is taken once: rows C, B, C, A
            // give A, B, C.
            if (!tests.contains(row.testName))
                tests.prepend(row.testName);
        }
    }
    refill(m_testBox, QcChartChoice::Box::Test, [&] { m_testBox->addItems(tests); });
}

void QcChartDialog::tellLostChoice()
{
    QStringList shown;
    // Gathered in the order of the Box values, so a position in the list is the number of its box.
    for (int box = 0; box < QcChartChoice::kBoxes; ++box)
        shown << boxOf(QcChartChoice::Box(box))->currentText();
    QcChartChoice::Lost lost;
    const bool any = m_choice.firstLost(shown, &lost);
    m_choiceNotice->setText(any ? lostChoiceText(lost) : QString());
    m_choiceNotice->setVisible(any);
}

QString QcChartDialog::lostChoiceText(const QcChartChoice::Lost &lost) const
{
    // An empty replacement means the box has nothing to show instead, and the shorter sentence is
    // used.
    const bool replaced = !lost.replacement.isEmpty();
    if (lost.box == QcChartChoice::Box::Device) {
        return replaced ? tr("此日期范围内没有设备 %1 的质控结果，现为设备 %2。")
                              .arg(lost.choice, lost.replacement)
                        : tr("此日期范围内没有设备 %1 的质控结果。").arg(lost.choice);
    }
    const QLabel *label = lost.box == QcChartChoice::Box::Panel ? m_panelLabel
                          : lost.box == QcChartChoice::Box::Lot ? m_lotLabel
                                                                : m_testLabel;
    const QString device = m_deviceBox->currentText();
    // One arg() call with all the strings fills the places in a single pass, so a lot whose own
    // text contains "%4" is shown as it is and not filled in again.
    return replaced ? tr("设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。")
                          .arg(device, label->text(), lost.choice, lost.replacement)
                    : tr("设备 %1 在此日期范围内没有%2 %3 的质控结果。")
                          .arg(device, label->text(), lost.choice);
}

void QcChartDialog::clearChart(int)
{
    // A new or cleared chart reports a target of 0, and then no repaint is asked for.
    if (m_chart->targetValue() > 0)
        m_chart->clearData();
}

void QcChartDialog::warn(const QString &title, const QString &text, bool yesButton)
{
    QMessageBox::warning(this, title, text, yesButton ? QMessageBox::Yes : QMessageBox::Ok);
}

void QcChartDialog::search()
{
    // Dropped before the checks, so a search that ends early leaves no points of an earlier one
    // here.
    m_points.clear();
    // A panel kind whose number the kit list lacks has the empty name and is still a choice.
    if (m_deviceBox->currentText().isEmpty() || m_panelBox->currentIndex() < 0
        || m_lotBox->currentText().isEmpty() || m_testBox->currentText().isEmpty())
        return;
    const DayRange range = period();
    QcResultQuery::Filter filter = periodFilter(range);
    filter.machineId = m_deviceBox->currentText();
    filter.panelIds = chosenPanelIds();
    filter.lot = m_lotBox->currentText();
    filter.testName = m_testBox->currentText();
    // An invalid period goes on as an empty result, so evaluate() settles its outcome just as for
    // a query that finds nothing.
    const QVector<QcResultRow> rows =
        range.isValid() ? QcResultQuery::rowsOf(filter) : QVector<QcResultRow>();

    const QcChartSearch::Result result = QcChartSearch::evaluate(rows);
    if (result.outcome == QcChartSearch::Outcome::TooManyRuns) {
        warn(tr("提示"), tr("检测记录已经超过40条，请重新设定质控日期!"));
        return;
    }
    if (result.outcome == QcChartSearch::Outcome::TargetNotSet) {
        warn(tr("提示"), tr("暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。"));
        return;
    }
    m_points = result.points;
    // What is drawn is what the operator chose.
    for (int box = 0; box < QcChartChoice::kBoxes; ++box)
        takeChoice(QcChartChoice::Box(box));
    // The choices now equal the texts shown, so a notice left from an earlier refill disappears.
    tellLostChoice();

    QcChartInfo info;
    // first() needs at least one row, so this relies on evaluate() giving one of the outcomes
    // refused above when there are none.
    info.firstChkDatetime = int(rows.first().chkDatetime);
    info.dateFrom = int(range.first);
    info.dateTo = int(range.last);
    info.device = m_deviceBox->currentText();
    info.panel = m_panelBox->currentText();
    info.lot = m_lotBox->currentText();
    info.test = m_testBox->currentText();
    // The texts are formatted in the unit system of the evaluated result; targetValue and sdValue
    // below carry the same numbers unformatted.
    info.target = ResultText::formatResult(info.test, result.target, result.unitSystem);
    info.sd = QcNumber::exactText(info.test, result.sd, result.unitSystem);
    info.targetValue = result.target;
    info.sdValue = result.sd;
    // Published together with filling the chart, after all the refusals above, so that the shared
    // info and the drawn chart come from the same search.
    AccessInterface::instance()->setQcChartInfo(info);

    m_chart->setData(result.target, result.sd, m_points);
}

void QcChartDialog::showPreview()
{
    output(true);
}

void QcChartDialog::print()
{
    output(false);
}

void QcChartDialog::output(bool preview)
{
    // The chart is asked and not the boxes: once a changed choice has cleared it, there is nothing
    // to output.
    if (m_chart->dataVector().isEmpty())
        return;
    const QString picture = QcChartReportTemplate::defaultPictureFile();
    // grab() renders the whole chart, including what is scrolled out of view. A failed save ends
    // here, so no report is started with an older picture that may still be in that file.
    if (!m_chart->grab(m_chart->rect()).save(picture)) {
        warn(tr("警告"), tr("无法保存质控图图片 %1").arg(picture));
        return;
    }
    ReportObject report;
    QcChartReportDriver driver;
    // prepare() runs only after a successful setup; if either fails, nothing is shown or printed
    // and the report's error text is given below.
    bool done = driver.setupQcChartReport(report) && report.prepare(true);
    if (done) {
        // A hook takes the place of the preview window. It returns nothing, so done stays true.
        if (preview && m_previewHook)
            m_previewHook(report);
        else if (preview)
            done = report.showPrepared(this);
        else
            done = report.printPrepared(m_printer);
    }
    if (!done)
        warn(tr("警告"), report.errorString());
}
