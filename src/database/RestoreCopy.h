#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <functional>

// A file that is to replace the database, copied beside it through the engine (rows still in the
// source's write-ahead log included), checked there and brought up to date by the start-up's
// own schema steps, key and index checks before anything else is touched: a source the program
// could not start with is refused while the database is still open, and what is installed is
// exactly what was checked. Installing
// keeps the old file under a name no earlier restore used (a second name, or a copy) and then
// renames the copy over the database in one step, so the database path holds the old file or
// the new one at every instant. A copy that was not installed is removed when this goes.
class RestoreCopy final
{
    Q_DECLARE_TR_FUNCTIONS(RestoreCopy)
public:
    explicit RestoreCopy(const QString &livePath);
    // A copy that was not installed goes, with its note.
    ~RestoreCopy();
    RestoreCopy(const RestoreCopy &) = delete;
    RestoreCopy &operator=(const RestoreCopy &) = delete;

    // Why `source` cannot replace the database, in the operator's words (the engine's go to the
    // log); empty when the copy stands ready.
    QString prepare(const QString &source);
    QString copyPath() const { return m_copy.fileName(); }
    // What bringing the copy up to date changed that the lab must hear of (rows set aside).
    QStringList warnings() const { return m_warnings; }
    // The samples of the prepared copy: what the next start finds after the install.
    int samples() const { return m_samples; }
    // How many samples a database holds and the check time of its newest (Unix seconds; 0
    // when it holds none): what the restore question sets side by side.
    struct Samples {
        int count = 0;
        qint64 newest = 0;
    };
    Samples copySamples() const { return {m_samples, m_newest}; }
    static Samples samplesOf(const QSqlDatabase &db);
    // How many samples of the database, as it is now, the restored data will not hold (by
    // their key, whenever they were checked): what the restore question names, and what the
    // note after the restore says went. Counted whole when the copy was prepared, and then
    // for the rows stored since, so it stays quick while results arrive. False when the
    // database could not be read.
    bool samplesGone(int *gone) const;
    // Where install() keeps the file it replaces: chosen by prepare(), chosen again by
    // install() should that name have been taken in between.
    QString keptPath() const { return m_kept; }

    // Replaces the closed database by the prepared copy. False with `reason` set when the
    // database was not replaced; it is then the old file, unchanged. True once the copy has
    // taken the database's name: from then on it is the database, whatever follows.
    bool install(QString *reason);
    // False after an install whose change the system could not confirm on the disk: the
    // restored file is the database, but a crash before the disk caught up could bring the old
    // one back (it is kept either way).
    bool isConfirmed() const { return m_confirmed; }

    // Tests see every step of an install before it is taken, by its name.
    using StepHook = std::function<void(const QString &step)>;
    static void setStepHook(StepHook hook);

private:
    void step(const QString &name) const;
    // Each of these says why in the operator's words, empty when it went well.
    QString copyFrom(const QString &source);
    QString checkAndBringUpToDate(const QString &source);
    bool bringUpToDate(QSqlDatabase &db, QString *detail, QSqlError *cause);
    // The copy's application id (the mark of an unfinished copy, or 0), folded into its file.
    QString setCopyMark(QSqlDatabase &db, quint32 id) const;
    QString foldCopyLog(const QString &source) const;
    QString takeBackCopyMark();
    // Counts, on `copy` (the open copy), the database's samples it lacks among the rows of
    // the database after `afterRow`; `lastRow` gets the database's last row as counted.
    bool countGone(QSqlDatabase &copy, qint64 afterRow, int *gone, qint64 *lastRow) const;
    // The copy and the engine's files beside it.
    void removeCopy();
    void removeKeptCopy() const;

    QString m_live;
    QString m_kept;
    QDateTime m_preparedAt;
    QTemporaryFile m_copy;
    QStringList m_warnings;
    int m_samples = 0;
    qint64 m_newest = 0;
    // The database's last row when the copy was prepared, and its samples up to that row the
    // copy lacks. The database's rows stay while the restore dialog stands (only the roads
    // write, and they add rows), so the rows after it are what arrived since.
    qint64 m_liveLastRow = 0;
    int m_goneUpToLastRow = 0;
    bool m_ready = false;
    bool m_confirmed = true;
    static StepHook s_hook;
};
