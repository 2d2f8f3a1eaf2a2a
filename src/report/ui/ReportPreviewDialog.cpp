/*
 * Shows a report's pages under a tool bar and keeps the controls in step with two sources: the
 * page view, which reports the page in the middle, and a running preparation, which reports new
 * pages, progress and its end. Page changes go to the spin box through pageChanged(); new pages go
 * through pagesChanged(), which has the view lay them out before it reads the count. The tool bar
 * and the state row have to exist before either path runs, as both write straight into their
 * widgets.
 */
#include "report/ui/ReportPreviewDialog.h"

#include "report/ReportDocument.h"
#include "report/ReportPreparation.h"
#include "report/ui/ReportPageView.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Qt's own print preview pictures, which the print support library carries.
QIcon previewIcon(const char *name)
{
    // The name is the middle of Qt's file name: "zoom-in" gives ".../images/zoom-in-24.png". A
    // name without a picture draws nothing, and the action's text still shows beside it.
    return QIcon(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                     .arg(QLatin1String(name)));
}

} // namespace

// A preparation that is no longer running is dropped at once, as the dialog lives on the signals
// of one at work. With none, the constructor goes straight to preparationEnded(), which enables
// printing and hides the state row.
ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document,
                                         ReportPreparation *preparing, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_preparing(preparing && preparing->isRunning() ? preparing : nullptr)
    , m_view(new ReportPageView(document, this))
{
    setWindowTitle(QCoreApplication::translate("ReportObject", "打印预览"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildToolBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_view, 1);
    layout->addWidget(buildStateRow());
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreviewDialog::pageChanged);
    if (m_preparing) {
        connect(m_preparing, &ReportPreparation::pagesAdded, this,
                &ReportPreviewDialog::pagesChanged);
        connect(m_preparing, &ReportPreparation::progressed, this,
                &ReportPreviewDialog::preparationProgressed);
        connect(m_preparing, &ReportPreparation::finished, this,
                &ReportPreviewDialog::preparationEnded);
        // The click only asks for the stop; the row and the print action change when finished()
        // reaches preparationEnded().
        connect(m_stop, &QPushButton::clicked, m_preparing, &ReportPreparation::cancel);
        // Shows the present count now instead of an empty bar until the next signal.
        preparationProgressed(m_preparing->unitsDone(), m_preparing->units());
    } else {
        preparationEnded();
    }
    pagesChanged();
    // Keys go to the page view from the start, not to the spin box.
    m_view->setFocus();
}

void ReportPreviewDialog::buildToolBar()
{
    m_tools = new QToolBar(this);
    m_tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_print = m_tools->addAction(previewIcon("print"), tr("打印"), this,
                                 &ReportPreviewDialog::printRequested);
    m_tools->addSeparator();
    auto *fits = new QActionGroup(this);
    QAction *width = m_tools->addAction(previewIcon("fit-width"), tr("适合宽度"), m_view,
                                        [this] { m_view->setFit(ReportPageView::Fit::Width); });
    QAction *page = m_tools->addAction(previewIcon("fit-page"), tr("适合页面"), m_view,
                                       [this] { m_view->setFit(ReportPageView::Fit::Page); });
    for (QAction *fit : {width, page}) {
        fit->setCheckable(true);
        fits->addAction(fit);
    }
    // Checking an action does not trigger it, so setFit() is not called here; the mark matches
    // Fit::Width, with which the view begins.
    width->setChecked(true);
    const auto zoom = [fits](ReportPageView *view, bool in) {
        if (QAction *checked = fits->checkedAction())
            checked->setChecked(false);
        in ? view->zoomIn() : view->zoomOut();
    };
    // Zooming leaves neither fit checked, a state a strictly exclusive group is not meant to have.
    fits->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_tools->addAction(previewIcon("zoom-in"), tr("放大"), m_view,
                       [this, zoom] { zoom(m_view, true); });
    m_tools->addAction(previewIcon("zoom-out"), tr("缩小"), m_view,
                       [this, zoom] { zoom(m_view, false); });
    m_tools->addSeparator();
    m_tools->addAction(previewIcon("go-first"), tr("第一页"), m_view,
                       [this] { m_view->showPage(0); });
    // The index is not limited here: on the first page showPage() gets -1, and "next" on the last
    // page gives it pageCount().
    m_tools->addAction(previewIcon("go-previous"), tr("上一页"), m_view,
                       [this] { m_view->showPage(m_view->currentPage() - 1); });
    m_page = new QSpinBox(m_tools);
    m_page->setRange(1, 1);
    // Without this, typing 120 would jump to pages 1 and 12 on the way; now the value counts at
    // Enter or when the box loses focus.
    m_page->setKeyboardTracking(false);
    m_tools->addWidget(m_page);
    m_pages = new QLabel(m_tools);
    m_tools->addWidget(m_pages);
    // The box counts from 1 and the view from 0: 5 in the box shows index 4.
    connect(m_page, QOverload<int>::of(&QSpinBox::valueChanged), m_view,
            [this](int number) { m_view->showPage(number - 1); });
    m_tools->addAction(previewIcon("go-next"), tr("下一页"), m_view,
                       [this] { m_view->showPage(m_view->currentPage() + 1); });
    m_tools->addAction(previewIcon("go-last"), tr("最后一页"), m_view,
                       [this] { m_view->showPage(m_view->pageCount() - 1); });
}

QWidget *ReportPreviewDialog::buildStateRow()
{
    auto *row = new QWidget(this);
    m_stateRow = row;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    m_state = new QLabel(row);
    m_bar = new QProgressBar(row);
    m_bar->setMaximumWidth(fontMetrics().averageCharWidth() * 32);
    m_stop = new QPushButton(tr("停止"), row);
    m_stop->setToolTip(tr("停止准备其余的页面"));
    layout->addWidget(m_state, 1);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop);
    return row;
}

void ReportPreviewDialog::preparationProgressed(int done, int total)
{
    m_state->setText(tr("正在准备报表：%1 / %2 个样本").arg(done).arg(total));
    // A total of 0 gives the range 0 to 0, which QProgressBar draws as a busy bar.
    m_bar->setRange(0, std::max(0, total));
    // QProgressBar ignores a value outside its range, so 12 of 10 is set as 10 to fill the bar.
    m_bar->setValue(std::min(done, total));
}

void ReportPreviewDialog::preparationEnded()
{
    // Read before m_preparing is cleared below; an end in a state other than Done counts as
    // stopped.
    const bool stopped =
        m_preparing && m_preparing->state() != ReportPreparation::State::Done;
    m_state->setText(stopped ? tr("报表未准备完：只有前 %1 页").arg(m_document.pageCount())
                             : QString());
    // A report laid out whole needs no word about it.
    m_stateRow->setVisible(stopped);
    m_bar->hide();
    m_stop->hide();
    m_complete = !stopped;
    m_preparing = nullptr;
    // Comes after m_complete is set, since pagesChanged() enables printing from it.
    pagesChanged();
}

void ReportPreviewDialog::pagesChanged()
{
    m_view->pagesAdded();
    // An empty report keeps the box at 1 to 1, while the label beside it says 0.
    const int pages = std::max(1, m_view->pageCount());
    m_page->setRange(1, pages);
    m_pages->setText(QStringLiteral(" / %1 ").arg(m_view->pageCount()));
    // Printing takes every page: not before the last is laid out.
    m_print->setEnabled(m_complete);
}

void ReportPreviewDialog::pageChanged(int index)
{
    // The view has already moved: an unblocked valueChanged would call showPage() in the middle of
    // the operator's own scrolling.
    const QSignalBlocker quiet(m_page);
    m_page->setValue(index + 1);
}
