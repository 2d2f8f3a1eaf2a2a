/*
 * Drives the QC chart page against a database filled by the test itself, and checks its boxes, its
 * chart, its messages and its report. A test inserts its runs first and then calls open(), because
 * opening is what lists them in the boxes; search() then fills the chart and the chart information
 * kept by AccessInterface, which the report checks compare with. Message boxes are caught by a
 * MessageBoxCatcher made just before the action, so its count covers that action alone. The newest
 * run of a period matters throughout: it leads the boxes and supplies unit, target and SD.
 */
#include "qc/ui/QcChartDialog.h"

#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "PdfProbe.h"
#include "QcFixture.h"
#include "RecordText.h"
#include "TestDatabase.h"
#include "cloud/CloudResultImport.h"
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"
#include "qc/ui/CurveChart.h"
#include "report/ReportObject.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "widgets/SelectDateDialog.h"

#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using QcFixture::Row;

namespace {

// A fixed day, so that neither the periods nor the expected dates depend on when the tests run.
const QDate kDay(2023, 11, 14);

// The form in which the page's two date buttons show their day; open() writes the period to them
// in this form.
QString buttonText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}

// Keeps the order of the box, which the tests check as well as the contents.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A glucose run that can be charted as it stands: target 5.0 and SD 0.2 satisfy the page's limits,
// so a test changes just the part it is about.
Row glu(qint64 time, double result, const QString &unit = QStringLiteral("mmol/L"),
        double target = 5.0, double sd = 0.2)
{
    Row r = QcFixture::row(time, QStringLiteral("GLU"), result, unit, target, sd);
    return r;
}

} // namespace

// The QC chart page on its own database: the boxes list what the period holds, the search
// draws at most 40 runs against the newest run's target and SD, and preview and print hand
// the chart to the A4 report.
class tst_QCChartDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void boxesListWhatThePeriodHolds();
    void runLimit_data();
    void runLimit();
    void targetLimit_data();
    void targetLimit();
    void olderRunsAreConvertedToTheNewestRunsUnits();
    void panelKitsSharingANameAreChartedTogether();
    void unknownPanelIsListedWithItsOwnNumber();
    void periodCoversWholeLocalDays();
    void quotesInLotAndTestName();
    void fromAfterToListsNothing();
    void changingLotOrTestEmptiesTheChart();
    void newDatesKeepTheChoice_data();
    void newDatesKeepTheChoice();
    void searchKeepsTheChartInformation();
    void otherUsersOfTheSharedModelDoNotSteerThePage();
    void previewAndPrintUseTheA4Report();
    void reportPrintsThePeriodSearched_data();
    void reportPrintsThePeriodSearched();
    void pictureThatCannotBeSavedIsSaid();
    void targetsSentAsNoNumberAreChartedAndPrinted_data();
    void targetsSentAsNoNumberAreChartedAndPrinted();

private:
    void open(const QDate &from = kDay, const QDate &to = kDay);
    void choose(QComboBox *box, const QString &text);
    // One event of a sequence of newDatesKeepTheChoice(), and one check of its end.
    void play(const QString &event);
    void check(const QString &expected);
    // A day of the period picked as the operator does, with the page's date picker; `during`
    // happens while the picker stands.
    void pickDay(QPushButton *button, const QDate &day, const QString &during);

    // The page is declared after the database so that it is also destroyed first.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QcChartDialog> m_page;
};

void tst_QCChartDialog::init()
{
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    // The expected messages, notices and report lines are in Chinese, which fits the "zh" passed
    // here.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
}

// The page works on the database, so it is taken down before it.
void tst_QCChartDialog::cleanup()
{
    m_page.reset();
    m_db.reset();
}

// Setting a button's text does not start a listing, so reloadDevices() has to follow once both
// days are in place. Runs inserted later are not in the boxes, though a search still finds them.
void tst_QCChartDialog::open(const QDate &from, const QDate &to)
{
    m_page = std::make_unique<QcChartDialog>();
    m_page->fromButton()->setText(buttonText(from));
    m_page->toButton()->setText(buttonText(to));
    m_page->reloadDevices();
}

// setCurrentIndex() signals a change only when the index differs, so choosing the entry already
// shown does nothing; the "pick" event in play() covers that case. A failed check here returns
// from this helper alone, not from the calling test.
void tst_QCChartDialog::choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// The boxes put the newest first. Device 000123 ran last at 10:00, device 000222 at 9:00, so
// 000123 leads and is the one chosen.
void tst_QCChartDialog::boxesListWhatThePeriodHolds()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    Row older = glu(nine, 5.1);
    older.machine = "000222";
    QVERIFY(QcFixture::insert(older));
    // The newest run of device 000123: three tests in the order the analyzer sent them.
    for (const char *test : {"TP", "ALB", "GLU"}) {
        Row r = QcFixture::row(nine + 3600, test, 5, "mmol/L", 5, 0.2);
        QVERIFY(QcFixture::insert(r));
    }
    // Same device and kit but an hour less a minute older than the newest run, so its lot comes
    // second.
    Row otherLot = glu(nine + 60, 5.0);
    otherLot.lot = "QC02";
    QVERIFY(QcFixture::insert(otherLot));
    Row otherPanel = glu(nine + 120, 5.0);
    otherPanel.panel = 3;
    QVERIFY(QcFixture::insert(otherPanel));
    // Outside the one-day period, so device 000333 must not be listed.
    Row nextDay = glu(QcFixture::local(kDay.addDays(1), 9), 5.0);
    nextDay.machine = "000333";
    QVERIFY(QcFixture::insert(nextDay));

    open();
    QCOMPARE(items(m_page->deviceBox()), (QStringList{"000123", "000222"}));
    QCOMPARE(m_page->deviceBox()->currentText(), QStringLiteral("000123"));
    const auto &kits = AccessInterface::instance()->panelKitNameMap();
    QCOMPARE(items(m_page->panelBox()), (QStringList{kits.value(1), kits.value(3)}));
    QCOMPARE(items(m_page->lotBox()), (QStringList{"QC01", "QC02"}));
    // The three runs have the same time; their order can therefore come only from the order in
    // which they were stored.
    QCOMPARE(items(m_page->testBox()), (QStringList{"TP", "ALB", "GLU"}));
    // Listing alone draws nothing; that takes a search.
    QVERIFY(m_page->chart()->dataVector().isEmpty());
}

void tst_QCChartDialog::runLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("drawn");
    // Forty is the last number allowed, and it matches the rows that fit the chart's table.
    QTest::newRow("40 runs") << 40 << true;
    QTest::newRow("41 runs") << 41 << false;
}

void tst_QCChartDialog::runLimit()
{
    QFETCH(int, count);
    QFETCH(bool, drawn);
    // One run a minute from 00:05, so even the forty-first, at 00:45, stays well inside the day.
    const qint64 start = QcFixture::local(kDay, 0, 5);
    for (int i = 0; i < count; ++i)
        QVERIFY(QcFixture::insert(glu(start + i * 60, 5.0 + 0.01 * i)));
    open();
    MessageBoxCatcher boxes;
    m_page->search();
    // Above the limit nothing is drawn at all; the page does not fall back on the newest forty.
    QCOMPARE(m_page->chart()->dataVector().size(), drawn ? count : 0);
    QCOMPARE(boxes.count(), drawn ? 0 : 1);
    if (!drawn) {
        QCOMPARE(boxes.last().title, QStringLiteral("提示"));
        QCOMPARE(boxes.last().text, QStringLiteral("检测记录已经超过40条，请重新设定质控日期!"));
    }
}

// A target below 0.5 is refused and 0.5 itself accepted. For the SD, 0 and 1e-12 are refused while
// 1e-6 is still charted.
void tst_QCChartDialog::targetLimit_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("target 0.49") << 0.49 << 0.05 << false;
    QTest::newRow("target 0.5") << 0.5 << 0.05 << true;
    QTest::newRow("SD 0") << 5.0 << 0.0 << false;
    // The page would write it "0.00": not charted, so never printed as such.
    QTest::newRow("SD 1e-12") << 5.0 << 1e-12 << false;
    QTest::newRow("SD 0.000001") << 5.0 << 1e-6 << true;
}

void tst_QCChartDialog::targetLimit()
{
    QFETCH(double, target);
    QFETCH(double, sd);
    QFETCH(bool, drawn);
    const qint64 nine = QcFixture::local(kDay, 9);
    // The older run has a good target and SD, yet in the refused rows this must not help: the
    // newest run's values decide.
    QVERIFY(QcFixture::insert(glu(nine - 60, 0.51)));
    QVERIFY(QcFixture::insert(glu(nine, 0.52, "mmol/L", target, sd)));
    open();
    MessageBoxCatcher boxes;
    m_page->search();
    QCOMPARE(m_page->chart()->dataVector().size(), drawn ? 2 : 0);
    if (drawn) {
        QCOMPARE(m_page->chart()->targetValue(), target);
        QCOMPARE(boxes.count(), 0);
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。"));
    }
}

// Runs keep the unit they were stored in, so one chart can mix them; the newest run sets the scale
// for the rest.
void tst_QCChartDialog::olderRunsAreConvertedToTheNewestRunsUnits()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    QVERIFY(QcFixture::insert(glu(nine - 120, 4.9)));
    QVERIFY(QcFixture::insert(glu(nine - 60, 5.05)));
    QVERIFY(QcFixture::insert(glu(nine, 91, "mg/dL", 90, 4)));
    open();
    m_page->search();
    CurveChart *chart = m_page->chart();
    QCOMPARE(chart->targetValue(), 90.0);
    QCOMPARE(chart->sdValue(), 4.0);
    const auto points = chart->dataVector();
    QCOMPARE(points.size(), 3);
    // 4.9 mmol/L x 18 = 88.2 mg/dL and 5.05 x 18 = 90.9. The newest run is in mg/dL already and
    // just takes that unit's one decimal.
    QCOMPARE(points.at(0).text, QStringLiteral("88.2"));
    QCOMPARE(points.at(1).text, QStringLiteral("90.9"));
    QCOMPARE(points.at(2).text, QStringLiteral("91.0"));
}

// Panels 15 and 30 have the same kit name. The box shows one entry, which must stand for both
// numbers, or the search would lose one of the two runs.
void tst_QCChartDialog::panelKitsSharingANameAreChartedTogether()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    Row a = glu(nine - 60, 5.1);
    a.panel = 15;
    Row b = glu(nine, 5.2);
    b.panel = 30;
    QVERIFY(QcFixture::insert(a));
    QVERIFY(QcFixture::insert(b));
    open();
    QCOMPARE(m_page->panelBox()->count(), 1);
    QCOMPARE(m_page->chosenPanelIds(), (QList<int>{15, 30}));
    m_page->search();
    QCOMPARE(m_page->chart()->dataVector().size(), 2);
}

// Panel 11 has no kit name, so its entry is blank. The number must still come from the runs
// themselves, as a blank text cannot be turned back into 11.
void tst_QCChartDialog::unknownPanelIsListedWithItsOwnNumber()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    Row unknown = glu(nine, 5.1);
    unknown.panel = 11;
    Row zero = glu(nine + 60, 5.1);
    zero.panel = 0;
    zero.machine = "000999";
    QVERIFY(QcFixture::insert(unknown));
    QVERIFY(QcFixture::insert(zero));
    open();
    // Device 000999 has the newer run and is shown first, so the device has to be chosen here.
    choose(m_page->deviceBox(), "000123");
    QCOMPARE(items(m_page->panelBox()), QStringList{QString()});
    QCOMPARE(m_page->chosenPanelIds(), QList<int>{11});
    m_page->search();
    // The run of panel 0 (another kit, on another device) is not the chosen one.
    QCOMPARE(m_page->chart()->dataVector().size(), 1);
}

// The period reaches from 00:00:00 of the first day to 23:59:59 of the last, both included. The
// runs one second outside it carry the results 4.0 and 6.0, so a wrong edge would show at once.
void tst_QCChartDialog::periodCoversWholeLocalDays()
{
    const qint64 first = QcFixture::local(kDay, 0, 0, 0);
    const qint64 last = QcFixture::local(kDay.addDays(1), 23, 59, 59);
    QVERIFY(QcFixture::insert(glu(first - 1, 4.0)));
    QVERIFY(QcFixture::insert(glu(first, 5.0)));
    QVERIFY(QcFixture::insert(glu(last, 5.1)));
    QVERIFY(QcFixture::insert(glu(last + 1, 6.0)));
    open(kDay, kDay.addDays(1));
    m_page->search();
    const auto points = m_page->chart()->dataVector();
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).text, QStringLiteral("5.00"));
    QCOMPARE(points.at(1).text, QStringLiteral("5.10"));
    // Labels on the analyzers' clock.
    const QTimeZone shanghai("Asia/Shanghai");
    // The days are cut in this computer's zone but the labels are written in Shanghai time, so the
    // expected label is worked out from the seconds and not from kDay.
    QCOMPARE(points.at(0).date,
             QDateTime::fromSecsSinceEpoch(first, shanghai).toString("MM-dd"));
    QCOMPARE(points.at(1).date, QDateTime::fromSecsSinceEpoch(last, shanghai).toString("MM-dd"));
    const QcChartInfo info = AccessInterface::instance()->qcChartInfo();
    QCOMPARE(qint64(info.dateFrom), first);
    QCOMPARE(qint64(info.dateTo), last);
    // Despite its name this holds the time of the newest run in the period, not of the earliest.
    QCOMPARE(qint64(info.firstChkDatetime), last);
}

// An apostrophe ends a text in SQL, so a device, lot or test name pasted into a statement
// unescaped would break it. The names pass through the listing of the boxes and through the
// search.
void tst_QCChartDialog::quotesInLotAndTestName()
{
    Row r = QcFixture::row(QcFixture::local(kDay, 9), "T'1", 5, "U/L", 5, 0.2);
    r.lot = "L'1";
    r.machine = "M'1";
    QVERIFY(QcFixture::insert(r));
    open();
    QCOMPARE(m_page->deviceBox()->currentText(), QStringLiteral("M'1"));
    QCOMPARE(m_page->lotBox()->currentText(), QStringLiteral("L'1"));
    QCOMPARE(m_page->testBox()->currentText(), QStringLiteral("T'1"));
    m_page->search();
    QCOMPARE(m_page->chart()->dataVector().size(), 1);
}

void tst_QCChartDialog::fromAfterToListsNothing()
{
    QVERIFY(QcFixture::insert(glu(QcFixture::local(kDay, 9), 5.1)));
    // The period starts a day after it ends. The run on kDay shows that the boxes are empty
    // because of the period and not for want of data.
    open(kDay.addDays(1), kDay);
    QCOMPARE(m_page->deviceBox()->count(), 0);
    QCOMPARE(m_page->panelBox()->count(), 0);
    MessageBoxCatcher boxes;
    m_page->search();
    QVERIFY(m_page->chart()->dataVector().isEmpty());
    // With nothing to choose the search ends quietly, with neither a chart nor a message.
    QCOMPARE(boxes.count(), 0);
}

// The chart must not stay up under a test or lot it does not belong to, so a change in either box
// clears it until the next search.
void tst_QCChartDialog::changingLotOrTestEmptiesTheChart()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    QVERIFY(QcFixture::insert(glu(nine, 5.1)));
    // TP belongs to the same lot QC01, so the test can be changed while the lot stays.
    Row tp = QcFixture::row(nine, "TP", 70, "g/L", 70, 2);
    QVERIFY(QcFixture::insert(tp));
    Row lot2 = glu(nine - 60, 5.0);
    lot2.lot = "QC02";
    QVERIFY(QcFixture::insert(lot2));
    open();
    choose(m_page->testBox(), "GLU");
    m_page->search();
    QVERIFY(!m_page->chart()->dataVector().isEmpty());
    choose(m_page->testBox(), "TP");
    QVERIFY(m_page->chart()->dataVector().isEmpty());
    // The target is back at 0 as well, as CurveChart::clearData() leaves it.
    QCOMPARE(m_page->chart()->targetValue(), 0.0);

    m_page->search();
    QVERIFY(!m_page->chart()->dataVector().isEmpty());
    choose(m_page->lotBox(), "QC02");
    QVERIFY(m_page->chart()->dataVector().isEmpty());
    // Preview with an empty chart does nothing.
    bool previewed = false;
    // The hook receives the report when a preview is made, so a flag that stays false shows that
    // none was.
    m_page->setPreviewHook([&](ReportObject &) { previewed = true; });
    m_page->showPreview();
    QVERIFY(!previewed);
}

// The day `offset` days from kDay, as the sequences name it ("-5").
static QDate dayOf(const QString &offset)
{
    // Takes negative and positive offsets; a text that is no number would give 0, that is kDay
    // itself.
    return kDay.addDays(offset.toInt());
}

// Glucose runs of two analyzers, a day apart: RA0001 ran lot QCLOT-D1 two days before kDay
// and QCLOT-D3 four days before; RB0002 ran QCLOT-D2 the day before and five days before,
// and QCLOT-D1 five days before too.
static bool twoAnalyzersRuns()
{
    // The hour matters five days before kDay: QCLOT-D2 at 10 is newer than QCLOT-D1 at 9, so
    // RB0002 lists D2 first there too.
    const struct { const char *machine; const char *lot; int day; int hour; } runs[] = {
        {"RA0001", "QCLOT-D1", -2, 9}, {"RA0001", "QCLOT-D3", -4, 9},
        {"RB0002", "QCLOT-D2", -1, 9}, {"RB0002", "QCLOT-D2", -5, 10},
        {"RB0002", "QCLOT-D1", -5, 9}};
    for (const auto &run : runs) {
        Row row = glu(QcFixture::local(kDay.addDays(run.day), run.hour), 5.1);
        row.machine = run.machine;
        row.lot = run.lot;
        // QVERIFY returns without a value and so cannot stand in a function returning bool; the
        // caller checks the result instead.
        if (!QcFixture::insert(row))
            return false;
    }
    return true;
}

void tst_QCChartDialog::pickDay(QPushButton *button, const QDate &day, const QString &during)
{
    // The answer has to be set up before the click, because the click opens a modal dialog and
    // comes back only once that is closed.
    ModalAnswer<SelectDateDialog> picker([&](SelectDateDialog *opened) {
        // Stored while the dialog is open, so the listing that follows the pick is the first to
        // see it. At 10:00 on kDay it is newer than the runs of twoAnalyzersRuns() and would lead
        // the device box.
        if (during == "run") {
            // A QC run of a third analyzer is stored meanwhile, the newest of the period.
            Row row = glu(QcFixture::local(kDay, 10), 5.0);
            row.machine = "RC0003";
            row.lot = "QCLOT-D9";
            QVERIFY(QcFixture::insert(row));
        }
        const auto twoDigits = [](int value) {
            return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        };
        opened->yearField()->setText(QString::number(day.year()));
        opened->monthField()->setText(twoDigits(day.month()));
        opened->dayField()->setText(twoDigits(day.day()));
        QTest::mouseClick(opened->confirmButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Without this a picker that did not open would pass unnoticed until the button's text is
    // compared.
    QVERIFY(picker.answered());
    QCOMPARE(button->text(), buttonText(day));
}

// Carries out one event written as name:argument. A failed check returns from play() alone, so
// newDatesKeepTheChoice() asks after each event whether the test has failed.
void tst_QCChartDialog::play(const QString &event)
{
    const QString what = event.section(':', 0, 0);
    const QString arg = event.section(':', 1);
    if (what == "device") {
        choose(m_page->deviceBox(), arg);
    } else if (what == "lot") {
        choose(m_page->lotBox(), arg);
    } else if (what == "pick") {
        // As the box's list does when the operator clicks the entry it shows.
        QCOMPARE(arg, QStringLiteral("lot"));
        // Choosing the current entry in code emits nothing, while a click on it emits activated();
        // the signal is therefore sent by hand.
        emit m_page->lotBox()->activated(m_page->lotBox()->currentIndex());
    } else if (what == "draw") {
        MessageBoxCatcher boxes;
        m_page->search();
        // Drawing is a step on the way here, so it has to succeed: no message and at least one
        // point.
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!m_page->chart()->dataVector().isEmpty());
    } else if (what == "from" || what == "to") {
        // The argument may carry a second part: "-5+run" gives the day "-5" and "run" for what
        // happens meanwhile.
        pickDay(what == "from" ? m_page->fromButton() : m_page->toButton(),
                dayOf(arg.section('+', 0, 0)), arg.section('+', 1));
    } else {
        // A misspelt event fails the test instead of being skipped.
        QFAIL(qPrintable("no such event: " + event));
    }
}

void tst_QCChartDialog::check(const QString &expected)
{
    const QString what = expected.section('=', 0, 0);
    const QString value = expected.section('=', 1);
    if (what == "device") {
        QCOMPARE(m_page->deviceBox()->currentText(), value);
    } else if (what == "devices") {
        QCOMPARE(items(m_page->deviceBox()).join(','), value);
    } else if (what == "lot") {
        QCOMPARE(m_page->lotBox()->currentText(), value);
    } else if (what == "test") {
        QCOMPARE(m_page->testBox()->currentText(), value);
    } else if (what == "points") {
        QCOMPARE(m_page->chart()->dataVector().size(), value.toInt());
    } else if (what == "notice") {
        // The line under the boxes.
        auto *notice = m_page->findChild<QLabel *>(QStringLiteral("QcChoiceNotice"));
        QVERIFY2(notice, "the page has no line for its notice");
        // isVisibleTo() asks whether the notice would show with the page, so it does not depend on
        // the window itself. An empty value, as in "notice=", demands that the line is hidden and
        // its text empty.
        QCOMPARE(notice->isVisibleTo(m_page.get()), !value.isEmpty());
        QCOMPARE(notice->text(), value.isEmpty() ? QString() : value);
    } else {
        QFAIL(qPrintable("no such check: " + expected));
    }
}

void tst_QCChartDialog::newDatesKeepTheChoice_data()
{
    // The page opens on the two days before kDay up to kDay (RB0002 the newest device).
    // Events: "device:<id>" and "lot:<lot>" choose in a box ("pick:lot" picks the entry the
    // lot box shows), "draw" searches, "from:<offset>" and "to:<offset>" pick a day of the
    // period, offset days from kDay ("+run": a third analyzer's run is stored while the
    // picker stands).
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("expected");
    // The longer period brings in RB0002's newer runs and second lot, yet the choice stays. The
    // points are 0 because new dates clear the chart.
    QTest::newRow("an earlier from-date keeps the device and lot drawn")
        << "device:RA0001 draw from:-5"
        << "device=RA0001 lot=QCLOT-D1 test=GLU devices=RB0002,RA0001 notice= points=0";
    // RB0002 ran QCLOT-D1 as well; one point shows that the search keeps to RA0001's run two days
    // before kDay.
    QTest::newRow("drawn again, the kept device and lot")
        << "device:RA0001 draw from:-5 draw" << "device=RA0001 lot=QCLOT-D1 points=1";
    QTest::newRow("a run stored while the picker stands")
        << "device:RA0001 draw from:-5+run"
        << "device=RA0001 lot=QCLOT-D1 devices=RC0003,RB0002,RA0001 notice=";
    // From the day before kDay on there is just RB0002's run, so the page has to change device and
    // names both in the notice.
    QTest::newRow("a period without the device says so")
        << "device:RA0001 draw from:-1"
        << "device=RB0002 lot=QCLOT-D2 devices=RB0002 points=0 "
           "notice=此日期范围内没有设备 RA0001 的质控结果，现为设备 RB0002。";
    // The page must remember the device drawn even while it shows another one, or the second pick
    // would stay on RB0002.
    QTest::newRow("a period that holds the device again shows it again")
        << "device:RA0001 draw from:-1 from:-5" << "device=RA0001 lot=QCLOT-D1 notice=";
    // From four to three days before kDay only RA0001's QCLOT-D3 is left. The device survives both
    // picks, the lot does not.
    QTest::newRow("a period without the lot drawn says so")
        << "device:RA0001 draw from:-4 to:-3"
        << "device=RA0001 lot=QCLOT-D3 "
           "notice=设备 RA0001 在此日期范围内没有质控批号 QCLOT-D1 的质控结果，现为 QCLOT-D3。";
    // The from-day is still two days before kDay, so the period ends before it starts. With no
    // device to change to, the notice names just the missing one.
    QTest::newRow("a period with no QC result says so")
        << "device:RA0001 to:-3" << "devices= notice=此日期范围内没有设备 RA0001 的质控结果。";
    // Without a search QCLOT-D1 was merely shown, not the operator's choice, so its change to D3
    // needs no notice.
    QTest::newRow("a lot the operator never chose follows the device")
        << "device:RA0001 from:-4 to:-3" << "lot=QCLOT-D3 notice=";
    // RB0002's newest lot is QCLOT-D2, but it ran D1 five days before kDay, and the lot drawn wins
    // over the newest.
    QTest::newRow("another device shows the lot drawn where it ran it too")
        << "device:RA0001 draw from:-5 device:RB0002" << "device=RB0002 lot=QCLOT-D1 notice=";
    // In the opening period RB0002 has QCLOT-D2 alone, so the lot drawn cannot be kept.
    QTest::newRow("another device without the lot drawn says so")
        << "device:RA0001 draw device:RB0002"
        << "lot=QCLOT-D2 "
           "notice=设备 RB0002 在此日期范围内没有质控批号 QCLOT-D1 的质控结果，现为 QCLOT-D2。";
    // RB0002 ran both lots in the longer period. Had the pick not counted, the page would go back
    // to QCLOT-D1, the lot drawn earlier.
    QTest::newRow("the lot the box shows picked makes it the operator's")
        << "device:RA0001 draw device:RB0002 pick:lot from:-5" << "lot=QCLOT-D2 notice=";
}

void tst_QCChartDialog::newDatesKeepTheChoice()
{
    QFETCH(QString, events);
    QFETCH(QString, expected);
    QVERIFY(twoAnalyzersRuns());
    open(kDay.addDays(-2), kDay);
    // The starting point the rows rely on: RB0002 ran a day later than RA0001 and is therefore the
    // device shown.
    QCOMPARE(items(m_page->deviceBox()), (QStringList{"RB0002", "RA0001"}));
    auto *notice = m_page->findChild<QLabel *>(QStringLiteral("QcChoiceNotice"));
    QVERIFY(!notice || notice->isHidden());
    // Laid out as on screen: a notice coming or going moves no button under the pointer.
    m_page->show();
    // The layout has to be live for button positions to mean anything, so the test waits until the
    // window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const auto searchAt = [this] {
        // A notice that appears only posts a request for a new layout. Delivering it here makes
        // the position the one after the move, if there is one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return m_page->searchButton()->mapTo(m_page.get(), QPoint());
    };
    const QPoint searchWasAt = searchAt();
    for (const QString &event : events.split(' ')) {
        play(event);
        // The checks inside play() cannot end this function, so it stops here and names the event
        // that failed.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable("at " + event));
        QVERIFY2(searchAt() == searchWasAt, qPrintable("the Search button moved at " + event));
    }
    // The notice's text holds blanks: each check starts at a name and a '='.
    static const QRegularExpression checkStart(QStringLiteral(" (?=[a-z]+=)"));
    for (const QString &state : expected.split(checkStart))
        check(state);
}

// The search stores what it drew in AccessInterface. The older run has target 141 and SD 3, so
// values from the wrong run would show.
void tst_QCChartDialog::searchKeepsTheChartInformation()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    Row na = QcFixture::row(nine, "Na+", 140.2, "mmol/L", 140, 0.4);
    QVERIFY(QcFixture::insert(na));
    QVERIFY(QcFixture::insert(QcFixture::row(nine - 600, "Na+", 139.8, "mmol/L", 141, 3)));
    open();
    m_page->search();
    QCOMPARE(m_page->chart()->sdValue(), 0.4);
    const QcChartInfo info = AccessInterface::instance()->qcChartInfo();
    QCOMPARE(qint64(info.firstChkDatetime), nine);
    QCOMPARE(info.device, QStringLiteral("000123"));
    QCOMPARE(info.panel, AccessInterface::instance()->panelKitNameMap().value(1));
    QCOMPARE(info.lot, QStringLiteral("QC01"));
    QCOMPARE(info.test, QStringLiteral("Na+"));
    // The texts drop needless decimals, "140" and not "140.00", while the numbers are kept beside
    // them.
    QCOMPARE(info.target, QStringLiteral("140"));
    QCOMPARE(info.sd, QStringLiteral("0.4"));
    QCOMPARE(info.targetValue, 140.0);
    QCOMPARE(info.sdValue, 0.4);
}

// The result model is shared between windows, so the page must not search through its filter, and
// must not reset that filter either.
void tst_QCChartDialog::otherUsersOfTheSharedModelDoNotSteerThePage()
{
    const qint64 nine = QcFixture::local(kDay, 9);
    QVERIFY(QcFixture::insert(glu(nine - 60, 5.0)));
    QVERIFY(QcFixture::insert(glu(nine, 5.1)));
    open();
    // Another window filters the shared model, then an arriving record re-reads it.
    QcTestSqlTableModel *shared = AccessInterface::instance()->qcResultModel();
    shared->setFilter(QStringLiteral("Lot = 'nothing'"));
    // Added after open(), so the three points below also show that a search reads the database
    // anew.
    QVERIFY(QcFixture::insert(glu(nine + 60, 5.2)));
    shared->select();
    m_page->search();
    QCOMPARE(m_page->chart()->dataVector().size(), 3);
    QCOMPARE(shared->filter(), QStringLiteral("Lot = 'nothing'"));
}

void tst_QCChartDialog::previewAndPrintUseTheA4Report()
{
    // A report type other than the A4 one is set on purpose; the chart's report must ignore it.
    AppSetting::instance().setReportType(QStringLiteral("HA5"));
    const qint64 nine = QcFixture::local(kDay, 9);
    QVERIFY(QcFixture::insert(glu(nine - 60, 5.0)));
    QVERIFY(QcFixture::insert(glu(nine, 5.1)));
    open();
    m_page->search();

    int previews = 0;
    QStringList texts;
    QSizeF paper;
    // The report is lent to the hook by reference, so the texts and the page size are copied for
    // the checks that follow the call.
    m_page->setPreviewHook([&](ReportObject &report) {
        ++previews;
        QCOMPARE(report.preparedDocument().pageCount(), 1);
        const ReportPage &page = report.preparedDocument().pages().first();
        texts = page.texts();
        paper = page.size();
    });
    MessageBoxCatcher boxes;
    m_page->showPreview();
    QCOMPARE(previews, 1);
    QCOMPARE(boxes.count(), 0);
    // A4 in points: 210 mm / 25.4 x 72 = 595.3 and 297 mm / 25.4 x 72 = 841.9.
    QVERIFY(qAbs(paper.width() - 595.3) < 1 && qAbs(paper.height() - 841.9) < 1);
    QVERIFY(texts.join('\n').contains(QStringLiteral("GLU")));
    // The preview leaves the chart's picture in the current directory, at the chart widget's own
    // size.
    const QImage picture(QStringLiteral("./QCChart.png"));
    QCOMPARE(picture.size(), QSize(750, 830));

    const QString pdf = QDir::current().filePath(QStringLiteral("printed.pdf"));
    {
        // The PDF is complete only when its writer is destroyed, so the block has to end before
        // the probe reads the file. The page gives up its pointer to the writer before that.
        QPdfWriter printer(pdf);
        m_page->setPrinter(&printer);
        m_page->print();
        m_page->setPrinter(nullptr);
    }
    QCOMPARE(boxes.count(), 0);
    const PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 1);
    // At least one image on the page: the chart itself, not just the texts around it.
    QVERIFY(probe.imageCount() >= 1);
}

void tst_QCChartDialog::reportPrintsThePeriodSearched_data()
{
    QTest::addColumn<int>("days");
    QTest::newRow("one day") << 1;
    QTest::newRow("two days") << 2;
}

// The paper holds three kinds of dates: the period, the chart's labels and the run's date. They
// have to agree, which takes one clock for all three.
void tst_QCChartDialog::reportPrintsThePeriodSearched()
{
    QFETCH(int, days);
    const QDate last = kDay.addDays(days - 1);
    // Runs at both ends of the period, where the analyzers' clock may be on another day.
    QVERIFY(QcFixture::insert(glu(QcFixture::local(kDay, 0, 30), 5.0)));
    // On a computer at UTC this run, at 23:30, is already at 07:30 of the next day in Shanghai. A
    // period printed in local days would end before the run's own date.
    QVERIFY(QcFixture::insert(glu(QcFixture::local(last, 23, 30), 5.1)));
    open(kDay, last);
    m_page->search();
    QCOMPARE(m_page->chart()->dataVector().size(), 2);
    QStringList texts;
    m_page->setPreviewHook(
        [&](ReportObject &report) { texts = report.preparedDocument().pages().first().texts(); });
    MessageBoxCatcher boxes;
    m_page->showPreview();
    QCOMPARE(boxes.count(), 0);
    // The period's line: "质控日期: <first> 至 <last>", on the analyzers' clock as the chart's
    // dates and the run's date on the same paper.
    const QStringList period = texts.filter(QStringLiteral("质控日期"));
    QCOMPARE(period.size(), 1);
    static const QRegularExpression date(QStringLiteral("\\d{4}-\\d\\d-\\d\\d"));
    QStringList dates;
    for (auto it = date.globalMatch(period.first()); it.hasNext();)
        dates << it.next().captured();
    QCOMPARE(dates.size(), 2);
    const QcChartInfo info = AccessInterface::instance()->qcChartInfo();
    const QTimeZone shanghai("Asia/Shanghai");
    const auto shanghaiDay = [&](qint64 secs) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(secs, shanghai);
        return when.toString(QStringLiteral("yyyy-MM-dd"));
    };
    // The expected days come from the period's stored seconds, so the check holds in whatever zone
    // the test runs.
    QCOMPARE(dates, (QStringList{shanghaiDay(info.dateFrom), shanghaiDay(info.dateTo)}));
    // Texts with leading zeros sort as dates do; mid(5) cuts "2023-11-14" to "11-14" to match the
    // labels.
    for (const auto &point : m_page->chart()->dataVector()) {
        const QString label = point.date; // "MM-dd" of the same year
        QVERIFY2(dates.first().mid(5) <= label && label <= dates.last().mid(5),
                 qPrintable(label + " outside " + dates.join(" - ")));
    }
    const QString newest = shanghaiDay(info.firstChkDatetime);
    QVERIFY2(dates.first() <= newest && newest <= dates.last(), qPrintable(newest));
}

// Without its picture the report would be useless, so the preview must be given up and the file
// named to the operator.
void tst_QCChartDialog::pictureThatCannotBeSavedIsSaid()
{
    QVERIFY(QcFixture::insert(glu(QcFixture::local(kDay, 9), 5.1)));
    // A directory of the same name makes writing the file impossible. mkdir() would fail if the
    // name were taken, so nothing was there before.
    QVERIFY(QDir::current().mkdir(QStringLiteral("QCChart.png")));
    open();
    m_page->search();
    bool previewed = false;
    m_page->setPreviewHook([&](ReportObject &) { previewed = true; });
    MessageBoxCatcher boxes;
    m_page->showPreview();
    QVERIFY(!previewed);
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("QCChart.png")));
}

// The two roads by which a run arrives, by cable and from the cloud, must treat "N/A" alike.
void tst_QCChartDialog::targetsSentAsNoNumberAreChartedAndPrinted_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sd");
    QTest::addColumn<bool>("earlierRun");
    // Target and SD are replaced as a pair: the SD of 0.3 sent along is dropped, and the lot
    // table's 5.0 and 0.2 are both used. The next row does the same with a good target of 5.2.
    QTest::newRow("cable, target N/A, the lot table's") << "cable" << "N/A" << "0.3" << false;
    QTest::newRow("cable, SD N/A, the lot table's") << "cable" << "5.2" << "N/A" << false;
    // With an earlier run present its 5.1 and 0.25 are taken, ahead of the lot table's values.
    QTest::newRow("cable, both N/A, the earlier run's") << "cable" << "N/A" << "N/A" << true;
    QTest::newRow("cloud, target N/A, the lot table's") << "cloud" << "N/A" << "0.3" << false;
    QTest::newRow("cloud, both N/A, the earlier run's") << "cloud" << "N/A" << "N/A" << true;
}

void tst_QCChartDialog::targetsSentAsNoNumberAreChartedAndPrinted()
{
    QFETCH(QString, road);
    QFETCH(QString, target);
    QFETCH(QString, sd);
    QFETCH(bool, earlierRun);
    // The lot's target and SD, in SI, as the QC parameters keep them.
    QSqlQuery lot;
    // The lot table is filled in all the rows, also where the earlier run is expected to win, so
    // those rows test the order of the two sources.
    QVERIFY(lot.exec("INSERT OR REPLACE INTO Table_Target_SD (Lot, Test_Name, Target, SD) "
                     "VALUES ('QC01', 'GLU', 5.0, 0.2)"));
    // The run arrives at noon on the analyzers' clock of the day searched.
    const qint64 noon = QDateTime(kDay, QTime(12, 0), QTimeZone("Asia/Shanghai"))
                            .toSecsSinceEpoch();
    if (earlierRun)
        QVERIFY(QcFixture::insert(glu(noon - 3600, 5.05, "mmol/L", 5.1, 0.25)));
    // Qt Test fails the test if the announced warning does not come, so the replacement also has
    // to be logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("N/A"));
    if (road == QLatin1String("cable")) {
        RecordText record;
        record.set(15, "2").set(96, "1").set(97, "P2301").set(98, "1");
        // The record carries local clock text, kDay with "120000", which is the same moment as
        // noon below for the cloud road.
        record.addQcResult("GLU", "5.12", "mmol/L", "QC01", kDay.toString("yyyyMMdd") + "120000",
                           target, sd);
        QCOMPARE(ResultRecordImport::importRecord(OruResultMessage(record.text()),
                                                  RecordSink::Origin::Serial, "ttyUSB0")
                     .outcome(),
                 ImportOutcome::Stored);
    } else {
        // Time and result go as JSON numbers, but target and SD as texts, since "N/A" could not be
        // sent otherwise.
        CloudResultImport::instance()->storeDocument(
            QStringLiteral("CMD_QCRESULT"),
            QJsonObject{{"machineid", "000123"}, {"chkdatetime", double(noon)},
                        {"panelid", 1},          {"panellot", "P2301"}, {"panelindex", 1},
                        {"name", "GLU"},         {"lot", "QC01"},       {"result", 5.12},
                        {"unit", "mmol/L"},      {"target", target},    {"targetsd", sd}});
    }
    const double expectedTarget = earlierRun ? 5.1 : 5.0;
    const double expectedSd = earlierRun ? 0.25 : 0.2;

    // The operator searches the days around it, whatever this computer's zone.
    open(kDay.addDays(-1), kDay.addDays(1));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    MessageBoxCatcher boxes;
    // Real clicks on a shown window here, so the buttons' connections are tested along with the
    // search and preview.
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    // The imported run must be in the chart, plus the earlier one where the row stores it.
    QCOMPARE(m_page->chart()->dataVector().size(), earlierRun ? 2 : 1);
    QCOMPARE(m_page->chart()->targetValue(), expectedTarget);
    QCOMPARE(m_page->chart()->sdValue(), expectedSd);

    QStringList texts;
    m_page->setPreviewHook(
        [&](ReportObject &report) { texts = report.preparedDocument().pages().first().texts(); });
    QTest::mouseClick(m_page->previewButton(), Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    const QString paper = texts.join('\n');
    // The paper shows two decimals, so 5.0 is expected as "5.00" and 0.2 as "0.20"; "N/A" must not
    // reach these lines.
    const QString targetLine = QStringLiteral("靶值: %1").arg(expectedTarget, 0, 'f', 2);
    const QString sdLine = QStringLiteral("标准差: %1").arg(expectedSd, 0, 'f', 2);
    QVERIFY2(paper.contains(targetLine), qPrintable(targetLine + "\n" + paper));
    QVERIFY2(paper.contains(sdLine), qPrintable(sdLine + "\n" + paper));
}

// As in the chart's own test, moc's output for the class in this .cpp has to follow it.
QTEST_MAIN(tst_QCChartDialog)
#include "tst_qcchartdialog.moc"
