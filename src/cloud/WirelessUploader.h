#pragma once

#include "links/UploadQueue.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The cloud road of edited patient records: one "CMD_PATIENTINFO" request in flight at a
// time; the acknowledgement naming its check time marks the row and sends the next; a
// request that stays unacknowledged is published again after the resend time.
class WirelessUploader final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultResendMs = 30000;

    // `publish` takes a finished payload (the MQTT thread publishes it); `markSent` sets the
    // row's Upload_Wireless to "2".
    using Publish = std::function<void(const QByteArray &payload)>;
    using MarkSent = std::function<void(const QString &checkTime)>;
    using ClientId = std::function<QString()>;

    explicit WirelessUploader(QObject *parent = nullptr);

    void setPublish(Publish publish) { m_publish = std::move(publish); }
    void setMarkSent(MarkSent markSent) { m_markSent = std::move(markSent); }
    void setClientId(ClientId clientId) { m_clientId = std::move(clientId); }
    void setResendMs(int ms) { m_resendTimer.setInterval(ms); }

    void setEntries(const QList<QVariantMap> &entries) { m_queue.replace(entries); }
    const UploadQueue &queue() const { return m_queue; }

public slots:
    void uploadResultsWireless();
    void acknowledgeWirelessUpload(QString key);

private:
    UploadQueue m_queue;
    Publish m_publish;
    MarkSent m_markSent;
    ClientId m_clientId;
    QTimer m_resendTimer;
};
