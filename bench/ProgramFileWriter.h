#pragma once

#include "SampleWriter.h"

#include "database/AccessInterface.h"
#include "database/SampleKey.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A sample's rows (its 27-column row and its 20 test rows, one transaction), bound and kept
// compiled, inserted into `file`, a copy of the program's database, on a connection of its own
// set up as the program's (AccessInterface::setUpConnection): what a sample's commit costs in
// the program's own tables and indexes, with nothing around it. Sample n is machine "REF001"'s
// at `firstTime` + 2n, a check time no stored sample of that machine may have.
class ProgramFileWriter final : public SampleWriter
{
public:
    ProgramFileWriter(const QString &file, const QString &connection, qint64 firstTime)
        : SampleWriter(file, connection), m_firstTime(firstTime)
    {
        QSqlDatabase db = database();
        QString error;
        if (!isOpen() || !AccessInterface::setUpConnection(db, &error))
            setClosed();
        QStringList names;
        QStringList marks;
        for (const char *column : kColumns) {
            names << QLatin1String(column);
            marks << QStringLiteral("?");
        }
        m_sample = QSqlQuery(db);
        m_sample.prepare(QStringLiteral("INSERT INTO Table_PatientInfo (%1) VALUES (%2)")
                             .arg(names.join(", "), marks.join(", ")));
        m_test = QSqlQuery(db);
        m_test.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                       "Test_Result, Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark, "
                       "Test_LRLLimit, Test_LRULimit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }

    bool write(int n) override
    {
        QSqlDatabase db = database();
        if (!isOpen() || !db.transaction())
            return false;
        const qint64 time = m_firstTime + qint64(n) * 2;
        const QString machine = QStringLiteral("REF001");
        for (const char *column : kColumns) {
            const QLatin1String name(column);
            if (name == QLatin1String("Sample_ChkDatetime"))
                m_sample.addBindValue(time);
            else if (name == QLatin1String("Machine_ID"))
                m_sample.addBindValue(machine);
            else
                m_sample.addBindValue(QStringLiteral("text"));
        }
        bool written = m_sample.exec();
        const QString uid = SampleKey::patientUid(time, machine);
        for (int k = 0; written && k < kTests; ++k) {
            m_test.addBindValue(uid);
            m_test.addBindValue(k + 1);
            m_test.addBindValue(QString("T%1").arg(k + 1));
            m_test.addBindValue(4.2 + k);
            m_test.addBindValue(1.0);
            m_test.addBindValue(40.0);
            m_test.addBindValue("U/L");
            m_test.addBindValue(QVariant(QVariant::String));
            m_test.addBindValue(QVariant(QVariant::Double));
            m_test.addBindValue(QVariant(QVariant::Double));
            written = m_test.exec();
        }
        return db.commit() && written;
    }

private:
    static constexpr const char *kColumns[] = {
        "Patient_Name", "Patient_Sex", "Patient_Age", "Age_Unit", "Patient_ID",
        "Sample_ChkDatetime", "Patient_BedID", "Patient_Office", "Patient_Type", "Sample_Type",
        "Panel_ID", "Panel_Lot", "Panel_Index", "Panel_Errcode", "Machine_ID",
        "Patient_Diagnosis", "Patient_Remark", "Sample_SendDatetime", "Submitter", "Operator",
        "Reviewer", "Unit_Type", "Upload_Wire", "Upload_Wireless", "Patient_Idcard",
        "Errcode_Grade", "Panel_Info"};

    qint64 m_firstTime = 0;
    QSqlQuery m_sample;
    QSqlQuery m_test;
};
