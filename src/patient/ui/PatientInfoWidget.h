#pragma once

#include "database/SampleKey.h"
#include "database/SampleStore.h"
#include "patient/PatientListState.h"
#include "patient/PatientSampleController.h"

#include <QModelIndex>
#include <QSqlRecord>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSqlTableModel;
class QTableView;
class ClockTimer;
class PatientInfoDisplayModel;
class PatientTestDelegate;
class PatientTestDisplayModel;
class SqlLineEdit;
class WaitDialog;

// The page lab staff work in: the samples of a day (and device) in the patient list, the
// selected sample's patient data in the edit area and its tests in the test list, and the
// page's actions (save, show all, print, preview, merge, delete, add item, LIS upload). The
// page owns no data: it shows and edits the shared models of AccessInterface.
class PatientInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PatientInfoWidget(const QString &deviceNum, QWidget *parent = nullptr);
    ~PatientInfoWidget() override;

    void setDeviceNum(const QString &deviceNum);
    QString deviceNum() const { return m_deviceNum; }
    void refreshDictionaries();

    // The cloud road's acknowledgement: the sample of this check time and of the logged-in
    // device (or, without one, the only sample of that time) is marked as received.
    void uploadWirelessSuccess(const QString &chkDatetime);

    void setWidgetsEnabled(bool enable);
    void setPrintButtonsEnabled(bool enable);

    // The sample shown in the edit area (invalid when none).
    SampleKey currentSample() const { return m_currentKey; }
    int currentRow() const { return m_currentRow; }

public slots:
    void retranslate();
    void showDay();
    void disableWidgets();
    void untickPrintAll();
    void showCurrentRow(const QModelIndex &current, const QModelIndex &previous);
    void focusTests(const QModelIndex &current, const QModelIndex &previous);
    void repaintTestTick(const QModelIndex &index);
    void applySampleTick(const QModelIndex &index);
    void print();
    void showPreview();
    void save();
    void showAll();
    void mergeTicked();
    void deleteTicked();
    void tickAll(int state);
    void addTest();
    void showContextMenu(const QPoint &pos);
    void pickDate();
    void deleteTest();
    void acknowledgeUpload(const QString &timeStemp);
    void sendToLis();
    // The serial road's acknowledgement with the acknowledging analyzer's machine number.
    void acknowledgeUpload(const QString &timeStemp, const QString &machineId);

protected:
    // Follows the form's layout: a longer text or dictionary entry widens the form.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class tst_PatientInfoWidget;

    void initUi();
    void initButtonArea();
    void initModuleLabels();
    void initPatientView();
    void initInfoArea();
    void initTestView();
    void initLegend();
    void initLayouts();
    // A legend colour square beside its text.
    QWidget *legendEntry(QLabel *square, QLabel *text);
    // The form is kept narrow on wide screens, but never narrower than its texts need.
    void fitEditAreaToTexts();

    void fillComboFromModel(QComboBox *box, QSqlTableModel *model, bool selectLast);
    void reportNotSaved(const QString &error);
    void addComboTextToDictionary(QComboBox *box, QSqlTableModel *model);
    void applyItemsDontPrint(int row);
    QVector<SampleKey> tickedSamples() const;
    // Yes/No, No the default, naming how many samples go.
    bool confirmDelete(int samples);
    void showSample(int row);
    // No sample is current: the form is emptied and disabled, Save with it; ticks stay.
    void clearEditArea();
    void enableFields(bool enable);
    void selectPatientRow(int row);
    void revertUnnamedAddedRow();
    void rereadKeepingFields();
    // The store's notice: the list is read again when a changed sample is one it shows (or
    // should show), once the operator has no unsaved edits.
    void onSamplesChanged(SampleStore::Change change, const QVector<SampleKey> &keys);
    bool listShows(SampleStore::Change change, const QVector<SampleKey> &keys) const;
    // The list timer's end: a stale list the operator does not hold is read.
    void refreshListIfClean();
    // After every event the list state hears: the timer runs for as long as it says.
    void followListState();
    // Every change of an edit field, typed, pasted or taken back.
    void watchFormEdits();
    void noteFormEdit();
    // Every re-read of the shared list ends here.
    void listReread();
    // The edit area's values by column, as Save stores them.
    QVariantMap formFields() const;
    bool hasUnsavedEdits() const;
    bool acknowledge(bool wire, const QString &timeText, const QString &machineId);
    // Shows a stored value in a box that only offers dictionary entries; a value that is no
    // entry is shown as an extra item, so Save writes it back unchanged.
    static void setBoxValue(QComboBox *box, const QString &value);
    static bool isExtraItem(const QComboBox *box);
    static void removeExtraItems(QComboBox *box);

    QGroupBox *m_editArea = nullptr;
    int m_editAreaCap = 0;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_idCardLabel = nullptr;
    QLabel *m_sexLabel = nullptr;
    QLabel *m_ageLabel = nullptr;
    QLabel *m_wardLabel = nullptr;
    QLabel *m_departmentLabel = nullptr;
    QLabel *m_caseNumberLabel = nullptr;
    QLabel *m_bedLabel = nullptr;
    QLabel *m_sampleTypeLabel = nullptr;
    QLabel *m_diagnosisLabel = nullptr;
    QLabel *m_remarkLabel = nullptr;
    SqlLineEdit *m_nameEdit = nullptr;
    SqlLineEdit *m_idCardEdit = nullptr;
    QComboBox *m_sexBox = nullptr;
    SqlLineEdit *m_ageEdit = nullptr;
    QComboBox *m_ageUnitBox = nullptr;
    QComboBox *m_wardBox = nullptr;
    QComboBox *m_departmentBox = nullptr;
    SqlLineEdit *m_caseNumberEdit = nullptr;
    SqlLineEdit *m_bedEdit = nullptr;
    QComboBox *m_sampleTypeBox = nullptr;
    QComboBox *m_diagnosisBox = nullptr;
    QComboBox *m_remarkBox = nullptr;
    QLabel *m_sendTimeLabel = nullptr;
    QLabel *m_checkDateLabel = nullptr;
    QLabel *m_submitterLabel = nullptr;
    QLabel *m_operatorLabel = nullptr;
    QLabel *m_reviewerLabel = nullptr;
    QPushButton *m_sendTimeButton = nullptr;
    QPushButton *m_dayButton = nullptr;
    QComboBox *m_submitterBox = nullptr;
    QComboBox *m_operatorBox = nullptr;
    QComboBox *m_reviewerBox = nullptr;
    QTableView *m_patientView = nullptr;
    QTableView *m_testView = nullptr;
    QLabel *m_legendText = nullptr;
    QLabel *m_lowSquare = nullptr;
    QLabel *m_highSquare = nullptr;
    QLabel *m_noValueSquare = nullptr;
    QLabel *m_addedSquare = nullptr;
    QLabel *m_lowText = nullptr;
    QLabel *m_highText = nullptr;
    QLabel *m_noValueText = nullptr;
    QLabel *m_addedText = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_showAllButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QCheckBox *m_tickAllBox = nullptr;
    QPushButton *m_mergeButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_addItemButton = nullptr;
    QPushButton *m_uploadLisButton = nullptr;
    WaitDialog *m_waitDialog = nullptr;
    bool m_tickAllGuard = false;
    int m_currentRow = -1;
    QSqlRecord m_currentRecord;
    SampleKey m_currentKey;
    QString m_deviceNum;
    QLabel *m_testInfoLabel = nullptr;
    QLabel *m_caseInfoLabel = nullptr;
    QLabel *m_testResultLabel = nullptr;
    QMenu *m_testMenu = nullptr;
    PatientTestDelegate *m_testDelegate = nullptr;
    PatientInfoDisplayModel *m_patientShown = nullptr;
    PatientTestDisplayModel *m_testShown = nullptr;
    int m_addedTestId = -1; // the added row waiting for its name
    SampleKey m_addedTestSample;
    bool m_keepFields = false;
    PatientSampleController m_samples;
    PatientListState m_listState;
    ClockTimer *m_refreshTimer = nullptr;
    QVariantMap m_shownFields; // the edit area as showSample filled it
};
