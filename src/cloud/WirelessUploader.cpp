/*
 * Sends the queue's current entry and arms a one-shot timer that sends it again. An
 * acknowledgement of that entry leads straight to the next send, and an empty queue stops the
 * timer, which ends the cycle.
 */
#include "cloud/WirelessUploader.h"

#include "cloud/CloudRequest.h"
#include "foundation/LogCategories.h"
#include "links/PatientInfoUpload.h"

#include <QDebug>

WirelessUploader::WirelessUploader(QObject *parent)
    : QObject(parent)
{
    m_resendTimer.setSingleShot(true);
    m_resendTimer.setInterval(DefaultResendMs);
    connect(&m_resendTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcCloud) << "cloud upload not acknowledged; publishing it again";
        uploadResultsWireless();
    });
}

void WirelessUploader::uploadResultsWireless()
{
    if (m_queue.isEmpty()) {
        m_resendTimer.stop();
        return;
    }
    if (m_publish) {
        const QString clientId = m_clientId ? m_clientId() : QString();
        m_publish(CloudRequest::patientInfoPayload(
            clientId, PatientInfoUpload::json(m_queue.current())));
    }
    // Starting a running timer restarts its full interval. It is armed even without a publish
    // function, so the entry is tried again later.
    m_resendTimer.start();
}

void WirelessUploader::acknowledgeWirelessUpload(QString key)
{
    // The row is marked before the queue is asked, so a late acknowledgement for no pending entry
    // still marks it.
    if (m_markSent)
        m_markSent(key);
    bool wasCurrent = false;
    if (!m_queue.acknowledge(QString(), UploadQueue::checkTimeOf(key), &wasCurrent))
        qCDebug(lcCloud) << "cloud acknowledgement for no pending upload:" << key;
    if (wasCurrent)
        uploadResultsWireless();
}
