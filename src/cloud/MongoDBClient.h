#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

class CloudResultReader;

// The cloud result reader as the rest of the program reaches it: it lives in the MongoDB
// thread and is driven by typed queued calls (CloudWorkers) and by the result notices of the
// MQTT instance. Every document found comes out by documentRead.
class MongoDBClient final : public QObject
{
    Q_OBJECT
public:
    // Built exactly once, in the MongoDB thread (started when it is not running yet); a
    // caller in any other thread waits until the object is complete.
    static MongoDBClient *instance();

    // Queues a call without waiting for the client to be built (building includes the first
    // contact with the server, up to the connect time-out): the GUI never blocks on it.
    // Calls made before the client is ready run, in order, as soon as it is.
    static void call(std::function<void(MongoDBClient *)> request);

    // Appends a message that contains "ERROR" to today's "./Log/yyyyMMdd.log".
    static void writeLog(const QString &message);

    // MongoDB thread only.
    bool isConnected() const;
    CloudResultReader *reader() const { return m_reader; }

public slots:
    void queryDocuments(QString filter);
    void queryDocumentsByTime(QString filter);
    void releaseClient();
    void queryNoticedDocument(QJsonObject notice);

signals:
    void documentRead(QString cmd, QJsonObject document);

private:
    friend class MongoDBThread;
    MongoDBClient();
    // MongoDB thread, once built: takes the requests that waited; later ones go straight in.
    void becomeReady();
    // The client once it is ready, else null (any thread).
    static MongoDBClient *readyInstance();
    static void invoke(MongoDBClient *client, std::function<void(MongoDBClient *)> request);

    CloudResultReader *m_reader = nullptr;
};
