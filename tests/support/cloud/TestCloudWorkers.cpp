/*
 * Asks for the MQTT thread's singleton, then waits up to five seconds for its connection object.
 */
#include "TestCloudWorkers.h"

#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"

#include <QTest>

namespace TestCloudWorkers {

bool start()
{
    MqttThread::instance();
    return QTest::qWaitFor([] { return MqttConnection::instance() != nullptr; }, 5000);
}

} // namespace TestCloudWorkers
