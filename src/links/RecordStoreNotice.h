#pragma once

#include <QObject>
#include <QString>

// What became of the results the analyzer roads tried to store, for the shell: a result the
// database refused must be shown to the operator, not only logged. The links announce here;
// the main window listens (a core reaches the shell only through a signal it declares).
class RecordStoreNotice final : public QObject
{
    Q_OBJECT
public:
    static RecordStoreNotice *instance();

    // Logs the refusal as a warning and tells the listeners.
    void notStored(const QString &machineId, const QString &reason);
    void stored(const QString &machineId);

signals:
    void resultNotStored(QString machineId, QString reason);
    void resultStored(QString machineId);

private:
    RecordStoreNotice() = default;
};
