#include "app/CloudSession.h"

#include "app/MainWindow.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MongoFilterText.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "cloud/WirelessUploader.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/PatientInfoUpload.h"
#include "widgets/WaitDialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

CloudSession::CloudSession(Window window)
    : QObject(window.widget)
    , m_window(std::move(window))
{
}

void CloudSession::startUploads()
{
    m_uploader = new WirelessUploader(this);
    m_uploader->setPublish([](const QByteArray &payload) {
        CloudWorkers::mqttPublish(CloudRequest::message(payload));
    });
    // Read at every publish: after a device switch the entries go with the id then in use.
    m_uploader->setClientId([] { return MqttConnection::instance()->clientId(); });
    m_uploader->setMarkSent(m_window.markSent);
    connect(MqttThread::instance(), &MqttThread::uploadConfirmed, this,
            &CloudSession::uploadAcknowledged);
    m_uploader->setEntries(PatientInfoUpload::buildWirelessUploadList(
        AccessInterface::instance()->patientInfoModel(), m_window.deviceNo().right(6)));
    uploadResults();
}

void CloudSession::uploadResults()
{
    if (m_uploader)
        m_uploader->uploadResultsWireless();
}

void CloudSession::uploadAcknowledged(const QString &checkTime)
{
    if (m_uploader)
        m_uploader->acknowledgeWirelessUpload(checkTime);
}

void CloudSession::queryTodaysResults()
{
    const QDateTime dayStart = Clock::now().date().startOfDay();
    const quint32 from = quint32(dayStart.toSecsSinceEpoch());
    const quint32 restore = quint32(GlobalVariable::gs_restoretime.loadAcquire());
    const qint64 to = dayStart.addDays(1).toSecsSinceEpoch() - 1;
    const QString machine = m_window.deviceNo().right(6);
    CloudWorkers::queryResults(MongoFilterText::rangeFilter(machine, qMax(from, restore), to));
}

void CloudSession::watchConnection(WaitDialog *waitDialog)
{
    // Queued: the documents come from the MongoDB thread.
    connect(MongoDBClient::instance(), &MongoDBClient::documentRead, waitDialog,
            &WaitDialog::show);
    connect(MqttConnection::instance(), &MqttConnection::disconnected, this,
            &CloudSession::connectionLost);
    // The program's end says goodbye to the broker: that disconnection was asked for.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { m_programEnding = true; });
}

void CloudSession::requestDisconnect()
{
    ++m_requestedDisconnects;
    CloudWorkers::mqttDisconnect();
    // The disconnection closes the link before its call returns, so its signal is queued to
    // this session before this marker comes back: until then a closed link was asked for.
    CloudWorkers::afterMqttCalls(this, [this] { --m_requestedDisconnects; });
}

void CloudSession::connectionLost()
{
    if (m_programEnding || m_requestedDisconnects > 0 || m_lostNoticeShown)
        return;
    m_lostNoticeShown = true;
    // The main window's texts, in its translation context.
    QMessageBox::warning(m_window.widget, MainWindow::tr("提示"),
                         MainWindow::tr("当前实时连接已经断开，请重新登录"), QMessageBox::Yes);
    QCoreApplication::exit(0);
}
