/*
 * Runs CloudResultReader in the test thread against a MongoPeer server. A case seeds documents,
 * starts a query through collect(), and compares what the documentRead signal delivered, in which
 * order and how far apart. The cases share one reader and one peer opened in initTestCase(), so
 * init() puts pause, restore time, log file and collections back before each case. Qt Test runs
 * the slots in declaration order, and releaseIsForGood() has to stay last because it ends the
 * shared reader's service. The clock is fixed to one moment, which makes the log's file name and
 * line prefix predictable.
 */
#include "LogCapture.h"
#include "MongoPeer.h"
#include "PeerProcess.h"
#include "TestWorkDir.h"

#include "cloud/CloudResultReader.h"
#include "cloud/MongoFilterText.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Both numbers end in 123456, the machineid of the seeded documents, so a KR case and a KV case
// differ only in the prefix. The prefix picks the database: KR reads Ravelle, KV reads Varnelle.
const QString kKR = QStringLiteral("KR0000000000123456");
const QString kKV = QStringLiteral("KV0000000000123456");

// One emission of documentRead. atMs counts from the start of collect(), so the difference between
// two entries is the pause the reader kept between them.
struct Seen
{
    QString command;
    QJsonObject document;
    qint64 atMs;
};

// The where member is a marker that plays no part in the filters; it tells a case which seeded
// document came back. The extra text goes in just before the closing brace, so it has to bring its
// own leading comma.
QByteArray sample(int check, const QString &where, const QByteArray &extra = QByteArray())
{
    return QStringLiteral(R"({"machineid": "123456", "chkdatetime": %1, "panelid": 3,)"
                          R"( "panellot": "L7", "panelindex": 2, "where": "%2")")
               .arg(check)
               .arg(where)
               .toUtf8()
        + extra + "}";
}

// The name follows from the date fixed in initTestCase(). A missing file gives an empty list, so a
// case that expects no log entry passes whether the file is absent or empty.
QStringList logLines()
{
    QFile file(QStringLiteral("./Log/20240501.log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Carries the same five key values as sample(1700000000, ...), so unchanged it finds that
// document. Cases that need another value change a copy.
const QJsonObject kNotice{{"cmdtype", "CMD_CHKRESULT"}, {"machineid", "123456"},
                          {"chkdatetime", 1700000000}, {"panelid", 3}, {"panellot", "L7"},
                          {"panelindex", 2}};

} // namespace

class TestCloudResultReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noticeReadsTheRightCollection_data();
    void noticeReadsTheRightCollection();
    void noticeMatchesAllFiveMembers_data();
    void noticeMatchesAllFiveMembers();
    void rangeHandsOverSamplesThenQc();
    void rangeIsRaisedToTheRestoreTimeWhenItRuns();
    void oddMemberCostsOnlyThatMember();
    void badFilterTextIsLoggedAndServiceGoesOn();
    void restoreTime_data();
    void restoreTime();
    void unreachableServerAtStart();
    void serverRestartIsSurvived();
    void releaseIsForGood();

private:
    void seed(const QString &ns, const QByteArray &json);
    QList<Seen> collect(const std::function<void()> &query);

    // Members are destroyed in reverse order: the reader goes before the server it is connected
    // to, and the work folder goes after both.
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<MongoPeer> m_peer;
    std::unique_ptr<CloudResultReader> m_reader;
    CloudResultReader::Settings m_settings;
};

void TestCloudResultReader::initTestCase()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    m_dir = std::make_unique<TestWorkDir>();
    m_peer = std::make_unique<MongoPeer>();
    QVERIFY(m_peer->start());
    m_settings.host = QStringLiteral("127.0.0.1");
    m_settings.port = m_peer->port();
    m_reader = std::make_unique<CloudResultReader>();
    QVERIFY(m_reader->open(m_settings));
    // From here on, log entries go to 20240501.log and carry the time 08:30:00; logLines() and the
    // prefix check in unreachableServerAtStart() depend on both.
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
}

void TestCloudResultReader::init()
{
    // The pause belongs to the shared reader. Without this reset, the 80 ms set by the range case
    // would slow down the cases after it.
    m_reader->setPauseMs(0);
    GlobalVariable::gs_restoretime.storeRelaxed(0);
    QFile::remove(QStringLiteral("./Log/20240501.log"));
    // Empties six collections, three in each database, so documents of one case cannot satisfy the
    // query of the next.
    for (const char *db : {"Varnelle", "Ravelle"}) {
        for (const char *coll : {"panel_result", "panel_qcresult", "restore_time"})
            QVERIFY(m_peer->clear(QLatin1String(db), QLatin1String(coll)));
    }
}

void TestCloudResultReader::cleanup()
{
    GlobalVariable::gs_restoretime.storeRelaxed(0);
}

// Splits at the first dot: "Ravelle.panel_result" becomes database "Ravelle" and collection
// "panel_result". A failing QVERIFY marks the case as failed but only leaves this helper; the
// calling case runs on.
void TestCloudResultReader::seed(const QString &ns, const QByteArray &json)
{
    const int dot = ns.indexOf(QLatin1Char('.'));
    QVERIFY(m_peer->insert(ns.left(dot), ns.mid(dot + 1), json));
}

// Reader and test object live in the same thread, so the slot runs directly inside query() and the
// list is complete when query() returns, without an event loop. The connection must be cut before
// returning, since the lambda holds references to the local list and timer.
QList<Seen> TestCloudResultReader::collect(const std::function<void()> &query)
{
    QList<Seen> seen;
    QElapsedTimer clock;
    clock.start();
    auto connection = connect(m_reader.get(), &CloudResultReader::documentRead, this,
                              [&](const QString &command, const QJsonObject &document) {
                                  seen << Seen{command, document, clock.elapsed()};
                              });
    query();
    disconnect(connection);
    return seen;
}

void TestCloudResultReader::noticeReadsTheRightCollection_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("where");
    QTest::newRow("KR sample") << kKR << "CMD_CHKRESULT" << "Ravelle.panel_result";
    QTest::newRow("KR QC") << kKR << "CMD_QCRESULT" << "Ravelle.panel_qcresult";
    QTest::newRow("KV sample") << kKV << "CMD_CHKRESULT" << "Varnelle.panel_result";
    QTest::newRow("KV QC") << kKV << "CMD_QCRESULT" << "Varnelle.panel_qcresult";
    // An empty where column means that nothing may be handed over.
    QTest::newRow("other family reads nothing") << "KX0000000000123456" << "CMD_CHKRESULT"
                                                << QString();
    QTest::newRow("no main window yet") << QString() << "CMD_CHKRESULT" << QString();
    QTest::newRow("unknown command") << kKR << "CMD_OTHER" << QString();
}

void TestCloudResultReader::noticeReadsTheRightCollection()
{
    QFETCH(QString, device);
    QFETCH(QString, command);
    QFETCH(QString, where);
    // All four collections get a document with the same keys, marked with its own collection name.
    // A wrong choice therefore shows up as a wrong name and not just as a missing result.
    for (const QString ns : {"Ravelle.panel_result", "Ravelle.panel_qcresult",
                             "Varnelle.panel_result", "Varnelle.panel_qcresult"})
        seed(ns, sample(1700000000, ns));
    QJsonObject notice = kNotice;
    // insert() replaces the member that kNotice already has, so the notice still carries one
    // cmdtype.
    notice.insert("cmdtype", command);
    const QList<Seen> seen = collect([&] { m_reader->querySingle(notice, device); });
    if (where.isEmpty()) {
        QCOMPARE(seen.size(), 0);
        return;
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().command, command);
    QCOMPARE(seen.first().document.value("where").toString(), where);
    // The server gives each stored document an _id; the reader has to strip it before handing the
    // document over.
    QVERIFY(!seen.first().document.contains("_id"));
}

void TestCloudResultReader::noticeMatchesAllFiveMembers_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("where"); // empty: nothing found
    // An empty member name leaves the notice as it is, so this row shows that the unchanged keys
    // do find the document.
    QTest::newRow("exact") << QString() << QJsonValue() << "hit";
    QTest::newRow("other check time") << "chkdatetime" << QJsonValue(1700000001) << "other time";
    QTest::newRow("other machine") << "machineid" << QJsonValue("654321") << QString();
    QTest::newRow("other panel") << "panelid" << QJsonValue(4) << QString();
    QTest::newRow("other lot") << "panellot" << QJsonValue("L8") << QString();
    QTest::newRow("other index") << "panelindex" << QJsonValue(3) << QString();
    // QJsonValue::toInt() gives 0 for a number with a fraction and for a text. Both rows thus
    // search for panelindex 0 and find the third seeded document, not the one with index 2.
    QTest::newRow("a fraction reads as 0") << "panelindex" << QJsonValue(2.5) << "index 0";
    QTest::newRow("a text reads as 0") << "panelindex" << QJsonValue("2") << "index 0";
    // Pasted unescaped into a filter, this text would end the lot at L7 and add an $or whose empty
    // condition fits any document. Finding nothing shows that the whole text is compared as one
    // lot name.
    QTest::newRow("lot that tries to widen the filter")
        << "panellot" << QJsonValue(R"(L7", "$or": [{}], "x": ")") << QString();
}

void TestCloudResultReader::noticeMatchesAllFiveMembers()
{
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QFETCH(QString, where);
    // The second document differs from the first only in its check time and the third only in
    // panelindex, so a filter that dropped either key would find more than one document.
    seed("Ravelle.panel_result", sample(1700000000, "hit"));
    seed("Ravelle.panel_result", sample(1700000001, "other time"));
    seed("Ravelle.panel_result", R"({"machineid": "123456", "chkdatetime": 1700000000,)"
                                 R"( "panelid": 3, "panellot": "L7", "panelindex": 0,)"
                                 R"( "where": "index 0"})");
    QJsonObject notice = kNotice;
    if (!member.isEmpty())
        notice.insert(member, value);
    const QList<Seen> seen = collect([&] { m_reader->querySingle(notice, kKR); });
    QCOMPARE(seen.size(), where.isEmpty() ? 0 : 1);
    if (!where.isEmpty())
        QCOMPARE(seen.first().document.value("where").toString(), where);
}

void TestCloudResultReader::rangeHandsOverSamplesThenQc()
{
    // The check times run from 1700000000 to 1700000002, exactly the limits of the filter below.
    // Getting all three samples back shows that both limits are inclusive.
    for (int i = 0; i < 3; ++i)
        seed("Varnelle.panel_result", sample(1700000000 + i, "s"));
    for (int i = 0; i < 2; ++i)
        seed("Varnelle.panel_qcresult", sample(1700000000 + i, "q"));
    seed("Varnelle.panel_result", sample(1800000000, "outside"));
    seed("Ravelle.panel_result", sample(1700000000, "other family"));
    m_reader->setPauseMs(80);
    const QString filter = MongoFilterText::rangeFilter("123456", 1700000000, 1700000002);
    const QList<Seen> seen = collect([&] { m_reader->queryRange(filter, kKV); });
    QCOMPARE(seen.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Entries 0 to 2 are the samples and 3 to 4 the QC results. The gap is checked at entry 3
        // too, so the pause also holds across the change of collection.
        QCOMPARE(seen.at(i).command, i < 3 ? "CMD_CHKRESULT" : "CMD_QCRESULT");
        QCOMPARE(seen.at(i).document.value("where").toString(), i < 3 ? "s" : "q");
        if (i > 0)
            QVERIFY2(seen.at(i).atMs - seen.at(i - 1).atMs >= 75,
                     qPrintable(QString::number(seen.at(i).atMs - seen.at(i - 1).atMs)));
    }
}

void TestCloudResultReader::rangeIsRaisedToTheRestoreTimeWhenItRuns()
{
    // The check times end in 000, 100, 200 and 300, and the marker is the loop index.
    for (int i = 0; i < 4; ++i)
        seed("Ravelle.panel_result", sample(1700000000 + i * 100, QString::number(i)));
    seed("Ravelle.panel_qcresult", sample(1700000050, "old qc"));
    // Built before the restore time was known...
    const QString filter = MongoFilterText::rangeFilter("123456", 1600000000, 1800000000);
    // ...and run after it arrived.
    GlobalVariable::gs_restoretime.storeRelaxed(1700000200);
    const QList<Seen> seen = collect([&] { m_reader->queryRange(filter, kKR); });
    QStringList where;
    for (const Seen &s : seen)
        where << s.document.value("where").toString();
    // The lower limit rises from 1600000000 to 1700000200. Sample 2 lies exactly on it and stays,
    // samples 0 and 1 drop out, and so does the QC result at 1700000050: the raised limit applies
    // to both collections.
    QCOMPARE(where, (QStringList{"2", "3"}));
}

void TestCloudResultReader::oddMemberCostsOnlyThatMember()
{
    // A document with a member of a type the program does not hand on (a date) keeps its
    // result: the member is left out with a warning that names it and the document.
    seed("Ravelle.panel_result", sample(1700000000, "first"));
    seed("Ravelle.panel_result",
         sample(1700000001, "dated", R"(, "stamp": {"$date": {"$numberLong": "5000"}})"));
    seed("Ravelle.panel_result", sample(1700000002, "after"));
    seed("Ravelle.panel_qcresult", sample(1700000001, "qc"));
    const QString filter = MongoFilterText::rangeFilter("123456", 1700000000, 1700000002);
    LogCapture log;
    // Has to be registered before the query. Qt Test fails the case if the message never arrives,
    // so this line also checks the wording.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^MongoDB: document _id [0-9a-f]{24}, machineid "
                                            "123456, chkdatetime 1700000001 in "
                                            "Ravelle.panel_result read without its member "
                                            "stamp \\(date\\)$"));
    const QList<Seen> seen = collect([&] { m_reader->queryRange(filter, kKR); });
    QStringList where;
    for (const Seen &s : seen) {
        where << s.document.value("where").toString();
        QVERIFY(!s.document.contains("stamp"));
        QVERIFY(!s.document.contains("_id"));
    }
    // The document with the date keeps its place, and reading goes on to the sample after it and
    // then to the QC collection.
    QCOMPARE(where, (QStringList{"first", "dated", "after", "qc"}));
    QCOMPARE(log.warnings().size(), 1);
    // The skipped member is only a warning; nothing goes to the error log file.
    QCOMPARE(logLines(), QStringList());
}

void TestCloudResultReader::badFilterTextIsLoggedAndServiceGoesOn()
{
    seed("Ravelle.panel_result", sample(1700000000, "s"));
    QList<Seen> seen = collect([&] {
        // The text after the colon lacks its closing quote, so it cannot be parsed. One log line
        // is expected although a range query covers two collections.
        m_reader->queryRange(QStringLiteral("{'machineid':'123456}"), kKR);
    });
    QCOMPARE(seen.size(), 0);
    QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains("\t-ERROR - "));
    // The same filter with the quote closed, run on the same reader without opening it again.
    seen = collect([&] { m_reader->queryRange(QStringLiteral("{'machineid':'123456'}"), kKR); });
    QCOMPARE(seen.size(), 1);
}

void TestCloudResultReader::restoreTime_data()
{
    QTest::addColumn<QList<QByteArray>>("varnelle");
    QTest::addColumn<QList<QByteArray>>("ravelle");
    QTest::addColumn<int>("expected");
    const QByteArray mine = R"({"machineid": "123456", "time": %1})";
    // Fills the time into the template, so doc(20) is a restore_time document of machine 123456
    // with time 20.
    auto doc = [&](int t) { return QByteArray(mine).replace("%1", QByteArray::number(t)); };
    // Varnelle is asked first. If Ravelle were read as well, its 5 would replace the value.
    QTest::newRow("Varnelle has it, Ravelle not read")
        << QList<QByteArray>{doc(1600000000)} << QList<QByteArray>{doc(5)} << 1600000000;
    // Both times lie below the 42 set beforehand, yet 20 is stored: a time that is found replaces
    // the old value even when it is smaller.
    QTest::newRow("only Ravelle, the last one wins")
        << QList<QByteArray>{} << QList<QByteArray>{doc(10), doc(20)} << 20;
    QTest::newRow("another machine's time is not taken")
        << QList<QByteArray>{R"({"machineid": "999999", "time": 77})"} << QList<QByteArray>{}
        << 42;
    QTest::newRow("a time that is a date is left out, the later ones count")
        << QList<QByteArray>{}
        << QList<QByteArray>{doc(10),
                             R"({"machineid": "123456", "time": {"$date": {"$numberLong": "1"}}})",
                             doc(30)}
        << 30;
    // The Varnelle document matches the machine, which ends the search even though it has no time.
    // Ravelle's 9 is therefore not taken and 42 stays.
    QTest::newRow("a document without a time keeps the floor")
        << QList<QByteArray>{R"({"machineid": "123456"})"} << QList<QByteArray>{doc(9)} << 42;
}

void TestCloudResultReader::restoreTime()
{
    QFETCH(QList<QByteArray>, varnelle);
    QFETCH(QList<QByteArray>, ravelle);
    QFETCH(int, expected);
    for (const QByteArray &d : varnelle)
        seed("Varnelle.restore_time", d);
    for (const QByteArray &d : ravelle)
        seed("Ravelle.restore_time", d);
    // Replaces the 0 from init(), so a case that must leave the value alone can be told from one
    // that stored 0.
    GlobalVariable::gs_restoretime.storeRelaxed(42);
    m_reader->queryRestoreTime(MongoFilterText::machineFilter("123456"));
    QCOMPARE(GlobalVariable::gs_restoretime.loadRelaxed(), expected);
}

void TestCloudResultReader::unreachableServerAtStart()
{
    // A separate reader, so the failed open() leaves the shared one connected for the cases that
    // follow.
    CloudResultReader reader;
    CloudResultReader::Settings settings = m_settings;
    // A port on which no server was started, so the connection attempt cannot succeed; the 500 ms
    // limit keeps the case short.
    settings.port = PeerProcess::freePort();
    settings.varnelleUser = QStringLiteral("reader-v");
    settings.password = QStringLiteral("topsecret");
    settings.connectTimeoutMs = 500;
    QVERIFY(!reader.open(settings));
    QVERIFY(!reader.isOpen());
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("[ERR]\t#2024-05-01 08:30:00\t-ERROR - "));
    // The server's address, port and the account stay out of the log.
    QVERIFY2(!lines.first().contains("127.0.0.1"), qPrintable(lines.first()));
    QVERIFY(!lines.first().contains(QString::number(settings.port)));
    QVERIFY(!lines.first().contains("topsecret"));
    // Queries without a connection do nothing and do not fail.
    QTest::ignoreMessage(QtDebugMsg, "!mongoClient");
    const QList<Seen> seen = collect([&] {
        reader.querySingle(kNotice, kKR);
        reader.queryRange(MongoFilterText::machineFilter("123456"), kKR);
        reader.queryRestoreTime(MongoFilterText::machineFilter("123456"));
    });
    QCOMPARE(seen.size(), 0);
}

void TestCloudResultReader::serverRestartIsSurvived()
{
    seed("Ravelle.panel_result", sample(1700000000, "before"));
    QCOMPARE(collect([&] { m_reader->querySingle(kNotice, kKR); }).size(), 1);
    QVERIFY(m_peer->restart());
    seed("Ravelle.panel_result", sample(1700000000, "after"));
    // The reader is not opened again after the restart. Both documents have the same keys, so the
    // marker "after" proves that the answer comes from the restarted server.
    const QList<Seen> seen = collect([&] { m_reader->querySingle(kNotice, kKR); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().document.value("where").toString(), QStringLiteral("after"));
    // The broken connection is renewed without an entry in the error log.
    QCOMPARE(logLines().size(), 0);
}

void TestCloudResultReader::releaseIsForGood()
{
    seed("Ravelle.panel_result", sample(1700000000, "s"));
    // The seeded document fits both queries below, so an empty result can only come from the
    // release. It is not undone afterwards, hence the place at the end.
    m_reader->release();
    QTest::ignoreMessage(QtDebugMsg, "!mongoClient");
    const QList<Seen> seen = collect([&] {
        m_reader->queryRange(MongoFilterText::machineFilter("123456"), kKR);
        m_reader->querySingle(kNotice, kKR);
    });
    QCOMPARE(seen.size(), 0);
}

QTEST_GUILESS_MAIN(TestCloudResultReader)
#include "tst_cloudresultreader.moc"
