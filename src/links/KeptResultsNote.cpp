#include "links/KeptResultsNote.h"

#include "links/RecordFields.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace {
constexpr int kLostListed = 20;
} // namespace

QString KeptResultsNote::itemText(const KeptResult &result)
{
    // On the analyzers' clock, as the patient page shows the time the operator looks for, to
    // the second: two results of a minute would read alike.
    const QString time = QDateTime::fromSecsSinceEpoch(result.checkTime(),
                                                       RecordFields::recordZone())
                             .toString(QStringLiteral("MM-dd HH:mm:ss"));
    const QString who = result.patient();
    if (result.isQc())
        return tr("%1 质控 %2").arg(time, who).trimmed();
    return who.isEmpty() ? time : time + QLatin1Char(' ') + who;
}

QString KeptResultsNote::reasonText(OpenRefusal::Cause cause, bool lookingAgain)
{
    switch (cause) {
    case OpenRefusal::Cause::DiskFull:
        return tr("磁盘已满");
    case OpenRefusal::Cause::Busy:
        return tr("数据库正被另一个程序占用");
    case OpenRefusal::Cause::DiskError:
        return tr("磁盘读写出错");
    case OpenRefusal::Cause::FileNotWritable:
        return tr("数据库文件不能写入 (没有写入它的权限)");
    case OpenRefusal::Cause::FolderNotWritable:
        return tr("数据库所在的文件夹不能写入 (没有写入它的权限)");
    case OpenRefusal::Cause::ReadOnlyDisk:
        return tr("数据库所在的磁盘只能读取");
    case OpenRefusal::Cause::FileNotReadable:
        return tr("数据库文件不能读取 (没有读取它的权限)");
    case OpenRefusal::Cause::Damaged:
        // Only what a fresh look found: until then the disk may as well be at fault.
        return lookingAgain ? tr("数据库出错，正在检查数据库文件") : tr("数据库文件已损坏");
    case OpenRefusal::Cause::None:
    case OpenRefusal::Cause::Other:
        break;
    }
    return tr("数据库没有接受");
}

QString KeptResultsNote::analyzersOf(const QList<KeptResult> &results)
{
    QStringList machines;
    for (const KeptResult &result : results) {
        if (!machines.contains(result.machineId()))
            machines.append(result.machineId());
    }
    return machines.join(tr("、"));
}

int KeptResultsNote::inMemoryOnly(const QList<KeptResult> &results)
{
    int count = 0;
    for (const KeptResult &result : results)
        count += result.isOnDisk() ? 0 : 1;
    return count;
}

QString KeptResultsNote::statusText(const QList<KeptResult> &waiting, const QString &reason)
{
    if (waiting.isEmpty())
        return QString();
    QStringList items;
    for (const KeptResult &result : waiting)
        items.append(itemText(result));
    // The warning goes in front of the list: a line too short for all of it cuts the list.
    const QString text = inMemoryOnly(waiting) > 0
        ? tr("%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)",
             nullptr, waiting.size())
        : tr("%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)", nullptr, waiting.size());
    return text.arg(items.join(tr("，")), analyzersOf(waiting), reason);
}

QString KeptResultsNote::toolTip(const QList<KeptResult> &waiting, const QString &reason)
{
    if (waiting.isEmpty())
        return QString();
    QStringList lines{tr("%n 个结果未能保存，将自动重试 (%1)：", nullptr, waiting.size())
                          .arg(reason)};
    for (const KeptResult &result : waiting) {
        QString line = tr("%1 (分析仪 %2)").arg(itemText(result), result.machineId());
        if (!result.isOnDisk())
            line += tr("，未能暂存到磁盘");
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString KeptResultsNote::lostText(const QList<KeptResult> &lost)
{
    QStringList lines{tr("以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：",
                         nullptr, lost.size())};
    // A box taller than the screen would hide its button: the log names every one.
    for (const KeptResult &result : lost.mid(0, kLostListed))
        lines.append(tr("%1 (分析仪 %2)").arg(itemText(result), result.machineId()));
    if (lost.size() > kLostListed)
        lines.append(tr("另有 %n 个，详见日志", nullptr, lost.size() - kLostListed));
    lines.append(tr("请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。"));
    return lines.join(QLatin1Char('\n'));
}
