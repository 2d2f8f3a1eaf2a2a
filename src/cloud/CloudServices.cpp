#include "cloud/CloudServices.h"

#include "cloud/MongoDBThread.h"
#include "cloud/MqttThread.h"

#include <QDeadlineTimer>

bool CloudServices::shutdown(int msecs)
{
    QDeadlineTimer deadline(msecs);
    // The MQTT thread goes first: it may still queue notices for the reader.
    const bool mqtt = MqttThread::shutdown(int(qMax<qint64>(0, deadline.remainingTime())));
    const bool mongo = MongoDBThread::shutdown(int(qMax<qint64>(0, deadline.remainingTime())));
    return mqtt && mongo;
}
