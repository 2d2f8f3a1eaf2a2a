#pragma once

#include "foundation/SendInterval.h"

#include <QDialog>
#include <QList>
#include <QMap>

#include <memory>

class PrintItemList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class SystemDialogOpener;

// The settings hub: three groups of buttons, each opening one editor. It keeps no settings of
// its own; it reports a confirmed baud rate by changeRate() and closes after it, and after a
// change of language. Dialogs of other areas are reached through the opener.
class SystemDialog final : public QDialog
{
    Q_OBJECT
public:
    SystemDialog(SystemDialogOpener *opener, QWidget *parent = nullptr);
    ~SystemDialog() override;

    // The hub's buttons whatever the language; those of the LIS port and the report items
    // are placed only while the program speaks Chinese.
    QList<QPushButton *> placedButtons() const;

signals:
    void changeRate();

public slots:
    void retranslate();
    void editPatientTypes();
    void editSexes();
    void editOffices();
    void editSampleTypes();
    void editSubmitters();
    void editOperators();
    void editReviewers();
    void editDiagnoses();
    void editRemarks();
    void openHospitalSettings();
    void openPortSettings();
    void openLanguage();
    void openAbout();
    void editAddedTests();
    void openPrintSettings();
    void saveBaudRate();
    void openQcManager();
    void openSendInterval();
    void editSendInterval(int value);
    void storeSendInterval();
    void openPrintItems();
    void openLisSettings();

private:
    void initUi();
    void connectButtons();
    QPushButton *button();
    QLabel *groupHeader();
    void openDictionary(class QSqlTableModel *model, const QString &title);
    // The report items of one panel kind (the combo box's entry `index`, -1 for none).
    void buildItemCheckBoxes(int index);
    static void clearLayout(QLayout *layout);
    void savePrintItems();

    SystemDialogOpener *m_opener;
    QPushButton *m_wardButton;
    QPushButton *m_sexButton;
    QPushButton *m_officeButton;
    QPushButton *m_sampleTypeButton;
    QPushButton *m_submitterButton;
    QPushButton *m_testerButton;
    QPushButton *m_reviewerButton;
    QPushButton *m_diagnosisButton;
    QPushButton *m_remarkButton;
    QPushButton *m_hospitalButton;
    QPushButton *m_languageButton;
    QPushButton *m_baudRateButton;
    QPushButton *m_softwareButton;
    QPushButton *m_addedItemsButton;
    QPushButton *m_printSettingsButton;
    QLabel *m_basicHeader;
    QLabel *m_reportHeader;
    QLabel *m_testInfoHeader;
    QPushButton *m_qcParametersButton;
    QPushButton *m_sendTimeButton;
    SendInterval m_interval{0};
    QPushButton *m_printItemsButton;
    std::unique_ptr<PrintItemList> m_leftOut;
    QGroupBox *m_itemPanel = nullptr;
    QComboBox *m_kindBox = nullptr;
    QPushButton *m_saveItemsButton = nullptr;
    // Panel number to the Patient_UID of that kind's newest sample.
    QMap<int, QString> m_kitSamples;
    QPushButton *m_lisButton;
    bool m_chineseLayout = false;
};
