#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class SyncRequests;
class QPushButton;

// Asks the analyzers (or the cloud) again for the results of a period of days. Confirming
// sends one request by the host's connection kind (the main window, through `requests`) and
// shows the same period on the patient page, where the results appear as they are stored. It
// deletes itself when closed.
class SyncDataDialog final : public QDialog
{
    Q_OBJECT
public:
    SyncDataDialog(const QString &deviceNo, SyncRequests *requests, QWidget *parent);

    QPushButton *firstDayButton() const { return m_fromButton; }
    QPushButton *lastDayButton() const { return m_toButton; }
    QPushButton *confirmButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

public slots:
    void retranslate();
    void requestSync();
    void pickDate();

private:
    QLabel *m_fromLabel;
    QLabel *m_toLabel;
    QPushButton *m_fromButton;
    QPushButton *m_toButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QString m_deviceNo;
    SyncRequests *m_requests;
};
