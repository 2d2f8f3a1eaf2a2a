/*
 * Keeps one device number for the whole process behind a mutex; reads return a copy.
 */
#include "cloud/LoggedInDevice.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_lock;
QString s_number;
}

void LoggedInDevice::setNumber(const QString &deviceNumber)
{
    QMutexLocker lock(&s_lock);
    s_number = deviceNumber;
}

QString LoggedInDevice::number()
{
    QMutexLocker lock(&s_lock);
    return s_number;
}
