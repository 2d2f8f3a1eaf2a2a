/*
 * Holds the message value's constructors and its registration with Qt's type system, which queued
 * signals and slots need to carry it between threads.
 */
#include "cloud/MqttMessage.h"

namespace Mqtt {

Message::Message()
    : m_id(0)
    , m_qos(0)
    , m_retain(false)
    , m_dup(false)
{
}

Message::Message(quint16 id, const QString &topic, const QByteArray &payload, quint8 qos,
                 bool retain, bool dup)
    : m_id(id)
    , m_topic(topic)
    , m_payload(payload)
    , m_qos(qos)
    , m_retain(retain)
    , m_dup(dup)
{
}

void Message::registerMetaType()
{
    // Initialising a local static runs the lambda once, and a thread arriving meanwhile waits
    // until both names are registered.
    static const bool done = [] {
        qRegisterMetaType<Mqtt::Message>("Mqtt::Message");
        qRegisterMetaType<Mqtt::Message>("QMQTT_Message");
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace Mqtt
