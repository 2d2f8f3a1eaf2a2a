#pragma once

#include <QSqlDatabase>
#include <QString>

// A benchmark's store of one sample at a time, on a connection of its own named `connection`
// for as long as the writer lives: the references the program's stores are measured against.
// Made and used in one thread.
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

protected:
    explicit SampleWriter(const QString &connection) : m_connection(connection) {}

    QSqlDatabase database() const { return QSqlDatabase::database(m_connection, false); }

private:
    QString m_connection;
};
