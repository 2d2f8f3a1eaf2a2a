// What the operator reads of the cable results that wait for the database: which ones (check
// time on the analyzers' clock, patient or case number, a QC run's control lot), from which
// analyzers and why, and at the end which are lost.
#include "database/OpenRefusal.h"
#include "database/StoreResult.h"
#include "links/KeptResult.h"
#include "links/KeptResultsNote.h"
#include "links/RecordFields.h"

#include "RecordText.h"

#include <QSqlError>
#include <QTextCodec>
#include <QtTest>

namespace {

// 2024-12-17 09:41:00 on the analyzers' clock.
const qint64 kChecked = 1734399660;

// One kept result from a short description: "A1B2C3 +4 张三" is a sample of A1B2C3 checked
// four minutes after kChecked with the patient 张三 ("+4:1" a second later); "#P-7" a case
// number without a name,
// "qc:L1" a QC run of control lot L1, "-" no name at all; a trailing "!" one in memory only.
KeptResult kept(const QString &description, quint64 number)
{
    const QStringList words = description.split(QLatin1Char(' '));
    const QString machine = words.at(0);
    const QStringList after = words.at(1).mid(1).split(QLatin1Char(':'));
    const qint64 checked = kChecked + 60 * after.at(0).toInt() + after.value(1).toInt();
    QString who = words.at(2);
    const bool memoryOnly = who.endsWith(QLatin1Char('!'));
    if (memoryOnly)
        who.chop(1);
    RecordText record;
    record.set(12, QStringLiteral("KV0000000000") + machine);
    if (who.startsWith(QLatin1String("qc:"))) {
        record.set(15, QStringLiteral("2"))
            .addQcResult(QStringLiteral("GLU"), QStringLiteral("5.5"), QStringLiteral("mmol/L"),
                         who.mid(3), RecordFields::recordTimeText(checked));
    } else {
        record.set(58, RecordFields::recordTimeText(checked));
        if (who.startsWith(QLatin1Char('#')))
            record.set(23, who.mid(1)).set(25, QStringLiteral("未知"));
        else if (who != QLatin1String("-"))
            record.set(25, who);
    }
    const QByteArray bytes = QTextCodec::codecForName("GB2312")->fromUnicode(record.text());
    KeptResult result(number, ReceivedRecord::fromBytes(bytes), QStringLiteral("ttyUSB0"), 0);
    if (!memoryOnly)
        result.setFile(QStringLiteral("/kept/%1.json").arg(number));
    return result;
}

QList<KeptResult> keptList(const QStringList &descriptions)
{
    QList<KeptResult> list;
    for (const QString &description : descriptions)
        list << kept(description, quint64(list.size() + 1));
    return list;
}

StoreResult refusal(const QString &engineWords, const QString &code)
{
    return StoreResult::failed(engineWords,
                               QSqlError(engineWords, QString(), QSqlError::StatementError, code));
}

} // namespace

class tst_KeptResultsNote : public QObject
{
    Q_OBJECT
private slots:
    void statusLine_data();
    void statusLine();
    void reasonAsTheProgramTellsIt_data();
    void reasonAsTheProgramTellsIt();
    void lostAtTheEnd_data();
    void lostAtTheEnd();
};

void tst_KeptResultsNote::statusLine_data()
{
    QTest::addColumn<QStringList>("waiting");
    QTest::addColumn<QString>("why");   // the engine's words and code, "words|code"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");
    const QString full = QStringLiteral("database or disk is full|13");
    QTest::newRow("two samples, a full disk")
        << QStringList{"A1B2C3 +0 张三", "A1B2C3 +4 李四"} << full
        << "2 个结果未能保存，将自动重试：12-17 09:41:00 张三，12-17 09:45:00 李四 (分析仪 A1B2C3：磁盘已满)"
        << "2 个结果未能保存，将自动重试 (磁盘已满)：\n12-17 09:41:00 张三 (分析仪 A1B2C3)\n"
           "12-17 09:45:00 李四 (分析仪 A1B2C3)";
    QTest::newRow("no name: the case number; no case number: the time alone")
        << QStringList{"A1B2C3 +0 #P-7", "A1B2C3 +1 -"} << full
        << "2 个结果未能保存，将自动重试：12-17 09:41:00 P-7，12-17 09:42:00 (分析仪 A1B2C3：磁盘已满)"
        << "2 个结果未能保存，将自动重试 (磁盘已满)：\n12-17 09:41:00 P-7 (分析仪 A1B2C3)\n"
           "12-17 09:42:00 (分析仪 A1B2C3)";
    QTest::newRow("a QC run by its control lot, two analyzers, another refusal")
        << QStringList{"A1B2C3 +0 qc:L1", "B2C3D4 +2 王五", "A1B2C3 +3 赵六"}
        << "refused by a trigger|1"
        << "3 个结果未能保存，将自动重试：12-17 09:41:00 质控 L1，12-17 09:43:00 王五，12-17 09:44:00 赵六 "
           "(分析仪 A1B2C3、B2C3D4：数据库没有接受)"
        << "3 个结果未能保存，将自动重试 (数据库没有接受)：\n12-17 09:41:00 质控 L1 (分析仪 A1B2C3)\n"
           "12-17 09:43:00 王五 (分析仪 B2C3D4)\n12-17 09:44:00 赵六 (分析仪 A1B2C3)";
    QTest::newRow("one only in memory: the warning before the list")
        << QStringList{"A1B2C3 +0 张三", "A1B2C3 +4 李四!"} << full
        << "2 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：12-17 09:41:00 张三，"
           "12-17 09:45:00 李四 (分析仪 A1B2C3：磁盘已满)"
        << "2 个结果未能保存，将自动重试 (磁盘已满)：\n12-17 09:41:00 张三 (分析仪 A1B2C3)\n"
           "12-17 09:45:00 李四 (分析仪 A1B2C3)，未能暂存到磁盘";
    QTest::newRow("a busy database") << QStringList{"A1B2C3 +0 张三"}
                                     << "database is locked|5"
                                     << "1 个结果未能保存，将自动重试：12-17 09:41:00 张三 "
                                        "(分析仪 A1B2C3：数据库正被另一个程序占用)"
                                     << "1 个结果未能保存，将自动重试 (数据库正被另一个程序占用)：\n"
                                        "12-17 09:41:00 张三 (分析仪 A1B2C3)";
    QTest::newRow("a disk that refused a write: no damage")
        << QStringList{"A1B2C3 +0 张三"} << "disk I/O error|778"
        << "1 个结果未能保存，将自动重试：12-17 09:41:00 张三 (分析仪 A1B2C3：磁盘读写出错)"
        << "1 个结果未能保存，将自动重试 (磁盘读写出错)：\n12-17 09:41:00 张三 (分析仪 A1B2C3)";
    QTest::newRow("two results a second apart")
        << QStringList{"A1B2C3 +4 张三", "A1B2C3 +4:1 张三"} << full
        << "2 个结果未能保存，将自动重试：12-17 09:45:00 张三，12-17 09:45:01 张三 "
           "(分析仪 A1B2C3：磁盘已满)"
        << "2 个结果未能保存，将自动重试 (磁盘已满)：\n12-17 09:45:00 张三 (分析仪 A1B2C3)\n"
           "12-17 09:45:01 张三 (分析仪 A1B2C3)";
    QTest::newRow("nothing waits") << QStringList() << full << QString() << QString();
}

void tst_KeptResultsNote::statusLine()
{
    QFETCH(QStringList, waiting);
    QFETCH(QString, why);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    const QList<KeptResult> results = keptList(waiting);
    const StoreResult refused = refusal(why.section('|', 0, 0), why.section('|', 1));
    // As the program's refusal cause reads these codes (they need no look at the file).
    const QString reason = KeptResultsNote::reasonText(
        OpenRefusal::causeOf(QStringLiteral("JQV_Brenvik_M.mdb"), refused.databaseError()));
    QCOMPARE(KeptResultsNote::statusText(results, reason), shown);
    QCOMPARE(KeptResultsNote::toolTip(results, reason), tip);
}

void tst_KeptResultsNote::reasonAsTheProgramTellsIt_data()
{
    // The reasons the start-up and the patient page's boxes give, in the few words of a note:
    // a disk that refused a read or a write is no damaged file, and the rights say which of
    // the file, its folder or its disk cannot be written.
    using Cause = OpenRefusal::Cause;
    QTest::addColumn<int>("cause");
    QTest::addColumn<bool>("lookingAgain");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << int(Cause::DiskFull) << false << "磁盘已满";
    QTest::newRow("busy") << int(Cause::Busy) << false << "数据库正被另一个程序占用";
    QTest::newRow("the disk refused a read or a write")
        << int(Cause::DiskError) << false << "磁盘读写出错";
    QTest::newRow("the file cannot be written")
        << int(Cause::FileNotWritable) << false << "数据库文件不能写入 (没有写入它的权限)";
    QTest::newRow("its folder cannot be written")
        << int(Cause::FolderNotWritable) << false
        << "数据库所在的文件夹不能写入 (没有写入它的权限)";
    QTest::newRow("a read-only disk") << int(Cause::ReadOnlyDisk) << false
                                      << "数据库所在的磁盘只能读取";
    QTest::newRow("the file cannot be read")
        << int(Cause::FileNotReadable) << false << "数据库文件不能读取 (没有读取它的权限)";
    QTest::newRow("damage the engine spoke of, not looked at yet")
        << int(Cause::Damaged) << true << "数据库出错，正在检查数据库文件";
    QTest::newRow("damage a fresh look found") << int(Cause::Damaged) << false
                                               << "数据库文件已损坏";
    QTest::newRow("anything else") << int(Cause::Other) << false << "数据库没有接受";
}

void tst_KeptResultsNote::reasonAsTheProgramTellsIt()
{
    QFETCH(int, cause);
    QFETCH(bool, lookingAgain);
    QFETCH(QString, reason);
    QCOMPARE(KeptResultsNote::reasonText(OpenRefusal::Cause(cause), lookingAgain), reason);
}

void tst_KeptResultsNote::lostAtTheEnd_data()
{
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("listed");    // lines that name a result
    QTest::addColumn<QString>("more");  // the line after them, when not all are listed
    QTest::newRow("one") << 1 << 1 << QString();
    QTest::newRow("as many as a box lists") << 20 << 20 << QString();
    QTest::newRow("more: the rest in the log") << 23 << 20 << "另有 3 个，详见日志";
}

void tst_KeptResultsNote::lostAtTheEnd()
{
    QFETCH(int, lost);
    QFETCH(int, listed);
    QFETCH(QString, more);
    QStringList descriptions;
    for (int i = 0; i < lost; ++i)
        descriptions << QStringLiteral("A1B2C3 +%1 P%1!").arg(i);
    const QStringList lines = KeptResultsNote::lostText(keptList(descriptions)).split('\n');
    QCOMPARE(lines.first(),
             QStringLiteral("以下 %1 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：").arg(lost));
    QCOMPARE(lines.at(1), QStringLiteral("12-17 09:41:00 P0 (分析仪 A1B2C3)"));
    QCOMPARE(lines.size(), 1 + listed + (more.isEmpty() ? 0 : 1) + 1);
    if (!more.isEmpty())
        QCOMPARE(lines.at(1 + listed), more);
    QCOMPARE(lines.last(),
             QStringLiteral("请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。"));
}

QTEST_GUILESS_MAIN(tst_KeptResultsNote)
#include "tst_keptresultsnote.moc"
