#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to a database file, for work that must not share the program's
// connection: a backup or a check would otherwise wait for, or be refused because of, the
// statements the pages keep open on it. Each has a name of its own and is removed when it goes;
// queries on it must be gone first (declare them after it).
class SideConnection final
{
public:
    enum class Mode { ReadOnly, ReadWrite };

    SideConnection(const QString &path, Mode mode);
    ~SideConnection();
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    // False with the engine's words in `error` when the file does not open.
    bool open(QString *error);
    QSqlDatabase database() const;

    // How long a statement waits for another connection's lock before it gives up.
    static const int kBusyTimeoutMs = 5000;

private:
    QString m_name;
};
