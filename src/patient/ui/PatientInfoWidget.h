#pragma once

#include "database/SampleKey.h"
#include "patient/PatientSampleController.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestView.h"

#include <QModelIndex>
#include <QSqlRecord>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QHBoxLayout;
class QPushButton;
class ClockTimer;
class PatientForm;
class PatientListFollower;
class PatientListPanel;
class PatientTestPanel;
class SqlLineEdit;
class WaitDialog;

// The page lab staff work in: the samples of a day (and device) in the patient list, the
// selected sample's patient data in the form (PatientForm) and its tests in the test list, and
// the page's actions (save, show all, print, preview, merge, delete, add item, LIS upload). The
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

    // The sample shown in the form (invalid when none).
    SampleKey currentSample() const { return m_currentKey; }
    int currentRow() const { return m_currentRow; }

public slots:
    void retranslate();
    void showDay();
    void disableWidgets();
    void untickPrintAll();
    void showCurrentRow(const QModelIndex &current, const QModelIndex &previous);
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
    void acknowledgeUpload(const QString &timeStemp);
    void sendToLis();
    // The serial road's acknowledgement with the acknowledging analyzer's machine number.
    void acknowledgeUpload(const QString &timeStemp, const QString &machineId);

private:
    friend class tst_PatientInfoWidget;

    void initUi();
    void initButtons();
    void initPatientList();
    void fitToLanguage(bool chinese);
    void nameFormWidgets();

    void reportNotSaved(const QString &error);
    void applyItemsDontPrint(int row);
    // Yes/No, No the default, naming how many samples go.
    bool confirmDelete(int samples);
    void showSample(int row);
    // No sample is current: the form is emptied and disabled, Save with it; ticks stay.
    void clearEditArea();
    // The list timer's end: a stale list the operator does not hold is read.
    void refreshListIfClean();
    // Every change of a form field, typed, pasted or taken back.
    void noteFormEdit();
    // Every re-read of the shared list ends here.
    void listReread();
    bool hasUnsavedEdits() const;

    PatientForm *m_form = nullptr;
    PatientListView *m_patientView = nullptr;
    PatientTestView *m_testView = nullptr;
    PatientListPanel *m_listPanel = nullptr;
    PatientTestPanel *m_testPanel = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_showAllButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QCheckBox *m_tickAllBox = nullptr;
    QPushButton *m_mergeButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_addItemButton = nullptr;
    QPushButton *m_uploadLisButton = nullptr;
    QHBoxLayout *m_row = nullptr; // the form, the list, the tests side by side
    WaitDialog *m_waitDialog = nullptr;
    bool m_tickAllGuard = false;
    int m_currentRow = -1;
    SampleKey m_currentKey;
    QString m_deviceNum;
    bool m_keepFields = false;
    PatientSampleController m_samples;
    PatientListFollower *m_follower = nullptr;

    // The form's widgets, the test menu and the list timer, by the names the page's test
    // reaches them by: their classes own them, and the page itself goes through those.
    QPushButton *m_dayButton = nullptr;
    QComboBox *m_wardBox = nullptr;
    SqlLineEdit *m_caseNumberEdit = nullptr;
    SqlLineEdit *m_nameEdit = nullptr;
    QLabel *m_idCardLabel = nullptr;
    SqlLineEdit *m_idCardEdit = nullptr;
    QComboBox *m_sexBox = nullptr;
    SqlLineEdit *m_ageEdit = nullptr;
    QComboBox *m_ageUnitBox = nullptr;
    QComboBox *m_departmentBox = nullptr;
    SqlLineEdit *m_bedEdit = nullptr;
    QComboBox *m_sampleTypeBox = nullptr;
    QComboBox *m_submitterBox = nullptr;
    QPushButton *m_sendTimeButton = nullptr;
    QComboBox *m_operatorBox = nullptr;
    QComboBox *m_reviewerBox = nullptr;
    QComboBox *m_diagnosisBox = nullptr;
    QComboBox *m_remarkBox = nullptr;
    QMenu *m_testMenu = nullptr;
    ClockTimer *m_refreshTimer = nullptr;
};
