#pragma once

#include "database/SampleKey.h"
#include "patient/PatientListAnchor.h"
#include "patient/PatientListTyping.h"
#include "patient/ui/PatientListColumns.h"
#include "patient/ui/PatientTableView.h"

#include <QPoint>
#include <QVector>

#include <functional>

class PatientInfoDisplayModel;
class QScrollBar;
class PatientListModel;
struct DayRange;

// The patient page's list of samples: its own list model (PatientListModel), newest first,
// through the page's look (PatientInfoDisplayModel); the day and analyzer it lists, or every
// sample; and the operator's ticks, which belong to samples.
//
// Nothing moves under the operator's hand: samples entering above the rows in sight while
// the pointer the operator moved there rests on the list, a sample is selected or ticked in
// sight, or the list is scrolled, scroll the view by as many rows (PatientListAnchor holds the
// rule), and the view says how many new samples stand above (newAboveChanged). A pointer that
// has rested where it was since the list came up under it holds nothing. A press and its
// release that fall on different samples act on neither: no selection, no tick; nor does a
// drag or a release whose press a window above took. Rows without a key are shown, never
// made current: a key stops at the last sample above them.
//
// A long list (显示全部 over a big file) reaches the view as a slice of it (PatientListModel);
// the scroll bar the operator sees spans the whole list, and the slice follows it, the
// keys and the wheel. The current sample stays the form's while the slice stands away from
// it, and is current again when the slice comes back to it.
//
// Columns are fitted to the rows in sight when a list opens, and again when a sample enters
// that needs more, each within a most width (PatientListColumns), so one long name cannot
// push the others out of the view; a longer text is elided and shows whole as the cell's
// tooltip.
class PatientListView final : public PatientTableView
{
    Q_OBJECT
public:
    // How long results stored in a burst wait to enter the list together.
    static constexpr int kArrivalMs = 250;

    explicit PatientListView(QWidget *parent);

    PatientListModel *list() const { return m_list; }

    // The samples of `day`, of the analyzer `machineId` when one is given.
    void showDay(const DayRange &day, const QString &machineId);
    void showAll();
    // Makes the row current and selected; nothing for -1.
    void selectRow(int row);
    // The sample's row made current and selected; false when the list does not hold it.
    bool selectSample(const SampleKey &key);
    // The sample made current and selected again where it stands, the view left where the
    // operator has it (after a print run); false when the list does not hold it.
    bool selectSampleInPlace(const SampleKey &key);
    SampleKey sampleAt(int row) const;

    void tickAll(bool ticked);
    QVector<SampleKey> tickedSamples() const;

    int newAbove() const { return m_anchor.newAbove(); }
    // Up to the newest samples.
    void scrollToNewest();
    // The scroll bar the operator sees: over the whole list.
    QScrollBar *listScrollBar() const;
    // The sample the page's form shows: the one made current again when the slice comes
    // back to it.
    void setShownSample(std::function<SampleKey()> shown);
    // Each shown column as wide as its caption and the rows in sight need, within its most
    // width; the name column takes only what the others leave.
    void fitColumnsToRows();

    // Asked before a click or a key makes `next` the current sample; false leaves the list's
    // selection as it is (the page asks about the form's unsaved typing here).
    void setLeaveCheck(std::function<bool(const SampleKey &next)> check);

    void keyboardSearch(const QString &search) override;

signals:
    void newAboveChanged(int count);
    // The current sample is leaving the list; the view then has no current row, instead of
    // making the next sample current in its place.
    void currentSampleLeft();

protected:
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Taking the focus makes no row current: the item view would make the first one current
    // (the focus coming back after a window closed), and the form would show a sample the
    // operator never chose.
    void focusInEvent(QFocusEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void listReset();
    void listReread();
    // Before a change, what stands in sight and what the operator holds there.
    void tellAnchor();
    void rowsEntered(const QModelIndex &parent, int first, int last);
    void rowsLeft(const QModelIndex &parent, int first, int last);
    void keepTop(int top);
    void scrolled(int top);
    void shiftedOutside(int first, int count);
    // The view's top at the whole list's row `top`, the slice moved there when its edge is
    // near; the current sample set again when the slice comes back to it.
    void scrollWholeTo(int top);
    // The whole list's row in the middle of the view.
    void showWholeRow(int row);
    // The slice back at the current sample it stood away from.
    void bringBackCurrent();
    void moveSlice(int first);
    void restoreCurrent();
    void followSlice();
    void syncWholeBar();
    // Ctrl+End and Ctrl+Home on a sliced list: the whole list's last or first sample current.
    void toListEnd(bool last);
    // Whether the view's top (a row of the slice) is near an edge the slice should move past.
    bool nearSliceEdge(int top) const;
    void topAtTop();
    void fitWhenShown();
    bool showsElided(const QModelIndex &index) const;
    int rowsInSight() const;
    bool mayMakeCurrent(const SampleKey &next) const;
    bool onTickBox(const QModelIndex &index, const QPoint &pos) const;
    // The row a key press would make current (invalid for any other key).
    QModelIndex keyTarget(const QKeyEvent *event);
    // The last row at or above `row` that holds a sample (-1 when none does).
    int lastSampleRow(int row) const;
    // The row current and selected, once the page allows it; nothing for -1 or the current.
    void makeCurrent(int row);

    PatientListModel *m_list = nullptr;
    PatientInfoDisplayModel *m_shown = nullptr;
    PatientListAnchor m_anchor;
    PatientListColumns m_columns;
    PatientListTyping m_typing;
    QScrollBar *m_wholeBar = nullptr;
    bool m_movingSlice = false;
    bool m_followDue = false;
    // The current sample while the slice stands away from it.
    SampleKey m_currentOutside;
    std::function<SampleKey()> m_shownSample;
    int m_lastNewAbove = 0;
    // A scroll past the list's natural end, so that rows entering above a short list still
    // keep the rows in sight where they are; it shrinks as the operator scrolls up.
    int m_keptTop = 0;
    bool m_laying = false;
    bool m_fitDue = true;
    bool m_takingFocus = false;
    // A press waits for its release: on the same sample both act, else neither.
    bool m_pressWaits = false;
    QPoint m_pressPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::KeyboardModifiers m_pressModifiers;
    SampleKey m_pressSample;
    int m_pressRow = -1;
    int m_pressRowTop = 0; // where the pressed row stood in the viewport
    SampleKey m_layoutCurrent; // the current sample while the list is read again
    // Where the pointer rested as the list came up; a move that leaves it is the operator's.
    QPoint m_restingAt;
    bool m_resting = false;
    std::function<bool(const SampleKey &)> m_leaveCheck;
};
