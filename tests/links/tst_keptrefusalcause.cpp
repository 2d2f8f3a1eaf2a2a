// Why the database refuses the kept cable results, as the operator reads it on the status
// line: refusals of the real store (a file that may not grow, a connection that may not
// write) and the engine's words of a disk error or of damage, on a file whose rights, folder
// or pages the case sets. Damage is told only once a fresh look at the file found faults.
#include "database/AccessInterface.h"
#include "database/OpenRefusal.h"
#include "database/StoreResult.h"
#include "links/KeptRefusalCause.h"
#include "links/KeptResultsNote.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"
#include "links/ResultRecordImport.h"

#include "DamagedPage.h"
#include "LogCapture.h"
#include "RecordText.h"
#include "TestDatabase.h"
#include "UserFileRights.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// A sample large enough to need new pages of the file.
StoreResult storeBulkySample()
{
    const QString text = RecordText()
                             .set(12, QStringLiteral("KV0000000000A1B2C3"))
                             .set(25, QStringLiteral("张三"))
                             .set(58, RecordFields::recordTimeText(1734399660))
                             .set(95, QString(20000, QLatin1Char('x')))
                             .text();
    return ResultRecordImport::importRecord(OruResultMessage(text), RecordSink::Origin::Serial,
                                            QStringLiteral("ttyUSB0 (A1B2C3)"));
}

StoreResult engineRefusal(const QString &words, int code)
{
    return StoreResult::failed(words, QSqlError(words, words, QSqlError::StatementError,
                                                QString::number(code)));
}

} // namespace

class tst_KeptRefusalCause : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toldAsTheProgramTellsIt_data();
    void toldAsTheProgramTellsIt();
    void aRunOfDamageIsLookedAtOnce();

private:
    // How the case makes the database refuse: "full", "readonly" (the real store), or the
    // engine's "words|code".
    StoreResult refuse(const QString &how);

    std::unique_ptr<TestDatabase> m_db;
};

void tst_KeptRefusalCause::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(m_db->db()->isOpen());
}

void tst_KeptRefusalCause::cleanup()
{
    QFile::setPermissions(m_db->filePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(QFileInfo(m_db->filePath()).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_db.reset();
}

StoreResult tst_KeptRefusalCause::refuse(const QString &how)
{
    QSqlQuery q;
    if (how == QLatin1String("full")) {
        q.exec(QStringLiteral("PRAGMA page_count"));
        q.next();
        q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt()));
        return storeBulkySample();
    }
    if (how == QLatin1String("readonly")) {
        q.exec(QStringLiteral("PRAGMA query_only = 1"));
        const StoreResult refused = storeBulkySample();
        q.exec(QStringLiteral("PRAGMA query_only = 0"));
        return refused;
    }
    return engineRefusal(how.section(QLatin1Char('|'), 0, 0),
                         how.section(QLatin1Char('|'), 1).toInt());
}

void tst_KeptRefusalCause::toldAsTheProgramTellsIt_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("file");   // "", "readonly file", "readonly folder", "damaged"
    QTest::addColumn<QString>("first");   // what the note says at once
    QTest::addColumn<QString>("settled"); // and once a fresh look answered ("": no look)
    QTest::newRow("a full disk") << "full" << "" << "磁盘已满" << "";
    QTest::newRow("a busy file") << "database is locked|5" << ""
                                 << "数据库正被另一个程序占用" << "";
    QTest::newRow("a write the disk refused: no damage")
        << "disk I/O error|778" << "" << "磁盘读写出错" << "";
    QTest::newRow("a read the disk refused: no damage")
        << "disk I/O error|266" << "" << "磁盘读写出错" << "";
    QTest::newRow("the engine may not write, the file's rights say so")
        << "readonly" << "readonly file" << "数据库文件不能写入 (没有写入它的权限)" << "";
    QTest::newRow("the engine may not write, its folder's rights say so")
        << "readonly" << "readonly folder"
        << "数据库所在的文件夹不能写入 (没有写入它的权限)" << "";
    QTest::newRow("the engine may not write, the rights allow it: the file")
        << "readonly" << "" << "数据库文件不能写入 (没有写入它的权限)" << "";
    QTest::newRow("damage the engine spoke of, a fresh look reads the file whole")
        << "database disk image is malformed|11" << "" << "数据库出错，正在检查数据库文件"
        << "磁盘读写出错";
    QTest::newRow("damage a fresh look finds")
        << "database disk image is malformed|11" << "damaged" << "数据库出错，正在检查数据库文件"
        << "数据库文件已损坏";
    QTest::newRow("anything else") << "refused by a trigger|19" << "" << "数据库没有接受" << "";
}

void tst_KeptRefusalCause::toldAsTheProgramTellsIt()
{
    QFETCH(QString, refusal);
    QFETCH(QString, file);
    QFETCH(QString, first);
    QFETCH(QString, settled);
    if (file == QLatin1String("damaged")) {
        m_db->db()->closeDB();
        AccessInterface::destroyInstance();
        QVERIFY(DamagedPage::damageTestRows(m_db->filePath()) > 0);
        QVERIFY(m_db->restart()->isOpen());
    }
    const StoreResult refused = refuse(refusal);
    QVERIFY2(refused.isRefused(), qPrintable(refusal));
    KeptRefusalCause cause;
    QSignalSpy changed(&cause, &KeptRefusalCause::changed);
    LogCapture log;
    {
        // Rights as a lab's user meets them, not as root.
        const UserFileRights asAUser;
        if (file == QLatin1String("readonly file"))
            QFile::setPermissions(m_db->filePath(), QFile::ReadOwner);
        if (file == QLatin1String("readonly folder"))
            QFile::setPermissions(QFileInfo(m_db->filePath()).absolutePath(),
                                  QFile::ReadOwner | QFile::ExeOwner);
        cause.take(refused);
    }
    QCOMPARE(KeptResultsNote::reasonText(cause.cause(), cause.isLookingAgain()), first);
    QCOMPARE(cause.isLookingAgain(), !settled.isEmpty());
    if (settled.isEmpty())
        return;
    QVERIFY(changed.wait(30000));
    QVERIFY(!cause.isLookingAgain());
    QCOMPARE(KeptResultsNote::reasonText(cause.cause(), cause.isLookingAgain()), settled);
    QCOMPARE(log.warnings(QRegularExpression(QStringLiteral("a fresh look at"))).size(), 1);
}

void tst_KeptRefusalCause::aRunOfDamageIsLookedAtOnce()
{
    // A disk that keeps failing makes the engine speak of damage at every try (every 30 s):
    // the whole file is read once for the run, and again once another refusal came between.
    const StoreResult damage = engineRefusal(QStringLiteral("database disk image is malformed"),
                                             11);
    KeptRefusalCause cause;
    QSignalSpy changed(&cause, &KeptRefusalCause::changed);
    LogCapture log;
    const QRegularExpression looked(QStringLiteral("a fresh look at"));
    cause.take(damage);
    cause.take(damage);
    QVERIFY(changed.wait(30000));
    cause.take(damage);
    QCOMPARE(cause.cause(), OpenRefusal::Cause::DiskError);
    QVERIFY(!cause.isLookingAgain());
    QCOMPARE(log.warnings(looked).size(), 1);

    cause.take(engineRefusal(QStringLiteral("database or disk is full"), 13));
    QCOMPARE(cause.cause(), OpenRefusal::Cause::DiskFull);
    cause.take(damage);
    QVERIFY(cause.isLookingAgain());
    QVERIFY(changed.wait(30000));
    QCOMPARE(cause.cause(), OpenRefusal::Cause::DiskError);
    QCOMPARE(log.warnings(looked).size(), 2);
}

QTEST_GUILESS_MAIN(tst_KeptRefusalCause)
#include "tst_keptrefusalcause.moc"
