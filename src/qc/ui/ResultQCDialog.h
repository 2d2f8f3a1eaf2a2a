#pragma once

#include "database/SampleStore.h"
#include "qc/QcRunKey.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

class QcResultDisplayModel;
class QCheckBox;
class QPagedPaintDevice;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The QC result list "质控结果": the runs the QC search found, newest on top, each with a tick
// box; the tests of the selected run from the shared QC result model, where a result can be
// corrected; and preview and print of the ticked runs' QC result report.
//
// The model is shared: while the list is open, whoever re-selects or re-filters it (an
// arriving QC record, another page) gets the list's run filter back, so the table never shows
// or edits the tests of another run. When the store changes the shown run (a corrected result,
// a lot's new targets) the table reads it again.
class ResultQCDialog : public QDialog
{
    Q_OBJECT
public:
    ResultQCDialog(const QStringList &runKeys, QWidget *parent = nullptr);
    ~ResultQCDialog() override;

    // Tests and a chosen printer: print there instead of on the system's default printer.
    void setPrinter(QPagedPaintDevice *printer) { m_printer = printer; }

    QcRunKey runAt(int row) const;
    // The ticked runs, top to bottom.
    QList<QcRunKey> tickedRuns() const;

private slots:
    void showCurrentRow(const QModelIndex &current, const QModelIndex &previous);
    void tickAll(int state);
    void showPreview();
    void print();

private:
    friend class tst_ResultQCDialog;

    enum class Output { Preview, Print };

    void buildRunList();
    void buildResultTable();
    void fillRuns();
    void showFilter(const QString &filter);
    void keepFilter();
    void onQcResultsChanged(SampleStore::Change change, const QVector<SampleKey> &runs);
    void output(Output kind);

    QCheckBox *m_tickAllBox = nullptr;
    QStringList m_runKeys;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QTableView *m_runView = nullptr;
    QTableView *m_resultView = nullptr;
    QcResultDisplayModel *m_resultShown = nullptr;
    QStandardItemModel *m_runModel = nullptr;
    QString m_filter;
    SampleKey m_shownRun;
    QPagedPaintDevice *m_printer = nullptr;
};
