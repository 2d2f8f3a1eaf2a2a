#pragma once

#include <QObject>
#include <QString>

class StoreResult;

// What became of the results the analyzer roads (cable, LAN, cloud) tried to store, for the
// shell: a result the database refused must be shown to the operator, not only logged. The
// roads announce here; the main window listens (a core reaches the shell only through a
// signal it declares).
class RecordStoreNotice final : public QObject
{
    Q_OBJECT
public:
    static RecordStoreNotice *instance();

    // Logs the refusal as a warning and tells the listeners.
    void notStored(const QString &machineId, const QString &reason);
    // The database refused the result (a full disk, say): the log keeps the engine's words,
    // the listeners get the operator's (what happened and what to do).
    void refusedByDatabase(const QString &machineId, const StoreResult &refusal);
    void stored(const QString &machineId);
    // The result is stored without a part of it that could not be (`logged` says which, as
    // a warning); the listeners get `shown`, in the operator's words.
    void partlyStored(const QString &machineId, const QString &logged, const QString &shown);

signals:
    // `reason` in the operator's words, in the window's language.
    void resultNotStored(QString machineId, QString reason);
    void resultStored(QString machineId);
    // `what` in the operator's words: what of the stored result is missing.
    void resultPartlyStored(QString machineId, QString what);

private:
    RecordStoreNotice() = default;
    // Logs `logged` as a warning and tells the listeners `shown`.
    void announce(const QString &machineId, const QString &logged, const QString &shown);
};
