#pragma once

#include "database/SampleKey.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QPagedPaintDevice;
class QWidget;
class ReportObject;
class ReportPreparation;

// Print and preview of the ticked samples' reports for the patient page, by the samples'
// keys. The page hands in its views and a few hooks and calls this from its button slots; the
// logic lives here so the page stays a page.
//
// The report is laid out a few samples at a time on the event loop (ReportPreparation) under
// a box that says how far it is and stops it (StepProgressDialog): the window goes on
// answering, and results arriving meanwhile show in the list. The preview opens as soon as
// its first page is laid out and takes the others as they come. However the run ends, it
// leaves no scratch table behind.
class PatientOutputController final : public QObject
{
    Q_OBJECT
public:
    struct Page {
        QWidget *widget = nullptr;                // parent of message boxes and the preview
        QAbstractItemView *patientView = nullptr; // the patient list
        QAbstractItemModel *tests = nullptr;      // the test list with the operator's ticks
        std::function<QVector<SampleKey>()> tickedSamples;
        std::function<SampleKey()> currentSample;
        // Selects the sample the form shows again once the run is over, leaving the form.
        std::function<void(const SampleKey &)> selectSample;
        std::function<void(bool)> setPrintButtonsEnabled;
    };

    enum class Output { Print, Preview };

    explicit PatientOutputController(const Page &page, QObject *parent = nullptr);

    // Tests and unattended runs: print here instead of the system's default printer, and
    // answer the preview instead of opening it (the hook gets the report once every page is
    // prepared; an empty hook opens the dialog).
    void setPrinter(QPagedPaintDevice *printer) { m_printer = printer; }
    void setPreviewHook(std::function<void(ReportObject &)> hook);
    // Tests: called with the run's preparation once it has started.
    void setPreparationHook(std::function<void(ReportPreparation &)> hook);

    // Print (F2) or preview (V) the ticked samples. Answers whether pages were produced.
    bool printTicked(Output output);
    QString lastError() const { return m_lastError; }

private:
    void report(const QString &text);
    // Runs the preparation until it ends, or (`untilFirstPage`) until it has a page; false
    // when it failed or was cancelled (a failure is reported).
    bool prepare(ReportPreparation &preparation, bool untilFirstPage);
    bool show(ReportObject &reportObject, ReportPreparation &preparation, Output output);

    Page m_page;
    QPagedPaintDevice *m_printer = nullptr;
    std::function<void(ReportObject &)> m_previewHook;
    std::function<void(ReportPreparation &)> m_preparationHook;
    QString m_lastError;
};
