#pragma once

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QString>
#include <QTimer>

// Stands for the results that arrive while a side task runs: every `intervalMs` one sample's
// row is written on the program's connection, each its own commit, counted and timed.
class ResultWrites final
{
public:
    explicit ResultWrites(const QString &name)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, name] {
            QSqlQuery q;
            q.prepare(QStringLiteral("UPDATE Table_PatientInfo SET Patient_Name = ? "
                                     "WHERE rowid = ?"));
            q.addBindValue(name);
            q.addBindValue(m_stored + m_refused + 1);
            QElapsedTimer write;
            write.start();
            q.exec() ? ++m_stored : ++m_refused;
            m_longestMs = qMax(m_longestMs, write.nsecsElapsed() / 1e6);
        });
    }

    void start(int intervalMs) { m_timer.start(intervalMs); }
    int stored() const { return m_stored; }
    int refused() const { return m_refused; }
    // The longest of the writes, in milliseconds: the part of the window's pause it waited on.
    double longestMs() const { return m_longestMs; }

private:
    QTimer m_timer;
    int m_stored = 0;
    int m_refused = 0;
    double m_longestMs = 0;
};
