#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "patient/ui/PatientListView.h"
#include "widgets/SqlLineEdit.h"

#include "PatientFixture.h"

#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

using namespace PatientFixture;

// The patient list on the page while results arrive, as the operator meets it: the rows in
// sight stay where they are while the operator holds them (pointer, selection, ticks, a
// scroll), the heading counts what entered above, a click and a tick act only where press
// and release fall on one sample, the columns fit the room, and no read stays open.
class tst_PatientPageFollow : public PatientPageFixture
{
    Q_OBJECT
private slots:
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void rowsInSightStayWhileTheOperatorHoldsThem_data();
    void rowsInSightStayWhileTheOperatorHoldsThem();
    void aBurstEntersTogetherUnderTheHeldRows();
    void aLongListScrollsAsOne_data();
    void aLongListScrollsAsOne();
    void pressAndReleaseActOnOneSample_data();
    void pressAndReleaseActOnOneSample();
    void everyColumnStandsInTheView_data();
    void everyColumnStandsInTheView();
    void namesOfLaterResultsShowWholeWhereTheViewHasRoom_data();
    void namesOfLaterResultsShowWholeWhereTheViewHasRoom();
    void columnsFitAgainForALaterSampleThatNeedsMore_data();
    void columnsFitAgainForALaterSampleThatNeedsMore();
    void noReadStaysOpenWhileResultsArriveOnEverySample();
    void theNewSamplesLinkLeavesTheHeadingReadable_data();
    void theNewSamplesLinkLeavesTheHeadingReadable();

private:
    // Sixty samples (or as many as given) of the shown day, a minute apart from eight
    // o'clock, on a page of the given size.
    void showLongDay(const QSize &size = QSize(1400, 800), int samples = 60,
                     const QString &language = QStringLiteral("zh"));
    // One event of a sequence (see the tables).
    void act(const QString &event);
    // The sample in the list's top row in sight.
    SampleKey topSample() const;
    // The whole list's row of the current sample; -1 for none.
    int currentWholeRow() const;
    QPoint cellCentre(int row, int column = PatientInfoTable::PatientNameColumn) const;

    int m_arrived = 0;
    QList<SampleKey> m_wholeList; // the list's samples in its order, before the events
};

void tst_PatientPageFollow::showLongDay(const QSize &size, int samples, const QString &language)
{
    m_arrived = 0;
    makePage(language);
    QSqlDatabase::database().transaction();
    for (int i = 0; i < samples; ++i) {
        QVERIFY(insertSample(local(2024, 5, 6, 8, 0, 0) + 60 * i, "000001",
                             {{"Patient_Name", QStringLiteral("P%1").arg(i)}}));
    }
    QVERIFY(QSqlDatabase::database().commit());
    m_page->resize(size);
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCoreApplication::processEvents();
}

SampleKey tst_PatientPageFollow::topSample() const
{
    return patients()->sampleKey(patientView()->rowAt(0));
}

int tst_PatientPageFollow::currentWholeRow() const
{
    const QModelIndex current = patientView()->currentIndex();
    return current.isValid() ? patients()->sliceFirst() + current.row() : -1;
}

QPoint tst_PatientPageFollow::cellCentre(int row, int column) const
{
    return patientView()->visualRect(patientView()->model()->index(row, column)).center();
}

void tst_PatientPageFollow::act(const QString &event)
{
    const QString what = event.section(':', 0, 0);
    const int n = event.section(':', 1).toInt();
    QWidget *viewport = patientView()->viewport();
    // Rows are counted from the top row in sight.
    const int row = std::max(0, patientView()->rowAt(0)) + n;
    if (what == "point") {
        // The hand comes to rest on the row (the pointer may have rested there before).
        QTest::mouseMove(viewport, cellCentre(row) - QPoint(3, 0));
        QTest::mouseMove(viewport, cellCentre(row));
    } else if (what == "rest") {
        // The pointer left where the row now stands (where the log-in's button was) as the
        // window came up under it: it never moved over the list.
        const QPoint at = viewport->mapToGlobal(cellCentre(row));
        m_page->hide();
        QCoreApplication::processEvents();
        QCursor::setPos(at);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QCOMPARE(QCursor::pos(), at);
    } else if (what == "off") {
        // Onto the form beside the list.
        QTest::mouseMove(nameEdit(), nameEdit()->rect().center());
    } else if (what == "click") {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(row));
    } else if (what == "tick") {
        const QRect box = tickBox(row);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, box.center());
    } else if (what == "scroll") {
        patientView()->listScrollBar()->setValue(n);
    } else if (what == "end" || what == "home") {
        QTest::keyClick(patientView(), what == "end" ? Qt::Key_End : Qt::Key_Home,
                        Qt::ControlModifier);
    } else if (what == "down") {
        for (int i = 0; i < n; ++i) {
            QTest::keyClick(patientView(), Qt::Key_Down);
            QCoreApplication::processEvents();
        }
    } else if (what == "wheel") {
        // Notches down the list, each over the rows.
        const QPoint at = viewport->rect().center();
        for (int i = 0; i < n; ++i) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
            QCoreApplication::processEvents();
        }
    } else if (what == "pick") {
        // The page makes a sample of the whole list current (after a save or a merge).
        QVERIFY(patientView()->selectSample(m_wholeList.value(n)));
    } else if (what == "reset") {
        // As a print run leaves the list: no selection, no current row, nothing told.
        patientView()->selectionModel()->reset();
    } else if (what == "again") {
        // The page chooses the shown sample again after a print run.
        QVERIFY(patientView()->selectSampleInPlace(m_wholeList.value(n)));
    } else if (what == "behind") {
        // Newer samples written past the store (another station): the list reads again.
        for (int i = 0; i < n; ++i)
            QVERIFY(insertSample(local(2024, 5, 6, 20, 0, 0) + 60 * i, "000002"));
        patients()->refresh();
    } else if (what == "delete") {
        QVERIFY(SampleStore::instance()->remove({m_wholeList.value(n)}).isStored());
    } else if (what == "result") {
        // Newer than every listed sample: it enters at the list's top.
        QVERIFY(storeSample(local(2024, 5, 6, 20, m_arrived, 0), "000002",
                            QStringLiteral("R%1").arg(m_arrived)));
        ++m_arrived;
    } else if (what == "older") {
        // Older than every listed sample: it enters at the list's end.
        QVERIFY(storeSample(local(2024, 5, 6, 7, m_arrived, 0), "000002"));
        ++m_arrived;
    } else if (what == "showall") {
        QTest::mouseClick(showAllButton(), Qt::LeftButton);
    } else if (what == "newest") {
        QVERIFY(newAboveButton()->isVisible());
        QTest::mouseClick(newAboveButton(), Qt::LeftButton);
    } else {
        QFAIL(qPrintable("no such event: " + event));
    }
    QCoreApplication::processEvents();
}

void tst_PatientPageFollow::rowsInSightStayWhileTheOperatorHoldsThem_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("top");  // the top row in the end: "held" (the one before the
                                       // results) or "newest"
    QTest::addColumn<int>("above");    // what the heading counts, 0: it is hidden
    QTest::addColumn<int>("samples");  // listed before the results

    QTest::newRow("nothing held: the newest show at the top")
        << "off result result" << "newest" << 0 << 60;
    QTest::newRow("the pointer resting on the list") << "point:5 result result" << "held" << 2 << 60;
    QTest::newRow("the pointer resting, a burst") << "point:5 result result result result result"
                                                   << "held" << 5 << 60;
    QTest::newRow("a pointer resting where the list came up under it holds nothing")
        << "rest:5 result result" << "newest" << 0 << 60;
    QTest::newRow("moved over the list once, it holds") << "rest:5 point:4 result result"
                                                        << "held" << 2 << 60;
    QTest::newRow("a sample selected in sight") << "click:3 off result" << "held" << 1 << 60;
    QTest::newRow("a sample ticked in sight") << "tick:4 off result result" << "held" << 2 << 60;
    QTest::newRow("scrolled down") << "scroll:10 off result result" << "held" << 2 << 60;
    QTest::newRow("selected, then scrolled away from it")
        << "click:3 off scroll:30 result" << "held" << 1 << 60;
    QTest::newRow("an older sample enters below: nothing to count")
        << "point:5 older" << "held" << 0 << 60;
    QTest::newRow("the heading clicked shows the newest")
        << "point:5 result result off newest" << "newest" << 0 << 60;
    QTest::newRow("scrolled back to the top, the count goes")
        << "scroll:10 off result result scroll:0" << "newest" << 0 << 60;
    QTest::newRow("after 显示全部 nothing is held") << "click:3 showall off result"
                                                   << "newest" << 0 << 60;
    QTest::newRow("after 显示全部 the pointer holds again")
        << "click:3 showall point:2 result result" << "held" << 2 << 60;
    // A list shorter than the view cannot scroll by the rows that entered: it stands past its
    // end, blank below, until the operator scrolls up.
    QTest::newRow("a short list, the pointer resting") << "point:2 result result" << "held" << 2
                                                       << 8;
    QTest::newRow("a short list, a sample ticked") << "tick:1 off result" << "held" << 1 << 8;
    QTest::newRow("a short list, nothing held") << "off result result" << "newest" << 0 << 8;
    QTest::newRow("a short list under a resting pointer") << "rest:2 result result" << "newest"
                                                         << 0 << 8;
    QTest::newRow("a short list, scrolled back to the top")
        << "point:2 result result off scroll:0" << "newest" << 0 << 8;
}

void tst_PatientPageFollow::rowsInSightStayWhileTheOperatorHoldsThem()
{
    QFETCH(QString, events);
    QFETCH(QString, top);
    QFETCH(int, above);
    QFETCH(int, samples);
    showLongDay(QSize(1400, 800), samples);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(newAboveButton());
    QVERIFY(!newAboveButton()->isVisible());
    SampleKey held;
    SampleKey current;
    for (const QString &event : events.split(' ')) {
        // The rows as they stood when the first result came.
        if (!held.isValid() && (event == "result" || event == "older")) {
            held = topSample();
            current = m_page->currentSample();
        }
        act(event);
        if (QTest::currentTestFailed())
            return;
    }
    // Every result is listed as it arrived, whatever stood in sight.
    QCOMPARE(patients()->rowCount(), samples + m_arrived);
    const SampleKey newest = patients()->sampleKey(0);
    QCOMPARE(topSample(), top == "held" ? held : newest);
    QCOMPARE(patientView()->newAbove(), above);
    QCOMPARE(newAboveButton()->isVisible(), above > 0);
    if (above > 0)
        QCOMPARE(newAboveButton()->text(), QString::fromUtf8("上方有 %1 个新样本").arg(above));
    // The sample the operator chose is still the one shown.
    QCOMPARE(m_page->currentSample(), current);
}

void tst_PatientPageFollow::aBurstEntersTogetherUnderTheHeldRows()
{
    // At the page's own pace on the driven clock: the first result of a burst is listed at
    // once, the rest together a moment later, and the rows held stay through both.
    ClockTimer::drive(true, 1000000);
    showLongDay();
    patients()->setArrivalInterval(PatientListView::kArrivalMs);
    act("point:5");
    const SampleKey held = topSample();
    for (int i = 0; i < 4; ++i)
        act("result");
    QCOMPARE(patients()->rowCount(), 61);
    QCOMPARE(patientView()->newAbove(), 1);
    Clock::advanceMonotonic(PatientListView::kArrivalMs);
    QCOMPARE(patients()->rowCount(), 64);
    QCOMPARE(topSample(), held);
    QCOMPARE(patientView()->newAbove(), 4);
    QCOMPARE(newAboveButton()->text(), QString::fromUtf8("上方有 4 个新样本"));
    ClockTimer::drive(false);
}

void tst_PatientPageFollow::aLongListScrollsAsOne_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("top");     // the whole list's row at the top in the end (-1: any)
    QTest::addColumn<int>("current"); // the whole list's row of the current sample, -1: none
    QTest::addColumn<int>("form");    // the row of the sample the form shows, -1: none

    // 200 samples in slices of 80 rows: the list's last rows and its middle lie outside the
    // slice it opens with.
    QTest::newRow("opened at the top") << "off" << 0 << -1 << -1;
    QTest::newRow("Ctrl+End reaches the last sample") << "click:2 end" << -1 << 199 << 199;
    QTest::newRow("and Ctrl+Home the first again") << "click:2 end home" << 0 << 0 << 0;
    QTest::newRow("the scroll bar dragged to the middle") << "scroll:100" << 100 << -1 << -1;
    QTest::newRow("dragged to the end") << "scroll:999" << -1 << -1 << -1;
    QTest::newRow("a key at a time past the slice's edge") << "click:0 down:95" << -1 << 95
                                                            << 95;
    QTest::newRow("the wheel down past the slice's edge, a click there")
        << "wheel:40 click:3" << 120 << 123 << 123;
    QTest::newRow("scrolled away from the selected sample and back: selected again")
        << "click:3 scroll:150 scroll:0" << 0 << 3 << 3;
    QTest::newRow("scrolled away, a key goes on from the selected sample")
        << "click:3 scroll:150 down:1" << -1 << 4 << 4;
    QTest::newRow("a sample far down made current by the page") << "pick:170" << -1 << 170
                                                                 << 170;
    QTest::newRow("the selected sample deleted while the view is away: the form empties")
        << "click:3 scroll:150 delete:3" << 149 << -1 << -1;
    QTest::newRow("chosen again after a print run, above the rows in sight: the view stays")
        << "click:3 scroll:10 reset again:3" << 10 << 3 << 3;
    QTest::newRow("chosen again beyond the slice: the view stays")
        << "click:3 scroll:150 reset again:3" << 150 << -1 << 3;
    QTest::newRow("and current once the view comes back to it")
        << "click:3 scroll:150 reset again:3 scroll:0" << 0 << 3 << 3;
    QTest::newRow("the list read again, the selected sample pushed out of the slice")
        << "click:3 behind:90" << -1 << 93 << 3;
    QTest::newRow("results arriving above while scrolled far down: the rows stay")
        << "scroll:150 off result result" << 152 << -1 << -1;
    QTest::newRow("and a scroll to the top shows them") << "scroll:150 off result result scroll:0"
                                                        << 0 << -1 << -1;
}

void tst_PatientPageFollow::aLongListScrollsAsOne()
{
    QFETCH(QString, events);
    QFETCH(int, top);
    QFETCH(int, current);
    QFETCH(int, form);
    showLongDay(QSize(1400, 800), 200);
    if (QTest::currentTestFailed())
        return;
    patients()->setMaxSliceRows(80);
    const auto wholeSlices = qScopeGuard([this] {
        patients()->setMaxSliceRows(PatientListModel::kSliceRows);
    });
    setDay(QDate(2024, 5, 6));
    QCoreApplication::processEvents();
    QVERIFY(patients()->isSliced());
    QCOMPARE(patients()->rowCount(), 80);
    m_wholeList.clear();
    for (int i = 199; i >= 0; --i)
        m_wholeList << SampleKey{local(2024, 5, 6, 8, 0, 0) + 60 * i, "000001"};
    QScrollBar *bar = patientView()->listScrollBar();
    QVERIFY(bar != patientView()->verticalScrollBar());
    for (const QString &event : events.split(' ')) {
        act(event);
        if (QTest::currentTestFailed())
            return;
        // The bar the operator sees stands over the item view's own and spans the whole
        // list, and the pointer meets it, not the item view's, all along that bar.
        QScrollBar *own = patientView()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->mapTo(patientView(), QPoint(0, 0)), own->mapTo(patientView(), QPoint(0, 0)));
        QCOMPARE(bar->size(), own->size());
        for (int y : {1, own->height() / 2, own->height() - 2})
            QCOMPARE(patientView()->childAt(own->mapTo(patientView(), QPoint(own->width() / 2, y))),
                     bar);
        QCOMPARE(bar->maximum(), patients()->wholeRows() - patients()->rowCount() + own->maximum());
        // (At its end the item view shows the last row whole at the bottom.)
        if (bar->value() < bar->maximum())
            QCOMPARE(patients()->sliceFirst() + patientView()->rowAt(0), bar->value());
    }
    if (top >= 0)
        QCOMPARE(bar->value(), top);
    // The last row shows where the bar stands at its end.
    if (bar->value() == bar->maximum())
        QCOMPARE(patients()->sliceFirst()
                     + patientView()->rowAt(patientView()->viewport()->height() - 2),
                 patients()->wholeRows() - 1);
    QCOMPARE(currentWholeRow(), current);
    const SampleKey shown = m_page->currentSample();
    QCOMPARE(shown.isValid() ? int(m_wholeList.indexOf(shown)) : -1, form);
}

void tst_PatientPageFollow::pressAndReleaseActOnOneSample_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("chosen"); // the row shown in the form after it, -1: none
    QTest::addColumn<int>("ticked"); // the row ticked after it, -1: none
    QTest::newRow("a click on a row") << "press:3 release:3" << 3 << -1;
    QTest::newRow("pressed on one, released on another") << "press:3 release:6" << -1 << -1;
    QTest::newRow("pressed, dragged over others, released on it again")
        << "press:3 move:6 release:3" << 3 << -1;
    QTest::newRow("a tick pressed on one box, released on another")
        << "tickpress:3 tickrelease:6" << -1 << -1;
    QTest::newRow("a tick: the sample shown stays") << "tickpress:3 tickrelease:3" << -1 << 3;
    QTest::newRow("a result enters above between press and release: the same sample")
        << "press:3 result release:3" << 3 << -1;
    // A window above took the press (a notice closed by it, a drop-down closing on it): the
    // list hears the hand only from then on.
    QTest::newRow("dragged with a press the list never heard")
        << "heldmove:3 heldmove:6 release:6" << -1 << -1;
    QTest::newRow("dragged so to the list's lower edge: the rows stay")
        << "heldmove:3 edge still release:6 still" << -1 << -1;
    QTest::newRow("released on a tick box whose press the list never heard")
        << "tickpress:3 tickrelease:3 tickrelease:3" << -1 << 3;
}

void tst_PatientPageFollow::pressAndReleaseActOnOneSample()
{
    QFETCH(QString, gesture);
    QFETCH(int, chosen);
    QFETCH(int, ticked);
    showLongDay();
    if (QTest::currentTestFailed())
        return;
    QWidget *viewport = patientView()->viewport();
    QList<SampleKey> keys;
    for (int row = 0; row < 10; ++row)
        keys << patients()->sampleKey(row);
    for (const QString &step : gesture.split(' ')) {
        const QString what = step.section(':', 0, 0);
        const int row = step.section(':', 1).toInt();
        // A row of the list as it stood before, wherever that sample is now.
        const int now = row < keys.size() ? patients()->rowOf(keys.at(row)) : row;
        if (what == "press")
            QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(now));
        else if (what == "release")
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(now));
        else if (what == "move")
            QTest::mouseMove(viewport, cellCentre(now));
        else if (what == "heldmove" || what == "edge") {
            const QPoint at = what == "edge"
                ? QPoint(cellCentre(0).x(), viewport->height() - 2)
                : cellCentre(now);
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
            // Long enough for the item view's scrolling at its edge to have begun.
            QTest::qWait(200);
        } else if (what == "still")
            QCOMPARE(topSample(), keys.constFirst());
        else if (what == "tickpress")
            QTest::mousePress(viewport, Qt::LeftButton, {}, tickBox(now).center());
        else if (what == "tickrelease")
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, tickBox(now).center());
        else if (what == "result")
            act("result");
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_page->currentSample(), chosen >= 0 ? keys.at(chosen) : SampleKey());
    QCOMPARE(patients()->tickedSamples(),
             ticked >= 0 ? QVector<SampleKey>{keys.at(ticked)} : QVector<SampleKey>{});
}

void tst_PatientPageFollow::everyColumnStandsInTheView_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("whole"); // the check time and the analyzer show whole
    QTest::newRow("1366x768") << QSize(1366, 728) << true;
    QTest::newRow("1920x1080") << QSize(1920, 1040) << true;
    // The list has some 240 pixels there: every column stays in sight, each cut.
    QTest::newRow("800x700") << QSize(800, 700) << false;
}

void tst_PatientPageFollow::everyColumnStandsInTheView()
{
    // One patient of the day has a name of 75 characters: it may not push the case number,
    // the check time or the analyzer out of the list's sight.
    QFETCH(QSize, page);
    QFETCH(bool, whole);
    makePage();
    const QString longName = QString(75, QLatin1Char('W'));
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001",
                         {{"Patient_Name", longName}, {"Patient_ID", "C-2024-000017"}}));
    QVERIFY(insertSample(local(2024, 5, 6, 10, 0, 0), "000002"));
    m_page->resize(page);
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCoreApplication::processEvents();
    QHeaderView *header = patientView()->horizontalHeader();
    const int room = patientView()->viewport()->width();
    int shown = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        ++shown;
        const int left = header->sectionViewportPosition(column);
        QVERIFY2(left >= 0 && left + header->sectionSize(column) <= room,
                 qPrintable(QStringLiteral("column %1 at %2 + %3 of %4")
                                .arg(column)
                                .arg(left)
                                .arg(header->sectionSize(column))
                                .arg(room)));
    }
    QCOMPARE(shown, 6);
    QCOMPARE(patientView()->horizontalScrollBar()->maximum(), 0);
    // The check time and the analyzer's number show whole where the room allows.
    const int row = rowOf(local(2024, 5, 6, 9, 0, 0), "000001");
    for (int column : {int(PatientInfoTable::ChkDatetimeColumn),
                       int(PatientInfoTable::MachineIdColumn)}) {
        if (!whole)
            break;
        const QModelIndex index = patientView()->model()->index(row, column);
        QVERIFY2(patientView()->visualRect(index).width()
                     >= patientView()->sizeHintForIndex(index).width(),
                 qPrintable(QStringLiteral("%1: %2 of %3")
                                .arg(index.data().toString())
                                .arg(patientView()->visualRect(index).width())
                                .arg(patientView()->sizeHintForIndex(index).width())));
    }
    // The long name is cut, and shows whole where the pointer rests.
    const QModelIndex name = patientView()->model()->index(row, PatientInfoTable::PatientNameColumn);
    QVERIFY(patientView()->visualRect(name).width() < patientView()->sizeHintForIndex(name).width());
    QHelpEvent help(QEvent::ToolTip, patientView()->visualRect(name).center(),
                    patientView()->viewport()->mapToGlobal(
                        patientView()->visualRect(name).center()));
    QCoreApplication::sendEvent(patientView()->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), longName);
    QToolTip::hideText();
}

void tst_PatientPageFollow::namesOfLaterResultsShowWholeWhereTheViewHasRoom_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QString>("longer");
    QTest::newRow("1366x768") << QSize(1366, 728) << QStringLiteral("欧阳小明");
    QTest::newRow("1920x1080") << QSize(1920, 1040) << QStringLiteral("Maria Rossi-Bianchi");
}

void tst_PatientPageFollow::namesOfLaterResultsShowWholeWhereTheViewHasRoom()
{
    // The day's list opens empty and its columns are fitted to the first result, a short
    // name; a longer one arriving later still shows whole while the view has the room.
    QFETCH(QSize, page);
    QFETCH(QString, longer);
    makePage();
    m_page->resize(page);
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCoreApplication::processEvents();
    QVERIFY(storeSample(local(2024, 5, 6, 9, 0, 0), "000001", QStringLiteral("李四")));
    QCoreApplication::processEvents();
    QVERIFY(storeSample(local(2024, 5, 6, 9, 5, 0), "000001", longer));
    QCoreApplication::processEvents();
    const QModelIndex name = patientView()->model()->index(
        rowOf(local(2024, 5, 6, 9, 5, 0), "000001"), PatientInfoTable::PatientNameColumn);
    QVERIFY2(patientView()->visualRect(name).width()
                 >= patientView()->sizeHintForIndex(name).width(),
             qPrintable(QStringLiteral("%1 of %2")
                            .arg(patientView()->visualRect(name).width())
                            .arg(patientView()->sizeHintForIndex(name).width())));
}

void tst_PatientPageFollow::columnsFitAgainForALaterSampleThatNeedsMore_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("first"); // the column's text in the day's samples
    QTest::addColumn<QString>("later"); // in a sample that arrives later
    QTest::addColumn<bool>("pointed");  // the operator's pointer rests on the list meanwhile
    const int sex = PatientInfoTable::PatientSexColumn;
    const int age = PatientInfoTable::PatientAgeColumn;
    QTest::newRow("en 1920x1080, a sex") << "en" << QSize(1920, 1040) << sex << "Male"
                                         << "Female" << false;
    QTest::newRow("en 1366x768, a sex") << "en" << QSize(1366, 728) << sex << "Male"
                                        << "Female" << false;
    QTest::newRow("en 1366x768, a sex, the rows held") << "en" << QSize(1366, 728) << sex
                                                       << "Male" << "Female" << true;
    QTest::newRow("zh 1366x768, an age") << "zh" << QSize(1366, 728) << age << "7"
                                         << "10000000" << false;
}

void tst_PatientPageFollow::columnsFitAgainForALaterSampleThatNeedsMore()
{
    // The day's list is fitted to its first rows; a sample arriving later whose text needs
    // more has the columns fitted again, within the room, every column still in sight.
    QFETCH(QString, language);
    QFETCH(QSize, page);
    QFETCH(int, column);
    QFETCH(QString, first);
    QFETCH(QString, later);
    QFETCH(bool, pointed);
    const auto sample = [&](int minute, const QString &text) {
        PatientSample s;
        s.name = QStringLiteral("P%1").arg(minute);
        s.chkDatetime = local(2024, 5, 6, 9, minute, 0);
        s.machineId = QStringLiteral("000001");
        if (column == PatientInfoTable::PatientSexColumn)
            s.sexText = text;
        else
            s.age = text;
        return SampleStore::instance()->store(s, "SerialCom").isStored();
    };
    makePage(language);
    for (int minute = 0; minute < 3; ++minute)
        QVERIFY(sample(minute, first));
    m_page->resize(page);
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCoreApplication::processEvents();
    if (pointed)
        act("point:1");
    QVERIFY(sample(30, later));
    QCoreApplication::processEvents();
    const QModelIndex index =
        patientView()->model()->index(rowOf(local(2024, 5, 6, 9, 30, 0), "000001"), column);
    QCOMPARE(index.data().toString(), later);
    QVERIFY2(patientView()->visualRect(index).width()
                 >= patientView()->sizeHintForIndex(index).width(),
             qPrintable(QStringLiteral("%1 of %2")
                            .arg(patientView()->visualRect(index).width())
                            .arg(patientView()->sizeHintForIndex(index).width())));
    QHeaderView *header = patientView()->horizontalHeader();
    for (int shown = 0; shown < header->count(); ++shown) {
        if (header->isSectionHidden(shown))
            continue;
        QVERIFY(header->sectionViewportPosition(shown) + header->sectionSize(shown)
                <= patientView()->viewport()->width());
    }
    QCOMPARE(patientView()->horizontalScrollBar()->maximum(), 0);
}

void tst_PatientPageFollow::noReadStaysOpenWhileResultsArriveOnEverySample()
{
    // 显示全部 on a file of some thousand samples, the operator scrolled into the middle,
    // while the analyzers send: after each result the write-ahead log can start over, as no
    // read of the list is left open (a half-read list would keep it growing all day).
    makePage();
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 3000; ++i)
        QVERIFY(insertSample(1700000000 + i * 60, "000001"));
    QVERIFY(QSqlDatabase::database().commit());
    m_page->showAll();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QScrollBar *bar = patientView()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    for (int i = 0; i < 20; ++i) {
        QVERIFY(storeSample(1800000000 + i, "000002"));
        bar->setValue(bar->value() + 37);
        QCoreApplication::processEvents();
        QSqlQuery checkpoint;
        QVERIFY(checkpoint.exec("PRAGMA wal_checkpoint(TRUNCATE)") && checkpoint.next());
        QCOMPARE(checkpoint.value(0).toInt(), 0);
        QCOMPARE(QFileInfo(m_db->filePath() + "-wal").size(), 0);
    }
    QCOMPARE(patients()->rowCount(), 3020);
    // What the model holds stays a few windows, wherever the operator went.
    QVERIFY2(patients()->heldRows() <= PatientListModel::kMaxWindows
                                           * 2 * PatientListModel::kWindowRows,
             qPrintable(QString::number(patients()->heldRows())));
}

QTEST_MAIN(tst_PatientPageFollow)
#include "tst_patientpagefollow.moc"

void tst_PatientPageFollow::theNewSamplesLinkLeavesTheHeadingReadable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("page");
    for (const char *language : {"zh", "en", "pt", "it", "sp"}) {
        QTest::addRow("%s 1366x768", language) << QString::fromLatin1(language) << QSize(1366, 728);
        QTest::addRow("%s 800x700", language) << QString::fromLatin1(language) << QSize(800, 700);
    }
}

void tst_PatientPageFollow::theNewSamplesLinkLeavesTheHeadingReadable()
{
    // Results enter above the rows the operator points at: the link that counts them and the
    // list's title share the heading, neither over the other.
    QFETCH(QString, language);
    QFETCH(QSize, page);
    showLongDay(page, 60, language);
    if (QTest::currentTestFailed())
        return;
    for (const char *event : {"scroll:5", "point:8", "result", "result", "result"}) {
        act(QString::fromLatin1(event));
        if (QTest::currentTestFailed())
            return;
    }
    QPushButton *link = newAboveButton();
    QVERIFY(link->isVisible());
    auto *title = qobject_cast<QLabel *>(link->parentWidget());
    QVERIFY(title);
    const QSize text = title->fontMetrics().size(Qt::TextSingleLine, title->text());
    const QRect titleText = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, text,
                                                title->contentsRect());
    QVERIFY2(!titleText.intersects(link->geometry()),
             qPrintable(QStringLiteral("title %1 at x %2-%3, link at x %4-%5")
                            .arg(title->text())
                            .arg(titleText.left())
                            .arg(titleText.right())
                            .arg(link->geometry().left())
                            .arg(link->geometry().right())));
    QVERIFY(title->rect().contains(link->geometry()));
    QVERIFY(title->rect().contains(titleText));
}
