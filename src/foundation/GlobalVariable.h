#pragma once

#include <QAtomicInt>
#include <QList>
#include <QString>
#include <QStringList>

// Process-wide values several areas share. Only the restore time crosses threads (written by
// the MongoDB thread, read by the GUI thread); everything else belongs to the GUI thread.
class GlobalVariable final
{
public:
    GlobalVariable() = delete;

    static QString gs_serveraddress;
    static QAtomicInt gs_restoretime;
    // The tests the analyzers measure (any other is an item the lab added). Filled with the
    // fixed list before main() runs, so every road sees it whatever window is open.
    static QStringList gs_testnames;
    // The 38 tests the analyzers measure, in their fixed order.
    static QStringList builtInTestNames();
    // A test one of the analyzers measured (its name in gs_testnames, letter case as the list
    // has it): its name, range and unit are the analyzer's, whatever the item dictionary
    // holds. Analyzers write their names exactly so; "glu" is no analyzer's, but a name an
    // operator gave an item or an added test.
    static bool isAnalyzerTest(const QString &name);
    static QStringList gs_printuids;
    static QList<int> gs_printpanelids;
    static bool gs_hasadditem;
    static QString gs_qcchkdatetimes;
    static QString gs_qcmachineids;
};
