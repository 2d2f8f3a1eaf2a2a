#pragma once

#include "database/OpenRefusal.h"
#include "links/KeptResult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// What the operator is told of the kept cable results, in the window's language: the status
// line's note (how many wait and which, by check time on the analyzers' clock and patient),
// its tooltip with the whole list, and the box at the end of the program naming the results
// that are lost.
class KeptResultsNote final
{
    Q_DECLARE_TR_FUNCTIONS(KeptResultsNote)
public:
    KeptResultsNote() = delete;

    // "12-17 09:41 张三"; a QC run names its control lot, a sample without a name its case
    // number.
    static QString itemText(const KeptResult &result);
    // Why the database refused, in a few words ("磁盘已满"), as KeptRefusalCause tells it;
    // `lookingAgain` while a fresh look at a file the engine called damaged has not answered.
    static QString reasonText(OpenRefusal::Cause cause, bool lookingAgain = false);
    // "2 个结果未能保存，将自动重试：12-17 09:41 张三，12-17 09:45 李四 (分析仪 ABC123：磁盘已满)",
    // `reason` as reasonText() gives it; empty when nothing waits.
    static QString statusText(const QList<KeptResult> &waiting, const QString &reason);
    // The same with one line a result, for the tooltip.
    static QString toolTip(const QList<KeptResult> &waiting, const QString &reason);
    // The end of the program: which results are lost, and what to do about them.
    static QString lostText(const QList<KeptResult> &lost);

private:
    // "ABC123" or "ABC123、DEF456", in the order they first sent one.
    static QString analyzersOf(const QList<KeptResult> &results);
    static int inMemoryOnly(const QList<KeptResult> &results);
};
