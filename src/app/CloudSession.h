#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class WaitDialog;
class WirelessUploader;

// The cloud kind's session as the main window holds it: the results of the logged-in device
// asked for, edited records published back to the cloud until acknowledged, and the link
// watched, so that a connection lost without being asked for ends the program with a notice.
// The main window owns one in every kind (it starts nothing by itself) and forwards its cloud
// slots to it.
class CloudSession final : public QObject
{
    Q_OBJECT
public:
    struct Window {
        QWidget *widget = nullptr;  // the notice's parent, and the owner of this session
        std::function<QString()> deviceNo;
        // Marks the acknowledged record (its check time) on the patient page.
        std::function<void(const QString &)> markSent;
    };
    explicit CloudSession(Window window);

    // The records of the device marked for the cloud, published one after another.
    void startUploads();
    void uploadResults();
    void uploadAcknowledged(const QString &checkTime);
    // Today's results of the device, from the later of today's start and the restore time.
    void queryTodaysResults();
    // A result arriving shows `waitDialog`; a disconnection not asked for ends the program.
    void watchConnection(WaitDialog *waitDialog);
    void connectionLost();

    // The program ends on its own account from here on (a restore stops the workers before
    // it replaces the database): a disconnection then is no lost link.
    void noteProgramEnding() { m_programEnding = true; }

    // The re-login dialog's disconnection: it shows no notice and ends nothing.
    void requestDisconnect();
    bool isDisconnectRequested() const { return m_requestedDisconnects > 0; }

private:
    Window m_window;
    WirelessUploader *m_uploader = nullptr;
    int m_requestedDisconnects = 0;
    bool m_lostNoticeShown = false;
    bool m_programEnding = false;
};
