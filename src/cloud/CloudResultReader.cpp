/*
 * Runs blocking MongoDB queries and hands each readable result document on as JSON through the
 * documentRead signal. A successful open gives one client for each of the two databases; a result
 * query picks its database by the device number's prefix, builds a BSON filter and runs it through
 * one cursor loop that converts, emits and pauses. The restore-time query has its own path and
 * ends in a process-wide floor, which later range queries add to their filter. Queries occupy the
 * calling thread, so the stop flag is atomic and can be set from another one.
 */
#include "cloud/CloudResultReader.h"

#include "cloud/CloudBson.h"
#include "cloud/CloudErrorLog.h"
#include "cloud/CloudResultDocument.h"
#include "cloud/MongoFilterText.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LogCategories.h"
#include "links/RecordStoreNotice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <mongoc/mongoc.h>

#include <cmath>
#include <mutex>

namespace {

// These two names serve as lookup keys, as the database names sent to the server and as the
// authentication source, so their spelling must match the server's.
const QString kVarnelle = QStringLiteral("Varnelle");
const QString kRavelle = QStringLiteral("Ravelle");
const QString kChkResult = QStringLiteral("CMD_CHKRESULT");
const QString kQcResult = QStringLiteral("CMD_QCRESULT");
constexpr int kRetryDelayMs = 600;

void quietDriverLog(mongoc_log_level_t, const char *, const char *, void *)
{
    // The driver's own messages name the server; what matters reaches us as errors.
}

// The driver must be initialised once per process before its other calls, however many readers are
// made and in whatever threads. The log handler goes in first so that it also covers messages from
// the initialisation itself.
void initDriver()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mongoc_log_set_handler(quietDriverLog, nullptr);
        mongoc_init();
    });
}

// The document's analyzer for the operator's notice, when it names one of a usable length.
QString machineOf(const bson_t *document)
{
    // A member that is missing or of another BSON type, such as a number, gives "?"; reading it as
    // a string without the type test would not be valid.
    bson_iter_t iter;
    if (!bson_iter_init_find(&iter, document, "machineid") || !BSON_ITER_HOLDS_UTF8(&iter))
        return QStringLiteral("?");
    // The length counts UTF-8 bytes, while the limit below is checked on the converted string's
    // UTF-16 units. The text pointer belongs to the document, and fromUtf8 makes the copy that is
    // returned.
    uint32_t length = 0;
    const char *text = bson_iter_utf8(&iter, &length);
    const QString machine = QString::fromUtf8(text, int(length));
    return machine.isEmpty() || machine.size() > CloudResultDocument::kMostTextCharacters
        ? QStringLiteral("?")
        : machine;
}

bool isNetworkError(const bson_error_t &error)
{
    // A broken socket or a server that could not be found may pass, so these two domains earn a
    // retry. A rejected query or sign-in would fail the same way again.
    return error.domain == MONGOC_ERROR_STREAM || error.domain == MONGOC_ERROR_SERVER_SELECTION;
}

} // namespace

// A client together with the name of its database. The reader owns it, and release() frees both
// the driver's client and this struct.
struct CloudResultReader::Database
{
    QString name;
    mongoc_client_t *client = nullptr;
};

CloudResultReader::CloudResultReader(QObject *parent)
    : QObject(parent)
{
    initDriver();
}

CloudResultReader::~CloudResultReader()
{
    // A driver client may be used by one thread at a time, so no query may still be running in
    // this reader when it is destroyed.
    release();
}

QString CloudResultReader::databaseFor(const QString &deviceNumber)
{
    // The comparison is case sensitive: "kv1" and an empty number both fall through to the empty
    // result, which the queries take as no device being logged in.
    if (deviceNumber.startsWith(QLatin1String("KV")))
        return kVarnelle;
    if (deviceNumber.startsWith(QLatin1String("KR")))
        return kRavelle;
    return QString();
}

int CloudResultReader::wholeNumber(const QJsonValue &value)
{
    // A string such as "12" and a member that is absent are not numbers here and give 0.
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. 12.5 fails the whole-number test, 2147483647 passes and 2147483648 gives 0.
    if (std::trunc(number) != number || number < -2147483648.0 || number > 2147483647.0)
        return 0;
    return int(number);
}

bool CloudResultReader::open(const Settings &settings)
{
    // The old clients go before the new settings come in, so a second open leaks nothing. The
    // settings are kept even if connecting fails, since scrub() needs them to mask the failure
    // text, and clearing the stop flag makes a stopped reader usable again.
    release();
    m_settings = settings;
    m_stop.storeRelaxed(0);
    const QByteArray host = settings.host.toUtf8();
    // Builds one client without contacting the server; the first traffic is the ping further down.
    // A null return comes with a reason in `failure`, and the caller owns what is returned
    // otherwise.
    auto makeClient = [&](const QString &name, const QString &user, QString *failure) {
        mongoc_uri_t *uri = mongoc_uri_new_for_host_port(host.constData(), settings.port);
        if (!uri) {
            *failure = QStringLiteral("the server address is not usable");
            return static_cast<Database *>(nullptr);
        }
        // This option bounds a single socket connect, the next one the whole search for a usable
        // server. Both take the same setting.
        mongoc_uri_set_option_as_int32(uri, MONGOC_URI_CONNECTTIMEOUTMS,
                                       settings.connectTimeoutMs);
        mongoc_uri_set_option_as_int32(uri, MONGOC_URI_SERVERSELECTIONTIMEOUTMS,
                                       settings.connectTimeoutMs);
        // Keep looking for the server for the whole selection time instead of failing for
        // the driver's five-second cool-down after one refused attempt: a server that
        // restarts is back within that time, and a notice's result is not lost meanwhile.
        mongoc_uri_set_option_as_bool(uri, MONGOC_URI_SERVERSELECTIONTRYONCE, false);
        // Without a user name the client connects with no credentials. With one, the sign-in is
        // checked against the database itself, not against the driver's default "admin".
        if (!user.isEmpty()) {
            mongoc_uri_set_username(uri, user.toUtf8().constData());
            mongoc_uri_set_password(uri, settings.password.toUtf8().constData());
            mongoc_uri_set_auth_source(uri, name.toUtf8().constData());
        }
        mongoc_client_t *client = mongoc_client_new_from_uri(uri);
        // The client keeps its own copy of the URI, so it can be freed whether or not the client
        // was made.
        mongoc_uri_destroy(uri);
        if (!client) {
            *failure = QStringLiteral("the driver refused the connection settings");
            return static_cast<Database *>(nullptr);
        }
        // Version 2 reports errors raised by the server under a domain of their own, apart from
        // the stream and server-selection errors that isNetworkError() looks for. It has to be set
        // before the client is first used.
        mongoc_client_set_error_api(client, MONGOC_ERROR_API_VERSION_2);
        auto *db = new Database;
        db->name = name;
        db->client = client;
        return db;
    };

    QString failure;
    m_varnelle = makeClient(kVarnelle, settings.varnelleUser, &failure);
    // The second client is only tried after the first was made, so `failure` keeps the first
    // reason.
    if (m_varnelle)
        m_ravelle = makeClient(kRavelle, settings.ravelleUser, &failure);
    // Pings each database's client in turn. Once one ping has failed the loop ends, so an
    // unreachable server costs one selection timeout instead of two.
    for (Database *db : {m_varnelle, m_ravelle}) {
        if (!db || !failure.isEmpty())
            break;
        BsonDocument ping;
        BSON_APPEND_INT32(ping.get(), "ping", 1);
        bson_error_t error;
        if (!mongoc_client_command_simple(db->client, "admin", ping.get(), nullptr, nullptr,
                                          &error)) {
            // The server answered but would not sign us in: that shows on the queries.
            if (error.domain == MONGOC_ERROR_CLIENT
                && error.code == MONGOC_ERROR_CLIENT_AUTHENTICATE)
                continue;
            failure = QString::fromUtf8(error.message);
        }
    }
    if (failure.isEmpty() && m_varnelle && m_ravelle)
        return true;
    // The text is masked before it reaches either log. The release that follows takes down a
    // client that did connect, so isOpen() is false and later queries return at once.
    const QString text = scrub(failure);
    qCDebug(lcCloud) << "MongoDB:" << text;
    logError(QStringLiteral("ERROR - ") + text);
    release();
    return false;
}

void CloudResultReader::release()
{
    // Walks over the addresses of the members so that the members themselves become null. That
    // makes a repeated call harmless and copes with only the first client having been made.
    for (Database **db : {&m_varnelle, &m_ravelle}) {
        if (*db) {
            mongoc_client_destroy((*db)->client);
            delete *db;
            *db = nullptr;
        }
    }
}

bool CloudResultReader::isOpen() const
{
    return m_varnelle && m_ravelle;
}

CloudResultReader::Database *CloudResultReader::database(const QString &name) const
{
    if (name == kVarnelle)
        return m_varnelle;
    if (name == kRavelle)
        return m_ravelle;
    return nullptr;
}

QString CloudResultReader::scrub(QString text) const
{
    // Driver errors name the server ("host:port") and, on a refused sign-in, the account.
    const QString port = QString::number(m_settings.port);
    // Host and port are replaced together before the host alone; the other way round,
    // "<server>:27017" would still show the port. An empty host must be skipped because replacing
    // an empty string inserts the marker before every character.
    if (!m_settings.host.isEmpty()) {
        text.replace(m_settings.host + QLatin1Char(':') + port, QStringLiteral("<server>"));
        text.replace(m_settings.host, QStringLiteral("<server>"));
    }
    for (const QString &secret :
         {m_settings.password, m_settings.varnelleUser, m_settings.ravelleUser}) {
        // Empty values would put the marker between all characters, and one- or two-letter values
        // would match inside ordinary words and garble the message.
        if (secret.size() >= 3)
            text.replace(secret, QStringLiteral("<account>"));
    }
    return text;
}

void CloudResultReader::logError(const QString &what) const
{
    CloudErrorLog::write(what);
}

bool CloudResultReader::read(const _bson_t *document, const QString &where,
                             QJsonObject *object) const
{
    // Nothing an analyzer sends comes near it: such a document is not even converted.
    if (document->len > uint32_t(CloudResultDocument::kMostDocumentBytes)) {
        logError(QStringLiteral("ERROR - document of %1 bytes in %2 not read, more than the %3 "
                                "a result is read with: %4")
                     .arg(document->len)
                     .arg(where)
                     .arg(CloudResultDocument::kMostDocumentBytes)
                     .arg(CloudBson::describe(document)));
        RecordStoreNotice::instance()->notStored(
            machineOf(document),
            QCoreApplication::translate("CloudResultReader", "云端结果文档过大，未保存，详见日志"));
        return false;
    }
    // Members without a JSON counterpart do not fail the document: their names are collected here,
    // logged as warnings below, and the rest is still handed on.
    QStringList skipped;
    if (!CloudBson::toJson(document, object, &skipped)) {
        logError(QStringLiteral("ERROR - unreadable document in %1").arg(where));
        RecordStoreNotice::instance()->notStored(
            QStringLiteral("?"), QCoreApplication::translate("CloudResultReader",
                                                             "云端结果文档无法读取，详见日志"));
        return false;
    }
    for (const QString &member : qAsConst(skipped)) {
        qCWarning(lcCloud).noquote() << "MongoDB: document" << CloudBson::describe(document)
                                     << "in" << where << "read without its member" << member;
    }
    return true;
}

void CloudResultReader::pause()
{
    // Slows the stream of documents for whoever receives them. The wait watches the stop flag, as
    // the retry delay does.
    waitMs(m_pauseMs);
}

void CloudResultReader::waitMs(int msecs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < msecs && !m_stop.loadRelaxed())
        QThread::msleep(quint32(qMin<qint64>(10, msecs - waited.elapsed())));
}

bool CloudResultReader::queryCollection(const QString &db, const QString &collection,
                                        const bson_t *filter, const QString &command)
{
    Database *database = this->database(db);
    if (!database)
        return false;
    // This is only a local handle and causes no traffic. It is owned here, so every way out after
    // this point has to pass the destroy call at the end.
    mongoc_collection_t *coll = mongoc_client_get_collection(
        database->client, db.toUtf8().constData(), collection.toUtf8().constData());
    bool ok = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Creating the cursor sends nothing yet; the query goes out with the first
        // mongoc_cursor_next. A dead link therefore shows as a loop that ends at once, and only
        // mongoc_cursor_error tells it from an empty result.
        mongoc_cursor_t *cursor = mongoc_collection_find_with_opts(coll, filter, nullptr, nullptr);
        // Counts the documents already emitted. A retry runs the query from its beginning, so it
        // is allowed only at 0: if the link drops after three documents, the error is logged and
        // none of the three is emitted twice.
        int handed = 0;
        const bson_t *document = nullptr;
        // The stop flag is tested first, so no further document is fetched after a stop. The
        // document belongs to the cursor and is valid only until the next step, which is why it is
        // converted inside the loop. Stopping is not an error and still returns true.
        while (!m_stop.loadRelaxed() && mongoc_cursor_next(cursor, &document)) {
            QJsonObject object;
            // One document that cannot be read costs that result only, not the ones after it.
            if (!read(document, db + QLatin1Char('.') + collection, &object))
                continue;
            emit documentRead(command, object);
            ++handed;
            pause();
        }
        bson_error_t error;
        // The error has to be read before the cursor is destroyed; it is copied into `error`, so
        // its message can still be used afterwards.
        const bool failed = mongoc_cursor_error(cursor, &error);
        mongoc_cursor_destroy(cursor);
        if (!failed)
            break;
        // A link the server dropped (it restarted) shows on its first use; the driver
        // connects afresh on the next try, so one retry keeps the result from being lost.
        if (attempt == 0 && handed == 0 && isNetworkError(error)) {
            qCDebug(lcCloud) << "MongoDB: query failed, trying once more";
            // The driver looks at a server again only after its minimum heartbeat (500 ms).
            waitMs(kRetryDelayMs);
            continue;
        }
        const QString text = scrub(QString::fromUtf8(error.message));
        qCDebug(lcCloud) << "MongoDB:" << text;
        logError(QStringLiteral("ERROR - ") + text);
        ok = false;
        break;
    }
    mongoc_collection_destroy(coll);
    return ok;
}

void CloudResultReader::querySingle(const QJsonObject &notice, const QString &deviceNumber)
{
    if (!isOpen())
        return;
    const QString db = databaseFor(deviceNumber);
    if (db.isEmpty()) {
        qCDebug(lcCloud) << "MongoDB: no logged-in device, notice not read";
        return;
    }
    const QString command = notice.value(QStringLiteral("cmdtype")).toString();
    QString collection;
    // The notice's command selects the collection and is later emitted with the document. A notice
    // with any other command is dropped without a log entry.
    if (command == kChkResult)
        collection = QStringLiteral("panel_result");
    else if (command == kQcResult)
        collection = QStringLiteral("panel_qcresult");
    else
        return;
    const QByteArray machine = notice.value(QStringLiteral("machineid")).toString().toUtf8();
    const QByteArray lot = notice.value(QStringLiteral("panellot")).toString().toUtf8();
    BsonDocument filter;
    // The key length of -1 lets the driver measure the key, while the value's length is given in
    // UTF-8 bytes. All five members must match for a document to be found.
    bson_append_utf8(filter.get(), "machineid", -1, machine.constData(), machine.size());
    // A member that is missing or not a whole 32-bit number goes into the filter as 0, so the
    // query still runs but matches only documents that hold 0 there.
    BSON_APPEND_INT32(filter.get(), "chkdatetime",
                      wholeNumber(notice.value(QStringLiteral("chkdatetime"))));
    BSON_APPEND_INT32(filter.get(), "panelid",
                      wholeNumber(notice.value(QStringLiteral("panelid"))));
    bson_append_utf8(filter.get(), "panellot", -1, lot.constData(), lot.size());
    BSON_APPEND_INT32(filter.get(), "panelindex",
                      wholeNumber(notice.value(QStringLiteral("panelindex"))));
    queryCollection(db, collection, filter.get(), command);
}

void CloudResultReader::queryRange(const QString &filterText, const QString &deviceNumber)
{
    if (!isOpen()) {
        qCDebug(lcCloud) << "!mongoClient";
        return;
    }
    QString error;
    QJsonObject filter = MongoFilterText::parse(filterText, &error);
    if (!error.isEmpty()) {
        qCDebug(lcCloud) << "MongoDB:" << error;
        logError(QStringLiteral("ERROR - ") + error);
        return;
    }
    const QString db = databaseFor(deviceNumber);
    if (db.isEmpty()) {
        qCDebug(lcCloud) << "MongoDB: no logged-in device, range not read";
        return;
    }
    // The restore time may have arrived after the caller built the filter: the floor in
    // force now holds, whatever the filter says.
    const quint32 floor = quint32(GlobalVariable::gs_restoretime.loadAcquire());
    // 0 means that no restore time is in force, and the filter is then used as it came.
    if (floor > 0) {
        // The floor is joined by "$and" because the filter may already hold a chkdatetime
        // condition, which inserting the same key would overwrite. With a filter from 100 and a
        // floor of 500 the query reads from 500; with a filter from 900 it stays at 900.
        QJsonObject bound;
        // A double holds every 32-bit unsigned value exactly, so nothing is lost in the
        // conversion.
        bound.insert(QStringLiteral("$gte"), double(floor));
        QJsonObject atLeast;
        atLeast.insert(QStringLiteral("chkdatetime"), bound);
        QJsonObject both;
        both.insert(QStringLiteral("$and"), QJsonArray{filter, atLeast});
        filter = both;
    }
    BsonDocument query;
    CloudBson::appendObject(query.get(), filter);
    // The same filter serves both collections, patient results first. A driver error here does not
    // keep the QC results from being read; only a stop request does.
    queryCollection(db, QStringLiteral("panel_result"), query.get(), kChkResult);
    if (!m_stop.loadRelaxed())
        queryCollection(db, QStringLiteral("panel_qcresult"), query.get(), kQcResult);
}

void CloudResultReader::queryRestoreTime(const QString &filterText)
{
    if (!isOpen())
        return;
    QString error;
    const QJsonObject filter = MongoFilterText::parse(filterText, &error);
    if (!error.isEmpty()) {
        qCDebug(lcCloud) << "MongoDB:" << error;
        logError(QStringLiteral("ERROR - ") + error);
        return;
    }
    BsonDocument query;
    CloudBson::appendObject(query.get(), filter);

    // Collects readable documents up to the first unreadable one, which sets `*cut`.
    auto read = [&](Database *db, bool firstOnly, QList<QJsonObject> *found, bool *cut) {
        mongoc_collection_t *coll = mongoc_client_get_collection(
            db->client, db->name.toUtf8().constData(), "restore_time");
        mongoc_cursor_t *cursor =
            mongoc_collection_find_with_opts(coll, query.get(), nullptr, nullptr);
        const bson_t *document = nullptr;
        bool more = true;
        // `more` is tested before the cursor moves, so with `firstOnly` no second document is
        // fetched or converted.
        while (more && mongoc_cursor_next(cursor, &document)) {
            QJsonObject object;
            if (!this->read(document, db->name + QStringLiteral(".restore_time"), &object)) {
                *cut = true;
                break;
            }
            found->append(object);
            more = !firstOnly;
        }
        bson_error_t error;
        const bool failed = mongoc_cursor_error(cursor, &error);
        mongoc_cursor_destroy(cursor);
        mongoc_collection_destroy(coll);
        if (failed) {
            const QString text = scrub(QString::fromUtf8(error.message));
            qCDebug(lcCloud) << "MongoDB:" << text;
            logError(QStringLiteral("ERROR - ") + text);
        }
        // A document that was cut off still returns true, with `cut` set; false means that the
        // driver reported an error.
        return !failed;
    };
    auto store = [](const QJsonObject &document) {
        const QJsonValue time = document.value(QStringLiteral("time"));
        const int seconds = wholeNumber(time);
        if (seconds <= 0) {
            // A missing or broken time must not wipe the floor that is in force.
            qCDebug(lcCloud) << "MongoDB: restore time document without a usable time";
            return;
        }
        // Pairs with the acquiring load in queryRange(), which may use the new floor from its next
        // call on.
        GlobalVariable::gs_restoretime.storeRelease(seconds);
    };

    QList<QJsonObject> found;
    bool cut = false;
    // The first database is asked for one document only. If it cannot be asked at all, the second
    // is not tried and the present floor stays.
    if (!read(m_varnelle, true, &found, &cut))
        return;
    // An unreadable document counts as found: the second database is a fallback for when the first
    // holds nothing, not for when its answer is broken.
    if (!found.isEmpty() || cut) {
        if (!found.isEmpty())
            store(found.first());
        return;
    }
    if (!read(m_ravelle, false, &found, &cut))
        return;
    // Each usable time replaces the one before, so the last one wins even if it is smaller: 500
    // followed by 300 leaves 300. Documents read before an unreadable one still count.
    for (const QJsonObject &document : found)
        store(document);
}
