#include "patient/ui/PatientListColumns.h"

#include "database/TableNames.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVector>

#include <algorithm>

namespace {

namespace Patients = PatientInfoTable;

// The most a column takes, in average characters of the list's font: a name or a case number
// longer than this is elided. A check time and an analyzer's number always show whole (0).
int mostCharacters(int column)
{
    switch (column) {
    case Patients::PatientNameColumn:
        return 30;
    case Patients::PatientIdColumn:
        return 22;
    case Patients::ChkDatetimeColumn:
    case Patients::MachineIdColumn:
        return 0;
    default:
        return 18;
    }
}

// Where the room is short the columns give up width in this order, the name first: the check
// time and the analyzer, which tell the samples apart, last.
constexpr int kGivingUp[] = {Patients::PatientNameColumn, Patients::PatientIdColumn,
                             Patients::PatientSexColumn,  Patients::PatientAgeColumn,
                             Patients::MachineIdColumn,   Patients::ChkDatetimeColumn};

// The least a column gives up to where the view has the room.
constexpr int kLeastColumn = 90;
// Around a caption, as PatientTableView::fitColumnsToCaptions gives it.
constexpr int kCaptionMargins = 20;

} // namespace

PatientListColumns::PatientListColumns(QTableView *view)
    : m_view(view)
{
}

int PatientListColumns::cellWidth(int row, int column) const
{
    return m_view->sizeHintForIndex(m_view->model()->index(row, column)).width()
        + (m_view->showGrid() ? 1 : 0);
}

int PatientListColumns::mostWidth(int column, int measured) const
{
    const int most = mostCharacters(column);
    if (most <= 0)
        return measured;
    const int average = std::max(1, m_view->fontMetrics().averageCharWidth());
    // A cell's text stands within the style's margins.
    const int margins =
        2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    return most * average + margins;
}

bool PatientListColumns::entered(int first, int last, int most)
{
    const QAbstractItemModel *model = m_view->model();
    const int end = std::min({last + 1, first + std::max(0, most), model->rowCount()});
    bool more = false;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (m_view->isColumnHidden(column))
            continue;
        int widest = 0;
        for (int row = std::max(0, first); row < end; ++row)
            widest = std::max(widest, cellWidth(row, column));
        const int need = std::min(widest, mostWidth(column, widest));
        // Each longer text once: a column the room keeps narrower than its need is not
        // fitted again at every sample that needs as much.
        if (need <= m_entered.value(column))
            continue;
        m_entered.insert(column, need);
        more = more || need > m_view->columnWidth(column);
    }
    return more;
}

void PatientListColumns::fit(int top, int rows)
{
    const QAbstractItemModel *model = m_view->model();
    const int room = m_view->viewport()->width();
    QVector<int> shown;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!m_view->isColumnHidden(column))
            shown.append(column);
    }
    if (shown.isEmpty() || room <= 0)
        return;
    const int bottom = std::min(model->rowCount(), top + rows);
    // A column gives up width down to the least, or to what its texts need where that is
    // less (a sex, an age): the room goes to the columns that need it.
    const int least = std::min(kLeastColumn, room / int(shown.size()));

    QHash<int, int> wanted;
    QHash<int, int> floor;
    QHash<int, int> ceiling;
    int others = 0;
    const QFontMetrics captions(m_view->horizontalHeader()->font());
    for (int column : qAsConst(shown)) {
        // The caption as the header shows it (the list's rule for captions), the widest text
        // in sight or of the samples that entered since the list opened.
        int width =
            captions.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString())
            + kCaptionMargins + (m_view->showGrid() ? 1 : 0);
        for (int row = top; row < bottom; ++row)
            width = std::max(width, cellWidth(row, column));
        width = std::max(width, m_entered.value(column));
        ceiling.insert(column, mostWidth(column, width));
        width = std::min(width, ceiling.value(column));
        wanted.insert(column, width);
        floor.insert(column, std::min(least, width));
        if (column != Patients::PatientNameColumn)
            others += width;
    }
    int narrowest = least;
    for (int width : qAsConst(floor))
        narrowest = std::min(narrowest, width);
    m_view->horizontalHeader()->setMinimumSectionSize(narrowest);
    // The name takes only what the other columns leave; where even they do not fit, they
    // give up what is missing in turn.
    int &name = wanted[Patients::PatientNameColumn];
    name = std::clamp(room - others, floor.value(Patients::PatientNameColumn), name);
    int over = others + name - room;
    // Where there is room to spare, the name and the case number take it up to their most
    // widths: the rows in sight are only the first of the list, and a longer name or number
    // coming later then still shows whole, without the columns moving under the operator.
    for (int column : {int(Patients::PatientNameColumn), int(Patients::PatientIdColumn)}) {
        if (over >= 0 || !wanted.contains(column))
            continue;
        int &width = wanted[column];
        const int grow = std::clamp(ceiling.value(column) - width, 0, -over);
        width += grow;
        over += grow;
    }
    for (int column : kGivingUp) {
        if (over <= 0)
            break;
        if (!wanted.contains(column))
            continue;
        int &width = wanted[column];
        const int give = std::clamp(width - floor.value(column), 0, over);
        width -= give;
        over -= give;
    }
    for (int column : qAsConst(shown))
        m_view->setColumnWidth(column, wanted.value(column));
}
