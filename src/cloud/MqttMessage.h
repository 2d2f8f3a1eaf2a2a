#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Mqtt {

// One application message as the rest of the program sees it. A plain value: it travels by
// copy through queued calls into and out of the MQTT thread.
class Message
{
public:
    Message();
    Message(quint16 id, const QString &topic, const QByteArray &payload, quint8 qos = 0,
            bool retain = false, bool dup = false);

    quint16 id() const { return m_id; }
    void setId(quint16 id) { m_id = id; }
    QString topic() const { return m_topic; }
    void setTopic(const QString &topic) { m_topic = topic; }
    QByteArray payload() const { return m_payload; }
    void setPayload(const QByteArray &payload) { m_payload = payload; }
    quint8 qos() const { return m_qos; }
    void setQos(quint8 qos) { m_qos = qos; }
    bool retain() const { return m_retain; }
    void setRetain(bool retain) { m_retain = retain; }
    bool dup() const { return m_dup; }
    void setDup(bool dup) { m_dup = dup; }

    friend bool operator==(const Message &a, const Message &b)
    {
        return a.m_id == b.m_id && a.m_topic == b.m_topic && a.m_payload == b.m_payload
            && a.m_qos == b.m_qos && a.m_retain == b.m_retain && a.m_dup == b.m_dup;
    }
    friend bool operator!=(const Message &a, const Message &b) { return !(a == b); }

    // Makes the type known to queued calls under "Mqtt::Message" and "QMQTT_Message".
    // Safe to call any number of times from any thread.
    static void registerMetaType();

private:
    quint16 m_id;
    QString m_topic;
    QByteArray m_payload;
    quint8 m_qos;
    bool m_retain;
    bool m_dup;
};

} // namespace Mqtt

Q_DECLARE_METATYPE(Mqtt::Message)
