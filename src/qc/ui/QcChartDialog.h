#pragma once

#include "patient/DayRange.h"
#include "qc/QcChartChoice.h"
#include "qc/QcChartPoint.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class CurveChart;
class QComboBox;
class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QScrollArea;
class ReportObject;

// The QC chart page: the operator picks a period, then a device, a panel kind, a QC lot and
// a test from boxes that list only what the stored QC results of that period hold, and draws
// the control chart of at most 40 runs. Preview and print save the chart as "./QCChart.png"
// and start the QC chart report on A4. A box filled anew (after a new date, or under another
// device or panel kind) shows the operator's choice wherever it still can (QcChartChoice),
// and the page says which choice it cannot show and what stands there instead.
class QcChartDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QcChartDialog(QWidget *parent = nullptr);
    ~QcChartDialog() override;

    // Tests and unattended runs: print here instead of the system's default printer, and
    // hand the prepared report to the hook instead of opening the preview.
    void setPrinter(QPagedPaintDevice *printer) { m_printer = printer; }
    void setPreviewHook(std::function<void(ReportObject &)> hook)
    {
        m_previewHook = std::move(hook);
    }

    QPushButton *fromButton() const { return m_fromButton; }
    QPushButton *toButton() const { return m_toButton; }
    QComboBox *deviceBox() const { return m_deviceBox; }
    QComboBox *panelBox() const { return m_panelBox; }
    QComboBox *lotBox() const { return m_lotBox; }
    QComboBox *testBox() const { return m_testBox; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *previewButton() const { return m_previewButton; }
    QPushButton *printButton() const { return m_printButton; }
    CurveChart *chart() const { return m_chart; }
    QScrollArea *chartArea() const { return m_chartArea; }

    // The panel numbers behind the chosen panel kind (two kits may share one name).
    QList<int> chosenPanelIds() const;
    // The period of the two date buttons, local days.
    DayRange period() const;

public slots:
    void pickDate();
    void search();
    void showPreview();
    void print();
    // A new period: every box is filled anew.
    void reloadDevices();
    // The operator chose another device or panel kind: the boxes under it are filled anew.
    void deviceChosen(int);
    void panelChosen(int);
    // The operator chose another lot or test: the chart goes with the choice it was drawn for.
    void lotOrTestChosen(int);
    void clearChart(int);

private:
    void buildWidgets();
    void buildLayout();
    void loadDevices();
    void loadPanels();
    void loadLots();
    // Empties `box` and fills it with `fill`, the operator's choice shown where the new
    // entries hold it; no signal of the box's runs meanwhile.
    void refill(QComboBox *box, QcChartChoice::Box which, const std::function<void()> &fill);
    // The operator's choice in `box` is what it shows now.
    void takeChoice(QcChartChoice::Box which);
    QComboBox *boxOf(QcChartChoice::Box which) const;
    void tellLostChoice();
    QString lostChoiceText(const QcChartChoice::Lost &lost) const;
    void output(bool preview);
    void warn(const QString &title, const QString &text, bool yesButton = false);

    QLabel *m_dateLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLabel *m_deviceLabel = nullptr;
    QLabel *m_panelLabel = nullptr;
    QLabel *m_lotLabel = nullptr;
    QLabel *m_testLabel = nullptr;
    QLabel *m_printModeHint = nullptr;
    QPushButton *m_fromButton = nullptr;
    QPushButton *m_toButton = nullptr;
    QComboBox *m_deviceBox = nullptr;
    QComboBox *m_panelBox = nullptr;
    QComboBox *m_lotBox = nullptr;
    QComboBox *m_testBox = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QGroupBox *m_choiceGroup = nullptr;
    QScrollArea *m_chartArea = nullptr;
    CurveChart *m_chart = nullptr;
    // Which of the operator's choices the boxes cannot show; hidden while they show all.
    QLabel *m_choiceNotice = nullptr;
    QVector<QcChartPoint> m_points;
    QcChartChoice m_choice;

    QPagedPaintDevice *m_printer = nullptr;
    std::function<void(ReportObject &)> m_previewHook;
};
