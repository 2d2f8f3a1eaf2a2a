#pragma once

#include <QAtomicInt>
#include <QJsonObject>
#include <QObject>
#include <QString>

struct _mongoc_client_t;
struct _bson_t;

// Reads result documents from the maker's MongoDB server: the one a result notice names,
// all of a machine's results in a period, and the machine's restore time. One driver
// client per database, each signed in with that database's read user. Driver errors go to
// the error log with the server's address, port and account taken out.
class CloudResultReader final : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString host;
        quint16 port = 27017;
        QString varnelleUser;
        QString ravelleUser;
        QString password;
        int connectTimeoutMs = 3000;
    };

    explicit CloudResultReader(QObject *parent = nullptr);
    ~CloudResultReader() override;

    // Connects and checks the server answers. On failure logs one error line and stays
    // without a connection. A refused sign-in is not a failure here: the queries on that
    // database will report it.
    bool open(const Settings &settings);
    void release();
    bool isOpen() const;

    // "Varnelle" for a device number beginning "KV", "Ravelle" for "KR", else empty.
    static QString databaseFor(const QString &deviceNumber);

    void querySingle(const QJsonObject &notice, const QString &deviceNumber);
    // The range filter is raised to the restore time in force when the query runs.
    void queryRange(const QString &filterText, const QString &deviceNumber);
    void queryRestoreTime(const QString &filterText);

    // Pause after each document handed over (80 ms by default).
    void setPauseMs(int msecs) { m_pauseMs = msecs; }
    // Ends a running query between two documents; safe from any thread.
    void requestStop() { m_stop.storeRelaxed(1); }

    // The notice's integer members: a whole number within 32 bits, else 0.
    static int wholeNumber(const QJsonValue &value);

signals:
    void documentRead(QString command, QJsonObject document);

private:
    struct Database;
    Database *database(const QString &name) const;
    // Runs `filter` on db.collection, handing each document on with `command`; false on a
    // driver error. A document that cannot be read is logged, shown and passed over.
    bool queryCollection(const QString &db, const QString &collection, const _bson_t *filter,
                         const QString &command);
    // The document as JSON; what it holds of no JSON type is left out with a warning. One
    // larger than a result can be is refused (logged and shown), as is one that cannot be read.
    bool read(const _bson_t *document, const QString &where, QJsonObject *object) const;
    void logError(const QString &what) const;
    QString scrub(QString text) const;
    void pause();
    void waitMs(int msecs);

    Settings m_settings;
    Database *m_varnelle = nullptr;
    Database *m_ravelle = nullptr;
    int m_pauseMs = 80;
    QAtomicInt m_stop;
};
