#pragma once

#include <QString>
#include <QtGlobal>

class QSqlRecord;

// One test result of a sample, the one form every road, the merge, the store and the LIS
// message share. The members are named after the Table_PatientTest columns they are stored in.
struct SampleTest
{
    qint32 Test_ID = 0;
    QString Test_Name;
    double Test_Result = 0;
    double Test_RRLLimit = 0;   // reference range
    double Test_RRULimit = 0;
    QString Test_Unit;
    QString Result_Mark;        // "≥…", "≤…", "---" or a qualitative word; empty for none
    double Test_LRLLimit = 0;   // linearity range
    double Test_LRULimit = 0;
    // Analyzer records carry no linearity range: their rows keep the two columns empty.
    bool hasLinearity = false;

    // A stored Table_PatientTest row, as the store wrote it. A column the row does not hold
    // (a query that chose its columns) keeps its default.
    static SampleTest fromRow(const QSqlRecord &row);
};
