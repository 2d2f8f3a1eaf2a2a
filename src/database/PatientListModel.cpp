#include "database/PatientListModel.h"

#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace {

namespace P = PatientInfoTable;
constexpr int kTickColumn = P::PatientNameColumn;
// Nothing is listed until a list is chosen: the start-up reads no sample.
const QString kNothing = QStringLiteral("0 = 1");

void sortInListOrder(QVector<SampleKey> &keys)
{
    std::sort(keys.begin(), keys.end(), PatientListOrder::before);
}

} // namespace

PatientListModel::PatientListModel(QObject *parent)
    : QAbstractTableModel(parent), m_windows(kMaxWindows, 2 * kWindowRows)
{
    m_reader.setFilter(kNothing);
    m_arrivalTimer = new ClockTimer(this);
    m_arrivalTimer->setSingleShot(true);
    connect(m_arrivalTimer, &ClockTimer::timeout, this, &PatientListModel::enterArrived);
    connect(SampleStore::instance(), &SampleStore::samplesChanged, this,
            &PatientListModel::onSamplesChanged);
}

int PatientListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sliceRows;
}

int PatientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : P::ColumnCount;
}

QVariant PatientListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PatientListRow *row = rowAt(index.row());
    if (!row)
        return {};
    if (role == Qt::CheckStateRole) {
        if (index.column() != kTickColumn || !row->key.isValid())
            return {};
        return m_ticks.isTicked(row->key) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row->values.value(index.column());
    return {};
}

bool PatientListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != kTickColumn
        || !index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const SampleKey key = sampleKey(index.row());
    if (!key.isValid())
        return false;
    const bool ticked = value.toInt() == Qt::Checked;
    m_ticks.setTicked(key, ticked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (!ticked)
        emit sampleUnticked();
    return true;
}

Qt::ItemFlags PatientListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == kTickColumn && m_sliceFirst + index.row() < m_keyed)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headed by the columns' names, as the shared models are; the windows title them.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < P::ColumnCount) {
        static const QStringList names =
            PatientListReader::columnList().split(QLatin1Char(','));
        return names.at(section);
    }
    // A row is numbered in the whole list, wherever the slice stands.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0
        && section < m_sliceRows)
        return m_sliceFirst + section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PatientListModel::setFilter(const QString &filter)
{
    beginResetModel();
    m_reader.setFilter(filter);
    m_windows.clear();
    // A tick-all ticked the list as it was; the ticks of single samples stay theirs.
    if (m_ticks.isAll())
        m_ticks.clear();
    recount();
    m_sliceFirst = 0;
    m_sliceRows = 0;
    fitSlice();
    endResetModel();
}

void PatientListModel::fitSlice()
{
    // A slice grown past its size by samples entering it keeps them.
    m_sliceRows = std::min(wholeRows(), std::max(m_sliceRows, m_maxSliceRows));
    m_sliceFirst = std::clamp(m_sliceFirst, 0, wholeRows() - m_sliceRows);
}

void PatientListModel::setSliceFirst(int first)
{
    first = std::clamp(first, 0, std::max(0, wholeRows() - m_sliceRows));
    if (first == m_sliceFirst)
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int row = m_sliceFirst + index.row() - first;
        after.append(row >= 0 && row < m_sliceRows ? createIndex(row, index.column())
                                                   : QModelIndex());
    }
    m_sliceFirst = first;
    changePersistentIndexList(before, after);
    emit layoutChanged();
    renumber();
}

void PatientListModel::renumber()
{
    if (m_sliceRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_sliceRows - 1);
}

int PatientListModel::sideOf(int wholeRow, bool entering) const
{
    if (wholeRow < m_sliceFirst || (entering && wholeRow == m_sliceFirst && m_sliceFirst > 0))
        return -1;
    const int end = m_sliceFirst + m_sliceRows;
    return wholeRow < end || (entering && wholeRow == end) ? 0 : 1;
}

void PatientListModel::recount()
{
    // The count takes every stored sample, those waiting to enter too.
    m_arrived.clear();
    m_reader.setUnlisted({});
    m_arrivalTimer->stop();
    const int unkeyed = m_reader.unkeyedCount();
    const int keyed = m_reader.keyedCount(unkeyed);
    m_refused = keyed < 0 || unkeyed < 0;
    m_keyed = std::max(0, keyed);
    m_unkeyed = std::max(0, unkeyed);
    m_refreshDue = false;
}

void PatientListModel::refresh()
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QVector<SampleKey> keys;
    keys.reserve(before.size());
    for (const QModelIndex &index : before)
        keys.append(sampleKey(index.row()));
    m_windows.clear();
    recount();
    fitSlice();
    // A sample the slice no longer reaches loses its index as one that left (the view keeps
    // the current one at hand).
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i) {
        const int row = keys.at(i).isValid() ? rowOf(keys.at(i)) : -1;
        after.append(row >= 0 ? index(row, before.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
    renumber();
}

void PatientListModel::scheduleRefresh() const
{
    // The store's notices kept the list in step, unless the file changed past the store:
    // the list is read again once the view is done asking.
    if (m_refreshDue)
        return;
    m_refreshDue = true;
    qCWarning(lcDatabase) << "patient list: the file no longer holds the rows counted; "
                             "the list is read again";
    QTimer::singleShot(0, const_cast<PatientListModel *>(this), &PatientListModel::refresh);
}

SampleKey PatientListModel::sampleKey(int row) const
{
    const PatientListRow *held = rowAt(row);
    return held ? held->key : SampleKey();
}

int PatientListModel::rowOf(const SampleKey &key) const
{
    return sliceRowOf(wholeRowOf(key));
}

int PatientListModel::sliceRowOf(int wholeRow) const
{
    return wholeRow >= 0 && sideOf(wholeRow, false) == 0 ? wholeRow - m_sliceFirst : -1;
}

int PatientListModel::wholeRowOf(const SampleKey &key) const
{
    if (!key.isValid())
        return -1;
    const int held = m_windows.rowOf(key);
    if (held >= 0)
        return held;
    return m_reader.takes(key) ? placeOf(key) : -1;
}

PatientRecord PatientListModel::record(int row) const
{
    const PatientListRow *held = rowAt(row);
    if (!held)
        return {};
    static const QStringList names = PatientListReader::columnList().split(QLatin1Char(','));
    QVariantMap fields;
    for (int column = 0; column < P::ColumnCount; ++column)
        fields.insert(names.at(column), held->values.value(column));
    return PatientRecord::fromFields(fields);
}

void PatientListModel::setTicked(const SampleKey &key, bool ticked)
{
    m_ticks.setTicked(key, ticked);
    const int row = sliceRowOf(m_windows.rowOf(key));
    if (row >= 0)
        emit dataChanged(index(row, kTickColumn), index(row, kTickColumn),
                         {Qt::CheckStateRole});
}

void PatientListModel::tickAll()
{
    m_ticks.tickAll();
    if (rowCount() > 0)
        emit dataChanged(index(0, kTickColumn), index(rowCount() - 1, kTickColumn),
                         {Qt::CheckStateRole});
}

void PatientListModel::clearTicks()
{
    m_ticks.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, kTickColumn), index(rowCount() - 1, kTickColumn),
                         {Qt::CheckStateRole});
}

QVector<SampleKey> PatientListModel::tickedSamples() const
{
    QVector<SampleKey> keys;
    if (!m_ticks.isAll()) {
        for (const SampleKey &key : m_ticks.keys())
            keys.append(key);
        sortInListOrder(keys);
        return keys;
    }
    const QSet<SampleKey> &unticked = m_ticks.keys();
    for (const SampleKey &key : m_reader.keys()) {
        if (!unticked.contains(key))
            keys.append(key);
    }
    return keys;
}

const PatientListRow *PatientListModel::rowAt(int row) const
{
    return row >= 0 && row < m_sliceRows ? wholeRowAt(m_sliceFirst + row) : nullptr;
}

const PatientListRow *PatientListModel::wholeRowAt(int row) const
{
    if (row < 0 || row >= wholeRows())
        return nullptr;
    if (const PatientListRow *held = m_windows.row(row))
        return held;
    read(row);
    return m_windows.row(row);
}

QVector<int> PatientListModel::pinnedRows() const
{
    // The view's current and selected rows keep their samples' rows at hand, so that a read of
    // the whole list again can carry them over by key.
    QVector<int> rows;
    for (const QModelIndex &index : persistentIndexList())
        rows.append(m_sliceFirst + index.row());
    return rows;
}

void PatientListModel::hold(int first, QVector<PatientListRow> rows, int expected) const
{
    const int got = rows.size();
    m_windows.add(first, std::move(rows), pinnedRows());
    if (got < expected)
        scheduleRefresh();
}

void PatientListModel::read(int row) const
{
    if (row >= m_keyed) {
        readUnkeyed(row);
        return;
    }
    // Next to a held window the list reads on from that window's key.
    const PatientListWindows::Window *above = m_windows.windowAbove(row);
    if (above && row < above->end() + kWindowRows) {
        const PatientListWindows::Window *next = m_windows.windowBelow(row);
        const int count = std::min({kWindowRows, m_keyed - above->end(),
                                    next ? next->first - above->end() : kWindowRows});
        hold(above->end(), m_reader.rowsBelow(&above->rows.constLast().key, 0, count), count);
        return;
    }
    const PatientListWindows::Window *below = m_windows.windowBelow(row);
    if (below && row >= below->first - kWindowRows) {
        const int first = std::max(above ? above->end() : 0, below->first - kWindowRows);
        const int count = below->first - first;
        hold(first, m_reader.rowsAbove(&below->rows.constFirst().key, 0, count), count);
        return;
    }
    readFar(row);
}

void PatientListModel::readFar(int row) const
{
    // A window around the row, reached from the nearest place whose key is known: the top,
    // the end or a held window. Only the rows' keys between are read, from the index.
    const int first = std::clamp(row - kWindowRows / 2, 0, std::max(0, m_keyed - kWindowRows));
    const int end = std::min(first + kWindowRows, m_keyed);
    const int count = end - first;
    const PatientListWindows::Window *above = m_windows.windowAbove(first);
    const PatientListWindows::Window *below = m_windows.windowBelow(end - 1);
    const int fromTop = above ? first - above->end() : first;
    const int fromEnd = below ? below->first - end : m_keyed - end;
    QVector<PatientListRow> rows;
    if (fromTop <= fromEnd) {
        rows = m_reader.rowsBelow(above ? &above->rows.constLast().key : nullptr, fromTop, count);
    } else {
        rows = m_reader.rowsAbove(below ? &below->rows.constFirst().key : nullptr, fromEnd,
                                  count);
    }
    hold(first, std::move(rows), count);
}

void PatientListModel::readUnkeyed(int row) const
{
    const int skip = row - m_keyed;
    const int first = skip - skip % kWindowRows;
    const int count = std::min(kWindowRows, m_unkeyed - first);
    hold(m_keyed + first, m_reader.unkeyedRows(first, count), count);
}

void PatientListModel::onSamplesChanged(SampleStore::Change change,
                                        const QVector<SampleKey> &keys)
{
    if (change == SampleStore::Change::Added) {
        arrived(keys);
        return;
    }
    // Whatever else changed may concern a sample still waiting.
    enterArrived();
    switch (change) {
    case SampleStore::Change::Added:
        break;
    case SampleStore::Change::Removed:
        leave(keys);
        break;
    case SampleStore::Change::Edited:
        edit(keys, true);
        break;
    case SampleStore::Change::TestsEdited:
        // No column of the list changed; a search by a test may take or leave the sample.
        edit(keys, false);
        break;
    }
}

int PatientListModel::placeOf(const SampleKey &key) const
{
    const int known = m_windows.placeOf(key, m_keyed);
    if (known >= 0)
        return known;
    // Counted from the nearest held row above it: a sample entering at the top costs a count
    // of nothing, however long the list.
    const int anchor = m_windows.lastRowAbove(key);
    const PatientListRow *above = anchor >= 0 ? m_windows.peek(anchor) : nullptr;
    const int between = m_reader.countBetween(above ? &above->key : nullptr, key);
    if (between < 0)
        return -1;
    return std::min(anchor + 1 + between, m_keyed);
}

void PatientListModel::arrived(const QVector<SampleKey> &keys)
{
    m_arrived += keys;
    m_reader.setUnlisted(m_arrived);
    const qint64 now = Clock::monotonicMs();
    if (m_arrivalMs == 0 || !m_enteredOnce || now - m_lastEnteredMs >= m_arrivalMs) {
        enterArrived();
        return;
    }
    if (!m_arrivalTimer->isActive())
        m_arrivalTimer->start(int(std::clamp<qint64>(m_lastEnteredMs + m_arrivalMs - now, 0,
                                                     m_arrivalMs)));
}

void PatientListModel::enterArrived()
{
    m_arrivalTimer->stop();
    if (m_arrived.isEmpty())
        return;
    m_enteredOnce = true;
    m_lastEnteredMs = Clock::monotonicMs();
    QVector<SampleKey> keys;
    keys.swap(m_arrived);
    enter(keys);
}

void PatientListModel::insertAt(int row, const PatientListRow &value)
{
    insertBlock(row, {value}, {});
}

void PatientListModel::insertBlock(int first, const QVector<PatientListRow> &rows,
                                   const QVector<SampleKey> &stillUnlisted)
{
    if (rows.isEmpty())
        return;
    const int count = int(rows.size());
    const int side = sideOf(first, true);
    if (side == 0)
        beginInsertRows(QModelIndex(), first - m_sliceFirst, first - m_sliceFirst + count - 1);
    else
        emit sliceAboutToShift();
    for (int i = 0; i < count; ++i) {
        m_windows.insert(first + i, rows.at(i));
        ++m_keyed;
        m_ticks.entered(rows.at(i).key);
    }
    if (side == 0)
        m_sliceRows += count;
    else if (side < 0)
        m_sliceFirst += count;
    // Before the views hear of the rows: what they read then has these rows in.
    m_reader.setUnlisted(stillUnlisted);
    if (side == 0) {
        endInsertRows();
        return;
    }
    emit sliceShifted(first, count);
    if (side < 0)
        renumber();
}

void PatientListModel::removeAt(int row, bool lastGone)
{
    const int side = sideOf(row, false);
    if (side == 0)
        beginRemoveRows(QModelIndex(), row - m_sliceFirst, row - m_sliceFirst);
    else
        emit sliceAboutToShift();
    m_windows.remove(row);
    --m_keyed;
    // Before the views hear of it: what they read then lacks the row.
    if (lastGone)
        m_reader.dropLastGone();
    if (side == 0) {
        --m_sliceRows;
        endRemoveRows();
        return;
    }
    if (side < 0)
        --m_sliceFirst;
    emit sliceShifted(row, -1);
    if (side < 0)
        renumber();
}

void PatientListModel::emitRowChanged(int wholeRow)
{
    const int row = sliceRowOf(wholeRow);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, P::ColumnCount - 1));
}

void PatientListModel::enter(QVector<SampleKey> keys)
{
    // Top first: each place is counted with the samples above it already in (those below it
    // that still wait are not between it and any row above).
    sortInListOrder(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // Samples that enter next to each other go in as one block of rows: a view moves its rows
    // and its header's sections once for the block, not once a sample (a burst at the top of
    // a long list would otherwise move them hundreds of times). A place counted while a block
    // waits is where the sample stands once the block, all above it, is in.
    // Until its row is in, a sample is passed by in every read of the list: those from
    // `nextOut` on once the block is in (any the filter does not take change no read).
    QVector<PatientListRow> block;
    int blockFirst = 0;
    m_reader.setUnlisted(keys);
    const auto insertWaiting = [&](int nextOut) {
        if (block.isEmpty())
            m_reader.setUnlisted(keys.mid(nextOut));
        else
            insertBlock(blockFirst, block, keys.mid(nextOut));
        block.clear();
    };
    for (int i = 0; i < keys.size(); ++i) {
        const SampleKey &key = keys.at(i);
        PatientListRow row;
        if (!m_reader.row(key, &row))
            continue;
        if (m_windows.rowOf(key) >= 0) {
            // Listed already: its row is read again, and no read passes it by.
            insertWaiting(i + 1);
            const int held = m_windows.rowOf(key);
            m_windows.replace(held, row);
            emitRowChanged(held);
            continue;
        }
        int place = placeOf(key);
        if (place >= 0 && !block.isEmpty()) {
            place += int(block.size());
            if (place != blockFirst + block.size()) {
                insertWaiting(i);
                place = placeOf(key);
            }
        }
        if (place < 0) {
            insertWaiting(i);
            m_reader.setUnlisted({});
            scheduleRefresh();
            return;
        }
        if (block.isEmpty())
            blockFirst = place;
        block.append(row);
    }
    insertWaiting(int(keys.size()));
}

void PatientListModel::leave(QVector<SampleKey> keys)
{
    sortInListOrder(keys);
    QVector<SampleKey> going;
    int unheld = 0;
    for (const SampleKey &key : qAsConst(keys)) {
        m_ticks.left(key);
        if (m_windows.rowOf(key) >= 0)
            going.append(key);
        else
            ++unheld;
    }
    // Gone from the file, an unheld sample cannot tell whether the filter took it; the count
    // can, unless only some of them were listed. The count also shows samples that left the
    // file without a notice here (removed at another station): the list is read again.
    const int listedUnheld = m_keyed - int(going.size()) - m_reader.keyedCount();
    if (listedUnheld != 0 && listedUnheld != unheld) {
        refresh();
        return;
    }
    if (listedUnheld != 0)
        going = keys;
    // The file already lacks every one of them, while the list lets them go one at a time: a
    // row read between two removals (a view reading by offset) must stand where the list has
    // it, so the reads count in those still to go, as they pass by samples still to enter.
    // Bottom first, so that the rows of those still to go stay where they are.
    m_reader.setGone(going);
    for (int i = int(going.size()) - 1; i >= 0; --i) {
        int row = m_windows.rowOf(going.at(i));
        if (row < 0)
            row = placeOf(going.at(i));
        if (row < 0 || row >= m_keyed) {
            m_reader.setGone({});
            refresh();
            return;
        }
        removeAt(row, true);
    }
}

void PatientListModel::edit(const QVector<SampleKey> &keys, bool rowsChanged)
{
    QVector<SampleKey> unheld;
    for (const SampleKey &key : keys) {
        const int held = m_windows.rowOf(key);
        if (held < 0) {
            unheld.append(key);
            continue;
        }
        PatientListRow row;
        if (!m_reader.row(key, &row)) {
            // The edit took the sample out of what the filter lists.
            m_ticks.left(key);
            removeAt(held);
        } else if (rowsChanged) {
            m_windows.replace(held, row);
            emitRowChanged(held);
        }
    }
    if (unheld.isEmpty())
        return;
    const int counted = m_reader.keyedCount();
    if (counted == m_keyed)
        return; // nothing entered or left that the list does not hold
    if (unheld.size() != 1 || std::abs(counted - m_keyed) != 1) {
        refresh();
        return;
    }
    const SampleKey &key = unheld.constFirst();
    PatientListRow row;
    const bool taken = m_reader.row(key, &row);
    const int place = placeOf(key);
    if (taken && counted > m_keyed && place >= 0) {
        insertAt(place, row);
    } else if (!taken && counted < m_keyed && place >= 0 && place < m_keyed) {
        m_ticks.left(key);
        removeAt(place);
    } else {
        refresh();
    }
}
