#pragma once

#include "database/StoreResult.h"
#include "links/KeptResult.h"
#include "links/KeptResultFolder.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ClockTimer;
class KeptRefusalCause;

// The cable results the database refused (a full disk, a file it may not write), kept until it
// takes them. A cable has no acknowledgement: the analyzer never sends such a result again, so
// it is kept here, written to a file of its own before the operator is told, and stored again
// as soon as storing works: before the next cable result, after a result stored on any road,
// on a timer of the program's clock, and at the next start. They are stored in the order they
// arrived and each once: one that was stored meanwhile another way counts as stored. A result
// whose file cannot be written either is kept in memory and named at the end of the program
// if it is still not stored then.
//
// The program has one, made once the database is open; the record sink reaches it through
// current().
class KeptCableResults final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultRetryMs = 30000;
    // How a kept record is stored; the cable road's import unless a test hands in another.
    using Store = std::function<StoreResult(const ReceivedRecord &record,
                                            const QString &analyzer)>;

    explicit KeptCableResults(const QString &folder = KeptResultFolder::defaultPath(),
                              QObject *parent = nullptr);
    ~KeptCableResults() override;

    // The one made last that still lives.
    static KeptCableResults *current();

    void setStore(Store store) { m_store = std::move(store); }
    void setRetryMs(int ms);
    int retryMs() const;

    // Reads what the folder kept (an exit or a crash left it) and stores what the database
    // takes now.
    void resume();
    // A cable result the database refused: written to its file, then told.
    void keep(const ReceivedRecord &record, const QString &analyzer, const StoreResult &refusal);
    // Stores, in the order they arrived, the kept results the database takes now; a refusal
    // of the whole file (a full disk) ends the try, one of a single record goes on to the
    // next.
    void storeWaiting();
    // The end of the program: a last try, then what is not stored stays in its file for the
    // next start; the results that have none are lost, logged, and returned to be told.
    QList<KeptResult> finish();

    const QList<KeptResult> &waiting() const { return m_waiting; }
    // What the database's last refusal means.
    const KeptRefusalCause &refusalCause() const { return *m_cause; }
    const KeptResultFolder &folder() const { return m_folder; }

signals:
    // The kept results or what is known of them changed.
    void changed();

private:
    bool isKept(const ReceivedRecord &record) const;
    // The timer's try: the database, then the files that could not be written before.
    void retry();
    void retryFiles();
    static bool refusesEveryResult(const StoreResult &refusal);
    // False when the result's file could not be written (it is then kept in memory).
    bool writeFile(KeptResult *result);
    // Some road stored a result: the database may take the kept ones again.
    void noteStoredElsewhere();
    void followWaiting();
    void noteRefusal(const StoreResult &refusal);

    KeptResultFolder m_folder;
    Store m_store;
    QList<KeptResult> m_waiting;
    StoreResult m_lastRefusal = StoreResult::unchanged(ImportOutcome::Ignored);
    KeptRefusalCause *m_cause;
    ClockTimer *m_timer;
    quint64 m_nextNumber = 1;
    bool m_storing = false;
    bool m_passQueued = false;
};
