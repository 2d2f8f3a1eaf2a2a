#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolBar;
class ReportDocument;
class ReportPageView;
class ReportPreparation;

// The print preview: a report's pages (ReportPageView) under a tool bar to print them, fit
// them to the window, zoom, and go from page to page. A report still being laid out (with a
// ReportPreparation) is shown from its first page on: its pages come in as they are laid out,
// a bar says how far the preparation is and a button stops it, and printing waits for the
// last page. The preparation stays its caller's: closing the preview leaves it as it is.
class ReportPreviewDialog final : public QDialog
{
    Q_OBJECT
public:
    ReportPreviewDialog(const ReportDocument &document, ReportPreparation *preparing,
                        QWidget *parent = nullptr);

    ReportPageView *pageView() const { return m_view; }
    QAction *printAction() const { return m_print; }
    // Whether the preparation is still laying out pages; its bar and its stop button, in
    // the row under the pages while it does.
    bool isPreparing() const { return m_preparing != nullptr; }
    QProgressBar *preparationBar() const { return m_bar; }
    QPushButton *stopButton() const { return m_stop; }

signals:
    // The operator asked to print the pages (every page is laid out by then).
    void printRequested();

private:
    void buildToolBar();
    QWidget *buildStateRow();
    void preparationProgressed(int done, int total);
    void preparationEnded();
    void pageChanged(int index);
    void pagesChanged();

    const ReportDocument &m_document;
    ReportPreparation *m_preparing;
    ReportPageView *m_view;
    QToolBar *m_tools = nullptr;
    QAction *m_print = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_pages = nullptr;
    QWidget *m_stateRow = nullptr;
    QLabel *m_state = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_stop = nullptr;
    bool m_complete = false; // every page laid out
};
