#pragma once

#include "database/SampleKey.h"
#include "patient/PatientSampleController.h"
#include "patient/ui/PatientTableView.h"

#include <QStringList>

class QMenu;
class PatientTestDelegate;
class PatientTestDisplayModel;

// The patient page's test list: the tests of the sample the form shows, as the test model
// holds them and PatientTestDisplayModel paints them, edited by PatientTestDelegate. A test
// added here is stored at once, without a name, and its name editor opened; one whose editor
// closes without a valid name goes again. Added tests (no analyzer's) can be removed from the
// context menu.
class PatientTestView final : public PatientTableView
{
    Q_OBJECT
public:
    // The page owns the delegate, so that it outlives the view that paints with it.
    explicit PatientTestView(QWidget *page);

    // The menu's text; the Chinese test names show in Chinese only.
    void retranslate();

    // The tests of `key`, or none.
    void showSample(const SampleKey &key);
    void showNoSample();
    // Ticks every listed test for the report but those named.
    void tickAllBut(const QStringList &leftOut);

    // A new test after the sample's last one, its name editor open. Nothing for a sample
    // whose tests are not listed or that has none to follow.
    void addTest(const SampleKey &sample);
    void showContextMenu(const QPoint &pos);
    QMenu *menu() const { return m_menu; }

signals:
    // An added test's name is being typed: re-reading the list would close its editor and
    // take what is typed.
    void nameEditorOpened();
    // An editor of the list closed, whichever way.
    void editorClosed();

private:
    void deleteTest();
    void revertUnnamedAddedRow();

    PatientTestDisplayModel *m_shown = nullptr;
    PatientTestDelegate *m_delegate = nullptr;
    QMenu *m_menu = nullptr;
    PatientSampleController m_samples;
    int m_addedTestId = -1; // the added row waiting for its name
    SampleKey m_addedTestSample;
};
