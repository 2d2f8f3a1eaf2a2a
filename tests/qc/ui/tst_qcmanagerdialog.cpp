/*
 * Drives the QC parameter dialog against a test database and checks what a save leaves in
 * Table_QCResult. Before each test init() builds a database with one run of three tests. A test
 * may add runs of its own, then builds the dialog and searches, edits cells through the table
 * model, and saves. Results are read back with SQL through stored(), not from the dialog, so the
 * checks cover what was really written. Added runs go in before the dialog is built, and cleanup()
 * takes the dialog down before the database.
 */
#include "qc/ui/QcManagerDialog.h"

#include "MessageBoxCatcher.h"
#include "QcFixture.h"
#include "TestDatabase.h"
#include "database/AccessInterface.h"
#include "database/UnitConversion.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <cstring>
#include <memory>

using QcFixture::Row;

namespace {

// Time shared by the three rows of init(). Tests place further runs by offset from it, such as
// kNewest - 86400 for an older run or kNewest + 10 for a newer one, and stored() uses the same
// offsets to find them again.
const qint64 kNewest = 1700000000;

// Doubles compared bit for bit: "exactly" means no rounding anywhere.
bool same(double a, double b)
{
    // Comparing bytes is stricter than ==: 0.1 + 0.2 does not match 0.3, and -0.0 does not match
    // 0.0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads one column of one result row. Neither lot nor panel is part of the lookup, so rows a test
// wants to tell apart must differ in test name, time or machine.
double stored(const QString &column, const QString &test, qint64 time = kNewest,
              const QString &machine = QStringLiteral("000123"))
{
    // A column name cannot be a bound parameter, so it is put into the text with arg(), while the
    // three values are bound in the order of the question marks.
    return QcFixture::value(QStringLiteral("SELECT %1 FROM Table_QCResult WHERE Test_Name = ? "
                                           "AND Sample_ChkDatetime = ? AND Machine_ID = ?")
                                .arg(column),
                            {test, double(time), machine})
        .toDouble();
}

// Builds a row on panel 3, the panel the tests work on unless they set another. The caller still
// has to insert it, and may first change fields such as lot, machine or panel.
Row lotRow(qint64 time, const QString &test, const QString &unit, double target, double sd)
{
    Row r = QcFixture::row(time, test, target, unit, target, sd);
    r.panel = 3;
    return r;
}

} // namespace

// The QC parameters on their own database: what the table lists, and that a save writes the
// values as typed into every run of the lot, in one transaction.
class tst_QCManagerDialog : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() before and cleanup() after every test function, and for a data-driven
    // test around each data row, so no row sees what an earlier one saved.
    void init();
    void cleanup();

    void listsTheNewestRunOfTheLot();
    // QtTest pairs this slot with the test by its _data suffix, so the two must be renamed
    // together.
    void typedValuesAreStoredExactly_data();
    void typedValuesAreStoredExactly();
    void untouchedRowsKeepTheirExactValues();
    void saveReachesEveryRunOfTheLotOnly();
    void valueOutsideItsRangeRefusesTheSave_data();
    void valueOutsideItsRangeRefusesTheSave();
    void emptyCellIsZero();
    void failedSaveChangesNothing();
    void panelKitsSharingANameAreOneChoice();
    void changingTheLotEmptiesTheTable();
    void saveNoticeMovesNoButton();

private:
    void open();
    int rowOf(const QString &test) const;
    void type(const QString &test, int column, const QString &text);

    // Declared before m_dialog because members are destroyed in reverse order: the dialog goes
    // first here too.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QcManagerDialog> m_dialog;
};

void tst_QCManagerDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    // The newest run of lot QC01 on panel 3: Na+, TG (conventional), ALT, the way an import
    // leaves them, with an unrounded SI SD for TG.
    QVERIFY(QcFixture::insert(lotRow(kNewest, "Na+", "mmol/L", 140, 3)));
    // TG is the row held in conventional units. Its SI values are set by conversion, so both
    // systems describe the same 150 and 5 mg/dL.
    Row tg = lotRow(kNewest, "TG", "mg/dL", 150, 5);
    tg.targetSi = UnitConversion::commonToSi("TG", 150);
    tg.sdSi = UnitConversion::commonToSi("TG", 5);
    QVERIFY(QcFixture::insert(tg));
    QVERIFY(QcFixture::insert(lotRow(kNewest, "ALT", "U/L", 40, 2.345678)));
}

void tst_QCManagerDialog::cleanup()
{
    m_dialog.reset();
    m_db.reset();
    // Undoes the drive(true) of saveNoticeMovesNoButton(). It stands here because cleanup() also
    // runs when a test stops at a failed check.
    ClockTimer::drive(false);
}

// Building the dialog gives it its panel and lot choices, and search() then fills the table for
// them. Rows a test needs must be inserted before this call.
void tst_QCManagerDialog::open()
{
    m_dialog = std::make_unique<QcManagerDialog>();
    m_dialog->search();
}

// Finds the row by exact test name, so tests need not rely on the order of the table. Gives -1
// when the test is not listed.
int tst_QCManagerDialog::rowOf(const QString &test) const
{
    const auto found = m_dialog->tableModel()->findItems(test, Qt::MatchExactly,
                                                         QcManagerDialog::NameColumn);
    return found.isEmpty() ? -1 : found.first()->row();
}

void tst_QCManagerDialog::type(const QString &test, int column, const QString &text)
{
    const int row = rowOf(test);
    // A failed check returns from this helper only. The test is marked as failed, but its caller
    // carries on with the next line.
    QVERIFY(row >= 0);
    m_dialog->tableModel()->item(row, column)->setText(text);
}

void tst_QCManagerDialog::listsTheNewestRunOfTheLot()
{
    // A test of the same lot and panel, but in a run 86400 earlier. It must stay out of the table,
    // which is why three rows are expected and not four.
    QVERIFY(QcFixture::insert(lotRow(kNewest - 86400, "CRE", "umol/L", 80, 4)));
    open();
    QStandardItemModel *model = m_dialog->tableModel();
    QCOMPARE(model->rowCount(), 3);
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r)
        names << model->item(r, 0)->text();
    QCOMPARE(names, (QStringList{"Na+", "TG", "ALT"}));
    const int tg = rowOf("TG");
    QCOMPARE(model->item(tg, QcManagerDialog::TargetColumn)->text(), QStringLiteral("150"));
    QCOMPARE(model->item(tg, QcManagerDialog::UnitColumn)->text(), QStringLiteral("mg/dL"));
    QVERIFY(!model->item(tg, QcManagerDialog::NameColumn)->isEnabled());
    QVERIFY(!model->item(tg, QcManagerDialog::UnitColumn)->isEnabled());
    QVERIFY(model->item(tg, QcManagerDialog::SdColumn)->isEnabled());
    // The cell shows the value it holds, not a rounding of it.
    QCOMPARE(model->item(rowOf("ALT"), QcManagerDialog::SdColumn)->text(),
             QStringLiteral("2.345678"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("靶 值"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("单 位"));
}

void tst_QCManagerDialog::typedValuesAreStoredExactly_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("sd");
    QTest::addColumn<QString>("system");
    // The system column names the side the typed value belongs to: Na+ in mmol/L is stored as
    // typed in SD_SI, TG in mg/dL in SD_Common. The other side must then hold the converted value.
    QTest::newRow("Na+ SD 0.4") << "Na+" << "0.4" << 0.4 << "SI";
    QTest::newRow("Na+ SD 0,4 with a decimal comma") << "Na+" << "0,4" << 0.4 << "SI";
    QTest::newRow("TG SD 0.3 conventional") << "TG" << "0.3" << 0.3 << "Common";
    // This row and the next sit on the limits themselves, 0.000001 and 999999, which are both
    // accepted.
    QTest::newRow("smallest SD") << "Na+" << "0.000001" << 1e-6 << "SI";
    QTest::newRow("largest SD") << "Na+" << "999999" << 999999.0 << "SI";
}

void tst_QCManagerDialog::typedValuesAreStoredExactly()
{
    QFETCH(QString, test);
    QFETCH(QString, typed);
    QFETCH(double, sd);
    QFETCH(QString, system);
    open();
    type(test, QcManagerDialog::SdColumn, typed);
    MessageBoxCatcher boxes;
    m_dialog->save();
    QCOMPARE(boxes.count(), 0);
    const QString other = system == QLatin1String("SI") ? "Common" : "SI";
    QVERIFY(same(stored("SD_" + system, test), sd));
    // The expected value is converted straight from the typed number. For TG with 0.3, SD_Common
    // must be 0.3 and SD_SI must equal commonToSi("TG", 0.3) to the last bit, so a rounding step
    // in between would show.
    const double converted = system == QLatin1String("SI") ? UnitConversion::siToCommon(test, sd)
                                                           : UnitConversion::commonToSi(test, sd);
    QVERIFY(same(stored("SD_" + other, test), converted));
    // The table keeps what was typed.
    QCOMPARE(m_dialog->tableModel()->item(rowOf(test), QcManagerDialog::SdColumn)->text(), typed);
}

void tst_QCManagerDialog::untouchedRowsKeepTheirExactValues()
{
    // Read before the dialog exists, so that the comparison after the save is with the value as
    // the run brought it.
    const double tgSdSi = stored("SD_SI", "TG");
    open();
    type("ALT", QcManagerDialog::TargetColumn, "41.5");
    m_dialog->save();
    QVERIFY(same(stored("Target_SI", "ALT"), 41.5));
    // ALT's target was edited, but its SD stands in the same row and must come through the save
    // unchanged.
    QVERIFY(same(stored("SD_SI", "ALT"), 2.345678));
    QVERIFY(same(stored("SD_SI", "TG"), tgSdSi));
    QVERIFY(same(stored("SD_Common", "TG"), 5.0));
    QVERIFY(same(stored("SD_SI", "Na+"), 3.0));
}

void tst_QCManagerDialog::saveReachesEveryRunOfTheLotOnly()
{
    // Each of the three added runs differs from the listed one in one respect besides its time:
    // device, lot or panel. Only the difference in device may be crossed by the save, so 142
    // reaches machine 000777 while QC02 and panel 1 keep 139.
    Row olderOtherDevice = lotRow(kNewest - 86400, "Na+", "mmol/L", 139, 2.5);
    olderOtherDevice.machine = "000777";
    QVERIFY(QcFixture::insert(olderOtherDevice));
    Row otherLot = lotRow(kNewest - 3600, "Na+", "mmol/L", 139, 2.5);
    otherLot.lot = "QC02";
    QVERIFY(QcFixture::insert(otherLot));
    Row otherPanel = lotRow(kNewest - 7200, "Na+", "mmol/L", 139, 2.5);
    otherPanel.panel = 1;
    QVERIFY(QcFixture::insert(otherPanel));
    open();
    type("Na+", QcManagerDialog::TargetColumn, "142");
    m_dialog->save();
    QVERIFY(same(stored("Target_SI", "Na+"), 142));
    QVERIFY(same(stored("Target_SI", "Na+", kNewest - 86400, "000777"), 142));
    QVERIFY(same(stored("Target_SI", "Na+", kNewest - 3600), 139));
    QVERIFY(same(stored("Target_SI", "Na+", kNewest - 7200), 139));
}

void tst_QCManagerDialog::valueOutsideItsRangeRefusesTheSave_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    const int target = QcManagerDialog::TargetColumn;
    const int sd = QcManagerDialog::SdColumn;
    QTest::newRow("SD not a number") << sd << "abc";
    QTest::newRow("SD NaN") << sd << "NaN";
    QTest::newRow("SD 1e308") << sd << "1e308";
    QTest::newRow("SD negative") << sd << "-0.4";
    // A typed 0 is refused because it lies below 0.000001, whereas an empty SD cell is accepted as
    // zero, as emptyCellIsZero() shows.
    QTest::newRow("SD 0") << sd << "0";
    QTest::newRow("SD 1e-12") << sd << "1e-12";
    QTest::newRow("target 1e308") << target << "1e308";
    QTest::newRow("target inf") << target << "inf";
    QTest::newRow("target negative") << target << "-140";
    // The leading 12 must not be taken as the number: the whole text has to parse.
    QTest::newRow("target number and text") << target << "12abc";
}

void tst_QCManagerDialog::valueOutsideItsRangeRefusesTheSave()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    open();
    // A valid edit in another row. It shows that one refused cell holds back the whole save: ALT
    // must still read 40 afterwards, not 42.
    type("ALT", QcManagerDialog::TargetColumn, "42");
    type("Na+", column, typed);
    MessageBoxCatcher boxes;
    // Has to be announced before the save, and the test fails if the warning does not come. The
    // plus is escaped because it is a quantifier in a regular expression.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QC parameters not saved: Na\\+"));
    m_dialog->save();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    const QString expected =
        column == QcManagerDialog::TargetColumn
            ? QStringLiteral("保存失败\nNa+ 的靶值“%1”无效：请输入 0 至 999999 之间的数值。")
            : QStringLiteral(
                  "保存失败\nNa+ 的标准差“%1”无效：请输入 0.000001 至 999999 之间的数值。");
    QCOMPARE(boxes.last().text, expected.arg(typed));
    // Nothing of the save is written, and the refused cell is the current one to correct.
    QVERIFY(same(stored("Target_SI", "ALT"), 40));
    QVERIFY(same(stored("Target_SI", "Na+"), 140));
    QVERIFY(same(stored("SD_SI", "Na+"), 3));
    QCOMPARE(m_dialog->table()->currentIndex(),
             m_dialog->tableModel()->index(rowOf("Na+"), column));
    QCOMPARE(m_dialog->tableModel()->item(rowOf("Na+"), column)->text(), typed);
}

void tst_QCManagerDialog::emptyCellIsZero()
{
    open();
    type("ALT", QcManagerDialog::SdColumn, "");
    MessageBoxCatcher boxes;
    m_dialog->save();
    QCOMPARE(boxes.count(), 0);
    QVERIFY(same(stored("SD_SI", "ALT"), 0));
    QVERIFY(same(stored("SD_Common", "ALT"), 0));
}

void tst_QCManagerDialog::failedSaveChangesNothing()
{
    // The engine refuses the last test's update; the tests before it must not stay written.
    QSqlQuery trigger;
    // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
    // open. Updates already made for Na+ and TG therefore vanish only if the save itself rolls
    // back.
    QVERIFY(trigger.exec(QStringLiteral(
        "CREATE TRIGGER refuse_alt BEFORE UPDATE ON Table_QCResult WHEN NEW.Test_Name = 'ALT' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    open();
    type("Na+", QcManagerDialog::SdColumn, "0.4");
    type("TG", QcManagerDialog::SdColumn, "0.3");
    type("ALT", QcManagerDialog::SdColumn, "1.5");
    MessageBoxCatcher boxes;
    m_dialog->save();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("保存失败"));
    QCOMPARE(boxes.last().buttons.size(), 1);
    QVERIFY(same(stored("SD_SI", "Na+"), 3));
    QVERIFY(same(stored("SD_Common", "TG"), 5));
    QVERIFY(same(stored("SD_SI", "ALT"), 2.345678));
}

void tst_QCManagerDialog::panelKitsSharingANameAreOneChoice()
{
    // Panels 15 and 30 carry the same kit name. The run on 15 is newer than all others, so the
    // dialog opens on that name, and the box counts two entries: this one and the kit of panel 3.
    Row a = lotRow(kNewest + 10, "GLU", "mmol/L", 5, 0.2);
    a.panel = 15;
    Row b = lotRow(kNewest - 10, "GLU", "mmol/L", 5, 0.2);
    b.panel = 30;
    b.machine = "000777";
    QVERIFY(QcFixture::insert(a));
    QVERIFY(QcFixture::insert(b));
    // Built without open(), so the choices are checked before a search has run.
    m_dialog = std::make_unique<QcManagerDialog>();
    const QString liver = AccessInterface::instance()->panelKitNameMap().value(15);
    QCOMPARE(m_dialog->panelBox()->findText(liver), m_dialog->panelBox()->currentIndex());
    QCOMPARE(m_dialog->panelBox()->count(), 2);
    // One choice stands for both ids, so the single edit below has to reach the runs of both
    // panels, which are also on different machines.
    QCOMPARE(m_dialog->chosenPanelIds(), (QList<int>{15, 30}));
    m_dialog->search();
    type("GLU", QcManagerDialog::TargetColumn, "5.5");
    m_dialog->save();
    QVERIFY(same(stored("Target_SI", "GLU", kNewest + 10), 5.5));
    QVERIFY(same(stored("Target_SI", "GLU", kNewest - 10, "000777"), 5.5));
}

void tst_QCManagerDialog::saveNoticeMovesNoButton()
{
    // The notice under 保存 comes with a save and goes after its seconds: neither moves the
    // button the operator has just pressed and may press again, nor 查看.
    ClockTimer::drive(true);
    open();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Gives a button's position within the dialog. Pending layout requests are delivered first,
    // since otherwise a shift caused by the notice would not yet show in the coordinates.
    const auto at = [this](QWidget *button) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return button->mapTo(m_dialog.get(), QPoint());
    };
    const QPoint saveWasAt = at(m_dialog->saveButton());
    const QPoint viewWasAt = at(m_dialog->viewButton());
    auto *notice = m_dialog->findChild<QLabel *>(QStringLiteral("qcSavedNotice"));
    QVERIFY(notice);
    type("Na+", QcManagerDialog::SdColumn, "3.5");
    MessageBoxCatcher boxes;
    // Goes through a real click instead of save(), so the button's own connection is tested as
    // well.
    QTest::mouseClick(m_dialog->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(notice->isVisible());
    QCOMPARE(at(m_dialog->saveButton()), saveWasAt);
    QCOMPARE(at(m_dialog->viewButton()), viewWasAt);
    // Moves the clock on by hand, so the notice runs out without the test having to wait.
    Clock::advanceMonotonic(10000);
    QVERIFY(!notice->isVisible());
    QCOMPARE(at(m_dialog->saveButton()), saveWasAt);
    QCOMPARE(at(m_dialog->viewButton()), viewWasAt);
}

void tst_QCManagerDialog::changingTheLotEmptiesTheTable()
{
    // Older than the run of QC01, so the dialog still opens on QC01 with QC02 at index 1. It holds
    // a single test, which makes the row counts go from 3 to 0 on the change and to 1 after the
    // next search.
    Row other = lotRow(kNewest - 100, "Na+", "mmol/L", 140, 3);
    other.lot = "QC02";
    QVERIFY(QcFixture::insert(other));
    open();
    QCOMPARE(m_dialog->lotBox()->count(), 2);
    QCOMPARE(m_dialog->tableModel()->rowCount(), 3);
    m_dialog->lotBox()->setCurrentIndex(1);
    QCOMPARE(m_dialog->tableModel()->rowCount(), 0);
    m_dialog->search();
    QCOMPARE(m_dialog->tableModel()->rowCount(), 1);
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_QCManagerDialog)
#include "tst_qcmanagerdialog.moc"
