#include "database/WalGatheringVfs.h"

#include "database/VfsShim.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

const char kName[] = "vexaline-gathering";
const char kLogSuffix[] = "-wal";

sqlite3_vfs s_vfs;

// What one log file's connection appended and has not written yet: `bytes` belong at `at`.
struct Gathered {
    std::mutex lock;
    std::vector<char> bytes;
    sqlite3_int64 at = 0;
    sqlite3_file *file = nullptr; // the default access's file
};

// The logs open on one database, for its connections' barrier.
struct LogSet {
    std::mutex lock;
    std::vector<Gathered *> logs;
};

// A file's own part: its database's set, and for a log what it gathers.
struct State {
    std::shared_ptr<LogSet> set;
    std::unique_ptr<Gathered> gathered;
};

std::mutex s_setsLock;
std::map<std::string, std::weak_ptr<LogSet>> s_sets;

std::shared_ptr<LogSet> setOf(const std::string &database)
{
    const std::lock_guard<std::mutex> held(s_setsLock);
    for (auto it = s_sets.begin(); it != s_sets.end();)
        it = it->second.expired() ? s_sets.erase(it) : std::next(it);
    std::shared_ptr<LogSet> set = s_sets[database].lock();
    if (!set) {
        set = std::make_shared<LogSet>();
        s_sets[database] = set;
    }
    return set;
}

State *stateOf(sqlite3_file *file)
{
    return VfsShim::state<State>(file);
}

// Writes out what `g` holds; its lock is held. What could not be written stays, to be
// written again by the next call that needs it on the file.
int writeOut(Gathered *g)
{
    if (g->bytes.empty())
        return SQLITE_OK;
    const int rc = g->file->pMethods->xWrite(g->file, g->bytes.data(), int(g->bytes.size()),
                                            g->at);
    if (rc == SQLITE_OK)
        g->bytes.clear();
    return rc;
}

int writeOutLog(sqlite3_file *file)
{
    Gathered *g = stateOf(file)->gathered.get();
    const std::lock_guard<std::mutex> held(g->lock);
    return writeOut(g);
}

void writeOutSet(LogSet *set)
{
    const std::lock_guard<std::mutex> held(set->lock);
    for (Gathered *g : set->logs) {
        const std::lock_guard<std::mutex> logHeld(g->lock);
        // A barrier tells nobody of a failure: the frames stay gathered, and the log's own
        // connection hears of it when its flush writes them again.
        writeOut(g);
    }
}

int logWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    Gathered *g = stateOf(file)->gathered.get();
    const std::lock_guard<std::mutex> held(g->lock);
    const sqlite3_int64 end = g->at + sqlite3_int64(g->bytes.size());
    const bool follows = !g->bytes.empty() && offset == end
                         && g->bytes.size() + size_t(amount) <= size_t(WalGatheringVfs::kMostBytes);
    if (!follows) {
        const int rc = writeOut(g);
        if (rc != SQLITE_OK)
            return rc;
        if (amount >= WalGatheringVfs::kMostBytes)
            return g->file->pMethods->xWrite(g->file, data, amount, offset);
        g->at = offset;
    }
    const char *bytes = static_cast<const char *>(data);
    g->bytes.insert(g->bytes.end(), bytes, bytes + amount);
    return SQLITE_OK;
}

// Passes a call on to the default access's file once what the log gathered is on the file.
template <typename Call>
int afterWriteOut(sqlite3_file *file, Call call)
{
    const int rc = writeOutLog(file);
    return rc != SQLITE_OK ? rc : call(VfsShim::realMethods(file), VfsShim::real(file));
}

int logRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return afterWriteOut(file, [&](const sqlite3_io_methods *m, sqlite3_file *real) {
        return m->xRead(real, data, amount, offset);
    });
}

int logTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return afterWriteOut(file, [&](const sqlite3_io_methods *m, sqlite3_file *real) {
        return m->xTruncate(real, size);
    });
}

int logSync(sqlite3_file *file, int flags)
{
    return afterWriteOut(file, [&](const sqlite3_io_methods *m, sqlite3_file *real) {
        return m->xSync(real, flags);
    });
}

int logFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return afterWriteOut(file, [&](const sqlite3_io_methods *m, sqlite3_file *real) {
        return m->xFileSize(real, size);
    });
}

int logFileControl(sqlite3_file *file, int op, void *arg)
{
    return afterWriteOut(file, [&](const sqlite3_io_methods *m, sqlite3_file *real) {
        return m->xFileControl(real, op, arg);
    });
}

int closeFile(sqlite3_file *file)
{
    State *state = stateOf(file);
    int written = SQLITE_OK;
    if (state && state->gathered) {
        {
            const std::lock_guard<std::mutex> held(state->set->lock);
            auto &logs = state->set->logs;
            logs.erase(std::remove(logs.begin(), logs.end(), state->gathered.get()), logs.end());
        }
        written = writeOutLog(file);
    }
    const int rc = VfsShim::realMethods(file)->xClose(VfsShim::real(file));
    delete state;
    reinterpret_cast<VfsShim::File *>(file)->state = nullptr;
    return written != SQLITE_OK ? written : rc;
}

// The database's barrier: other connections learn of new frames from the index header that
// follows it, so every frame of its logs is on the file first.
void databaseShmBarrier(sqlite3_file *file)
{
    if (State *state = stateOf(file))
        writeOutSet(state->set.get());
    VfsShim::realMethods(file)->xShmBarrier(VfsShim::real(file));
}

sqlite3_io_methods makeLogMethods()
{
    sqlite3_io_methods m = VfsShim::passingMethods();
    m.xClose = closeFile;
    m.xRead = logRead;
    m.xWrite = logWrite;
    m.xTruncate = logTruncate;
    m.xSync = logSync;
    m.xFileSize = logFileSize;
    m.xFileControl = logFileControl;
    return m;
}

sqlite3_io_methods makeDatabaseMethods()
{
    sqlite3_io_methods m = VfsShim::passingMethods();
    m.xClose = closeFile;
    m.xShmBarrier = databaseShmBarrier;
    return m;
}

const sqlite3_io_methods s_logMethods = makeLogMethods();
const sqlite3_io_methods s_databaseMethods = makeDatabaseMethods();
const sqlite3_io_methods s_otherMethods = VfsShim::passingMethods();

std::string databaseOfLog(const char *name)
{
    const std::string log(name);
    const size_t suffix = std::strlen(kLogSuffix);
    if (log.size() > suffix && log.compare(log.size() - suffix, suffix, kLogSuffix) == 0)
        return log.substr(0, log.size() - suffix);
    return std::string();
}

int gatheringOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                  int *outFlags)
{
    int rc = SQLITE_OK;
    if (!VfsShim::openReal(vfs, name, file, flags, outFlags, &rc))
        return rc;
    auto *shim = reinterpret_cast<VfsShim::File *>(file);
    shim->base.pMethods = &s_otherMethods;
    if (rc != SQLITE_OK || name == nullptr)
        return rc;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        auto *state = new State;
        state->set = setOf(name);
        shim->state = state;
        shim->base.pMethods = &s_databaseMethods;
        return rc;
    }
    const std::string database = (flags & SQLITE_OPEN_WAL) ? databaseOfLog(name) : std::string();
    if (!database.empty()) {
        auto *state = new State;
        state->set = setOf(database);
        state->gathered = std::make_unique<Gathered>();
        state->gathered->file = VfsShim::real(file);
        {
            const std::lock_guard<std::mutex> held(state->set->lock);
            state->set->logs.push_back(state->gathered.get());
        }
        shim->state = state;
        shim->base.pMethods = &s_logMethods;
    }
    return rc;
}

} // namespace

void WalGatheringVfs::install()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        VfsShim::makeVfs(&s_vfs, kName, gatheringOpen);
        sqlite3_vfs_register(&s_vfs, 1);
    });
}
