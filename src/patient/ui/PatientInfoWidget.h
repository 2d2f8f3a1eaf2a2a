#pragma once

#include "database/SampleKey.h"
#include "patient/PatientSampleController.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestView.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

class QCheckBox;
struct PatientRecord;
class QHBoxLayout;
class QPushButton;
class PatientForm;
class PatientListPanel;
class PatientTestPanel;

// The page lab staff work in: the samples of a day (and device) in the patient list, the
// selected sample's patient data in the form (PatientForm) and its tests in the test list, and
// the page's actions (save, show all, print, preview, merge, delete, add item, LIS upload). The
// page owns no data: it shows the list model and the test model of AccessInterface, and acts
// on samples by their keys, never by the rows they happen to stand in. Whether the form holds
// what the operator typed and has not saved is the form's to say (PatientForm::
// hasUnsavedEdits): a list that changes around it never touches it.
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

    // Asked by everything that would replace the form (another sample, another list, a
    // window of the tool bar, the exit): true when the form holds nothing unsaved, or the
    // operator had it saved (and it was stored) or discarded; false when the operator
    // cancelled or the save was refused, and the caller then changes nothing.
    bool mayReplaceForm();

    // Back from a window of the tool bar, which may have changed the list, the dictionaries
    // or the language under the form: the ticks are gone, and the form shows `shown` (the
    // sample it showed before the window) again as it is stored now, still current in the
    // list; nothing when the list no longer holds it.
    void showAgainAfterWindow(const SampleKey &shown);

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
    friend class PatientPageFixture;

    void initUi();
    void initButtons();
    void initPatientList();
    void fitToLanguage(bool chinese);

    void reportNotSaved(const QString &error);
    // Stores the form into the shown sample; true when stored (or nothing is shown).
    bool store();
    // The form shows the sample as it is stored again.
    void discardEdits();
    // The day picker chose a day: the list follows once the typing is settled.
    void chooseDay();
    bool ticksTakeShown(const QVector<SampleKey> &ticked) const;
    // Selects the shown sample again, leaving the form as it stands; false when the list does
    // not hold it.
    bool selectShownAgain(const SampleKey &key);
    void printTicked(bool preview);
    void applyItemsDontPrint(const SampleKey &key, int panelId);
    // Yes/No, No the default, naming the samples that go.
    bool confirmDelete(const QVector<SampleKey> &samples);
    void showSample(int row);
    // The form and the test list show `patient`, the current sample from now on.
    void showPatient(const PatientRecord &patient);
    // No sample is current: the form is emptied and disabled, Save with it; ticks stay.
    void clearEditArea();
    // The current sample left the list (removed, or no longer what the list shows).
    void currentSampleLeft();
    // A new list (another day, a search, every sample): the form's sample stays current
    // where the list holds it, with what the operator typed.
    void listReset();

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
    bool m_tickAllGuard = false;
    SampleKey m_currentKey;
    QString m_deviceNum;
    QString m_listedDay; // the day the list shows, for a day choice the operator takes back
    bool m_keepFields = false;
    // While a save is stored, a sample that leaves the list leaves the form afterwards.
    bool m_saving = false;
    bool m_leftWhileSaving = false;
    PatientSampleController m_samples;
};
