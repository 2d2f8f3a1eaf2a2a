/*
 * Tests a picker that edits a date, with or without a time, and writes the result back as the text
 * of the button it was opened for. Most tests give a button a start text, build the picker on it,
 * change fields by arrow or typing, and compare either the fields or the button's text after
 * confirming. Fallback start values depend on the clock, which is fixed for that test and reset in
 * cleanup. The placement tests first check the calculation with plain numbers, then a shown picker
 * on the real screen.
 */
#include "widgets/SelectDateDialog.h"

#include "foundation/Clock.h"
#include "widgets/PopupPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Joins the fields exactly as they stand, without padding them, so a day shown as "7" instead of
// "07" fails a comparison.
QString fieldsText(const SelectDateDialog &picker)
{
    QString text = QStringLiteral("%1/%2/%3").arg(picker.yearField()->text(),
                                                  picker.monthField()->text(),
                                                  picker.dayField()->text());
    // A picker without time has no hour field, and the text then ends after the day.
    if (picker.hourField())
        text += QStringLiteral(" %1:%2").arg(picker.hourField()->text(),
                                             picker.minuteField()->text());
    return text;
}

} // namespace

class tst_SelectDateDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void startValue_data();
    void startValue();
    void arrows_data();
    void arrows();
    void typedValue_data();
    void typedValue();
    void confirmWritesButtonOnce_data();
    void confirmWritesButtonOnce();
    void confirmWithEmptyFieldIsRefused();
    void closingWithoutConfirmLeavesButton();
    void neverNarrowerThanItsLabels();
    void heightFollowsTime();
    void placementKeepsThePopupWhole_data();
    void placementKeepsThePopupWhole();
    void pickerUnderAButtonAtTheScreensBottomStaysOnTheScreen_data();
    void pickerUnderAButtonAtTheScreensBottomStaysOnTheScreen();
};

void tst_SelectDateDialog::cleanup()
{
    // Runs after every test and data row, even a failed one, so the instant fixed in startValue
    // does not carry over into later tests.
    Clock::setFixedNow(QDateTime());
}

void tst_SelectDateDialog::startValue_data()
{
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QString>("fields");
    QTest::newRow("date") << "2024/05/06" << false << "2024/05/06";
    QTest::newRow("date and time") << "2024/05/06 08:30" << true << "2024/05/06 08:30";
    QTest::newRow("empty text starts today") << "" << false << "2025/07/14";
    QTest::newRow("empty text with time starts now") << "" << true << "2025/07/14 16:45";
    QTest::newRow("unreadable text") << "no date" << false << "2025/07/14";
    // A start text that names no real date is dropped whole, not cut to the month's end: 31 April
    // gives today, 14 July, and not 30 April.
    QTest::newRow("31 April is no date") << "2024/04/31" << false << "2025/07/14";
    QTest::newRow("29 February of a common year") << "2023/02/29" << false << "2025/07/14";
    QTest::newRow("29 February of a leap year") << "2024/02/29" << false << "2024/02/29";
    // The readable date is kept and only the missing time comes from the clock.
    QTest::newRow("date without its time") << "2024/05/06" << true << "2024/05/06 16:45";
}

void tst_SelectDateDialog::startValue()
{
    QFETCH(QString, buttonText);
    QFETCH(bool, withTime);
    QFETCH(QString, fields);
    // The 12 seconds have no field and must not show up in the result.
    Clock::setFixedNow(QDateTime(QDate(2025, 7, 14), QTime(16, 45, 12)));
    QPushButton button(buttonText);
    SelectDateDialog picker(QPoint(10, 10), &button, withTime);
    QCOMPARE(fieldsText(picker), fields);
}

void tst_SelectDateDialog::arrows_data()
{
    QTest::addColumn<QString>("start");
    // Arrows are numbered in pairs, up on even and down on odd numbers: 0 and 1 for the year, 2
    // and 3 the month, 4 and 5 the day, 6 and 7 the hour, 8 and 9 the minute.
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("fields");
    // A month step cuts the day to the new month's length, so 31 March becomes 28 February in 2023
    // and 29 February in 2024.
    QTest::newRow("month down from 31 March, common year") << "2023/03/31 10:00" << 3 << 1
                                                           << "2023/02/28 10:00";
    QTest::newRow("month down from 31 March, leap year") << "2024/03/31 10:00" << 3 << 1
                                                         << "2024/02/29 10:00";
    // Wrapping carries nothing into the next larger field: December steps to January of the same
    // year.
    QTest::newRow("month up wraps, year stays") << "2024/12/15 10:00" << 2 << 1
                                                << "2024/01/15 10:00";
    QTest::newRow("month down wraps") << "2024/01/15 10:00" << 3 << 1 << "2024/12/15 10:00";
    QTest::newRow("month up into June cuts 31") << "2024/05/31 10:00" << 2 << 1
                                                << "2024/06/30 10:00";
    QTest::newRow("month up into August keeps 31") << "2024/07/31 10:00" << 2 << 1
                                                   << "2024/08/31 10:00";
    // The day wraps within its own month, so stepping down from 1 April gives 30 April, not 31
    // March.
    QTest::newRow("day down from 1 April") << "2024/04/01 10:00" << 5 << 1 << "2024/04/30 10:00";
    QTest::newRow("day down from 1 May") << "2024/05/01 10:00" << 5 << 1 << "2024/05/31 10:00";
    QTest::newRow("day up from 30 June") << "2024/06/30 10:00" << 4 << 1 << "2024/06/01 10:00";
    QTest::newRow("day up from 28 February, common") << "2023/02/28 10:00" << 4 << 1
                                                     << "2023/02/01 10:00";
    // 28 February is the last day in 2023 and wraps to 1, but in 2024 there is still a 29th to
    // step to.
    QTest::newRow("day up from 28 February, leap") << "2024/02/28 10:00" << 4 << 1
                                                   << "2024/02/29 10:00";
    // Unlike the other fields the year stops at its ends. Two presses show that it neither passes
    // the limit nor wraps round.
    QTest::newRow("year up stops at 9999") << "9999/01/01 10:00" << 0 << 2 << "9999/01/01 10:00";
    QTest::newRow("year down stops at 1970") << "1970/01/01 10:00" << 1 << 2
                                             << "1970/01/01 10:00";
    // The day is checked against the new year too, as 2025 has no 29 February.
    QTest::newRow("year up leaves 29 February") << "2024/02/29 10:00" << 0 << 1
                                                << "2025/02/28 10:00";
    QTest::newRow("hour down wraps") << "2024/05/06 00:30" << 7 << 1 << "2024/05/06 23:30";
    QTest::newRow("hour up wraps") << "2024/05/06 23:30" << 6 << 1 << "2024/05/06 00:30";
    QTest::newRow("minute down wraps") << "2024/05/06 08:00" << 9 << 1 << "2024/05/06 08:59";
    QTest::newRow("minute up wraps") << "2024/05/06 08:59" << 8 << 1 << "2024/05/06 08:00";
    // Three presses go from 09 through 10 and 11 to 12, across the change from a padded to a
    // two-digit number.
    QTest::newRow("minute up steps") << "2024/05/06 08:09" << 8 << 3 << "2024/05/06 08:12";
}

void tst_SelectDateDialog::arrows()
{
    QFETCH(QString, start);
    QFETCH(int, arrow);
    QFETCH(int, presses);
    QFETCH(QString, fields);
    QPushButton button(start);
    // Built with time, since arrows 6 to 9 do not exist in a date-only picker.
    SelectDateDialog picker(QPoint(), &button, true);
    QPushButton *arrowButton = picker.arrowButton(arrow);
    QVERIFY(arrowButton);
    QCOMPARE(arrowButton->objectName(), QString::number(arrow));
    for (int i = 0; i < presses; ++i)
        arrowButton->click();
    QCOMPARE(fieldsText(picker), fields);
}

void tst_SelectDateDialog::typedValue_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fields");
    // A typed value outside the range moves to the nearest allowed one, so 1969 becomes 1970 and a
    // day or month of 0 becomes 01.
    QTest::newRow("year before 1970") << "2024/05/06" << "year" << "1969" << "1970/05/06";
    QTest::newRow("year kept as typed") << "2024/05/06" << "year" << "2031" << "2031/05/06";
    QTest::newRow("single-digit day") << "2024/05/06" << "day" << "7" << "2024/05/07";
    QTest::newRow("day zero") << "2024/05/06" << "day" << "0" << "2024/05/01";
    QTest::newRow("month zero") << "2024/05/06" << "month" << "0" << "2024/01/06";
    // Typing a month cuts the day just as the arrow does: 31 March turned to April gives the 30th.
    QTest::newRow("month to April cuts 31") << "2024/03/31" << "month" << "4" << "2024/04/30";
    QTest::newRow("month to February cuts 30") << "2023/01/30" << "month" << "2"
                                               << "2023/02/28";
    QTest::newRow("common year cuts 29 February")
        << "2024/02/29" << "year" << "2023" << "2023/02/28";
}

void tst_SelectDateDialog::typedValue()
{
    QFETCH(QString, start);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, fields);
    QPushButton button(start);
    SelectDateDialog picker(QPoint(), &button, false);
    // Any name other than "year" or "month" selects the day field.
    QLineEdit *edit = field == "year" ? picker.yearField()
        : field == "month"            ? picker.monthField()
                                      : picker.dayField();
    // Key presses insert into the existing text, so the field is emptied first.
    edit->clear();
    QTest::keyClicks(edit, typed);
    // Return finishes the entry; the fields are compared only after the picker has padded and
    // limited them.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fieldsText(picker), fields);
}

void tst_SelectDateDialog::confirmWritesButtonOnce_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QString>("dayTyped");
    QTest::addColumn<QString>("written");
    // An empty dayTyped means that the day field is left alone, not that it is cleared.
    QTest::newRow("unchanged with time") << "2024/05/06 08:30" << true << "" << "2024/05/06 08:30";
    QTest::newRow("unchanged date") << "2024/05/06" << false << "" << "2024/05/06";
    // The field lets 31 stand while it is typed (same number of digits as its top); the
    // confirmation still brings it into the month.
    QTest::newRow("31 April clamped") << "2024/04/06" << false << "31" << "2024/04/30";
    QTest::newRow("29 February of 2023 clamped") << "2023/02/06" << false << "29"
                                                 << "2023/02/28";
    QTest::newRow("day zero raised") << "2023/02/06" << false << "0" << "2023/02/01";
}

void tst_SelectDateDialog::confirmWritesButtonOnce()
{
    QFETCH(QString, start);
    QFETCH(bool, withTime);
    QFETCH(QString, dayTyped);
    QFETCH(QString, written);
    QPushButton button(start);
    SelectDateDialog picker(QPoint(), &button, withTime);
    // No Return follows the text, so confirming has to work without the entry being finished
    // first.
    if (!dayTyped.isEmpty())
        picker.dayField()->setText(dayTyped);
    QSignalSpy spy(&picker, &SelectDateDialog::getNewDate);
    // The picker is shown so that the last check proves that confirming closed it.
    picker.show();
    picker.confirmButton()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(button.text(), written);
    QVERIFY(!picker.isVisible());
}

// A refused confirmation sends no signal, leaves the button's text alone and keeps the picker
// open. Filling the field again must then make the same picker confirm normally, with exactly one
// signal in total.
void tst_SelectDateDialog::confirmWithEmptyFieldIsRefused()
{
    QPushButton button(QStringLiteral("2024/05/06 08:30"));
    SelectDateDialog picker(QPoint(), &button, true);
    QSignalSpy spy(&picker, &SelectDateDialog::getNewDate);
    picker.show();
    picker.yearField()->clear();
    picker.confirmButton()->click();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.text(), QStringLiteral("2024/05/06 08:30"));
    QVERIFY(picker.isVisible());
    picker.yearField()->setText(QStringLiteral("2025"));
    picker.confirmButton()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(button.text(), QStringLiteral("2025/05/06 08:30"));
}

void tst_SelectDateDialog::closingWithoutConfirmLeavesButton()
{
    QPushButton button(QStringLiteral("2024/05/06"));
    SelectDateDialog picker(QPoint(), &button, false);
    QSignalSpy spy(&picker, &SelectDateDialog::getNewDate);
    picker.show();
    // The year is moved to 2025 first, so that there is a change for Escape to discard.
    picker.arrowButton(0)->click();
    QTest::keyClick(&picker, Qt::Key_Escape);
    QVERIFY(!picker.isVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.text(), QStringLiteral("2024/05/06"));
}

// The picker takes its button's width, but not below what its labels need. The limit is the width
// of the three label characters at 18 pixels plus 235, so a button 100 wide gets a wider picker
// while one 900 wide is matched exactly.
void tst_SelectDateDialog::neverNarrowerThanItsLabels()
{
    QPushButton narrow(QStringLiteral("2024/05/06"));
    narrow.setFixedWidth(100);
    SelectDateDialog picker(QPoint(), &narrow, false);
    QLabel probe;
    probe.setStyleSheet(QStringLiteral("font-size:18px"));
    // A style sheet's font takes effect when the widget is polished; without this the probe would
    // measure with the default font.
    probe.ensurePolished();
    const int labels = QFontMetrics(probe.font()).horizontalAdvance(QString::fromUtf8("年月日"));
    QVERIFY2(picker.width() >= labels + 235, qPrintable(QString::number(picker.width())));
    // The minimum width is checked as well, so the picker cannot be made narrower later.
    QVERIFY(picker.minimumWidth() >= labels + 235);

    QPushButton wide(QStringLiteral("2024/05/06"));
    wide.setFixedWidth(900);
    SelectDateDialog widePicker(QPoint(), &wide, false);
    QCOMPARE(widePicker.width(), 900);
}

void tst_SelectDateDialog::heightFollowsTime()
{
    QPushButton button(QStringLiteral("2024/05/06 08:30"));
    SelectDateDialog withTime(QPoint(), &button, true);
    SelectDateDialog dateOnly(QPoint(), &button, false);
    // The time fields account for the 100 pixels between the two heights.
    QCOMPARE(withTime.height(), 270);
    QCOMPARE(dateOnly.height(), 170);
    QVERIFY(!dateOnly.hourField());
    // arrowButton gives null for a number that has no button, so callers using 6 to 9 need a
    // picker with time.
    QVERIFY(!dateOnly.arrowButton(6));
    QVERIFY(withTime.arrowButton(9));
}

void tst_SelectDateDialog::placementKeepsThePopupWhole_data()
{
    QTest::addColumn<QPoint>("below");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QSize picker(300, 270);
    // A 1366x768 screen whose task bar takes the lowest 40 pixels; buttons are 30 high.
    QTest::newRow("room below: under the button") << QPoint(100, 200) << picker << QPoint(100, 200);
    // 458 + 270 = 728, just the height of the usable area, so touching the lower edge still counts
    // as fitting.
    QTest::newRow("exactly fits below") << QPoint(100, 458) << picker << QPoint(100, 458);
    // 650 + 270 = 920 runs past 728, so the popup ends where the button begins: 650 - 30 - 270 =
    // 350.
    QTest::newRow("send-time button near the bottom: above it")
        << QPoint(500, 650) << picker << QPoint(500, 350);
    // 1200 + 300 passes the right edge, so x becomes 1366 - 300 = 1066. The vertical position is
    // worked out separately and stays.
    QTest::newRow("right edge: pushed left") << QPoint(1200, 200) << picker << QPoint(1066, 200);
    QTest::newRow("left of the screen: pushed right") << QPoint(-50, 200) << picker
                                                      << QPoint(0, 200);
    // Below ends at 790, and above would start at 290 - 30 - 500 = -240. With neither possible the
    // popup rests on the lower edge, at 728 - 500 = 228, and may cover the button.
    QTest::newRow("no room above either: bottom-aligned")
        << QPoint(100, 290) << QSize(300, 500) << QPoint(100, 228);
    // Resting on the lower edge would put the top at 728 - 900 = -172, so it is held at 0 and the
    // bottom is cut off instead.
    QTest::newRow("taller than the screen: top in sight")
        << QPoint(100, 300) << QSize(300, 900) << QPoint(100, 0);
}

void tst_SelectDateDialog::placementKeepsThePopupWhole()
{
    QFETCH(QPoint, below);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    // 768 less the task bar's 40 leaves 728. The 30 passed below is the button's height, needed to
    // find its upper edge from the point beneath it.
    const QRect available(0, 0, 1366, 728);
    QCOMPARE(PopupPlacement::inside(below, size, 30, available), expected);
}

void tst_SelectDateDialog::pickerUnderAButtonAtTheScreensBottomStaysOnTheScreen_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<int>("fromBottom");
    // The button is 30 high, so at 40 from the bottom only 10 pixels remain beneath it, too few
    // for either height of picker. At 400 there are 370, enough for the 270 of a picker with time.
    QTest::newRow("send time, button at the bottom") << true << 40;
    QTest::newRow("date, button at the bottom") << false << 40;
    QTest::newRow("send time, button in the middle") << true << 400;
}

void tst_SelectDateDialog::pickerUnderAButtonAtTheScreensBottomStaysOnTheScreen()
{
    QFETCH(bool, withTime);
    QFETCH(int, fromBottom);
    // The available area leaves out task bars, so the check holds on whatever screen runs the
    // test.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget page;
    page.setGeometry(available);
    QPushButton button(withTime ? QStringLiteral("2024/05/06 08:30")
                                : QStringLiteral("2024/05/06"),
                       &page);
    button.setGeometry(20, available.height() - fromBottom, 200, 30);
    page.show();
    // The page has to be on the screen before the button's position is turned into screen
    // coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The point just under the button's lower left corner, which is where the picker goes when
    // there is room.
    const QPoint under = button.mapToGlobal(QPoint(0, button.height()));
    SelectDateDialog picker(under, &button, withTime, &page);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The window's frame is included, so a title bar or border off the screen fails too.
    const QRect shown = picker.frameGeometry();
    QVERIFY2(available.contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                            .arg(shown.x()).arg(shown.y()).arg(shown.width())
                            .arg(shown.height()).arg(available.width())
                            .arg(available.height())));
    // The confirm button, the reason for all this, is on the screen.
    const QRect confirm(picker.confirmButton()->mapToGlobal(QPoint(0, 0)),
                        picker.confirmButton()->size());
    QVERIFY(available.contains(confirm));
    // QRect::bottom() is the last row inside, one less than top plus height, hence the + 1. In an
    // area 728 high it is 727, and a picker of 270 at 458 ends at 728 and still fits.
    const bool roomBelow = under.y() + picker.height() <= available.bottom() + 1;
    if (roomBelow)
        QCOMPARE(picker.pos(), under);
    else // above the button, never over it
        QVERIFY(picker.geometry().bottom() < button.mapToGlobal(QPoint(0, 0)).y());
}

QTEST_MAIN(tst_SelectDateDialog)
#include "tst_selectdatedialog.moc"
