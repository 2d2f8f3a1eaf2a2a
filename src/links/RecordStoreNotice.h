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
    // The database refused the result (a full disk, say): the reason is the refusal's own
    // words, as the store answered them.
    void refusedByDatabase(const QString &machineId, const StoreResult &refusal);
    void stored(const QString &machineId);

signals:
    void resultNotStored(QString machineId, QString reason);
    void resultStored(QString machineId);

private:
    RecordStoreNotice() = default;
};
