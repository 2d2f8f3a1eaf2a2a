#include "links/KeptCableResults.h"

#include "database/AccessInterface.h"
#include "database/SqliteCodes.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"
#include "links/KeptRefusalCause.h"
#include "links/RecordFields.h"
#include "links/RecordStoreNotice.h"
#include "links/ResultRecordImport.h"

#include <QDateTime>
#include <QDebug>
#include <QMetaObject>

namespace {
KeptCableResults *s_current = nullptr;

StoreResult storeFromCable(const ReceivedRecord &record, const QString &analyzer)
{
    // Closed for a restore that ends the program: they stay kept for the file it restored.
    if (!AccessInterface::instance()->isOpen())
        return StoreResult::failed(QStringLiteral("the database is closed"));
    return ResultRecordImport::importRecord(record.message(), RecordSink::Origin::Serial,
                                            analyzer);
}
} // namespace

KeptCableResults::KeptCableResults(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_store(storeFromCable)
    , m_cause(new KeptRefusalCause(QString(), this))
    , m_timer(new ClockTimer(this))
{
    m_timer->setInterval(DefaultRetryMs);
    connect(m_cause, &KeptRefusalCause::changed, this, &KeptCableResults::changed);
    connect(m_timer, &ClockTimer::timeout, this, &KeptCableResults::retry);
    connect(RecordStoreNotice::instance(), &RecordStoreNotice::resultStored, this,
            &KeptCableResults::noteStoredElsewhere);
    s_current = this;
}

KeptCableResults::~KeptCableResults()
{
    if (s_current == this)
        s_current = nullptr;
}

KeptCableResults *KeptCableResults::current()
{
    return s_current;
}

void KeptCableResults::setRetryMs(int ms)
{
    m_timer->setInterval(ms);
    if (m_timer->isActive())
        m_timer->start();
}

int KeptCableResults::retryMs() const
{
    return m_timer->interval();
}

void KeptCableResults::resume()
{
    QStringList problems;
    const QList<KeptResult> found = m_folder.readAll(&problems);
    for (const QString &problem : problems) {
        qCWarning(lcLinks).noquote() << "Kept results: a file that cannot be read is left as it"
                                     << "is:" << problem;
    }
    // Numbered on from every name in the folder: a file that could not be read is still
    // somebody's result, and its name is never written over.
    m_nextNumber = m_folder.nextNumber(m_nextNumber);
    for (const KeptResult &result : found)
        m_waiting.append(result);
    if (!found.isEmpty()) {
        qCInfo(lcLinks).noquote() << found.size() << "cable results kept in" << m_folder.path()
                                  << "by an earlier run wait to be stored; trying now";
        emit changed();
    }
    storeWaiting();
    followWaiting();
}

bool KeptCableResults::writeFile(KeptResult *result)
{
    QString error;
    const bool written = m_folder.write(result, &error);
    // It took the next free number where its own was taken.
    m_nextNumber = qMax(m_nextNumber, result->number() + 1);
    if (written)
        return true;
    qCWarning(lcLinks).noquote()
        << "Kept results: the file of the result of" << result->describe()
        << "could not be written:" << error
        << "- it is kept in memory only and is lost if the program ends before it is stored";
    return false;
}

bool KeptCableResults::isKept(const ReceivedRecord &record) const
{
    // A sample sent again (the sync dialog's request) is the same sample: the store keeps
    // the first copy. A QC run only when it came the same.
    const bool qc = record.message().kind() == OruResultMessage::QcRecord;
    for (const KeptResult &result : m_waiting) {
        if (result.isQc() != qc || result.record().sampleKey() != record.sampleKey())
            continue;
        if (!qc || result.record().bytes() == record.bytes())
            return true;
    }
    return false;
}

void KeptCableResults::keep(const ReceivedRecord &record, const QString &analyzer,
                            const StoreResult &refusal)
{
    noteRefusal(refusal);
    if (isKept(record)) {
        qCInfo(lcLinks).noquote() << "Kept results: the result of"
                                  << RecordFields::sampleText(record.sampleKey())
                                  << "came again and is kept already";
        emit changed();
        return;
    }
    KeptResult result(m_nextNumber++, record, analyzer, Clock::currentSecs());
    // Written before the operator is told it waits, so what the note names survives a crash.
    const bool onDisk = writeFile(&result);
    // One line that says where it is: a reader of the log must not take it for lost.
    qCWarning(lcLinks).noquote()
        << QStringLiteral("the result of %1 from %2 is not stored yet: the database refused it "
                          "(%3); it is kept %4 and stored once the database takes it")
               .arg(result.describe(), analyzer, refusal.reason(),
                    onDisk ? QStringLiteral("in ") + result.file()
                           : QStringLiteral("in memory only (its file could not be written)"));
    m_waiting.append(result);
    followWaiting();
    emit changed();
}

void KeptCableResults::storeWaiting()
{
    if (m_storing || m_waiting.isEmpty())
        return;
    m_storing = true;
    const QString reasonBefore = m_lastRefusal.reason();
    bool changes = false;
    // By index: the list may grow while a result is stored.
    for (int i = 0; i < m_waiting.size();) {
        KeptResult &result = m_waiting[i];
        const StoreResult stored = m_store(result.record(), result.analyzer());
        if (stored.isRefused()) {
            noteRefusal(stored);
            // A full disk or a file it may not write refuses the rest alike: they are not
            // asked (nor logged) again until the next try.
            if (refusesEveryResult(stored))
                break;
            ++i;
            continue;
        }
        switch (stored.outcome()) {
        case ImportOutcome::Stored:
            qCInfo(lcLinks).noquote() << "Kept results: the result of" << result.describe()
                                      << "is stored now";
            break;
        case ImportOutcome::Duplicate:
            qCInfo(lcLinks).noquote() << "Kept results: the result of" << result.describe()
                                      << "was stored meanwhile another way";
            break;
        default:
            // Its fields were read when it arrived; only another program version reads them
            // otherwise. Its file stays for whoever looks into it.
            qCWarning(lcLinks).noquote() << "Kept results: the result of" << result.describe()
                                         << "cannot be stored by this version; its file"
                                         << result.file() << "is left as it is";
            result.setFile(QString());
            break;
        }
        QString error;
        if (!m_folder.remove(result, &error)) {
            // Stored: should the file come back at the next start, it is a duplicate there.
            qCWarning(lcLinks).noquote() << "Kept results: the file of a stored result could"
                                         << "not be removed:" << error;
        }
        m_waiting.removeAt(i);
        changes = true;
    }
    m_storing = false;
    followWaiting();
    // The note says why they wait: a new reason is news as well.
    if (changes || m_lastRefusal.reason() != reasonBefore)
        emit changed();
}

void KeptCableResults::noteRefusal(const StoreResult &refusal)
{
    m_lastRefusal = refusal;
    m_cause->take(refusal);
}

bool KeptCableResults::refusesEveryResult(const StoreResult &refusal)
{
    // What the database refuses of this record alone (a constraint, a value too large); any
    // other refusal, or one without the engine's code, concerns the whole file.
    switch (SqliteCodes::primary(refusal.databaseError())) {
    case SqliteCodes::Constraint:
    case SqliteCodes::TooBig:
    case SqliteCodes::Mismatch:
    case SqliteCodes::Range:
        return false;
    default:
        return true;
    }
}

void KeptCableResults::retryFiles()
{
    bool written = false;
    for (KeptResult &result : m_waiting) {
        // Room for a file may come back before room in the database.
        if (!result.isOnDisk() && writeFile(&result))
            written = true;
    }
    if (written)
        emit changed();
}

void KeptCableResults::retry()
{
    storeWaiting();
    retryFiles();
}

void KeptCableResults::noteStoredElsewhere()
{
    // After the road that stored has finished its own work, and once however many it stored.
    if (m_passQueued || m_waiting.isEmpty())
        return;
    m_passQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_passQueued = false;
            storeWaiting();
        },
        Qt::QueuedConnection);
}

void KeptCableResults::followWaiting()
{
    if (m_waiting.isEmpty())
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

QList<KeptResult> KeptCableResults::finish()
{
    m_timer->stop();
    storeWaiting();
    m_timer->stop();
    QList<KeptResult> lost;
    for (KeptResult &result : m_waiting) {
        if (result.isOnDisk() || writeFile(&result)) {
            qCWarning(lcLinks).noquote() << "Kept results: the result of" << result.describe()
                                         << "is not stored yet; it stays in" << result.file()
                                         << "and is stored at the next start";
            continue;
        }
        qCCritical(lcLinks).noquote() << "Kept results: the result of" << result.describe()
                                      << "from" << result.analyzer() << "received"
                                      << QDateTime::fromSecsSinceEpoch(result.receivedAt())
                                             .toString(Qt::ISODate)
                                      << "is LOST: neither the database nor a file took it";
        lost.append(result);
    }
    emit changed();
    return lost;
}
