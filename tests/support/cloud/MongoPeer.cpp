/*
 * Runs a MongoDB-compatible server as a Node child process and seeds it through the C driver.
 * modulesDir() finds the installed packages, start() passes that folder and a port to the server
 * script, and insert() and clear() each open a short-lived client on the same port. The port
 * outlives stop(), which is what lets restart() come back where it was.
 */
#include "MongoPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mongoc/mongoc.h>

namespace {

bool hasServer(const QString &peers)
{
    return QFileInfo::exists(peers
                             + QStringLiteral("/node_modules/@push.rocks/smartmongo/dist_ts/"
                                              "congodb/index.js"));
}

// The working trees of this repository: the one the test was built from, the main one and
// every linked worktree, so a peer installed in one of them serves all.
QStringList candidateTrees()
{
    QStringList trees;
    const QString source = qEnvironmentVariable("VEXALINE_SOURCE_DIR");
    if (source.isEmpty())
        return trees;
    trees << source;
    QString common;
    const QFileInfo dotGit(source + QStringLiteral("/.git"));
    if (dotGit.isDir()) {
        common = dotGit.absoluteFilePath();
    } else if (dotGit.isFile()) {
        QFile file(dotGit.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QString line = QString::fromUtf8(file.readAll()).trimmed();
            // In a linked worktree .git is a file. With "gitdir: /r/.git/worktrees/a", dropping
            // the seven characters of "gitdir:" and going up twice gives /r/.git.
            if (line.startsWith(QLatin1String("gitdir:"))) {
                // <common>/worktrees/<name>
                QDir dir(line.mid(7).trimmed());
                dir.cdUp();
                dir.cdUp();
                common = dir.absolutePath();
            }
        }
    }
    if (common.isEmpty())
        return trees;
    // The main tree is the parent of the common folder, /r for /r/.git. The source tree can be
    // listed twice, which is harmless because the first tree with a server wins.
    trees << QFileInfo(common).absolutePath();
    const QDir worktrees(common + QStringLiteral("/worktrees"));
    for (const QString &name : worktrees.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Each worktree's gitdir file names that tree's .git, such as /w/a/.git, so the folder
        // holding it, /w/a, is the tree itself.
        QFile gitdir(worktrees.filePath(name + QStringLiteral("/gitdir")));
        if (gitdir.open(QIODevice::ReadOnly))
            trees << QFileInfo(QString::fromUtf8(gitdir.readAll()).trimmed()).absolutePath();
    }
    return trees;
}

mongoc_client_t *seedClient(quint16 port)
{
    // The driver must be initialised before its other calls; a static local does this once per
    // process, on the first client.
    static const bool initialised = [] {
        mongoc_init();
        return true;
    }();
    Q_UNUSED(initialised);
    mongoc_uri_t *uri = mongoc_uri_new_for_host_port("127.0.0.1", port);
    if (!uri)
        return nullptr;
    mongoc_uri_set_option_as_int32(uri, MONGOC_URI_SERVERSELECTIONTIMEOUTMS, 5000);
    mongoc_client_t *client = mongoc_client_new_from_uri(uri);
    // The client keeps its own copy of the URI, so this one can be freed here. The caller owns the
    // returned client.
    mongoc_uri_destroy(uri);
    return client;
}

} // namespace

QString MongoPeer::modulesDir()
{
    const QString configured = qEnvironmentVariable("VEXALINE_TEST_PEERS");
    // A configured folder is final: without a server in it the result is empty, and the worktrees
    // are not searched.
    if (!configured.isEmpty())
        return hasServer(configured) ? configured + QStringLiteral("/node_modules") : QString();
    for (const QString &tree : candidateTrees()) {
        const QString peers = tree + QStringLiteral("/.deps/test-peers");
        if (hasServer(peers))
            return peers + QStringLiteral("/node_modules");
    }
    return QString();
}

bool MongoPeer::start()
{
    const QString modules = modulesDir();
    if (modules.isEmpty())
        return false;
    const QString script = qEnvironmentVariable("VEXALINE_SOURCE_DIR")
        + QStringLiteral("/tests/support/peers/mongo/congodb_server.mjs");
    const auto startOn = [&] {
        return m_process.start(QStringLiteral("node"),
                               {script, modules, QString::number(m_port)}, m_port);
    };
    // A port kept from an earlier start is tried once and not swapped for another, since clients
    // may already hold it.
    if (m_port != 0)
        return startOn();
    // A port picked here can be taken by a test running beside this one before the server
    // binds it; the start then fails, and another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = PeerProcess::freePort();
        if (m_port != 0 && startOn())
            return true;
    }
    // Back to zero, so that a later start() picks fresh ports instead of insisting on the last one
    // that failed.
    m_port = 0;
    return false;
}

bool MongoPeer::restart()
{
    m_process.stop();
    return start();
}

bool MongoPeer::insert(const QString &database, const QString &collection,
                       const QByteArray &json)
{
    bson_error_t error;
    bson_t *document = bson_new_from_json(reinterpret_cast<const uint8_t *>(json.constData()),
                                          json.size(), &error);
    if (!document) {
        qWarning("MongoPeer: bad seed document: %s", error.message);
        return false;
    }
    // Without a client the insert is skipped and ok stays false, but the document is still freed
    // at the end.
    mongoc_client_t *client = seedClient(m_port);
    bool ok = false;
    if (client) {
        mongoc_collection_t *coll = mongoc_client_get_collection(
            client, database.toUtf8().constData(), collection.toUtf8().constData());
        ok = mongoc_collection_insert_one(coll, document, nullptr, nullptr, &error);
        if (!ok)
            qWarning("MongoPeer: insert failed: %s", error.message);
        // The collection was made from the client, so it is released first.
        mongoc_collection_destroy(coll);
        mongoc_client_destroy(client);
    }
    bson_destroy(document);
    return ok;
}

bool MongoPeer::clear(const QString &database, const QString &collection)
{
    mongoc_client_t *client = seedClient(m_port);
    if (!client)
        return false;
    mongoc_collection_t *coll = mongoc_client_get_collection(
        client, database.toUtf8().constData(), collection.toUtf8().constData());
    // An empty selector matches every document. Clearing a collection that is already empty also
    // succeeds.
    bson_t empty = BSON_INITIALIZER;
    bson_error_t error;
    const bool ok = mongoc_collection_delete_many(coll, &empty, nullptr, nullptr, &error);
    bson_destroy(&empty);
    mongoc_collection_destroy(coll);
    mongoc_client_destroy(client);
    return ok;
}
