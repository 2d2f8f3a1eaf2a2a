#pragma once

#include "SampleWriter.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The benchmarks' reference store: a sample's bare rows (a 27-column sample row and its 20
// test rows) inserted into `file` with the program's settings (WAL, synchronous=FULL, one
// transaction a sample), into plain tables without any secondary index, so that the program's
// own keys and indexes count against it.
class BareSampleWriter final : public SampleWriter
{
public:
    BareSampleWriter(const QString &file, const QString &connection)
        : SampleWriter(file, connection)
    {
        const QSqlDatabase db = database();
        QSqlQuery q(db);
        q.exec("PRAGMA journal_mode = WAL");
        q.exec("PRAGMA synchronous = FULL");
        q.exec("CREATE TABLE p (a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p2,q2,r,s,t,u,v,w,x,y,z,aa)");
        q.exec("CREATE TABLE t (a,b,c,d,e,f,g,h)");
        m_sample = QSqlQuery(db);
        m_sample.prepare(
            "INSERT INTO p VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        m_test = QSqlQuery(db);
        m_test.prepare("INSERT INTO t VALUES (?,?,?,?,?,?,?,?)");
    }

    bool write(int n) override
    {
        QSqlDatabase db = database();
        if (!db.transaction())
            return false;
        for (int c = 0; c < 27; ++c)
            m_sample.addBindValue(c == 5 ? QVariant(1704067200 + n * 60) : QVariant("text"));
        bool written = m_sample.exec();
        for (int k = 0; written && k < kTests; ++k) {
            m_test.addBindValue("65920A00000123");
            m_test.addBindValue(k + 1);
            m_test.addBindValue(QString("T%1").arg(k + 1));
            m_test.addBindValue(4.2 + k);
            m_test.addBindValue(QVariant(QVariant::String));
            m_test.addBindValue("U/L");
            m_test.addBindValue(1.0);
            m_test.addBindValue(40.0);
            written = m_test.exec();
        }
        return db.commit() && written;
    }

private:
    QSqlQuery m_sample;
    QSqlQuery m_test;
};
