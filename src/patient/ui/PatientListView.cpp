#include "patient/ui/PatientListView.h"

#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "patient/DayRange.h"
#include "patient/ui/PatientInfoDisplayModel.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

namespace Patients = PatientInfoTable;

} // namespace

PatientListView::PatientListView(QWidget *parent)
    : PatientTableView(parent)
    , m_columns(this)
    , m_typing(QApplication::keyboardInputInterval())
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTextElideMode(Qt::ElideRight);
    // A pointer moved over the rows is the operator at work in the list (PatientListAnchor).
    viewport()->setMouseTracking(true);
    // Fitted when a list opens and when a sample enters that needs more, not by the header at
    // every change: one long name would otherwise take the list, and measuring every row costs
    // the window its time.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_list = AccessInterface::instance()->patientListModel();
    // Results stored in a burst enter the list together, a few times a second: the road
    // stores them at its pace, and the operator still sees each within a quarter second.
    m_list->setArrivalInterval(kArrivalMs);
    m_shown = new PatientInfoDisplayModel(this);
    m_shown->setSourceModel(m_list);
    setModel(m_shown);
    // Name (with the tick), sex, age, case number, check time and analyzer.
    for (int column = Patients::BedIdColumn; column < Patients::ColumnCount; ++column)
        hideColumn(column);
    hideColumn(Patients::AgeUnitColumn);
    showColumn(Patients::MachineIdColumn);

    connect(m_shown, &QAbstractItemModel::modelReset, this, &PatientListView::listReset);
    connect(m_shown, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { m_layoutCurrent = sampleAt(currentIndex().row()); });
    connect(m_shown, &QAbstractItemModel::layoutChanged, this, &PatientListView::listReread);
    connect(m_shown, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &PatientListView::tellAnchor);
    connect(m_shown, &QAbstractItemModel::rowsInserted, this, &PatientListView::rowsEntered);
    connect(m_shown, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &PatientListView::tellAnchor);
    connect(m_shown, &QAbstractItemModel::rowsRemoved, this, &PatientListView::rowsLeft);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PatientListView::scrolled);

    // Over the item view's own bar, which spans the slice only: beside it in the box the
    // scroll area keeps it in, which the area raises above the rows, not the bar within it.
    m_wholeBar = new QScrollBar(Qt::Vertical, verticalScrollBar()->parentWidget());
    m_wholeBar->setFocusPolicy(Qt::NoFocus); // the keys stay the list's
    m_wholeBar->hide();
    connect(m_wholeBar, &QScrollBar::valueChanged, this, &PatientListView::scrollWholeTo);
    connect(m_list, &PatientListModel::sliceAboutToShift, this, &PatientListView::tellAnchor);
    connect(m_list, &PatientListModel::sliceShifted, this, &PatientListView::shiftedOutside);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_currentOutside = SampleKey(); });
}

void PatientListView::showDay(const DayRange &day, const QString &machineId)
{
    QString filter = QStringLiteral("%1 >= %2 and %1 <= %3")
                         .arg(Patients::Sample_ChkDatetime)
                         .arg(day.first)
                         .arg(day.last);
    if (!machineId.isEmpty())
        filter = SqlText::equals(Patients::Machine_ID, machineId) + QStringLiteral(" and ")
            + filter;
    m_list->setFilter(filter);
}

void PatientListView::showAll()
{
    m_list->setFilter(QString());
}

void PatientListView::selectRow(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = m_shown->index(row, 0);
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setCurrentIndex(index);
}

bool PatientListView::selectSampleInPlace(const SampleKey &key)
{
    m_list->enterArrived();
    const int whole = m_list->wholeRowOf(key);
    if (whole < 0)
        return false;
    const int row = m_list->sliceRowOf(whole);
    if (row < 0) {
        // Beyond the slice: current again once the view comes back to it.
        m_currentOutside = key;
        return true;
    }
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectRow(row);
    setAutoScroll(scrolls);
    return true;
}

bool PatientListView::selectSample(const SampleKey &key)
{
    // A sample the page has just stored may still wait to enter.
    m_list->enterArrived();
    const int whole = m_list->wholeRowOf(key);
    if (whole < 0)
        return false;
    if (m_list->sliceRowOf(whole) < 0)
        showWholeRow(whole);
    selectRow(m_list->sliceRowOf(whole));
    return true;
}

SampleKey PatientListView::sampleAt(int row) const
{
    return row >= 0 ? m_list->sampleKey(row) : SampleKey();
}

void PatientListView::tickAll(bool ticked)
{
    if (ticked)
        m_list->tickAll();
    else
        m_list->clearTicks();
    viewport()->update();
}

QVector<SampleKey> PatientListView::tickedSamples() const
{
    return m_list->tickedSamples();
}

void PatientListView::scrollToNewest()
{
    scrollWholeTo(0);
}

QScrollBar *PatientListView::listScrollBar() const
{
    return m_list->isSliced() ? m_wholeBar : verticalScrollBar();
}

void PatientListView::setShownSample(std::function<SampleKey()> shown)
{
    m_shownSample = std::move(shown);
}

bool PatientListView::nearSliceEdge(int top) const
{
    // Within a quarter of the slice from an edge that more of the list lies beyond.
    const int rows = model()->rowCount();
    const int margin = rows / 4;
    const int first = m_list->sliceFirst();
    return (first > 0 && top < margin)
        || (first + rows < m_list->wholeRows() && top > verticalScrollBar()->maximum() - margin);
}

void PatientListView::scrollWholeTo(int top)
{
    QScrollBar *bar = verticalScrollBar();
    top = std::clamp(top, 0, std::max(0, m_list->wholeRows() - 1));
    if (m_list->isSliced() && nearSliceEdge(top - m_list->sliceFirst()))
        moveSlice(top + rowsInSight() / 2 - model()->rowCount() / 2);
    // A moved slice may leave the item view's bar where it stood: the view is told anyway.
    const int local = top - m_list->sliceFirst();
    if (bar->value() == local)
        scrolled(local);
    else
        bar->setValue(local);
}

void PatientListView::showWholeRow(int row)
{
    scrollWholeTo(row - rowsInSight() / 2);
}

void PatientListView::bringBackCurrent()
{
    if (!m_currentOutside.isValid() || currentIndex().isValid())
        return;
    const int whole = m_list->wholeRowOf(m_currentOutside);
    if (whole >= 0)
        showWholeRow(whole);
}

void PatientListView::moveSlice(int first)
{
    // The rows leaving the slice take the view's indexes with them; the view's top is set
    // again by the caller, in the whole list's rows.
    m_movingSlice = true;
    m_list->setSliceFirst(first);
    m_movingSlice = false;
    restoreCurrent();
}

void PatientListView::restoreCurrent()
{
    if (!m_currentOutside.isValid() || currentIndex().isValid())
        return;
    const int row = m_list->rowOf(m_currentOutside);
    if (row < 0)
        return;
    // The form has shown the sample all along: made current again, it is not chosen anew.
    if (!m_shownSample || m_shownSample() == m_currentOutside) {
        const QSignalBlocker quiet(selectionModel());
        selectionModel()->setCurrentIndex(
            m_shown->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        viewport()->update();
    }
    m_currentOutside = SampleKey();
}

void PatientListView::followSlice()
{
    // Scrolled by the wheel or a key near the slice's edge: the slice moves once the item
    // view is done with the event, not under it.
    if (m_followDue || !nearSliceEdge(verticalScrollBar()->value()))
        return;
    m_followDue = true;
    QTimer::singleShot(0, this, [this] {
        m_followDue = false;
        if (nearSliceEdge(verticalScrollBar()->value()))
            scrollWholeTo(m_list->sliceFirst() + verticalScrollBar()->value());
    });
}

void PatientListView::syncWholeBar()
{
    if (!m_wholeBar)
        return; // the view is still being made
    const bool sliced = m_list->isSliced();
    const Qt::ScrollBarPolicy policy = sliced ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    if (!sliced) {
        m_wholeBar->hide();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    const int first = m_list->sliceFirst();
    const int below = m_list->wholeRows() - first - model()->rowCount();
    const QSignalBlocker quiet(m_wholeBar);
    m_wholeBar->setRange(0, first + bar->maximum() + below);
    m_wholeBar->setPageStep(bar->pageStep());
    m_wholeBar->setSingleStep(bar->singleStep());
    m_wholeBar->setValue(first + bar->value());
    m_wholeBar->setGeometry(bar->geometry());
    m_wholeBar->show();
    m_wholeBar->raise();
}

int PatientListView::rowsInSight() const
{
    return viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
}

void PatientListView::tellAnchor()
{
    // The anchor counts in the whole list's rows.
    const int first = m_list->sliceFirst();
    const int top = verticalScrollBar()->value();
    m_anchor.setSight(first + top, rowsInSight());
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (isVisible() && viewport()->rect().contains(pointer)) {
        const int row = rowAt(pointer.y());
        m_anchor.setPointerRow(first + (row >= 0 ? row : model()->rowCount()));
    } else {
        m_anchor.setPointerOffRows();
    }
    const QModelIndex current = currentIndex();
    m_anchor.setSelectedRow(
        current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex())
            ? first + current.row()
            : -1);
    QVector<int> ticked;
    if (m_list->hasTicks()) {
        const int end = std::min(top + rowsInSight(), model()->rowCount());
        for (int row = top; row < end; ++row) {
            if (m_list->isTicked(m_list->sampleKey(row)))
                ticked.append(first + row);
        }
    }
    m_anchor.setTickedRows(ticked);
}

void PatientListView::rowsEntered(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int slice = m_list->sliceFirst();
    keepTop(m_anchor.rowsEntered(slice + first, last - first + 1) - slice);
    // Columns fitted to an empty list fit the first rows that show, and fit again for a
    // sample whose text needs more than its column gives (a screenful of a burst is measured).
    if (m_columns.entered(first, last, rowsInSight()))
        m_fitDue = true;
    if (m_fitDue)
        fitWhenShown();
}

void PatientListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    if (!parent.isValid() && current.isValid() && current.row() >= start
        && current.row() <= end) {
        // The item view would make a neighbour current: the form would then show a sample
        // the operator never chose.
        selectionModel()->clear();
        emit currentSampleLeft();
    }
    PatientTableView::rowsAboutToBeRemoved(parent, start, end);
}

void PatientListView::rowsLeft(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int slice = m_list->sliceFirst();
    keepTop(m_anchor.rowsLeft(slice + first, last - first + 1) - slice);
}

void PatientListView::shiftedOutside(int first, int count)
{
    const int top = count > 0 ? m_anchor.rowsEntered(first, count)
                              : m_anchor.rowsLeft(first, -count);
    keepTop(std::max(0, top - m_list->sliceFirst()));
    if (count < 0 && m_currentOutside.isValid() && m_list->wholeRowOf(m_currentOutside) < 0) {
        // The current sample left the list while the slice stood away from it.
        m_currentOutside = SampleKey();
        emit currentSampleLeft();
    }
}

void PatientListView::keepTop(int top)
{
    if (top != verticalScrollBar()->value()) {
        m_keptTop = top;
        updateGeometries();
        verticalScrollBar()->setValue(top);
    }
    scrolled(verticalScrollBar()->value());
}

void PatientListView::scrolled(int top)
{
    if (m_laying || m_movingSlice)
        return;
    topAtTop();
    m_anchor.scrolledTo(m_list->sliceFirst() + top);
    if (top < m_keptTop) {
        // Scrolled up, the room kept past the list's end shrinks with the view.
        m_keptTop = top;
        updateGeometries();
    }
    if (m_anchor.newAbove() != m_lastNewAbove) {
        m_lastNewAbove = m_anchor.newAbove();
        emit newAboveChanged(m_lastNewAbove);
    }
    followSlice();
    syncWholeBar();
}

void PatientListView::updateGeometries()
{
    if (m_laying) {
        PatientTableView::updateGeometries();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    const int kept = m_keptTop;
    const int value = bar->value();
    // The item view's own layout sets the scroll bar to the list's length, which a kept top
    // past it does not fit, and the view is put back where it stood: neither is a scroll of
    // the operator's.
    m_laying = true;
    PatientTableView::updateGeometries();
    // A short list cannot scroll by the rows that entered above: the view may stand past
    // its end, blank below, until the operator scrolls up.
    if (kept > bar->maximum()) {
        m_keptTop = kept;
        bar->setMaximum(std::min(kept, std::max(0, model()->rowCount() - 1)));
        bar->setValue(value);
    } else {
        m_keptTop = 0;
    }
    m_laying = false;
    topAtTop();
    syncWholeBar();
}

void PatientListView::topAtTop()
{
    // At the scroll bar's end the item view puts the last row at the bottom; for a list
    // kept past its end that would push every row down, away from where it stood.
    QHeaderView *rows = verticalHeader();
    if (rows->offset() < 0) {
        rows->setOffsetToSectionPosition(verticalScrollBar()->value());
        viewport()->update();
    }
}

void PatientListView::listReread()
{
    const SampleKey lost = currentIndex().isValid() ? SampleKey() : m_layoutCurrent;
    m_layoutCurrent = SampleKey();
    if (!lost.isValid())
        return;
    if (m_movingSlice) {
        // The slice moved away from the current sample: it stays the form's.
        m_currentOutside = lost;
        return;
    }
    if (m_list->isSliced() && m_list->wholeRowOf(lost) >= 0) {
        // Read again, the list still holds the current sample, beyond the slice: the slice
        // goes to it once every view has taken the new layout.
        m_currentOutside = lost;
        QTimer::singleShot(0, this, &PatientListView::bringBackCurrent);
        return;
    }
    // Read again, the list no longer holds the current sample: as when it leaves.
    selectionModel()->clear();
    emit currentSampleLeft();
}

void PatientListView::listReset()
{
    m_anchor.listReset();
    m_currentOutside = SampleKey();
    m_keptTop = 0;
    verticalScrollBar()->setValue(0);
    scrolled(0);
    m_columns.listReset();
    m_fitDue = true;
    fitWhenShown();
}

void PatientListView::fitWhenShown()
{
    // Once the view has laid out the new rows.
    QTimer::singleShot(0, this, [this] {
        if (m_fitDue)
            fitColumnsToRows();
    });
}

void PatientListView::resizeEvent(QResizeEvent *event)
{
    PatientTableView::resizeEvent(event);
    // The most widths are shares of the room: another room, another fit.
    fitWhenShown();
    m_fitDue = true;
}

void PatientListView::fitColumnsToRows()
{
    if (!isVisible() || viewport()->width() <= 0)
        return;
    m_fitDue = model()->rowCount() == 0;
    m_columns.fit(std::max(0, rowAt(0)), rowsInSight());
}

bool PatientListView::showsElided(const QModelIndex &index) const
{
    return sizeHintForIndex(index).width() > visualRect(index).width();
}

bool PatientListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A text elided to its column shows whole where the pointer rests.
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && showsElided(index))
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(),
                               visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return PatientTableView::viewportEvent(event);
}

void PatientListView::showEvent(QShowEvent *event)
{
    PatientTableView::showEvent(event);
    // The list may come up under a pointer left there (where the log-in's button was): resting
    // there, it is nobody's work in the list.
    m_restingAt = QCursor::pos();
    m_resting = true;
}

void PatientListView::wheelEvent(QWheelEvent *event)
{
    m_anchor.touched();
    PatientTableView::wheelEvent(event);
}

void PatientListView::mousePressEvent(QMouseEvent *event)
{
    m_anchor.touched();
    // Held until the release tells whether both fell on one sample. Whatever the button: the
    // list has no menu, and the item view makes the row of any press current.
    m_pressWaits = true;
    m_pressPos = event->pos();
    m_pressButton = event->button();
    m_pressModifiers = event->modifiers();
    m_pressRow = rowAt(event->pos().y());
    m_pressSample = sampleAt(m_pressRow);
    m_pressRowTop = m_pressRow >= 0 ? rowViewportPosition(m_pressRow) : 0;
    event->accept();
}

void PatientListView::mouseMoveEvent(QMouseEvent *event)
{
    // A window coming up or going away under a resting pointer may bring a move to where it
    // rests; any other move is the operator's hand.
    if (!m_resting || event->globalPos() != m_restingAt) {
        m_resting = false;
        m_anchor.touched();
    }
    // No dragged selection: one sample at a time, and only by a press and release on it. A
    // button may be down that the list never heard pressed (a window above took the press: a
    // drop-down closing on it): the item view would select by dragging then, unasked, and
    // scroll along at its edge.
    if (m_pressWaits || event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    PatientTableView::mouseMoveEvent(event);
}

void PatientListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressWaits || event->button() != m_pressButton) {
        // Its press went to a window above: the item view would take it for a click on the
        // row it last heard pressed.
        event->accept();
        return;
    }
    m_pressWaits = false;
    const int row = rowAt(event->pos().y());
    if ((row < 0) != (m_pressRow < 0) || sampleAt(row) != m_pressSample) {
        // The rows moved, or the hand did: what was pressed is not what was released on.
        event->accept();
        return;
    }
    // A click on a tick box ticks and leaves the current sample as it is; only the left
    // button ticks, the others choose the row.
    const bool ticks =
        m_pressButton == Qt::LeftButton && onTickBox(indexAt(m_pressPos), m_pressPos);
    if (!ticks && !mayMakeCurrent(m_pressSample)) {
        event->accept();
        return;
    }
    // Results may have entered while the operator was asked: the press and the release go
    // to the sample's row where it stands now.
    QPoint at = m_pressPos;
    QPoint releasedAt = event->pos();
    if (m_pressRow >= 0) {
        const int now = m_list->rowOf(m_pressSample);
        if (now < 0) {
            event->accept();
            return;
        }
        const int shift = rowViewportPosition(now) - m_pressRowTop;
        at.ry() += shift;
        releasedAt.ry() += shift;
    }
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport()->mapToGlobal(at), m_pressButton,
                      m_pressButton, m_pressModifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, releasedAt,
                        viewport()->mapToGlobal(releasedAt), event->button(), event->buttons(),
                        event->modifiers());
    PatientTableView::mousePressEvent(&press);
    PatientTableView::mouseReleaseEvent(&release);
    event->setAccepted(release.isAccepted());
}

void PatientListView::setLeaveCheck(std::function<bool(const SampleKey &)> check)
{
    m_leaveCheck = std::move(check);
}

bool PatientListView::onTickBox(const QModelIndex &index, const QPoint &pos) const
{
    if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid())
        return false;
    // Where the delegate draws the box and takes its clicks.
    QStyleOptionViewItem option = viewOptions();
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
        .contains(pos);
}

bool PatientListView::mayMakeCurrent(const SampleKey &next) const
{
    if (!next.isValid() || !m_leaveCheck)
        return true;
    return m_leaveCheck(next);
}

QModelIndex PatientListView::keyTarget(const QKeyEvent *event)
{
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: return QModelIndex();
    }
    const QModelIndex target = moveCursor(action, event->modifiers());
    return target.row() == currentIndex().row() ? QModelIndex() : target;
}

void PatientListView::keyPressEvent(QKeyEvent *event)
{
    m_anchor.touched();
    if (m_list->isSliced() && (event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        toListEnd(event->key() == Qt::Key_End);
        event->accept();
        return;
    }
    // A key moves on from the current sample, wherever the slice stands.
    if (m_list->isSliced() && m_currentOutside.isValid() && keyTarget(event).isValid())
        bringBackCurrent();
    const QModelIndex target = keyTarget(event);
    if (target.isValid() && !sampleAt(target.row()).isValid()) {
        // Down the list past its last sample, onto the rows without a key, as a click there
        // does not either; the key stops at the last sample.
        event->accept();
        makeCurrent(lastSampleRow(target.row()));
        return;
    }
    if (target.isValid() && !mayMakeCurrent(sampleAt(target.row()))) {
        event->accept();
        return;
    }
    PatientTableView::keyPressEvent(event);
}

void PatientListView::focusInEvent(QFocusEvent *event)
{
    m_takingFocus = true;
    PatientTableView::focusInEvent(event);
    m_takingFocus = false;
}

QModelIndex PatientListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The item view asks for the first row to make current as it takes the focus.
    if (m_takingFocus)
        return QModelIndex();
    return PatientTableView::moveCursor(action, modifiers);
}

int PatientListView::lastSampleRow(int row) const
{
    // The rows without a key stand after every sample, from the list's keyed count on.
    return std::min(row, m_list->keyedRows() - 1 - m_list->sliceFirst());
}

void PatientListView::makeCurrent(int row)
{
    if (row < 0 || row == currentIndex().row() || !mayMakeCurrent(sampleAt(row)))
        return;
    selectRow(row);
}

void PatientListView::toListEnd(bool last)
{
    // The slice moves to the end first; the item view would stop at the slice's.
    scrollWholeTo(last ? m_list->wholeRows() - 1 : 0);
    makeCurrent(last ? lastSampleRow(model()->rowCount() - 1) : 0);
}

void PatientListView::keyboardSearch(const QString &search)
{
    // A name's first letters typed reach its sample as the item view's own search would, but
    // only a sample, and only once the page allows it: the view's search would make a row
    // current before anyone could ask.
    m_anchor.touched();
    const int rows = model()->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = currentIndex();
    const PatientListTyping::Search typed =
        m_typing.typed(search, Clock::monotonicMs(), current.isValid());
    if (typed.text.isEmpty())
        return;
    int from = current.isValid() ? current.row() + (typed.fromNext ? 1 : 0) : 0;
    from %= rows;
    const QModelIndexList found =
        model()->match(model()->index(from, Patients::PatientNameColumn), Qt::DisplayRole,
                       typed.text, 1, Qt::MatchStartsWith | Qt::MatchWrap);
    if (found.isEmpty())
        return;
    // The rows without a key stand last: a name found there wraps on to the top.
    int row = found.constFirst().row();
    if (!sampleAt(row).isValid()) {
        const QModelIndexList above =
            model()->match(model()->index(0, Patients::PatientNameColumn), Qt::DisplayRole,
                           typed.text, 1, Qt::MatchStartsWith);
        row = above.isEmpty() || !sampleAt(above.constFirst().row()).isValid()
            ? -1
            : above.constFirst().row();
    }
    makeCurrent(row);
}
