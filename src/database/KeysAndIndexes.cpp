#include "database/KeysAndIndexes.h"

#include "database/SchemaSteps.h"
#include "database/StepStatements.h"
#include "database/TableDefinitions.h"
#include "database/TableRekey.h"

#include <QSqlQuery>
#include <QVariant>

using TableDefinitions::kPatientInfoKey;
using TableDefinitions::kQcResultKey;

void KeysAndIndexes::setAsideLaterCopies(SchemaSteps &steps, StepStatements &s)
{
    // Each sample keeps the row stored first; every later copy moves whole, in stored order,
    // into a table of its own in the same file, so the key can be made and nothing is lost.
    // Rows without a full key are no copies: the key lets them be.
    const StoredSchema &schema = steps.schema();
    const QString table = PatientInfoTable::table;
    const QString aside = PatientInfoTable::duplicates;
    const QString later = QStringLiteral(
        "SELECT rowid FROM Table_PatientInfo WHERE Machine_ID IS NOT NULL "
        "AND Sample_ChkDatetime IS NOT NULL AND rowid NOT IN (SELECT min(rowid) "
        "FROM Table_PatientInfo GROUP BY Machine_ID, Sample_ChkDatetime)");
    if (!s.ok())
        return;
    const StoredSchema::ColumnDefinitions columns = schema.columnDefinitions(table);
    if (!columns.read) {
        s.fail(columns.sql, columns.error);
        return;
    }
    const int before = schema.rowCount(table);
    s.exec(TableDefinitions::createTable(aside, columns.definitions.join(QLatin1Char(','))));
    const int asideBefore = schema.rowCount(aside);
    const QString columnList = columns.names.join(QLatin1Char(','));
    s.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE rowid IN (%4) "
                          "ORDER BY rowid")
               .arg(aside, columnList, table, later));
    s.exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(table, later));
    if (!s.ok())
        return;
    const int moved = schema.rowCount(aside) - asideBefore;
    if (moved <= 0 || schema.rowCount(table) + moved != before) {
        s.failShortCopy(QStringLiteral("INSERT INTO %1").arg(aside), table,
                        schema.rowCount(table) + moved, before);
        return;
    }
    steps.warn(SchemaSteps::tr("Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), "
                               "已移至数据表 %2; 每个样本保留最先存入的一行")
                   .arg(moved)
                   .arg(aside));
}

bool KeysAndIndexes::ensure(SchemaSteps &steps)
{
    const QSqlDatabase db = steps.database();
    // A table that has the key already cannot hold a sample twice: the look for copies (a
    // walk over every sample) is for older files only.
    const bool keyed = steps.schema().hasPrimaryKey(PatientInfoTable::table, kPatientInfoKey);
    // The list's index, newest first with the analyzer's number second, as the patient list
    // orders its rows; an older file's index of the check time alone gives way to it.
    QSqlQuery dayList(db);
    const bool dayListOld =
        dayList.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                    "name = 'Index_DayList_PatientInfo'"))
        && dayList.next() && !dayList.value(0).toString().contains(PatientInfoTable::Machine_ID);
    dayList.finish();
    QSqlQuery dup(db);
    const bool duplicates = !keyed
        && dup.exec(QStringLiteral("SELECT 1 FROM Table_PatientInfo WHERE Machine_ID IS NOT NULL "
                                "AND Sample_ChkDatetime IS NOT NULL GROUP BY Machine_ID, "
                                "Sample_ChkDatetime HAVING count(*) > 1 LIMIT 1"))
        && dup.next();
    dup.finish();
    return steps.step(QStringLiteral("ensureKeysAndIndexes"), [&](StepStatements &s) {
        TableRekey::rekey(s, db, QcResultTable::table, kQcResultKey);
        if (duplicates)
            setAsideLaterCopies(steps, s);
        // The key's own index does what these did.
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientInfo_Machine_Time"));
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientInfo_Sample"));
        TableRekey::rekey(s, db, PatientInfoTable::table, kPatientInfoKey);
        // The patient list of every device (a day, a search, every sample) cannot use the
        // key, which starts with the machine: this index gives the list's order, and the
        // place of a row far down a long list is counted in it alone.
        if (dayListOld)
            s.exec(QStringLiteral("DROP INDEX Index_DayList_PatientInfo"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_DayList_PatientInfo "
                              "ON Table_PatientInfo(Sample_ChkDatetime DESC, Machine_ID DESC)"));
        // The samples still to go back to their analyzer, read at every start of the Cable
        // kind: the index holds only them, so the start does not walk every sample.
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_WireUpload_PatientInfo "
                              "ON Table_PatientInfo(Machine_ID, Sample_ChkDatetime) "
                              "WHERE Upload_Wire = '1'"));
        // One index on the test table: every sample stored updates each index of it, and the
        // two it had before took about a quarter of a stored sample's time. The patient search
        // by a test asks, for every sample it lists, whether one of its results of the test
        // lies in the range: this index alone answers, at the same cost in a file of any size.
        // A sample's tests read by its UID come through it too, in the order of their names,
        // so every reader says the order it wants (by Test_ID, tests that share a number as
        // they were stored; some twenty rows to sort). A sample's rows lie together in it, so
        // storing a sample touches one of its pages. Files stored before had an index on the
        // UID and a partial one for the search.
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientTest_UID"));
        s.exec(QStringLiteral("DROP INDEX IF EXISTS Index_PatientTest_Search"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_PatientTest_Sample "
                              "ON Table_PatientTest(Patient_UID, Test_Name, Test_Result)"));
        s.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Index_QCResult_Machine_Time "
                              "ON Table_QCResult(Machine_ID, Sample_ChkDatetime)"));
    });
}
