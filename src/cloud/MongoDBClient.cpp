/*
 * Carries requests from any thread to the cloud result reader in the MongoDB thread, and passes
 * the documents found on to the import. Requests made through call() wait in a list until
 * becomeReady() publishes the client; after that they go straight into its event queue.
 */
#include "cloud/MongoDBClient.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudResultImport.h"
#include "cloud/CloudResultReader.h"
#include "cloud/LoggedInDevice.h"
#include "cloud/MongoDBThread.h"
#include "cloud/MqttConnection.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

#include "cloud/ThreadSingleton.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace {
// Guards s_ready and s_pending together: a request either lands in the list before becomeReady()
// empties it, or sees the ready client. Without the shared lock it could fall between the two and
// never run.
QMutex s_callLock;
MongoDBClient *s_ready = nullptr;
QList<std::function<void(MongoDBClient *)>> s_pending;
}

MongoDBClient *MongoDBClient::instance()
{
    static ThreadSingleton holder;
    return static_cast<MongoDBClient *>(holder.get(
        MongoDBThread::isMongoThread(), [] { return new MongoDBClient; },
        [] { MongoDBThread::instance(); }));
}

MongoDBClient::MongoDBClient()
    : QObject(nullptr)
    , m_reader(new CloudResultReader(this))
{
    connect(m_reader, &CloudResultReader::documentRead, this,
            &MongoDBClient::documentRead);

    const InstallationSettings &installation = InstallationSettings::instance();
    CloudResultReader::Settings settings;
    settings.host = GlobalVariable::gs_serveraddress;
    settings.port = installation.mongoPort();
    settings.varnelleUser = installation.varnelleReadUser();
    settings.ravelleUser = installation.ravelleReadUser();
    settings.password = installation.cloudPassword();
    if (!m_reader->open(settings))
        return; // logged; without a connection no notice is ever wired to us

    connect(MqttConnection::instance(), &MqttConnection::resultNoticeReceived, this,
            &MongoDBClient::queryNoticedDocument);
    // The import belongs to the GUI thread, which owns the database; it runs there, queued.
    connect(this, &MongoDBClient::documentRead, CloudResultImport::instance(),
            &CloudResultImport::storeDocument, Qt::QueuedConnection);
}

void MongoDBClient::invoke(MongoDBClient *client, std::function<void(MongoDBClient *)> request)
{
    // The client is the context object, so the request runs in the client's thread. It is only
    // posted here, which is why callers may hold s_callLock.
    QMetaObject::invokeMethod(
        client, [client, request = std::move(request)] { request(client); },
        Qt::QueuedConnection);
}

void MongoDBClient::call(std::function<void(MongoDBClient *)> request)
{
    QMutexLocker lock(&s_callLock);
    if (s_ready) {
        invoke(s_ready, std::move(request));
        return;
    }
    s_pending.append(std::move(request));
    // Released before the thread is started, because becomeReady() takes this same lock, which is
    // not recursive.
    lock.unlock();
    MongoDBThread::instance(); // make sure someone is building the client
}

void MongoDBClient::becomeReady()
{
    QMutexLocker lock(&s_callLock);
    // Ready means built, not connected: this point is reached even when the reader could not open,
    // and isConnected() tells the difference.
    s_ready = this;
    // Posting under the lock keeps the waiting requests ahead of one that another thread makes
    // meanwhile.
    for (const auto &request : qAsConst(s_pending))
        invoke(this, request);
    s_pending.clear();
}

MongoDBClient *MongoDBClient::readyInstance()
{
    QMutexLocker lock(&s_callLock);
    return s_ready;
}

void MongoDBClient::writeLog(const QString &message)
{
    CloudErrorLog::write(message);
}

bool MongoDBClient::isConnected() const
{
    return m_reader->isOpen();
}

void MongoDBClient::queryDocuments(QString filter)
{
    // The device number is read when the request runs, not when it was queued, so a log-in in
    // between counts.
    m_reader->queryRange(filter, LoggedInDevice::number());
}

void MongoDBClient::queryDocumentsByTime(QString filter)
{
    m_reader->queryRestoreTime(filter);
}

void MongoDBClient::releaseClient()
{
    m_reader->release();
}

void MongoDBClient::queryNoticedDocument(QJsonObject notice)
{
    m_reader->querySingle(notice, LoggedInDevice::number());
}
