#pragma once

#include <QSqlDatabase>
#include <QString>

// A benchmark's store of one sample at a time into `file`, on a connection of its own named
// `connection` for as long as the writer lives: the references the program's stores are
// measured against. Made and used in one thread.
class SampleWriter
{
public:
    // Test rows a sample.
    static constexpr int kTests = 20;

    // After the subclass's statements have gone, the connection goes.
    virtual ~SampleWriter()
    {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    SampleWriter(const SampleWriter &) = delete;
    SampleWriter &operator=(const SampleWriter &) = delete;

    // The n-th sample's rows, committed.
    virtual bool write(int n) = 0;

    bool isOpen() const { return m_open; }

protected:
    SampleWriter(const QString &file, const QString &connection) : m_connection(connection)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        m_open = db.open();
    }

    QSqlDatabase database() const { return QSqlDatabase::database(m_connection, false); }
    // A subclass whose set-up of the connection failed.
    void setClosed() { m_open = false; }

private:
    QString m_connection;
    bool m_open = false;
};
