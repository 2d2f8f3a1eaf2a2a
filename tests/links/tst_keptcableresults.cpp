// The cable results the database refused: kept in files of their own, stored once storing
// works (before the next cable result, after a result stored on any road, on the timer, at
// the next start), in the order they came and each once; told as lost at the end only when
// not even their file could be written. Driven through the record sink the serial link
// hands its records to, on a real database that refuses by a trigger.
#include "database/AccessInterface.h"
#include "database/DurableFile.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/OwnerOnlyFiles.h"
#include "links/KeptCableResults.h"
#include "links/KeptResultFolder.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"
#include "links/ResultRecordImport.h"
#include "links/ResultRecordSink.h"
#include "links/SerialCom.h"

#include "LogCapture.h"
#include "PtyPair.h"
#include "RecordText.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTextCodec>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

// 2024-12-17 09:41 on the analyzers' clock; result n is checked n minutes later.
const qint64 kFirstCheck = 1734399660;
const QString kAnalyzer = QStringLiteral("ttyUSB0 (A1B2C3)");

// Sample Pn; a bulky one needs new pages of the file, which a full disk cannot give.
QString patientText(int n, bool bulky = false)
{
    return RecordText()
        .set(12, QStringLiteral("KV0000000000A1B2C3"))
        .set(25, QStringLiteral("P%1").arg(n))
        .set(58, RecordFields::recordTimeText(kFirstCheck + 60 * n))
        .set(95, bulky ? QString(20000, QLatin1Char('x')) : QString())
        .addResult(1, QStringLiteral("ALT"), QStringLiteral("20"), QStringLiteral("U/L"),
                   QStringLiteral("0-40"))
        .text();
}

QString qcText(int n)
{
    return RecordText()
        .set(12, QStringLiteral("KV0000000000A1B2C3"))
        .set(15, QStringLiteral("2"))
        .addQcResult(QStringLiteral("GLU"), QStringLiteral("5.5"), QStringLiteral("mmol/L"),
                     QStringLiteral("Q%1").arg(n),
                     RecordFields::recordTimeText(kFirstCheck + 60 * n))
        .text();
}

ReceivedRecord cableRecord(const QString &text)
{
    return ReceivedRecord::fromBytes(QTextCodec::codecForName("GB2312")->fromUnicode(text));
}

// What the database holds, in the order it was stored: "3" for sample P3, "q3" for QC run Q3.
QString storedInOrder()
{
    QStringList stored;
    QSqlQuery q(QStringLiteral("SELECT Patient_Name FROM Table_PatientInfo ORDER BY rowid"));
    while (q.next())
        stored << q.value(0).toString().mid(1);
    q.exec(QStringLiteral("SELECT Lot FROM Table_QCResult ORDER BY rowid"));
    while (q.next())
        stored << QStringLiteral("q") + q.value(0).toString().mid(1);
    return stored.join(QLatin1Char(' '));
}

// Passes the link's records on to the program's sink and notes what it answered.
class RecordingFate final : public RecordSink
{
public:
    RecordingFate()
        : m_program(RecordSink::current())
    {
        setCurrent(this);
    }
    ~RecordingFate() override { setCurrent(m_program); }
    void forwardToLis(const ReceivedRecord &record) override { m_program->forwardToLis(record); }
    Fate storeRecord(const ReceivedRecord &record, Origin origin,
                     const QString &analyzer) override
    {
        const Fate fate = m_program->storeRecord(record, origin, analyzer);
        fates << (fate == Fate::Kept      ? QStringLiteral("kept")
                  : fate == Fate::Handled ? QStringLiteral("handled")
                                          : QStringLiteral("not stored"));
        return fate;
    }
    QStringList fates;

private:
    RecordSink *m_program;
};

} // namespace

class tst_KeptCableResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keptUntilStored_data();
    void keptUntilStored();
    void refusalOfTheWholeFileEndsATry_data();
    void refusalOfTheWholeFileEndsATry();
    void fileIsWholeAndOwnerOnly();
    void logSaysWhatBecameOfACableResult_data();
    void logSaysWhatBecameOfACableResult();
    void filesThatAreNotKeptResultsAreLeftAlone();
    void newResultNeverTakesANameAlreadyThere_data();
    void newResultNeverTakesANameAlreadyThere();
    void failedWriteLeavesTheFileItFound();

private:
    void run(const QString &event);
    void refuse(const QString &when);
    void startKept();
    QString waitingNames() const;
    int keptFiles() const;
    // Puts an entry of `kind` (see newResultNeverTakesANameAlreadyThere_data) under the kept
    // name of `number`; what it holds, to be compared after.
    QByteArray placeEntry(const QString &kind, quint64 number);
    QByteArray entryNow(const QString &kind, quint64 number) const;

    // The program's, as the record sink keeps them.
    static KeptCableResults *kept() { return ResultRecordSink::instance()->keptResults(); }

    std::unique_ptr<TestDatabase> m_db;
    QString m_folder;
    QString m_refusing;     // the trigger's condition while the database refuses
    QStringList m_lost;
};

void tst_KeptCableResults::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_folder = m_db->dir().filePath(QStringLiteral("KeptResults"));
    ClockTimer::drive(true, 1000000);
    m_refusing.clear();
    m_lost.clear();
    startKept();
    QCOMPARE(kept()->folder().path(), m_folder);
}

void tst_KeptCableResults::cleanup()
{
    DurableFile::setFault(nullptr);
    RecordSink::setCurrent(nullptr);
    ClockTimer::drive(false);
    m_db.reset();
}

void tst_KeptCableResults::startKept()
{
    // As the program starts: the sink's kept results begin on the working folder.
    ResultRecordSink::install();
}

void tst_KeptCableResults::refuse(const QString &when)
{
    m_refusing = when;
    QSqlQuery q;
    q.exec(QStringLiteral("DROP TRIGGER IF EXISTS refusePatient"));
    q.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuseQc"));
    if (when.isEmpty())
        return;
    // Temporary: the program's connection alone refuses, as a full or read-only file would.
    QVERIFY(q.exec(QStringLiteral("CREATE TEMP TRIGGER refusePatient BEFORE INSERT ON "
                                  "Table_PatientInfo WHEN %1 BEGIN SELECT RAISE(ABORT, "
                                  "'refused by the test'); END")
                       .arg(when)));
    QVERIFY(q.exec(QStringLiteral("CREATE TEMP TRIGGER refuseQc BEFORE INSERT ON "
                                  "Table_QCResult BEGIN SELECT RAISE(ABORT, "
                                  "'refused by the test'); END")));
}

QString tst_KeptCableResults::waitingNames() const
{
    QStringList names;
    for (const KeptResult &result : kept()->waiting())
        names << (result.isQc() ? QStringLiteral("q") : QString()) + result.patient().mid(1);
    return names.join(QLatin1Char(' '));
}

int tst_KeptCableResults::keptFiles() const
{
    return QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size();
}

// One event of a sequence:
//   refuse / refuse:P2   the database refuses every sample (only the sample P2) and QC run
//   accept               it takes them again
//   cable:N / qc:N       sample PN or QC run QN arrives on the cable
//   badcable             a cable record whose check time cannot be read
//   lan:N                sample PN arrives on the LAN and is stored
//   resent:N             sample PN is stored another way (sent again) without any notice
//   timer                the retry interval passes on the program's clock
//   nofile / file        a kept result's file cannot be written (a full disk) / can again
//   closedb              the database is closed (a restore ends the program)
//   finish               the end of the program: the lost results are noted
//   restart              the program ends and starts again on the same data folder
void tst_KeptCableResults::run(const QString &event)
{
    const QString verb = event.section(QLatin1Char(':'), 0, 0);
    const QString arg = event.section(QLatin1Char(':'), 1);
    RecordSink *sink = RecordSink::current();
    if (verb == QLatin1String("refuse")) {
        refuse(arg.isEmpty() ? QStringLiteral("1")
                             : QStringLiteral("NEW.Patient_Name = '%1'").arg(arg));
    } else if (verb == QLatin1String("accept")) {
        refuse(QString());
    } else if (verb == QLatin1String("cable")) {
        sink->storeRecord(cableRecord(patientText(arg.toInt())), RecordSink::Origin::Serial,
                          kAnalyzer);
    } else if (verb == QLatin1String("qc")) {
        sink->storeRecord(cableRecord(qcText(arg.toInt())), RecordSink::Origin::Serial,
                          kAnalyzer);
    } else if (verb == QLatin1String("badcable")) {
        sink->storeRecord(cableRecord(RecordText().set(58, QStringLiteral("2024")).text()),
                          RecordSink::Origin::Serial, kAnalyzer);
    } else if (verb == QLatin1String("lan")) {
        sink->storeRecord(ReceivedRecord::fromText(patientText(arg.toInt())),
                          RecordSink::Origin::Lan, QStringLiteral("KR0000000000L1N2A3"));
        // The kept ones follow once the road has done its own work.
        QCoreApplication::processEvents();
    } else if (verb == QLatin1String("resent")) {
        QVERIFY(ResultRecordImport::importRecord(OruResultMessage(patientText(arg.toInt())),
                                                 RecordSink::Origin::Serial)
                    .isStored());
    } else if (verb == QLatin1String("timer")) {
        Clock::advanceMonotonic(kept()->retryMs());
    } else if (verb == QLatin1String("nofile")) {
        const QString folder = m_folder;
        DurableFile::setFault([folder](const QString &call, const QString &path) {
            return call == QLatin1String("write") && path.startsWith(folder) ? ENOSPC : 0;
        });
    } else if (verb == QLatin1String("file")) {
        DurableFile::setFault(nullptr);
    } else if (verb == QLatin1String("closedb")) {
        AccessInterface::instance()->closeDB();
    } else if (verb == QLatin1String("finish")) {
        for (const KeptResult &result : kept()->finish())
            m_lost << result.patient();
    } else if (verb == QLatin1String("restart")) {
        kept()->finish();
        m_db->restart();
        // A database that refused before still refuses after the start.
        refuse(m_refusing);
        startKept();
    } else {
        QFAIL(qPrintable(QStringLiteral("no such event: ") + event));
    }
}

void tst_KeptCableResults::keptUntilStored_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("stored");   // what the database holds, in the order stored
    QTest::addColumn<QString>("waiting");  // what is kept still, in order
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("lost");     // named at the end of the program

    QTest::newRow("stored before the next cable result")
        << "refuse cable:1 cable:2 accept cable:3" << "1 2 3" << "" << 0 << "";
    QTest::newRow("still refused: the next one is kept behind them")
        << "refuse cable:1 cable:2 cable:3" << "" << "1 2 3" << 3 << "";
    QTest::newRow("stored on the timer")
        << "refuse cable:1 cable:2 accept timer" << "1 2" << "" << 0 << "";
    QTest::newRow("the timer while the database refuses keeps them")
        << "refuse cable:1 timer timer" << "" << "1" << 1 << "";
    QTest::newRow("stored after a LAN result is stored")
        << "refuse cable:1 cable:2 accept lan:9" << "9 1 2" << "" << 0 << "";
    QTest::newRow("a LAN result refused is not kept: the analyzer sends it again")
        << "refuse lan:1" << "" << "" << 0 << "";
    QTest::newRow("one stored meanwhile another way counts as stored, once")
        << "refuse cable:1 cable:2 accept resent:1 timer" << "1 2" << "" << 0 << "";
    QTest::newRow("a sample sent again while it waits is kept once")
        << "refuse cable:1 cable:1" << "" << "1" << 1 << "";
    QTest::newRow("a QC run is kept and stored too")
        << "refuse qc:1 cable:2 accept timer" << "2 q1" << "" << 0 << "";
    QTest::newRow("an unreadable record is not kept")
        << "refuse badcable" << "" << "" << 0 << "";
    QTest::newRow("one the database keeps refusing holds up none behind it")
        << "refuse cable:1 cable:2 cable:3 refuse:P2 timer" << "1 3" << "2" << 1 << "";
    QTest::newRow("stored at the next start")
        << "refuse cable:1 cable:2 accept restart" << "1 2" << "" << 0 << "";
    QTest::newRow("still refused at the next start, stored later in order")
        << "refuse cable:1 cable:2 restart cable:3 accept timer" << "1 2 3" << "" << 0 << "";
    QTest::newRow("the database closed for a restore: kept for the next start")
        << "refuse cable:1 closedb timer accept restart" << "1" << "" << 0 << "";
    QTest::newRow("at the end they stay in their files")
        << "refuse cable:1 cable:2 finish" << "" << "1 2" << 2 << "";
    QTest::newRow("no file either: lost at the end, and named")
        << "refuse nofile cable:1 cable:2 finish" << "" << "1 2" << 0 << "P1 P2";
    QTest::newRow("no file either, stored before the end: nothing lost")
        << "refuse nofile cable:1 accept timer finish" << "1" << "" << 0 << "";
    QTest::newRow("room for the file comes back: it is written at the next try")
        << "refuse nofile cable:1 file timer finish" << "" << "1" << 1 << "";
    QTest::newRow("no file at first, written at the end: stored at the next start")
        << "refuse nofile cable:1 cable:2 file restart accept timer" << "1 2" << "" << 0 << "";
}

void tst_KeptCableResults::keptUntilStored()
{
    QFETCH(QString, events);
    QFETCH(QString, stored);
    QFETCH(QString, waiting);
    QFETCH(int, files);
    QFETCH(QString, lost);
    const LogCapture log;
    for (const QString &event : events.split(QLatin1Char(' '))) {
        run(event);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(storedInOrder(), stored);
    QCOMPARE(waitingNames(), waiting);
    QCOMPARE(keptFiles(), files);
    QCOMPARE(m_lost.join(QLatin1Char(' ')), lost);
    // Each result is stored once (the sample's key) whatever way it came.
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Patient_Name) "
                               "FROM Table_PatientInfo"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_KeptCableResults::refusalOfTheWholeFileEndsATry_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("asked");   // how many of the three kept results one try asks for
    QTest::newRow("a full disk refuses them all: the first is asked") << "full" << 1;
    QTest::newRow("a refusal of each record: each is asked") << "trigger" << 3;
}

void tst_KeptCableResults::refusalOfTheWholeFileEndsATry()
{
    QFETCH(QString, cause);
    QFETCH(int, asked);
    QSqlQuery q;
    if (cause == QLatin1String("full")) {
        QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
        QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
    } else {
        refuse(QStringLiteral("1"));
    }
    for (int n = 1; n <= 3; ++n) {
        RecordSink::current()->storeRecord(cableRecord(patientText(n, true)),
                                           RecordSink::Origin::Serial, kAnalyzer);
    }
    QCOMPARE(waitingNames(), QStringLiteral("1 2 3"));
    const LogCapture log;
    Clock::advanceMonotonic(kept()->retryMs());
    QCOMPARE(log.warnings(QRegularExpression("not stored: the database refused it")).size(),
             asked);
    QCOMPARE(waitingNames(), QStringLiteral("1 2 3"));
    QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    refuse(QString());
    Clock::advanceMonotonic(kept()->retryMs());
    QCOMPARE(storedInOrder(), QStringLiteral("1 2 3"));
}

void tst_KeptCableResults::fileIsWholeAndOwnerOnly()
{
    refuse(QStringLiteral("1"));
    const QString text = patientText(1) + QStringLiteral("张三");
    const ReceivedRecord record = cableRecord(text);
    RecordSink::current()->storeRecord(record, RecordSink::Origin::Serial, kAnalyzer);
    QCOMPARE(kept()->waiting().size(), 1);
    const KeptResult result = kept()->waiting().constFirst();
    QVERIFY(result.isOnDisk());
    QVERIFY(OwnerOnlyFiles::isOwnerOnly(result.file()));
    // What the next start reads: the bytes as the cable gave them, with their link.
    QStringList problems;
    const QList<KeptResult> read = KeptResultFolder(m_folder).readAll(&problems);
    QCOMPARE(problems, QStringList());
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().record().bytes(), record.bytes());
    QCOMPARE(read.first().analyzer(), kAnalyzer);
    QCOMPARE(read.first().number(), result.number());
    QCOMPARE(read.first().checkTime(), kFirstCheck + 60);
}

void tst_KeptCableResults::logSaysWhatBecameOfACableResult_data()
{
    // A reader of the log must not take a kept result for a lost one, nor a lost one for kept.
    QTest::addColumn<QString>("events");   // before the record arrives on the cable
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("said");     // the warning that says what became of it
    QTest::addColumn<QString>("fate");     // what the sink answered the link
    QTest::newRow("kept in its file")
        << "refuse" << true
        << "^the result of analyzer A1B2C3, checked 2024-12-17 09:42:00, P1 from .*ttyPTY "
           "\\(A1B2C3\\) is not stored yet: the database refused it "
           "\\(.*refused by the test.*\\); it is kept in .*KeptResults/\\d+\\.json and "
           "stored once the database takes it$"
        << "kept";
    QTest::newRow("kept in memory only")
        << "refuse nofile" << true
        << "^the result of .* is not stored yet: the database refused it \\(.*\\); it is kept "
           "in memory only \\(its file could not be written\\) and stored once the database "
           "takes it$"
        << "kept";
    QTest::newRow("unreadable: neither stored nor kept")
        << "refuse" << false
        << "record not stored and not kept \\(the line before says why\\): the cable does "
           "not send it again$"
        << "not stored";
}

void tst_KeptCableResults::logSaysWhatBecameOfACableResult()
{
    QFETCH(QString, events);
    QFETCH(bool, readable);
    QFETCH(QString, said);
    QFETCH(QString, fate);
    for (const QString &event : events.split(QLatin1Char(' ')))
        run(event);
    // The link as the program runs it, on a pseudo-terminal; the sink tells it the fate.
    PtyPair analyzer;
    SerialCom link;
    QVERIFY(link.openCom(analyzer.slaveName()));
    QCOMPARE(analyzer.read(2000, 11), QByteArray("MSG_CONNECT"));
    analyzer.write("MSG_CONNECTA1B2C3END");
    QTRY_COMPARE(link.machineId(), QStringLiteral("A1B2C3"));
    RecordingFate answers;
    const LogCapture log;
    const QString text =
        readable ? patientText(1) : RecordText().set(58, QStringLiteral("2024")).text();
    QVERIFY(analyzer.write(QByteArray(1, '\x0B')
                           + QTextCodec::codecForName("GB2312")->fromUnicode(text)
                           + QByteArray("\x1C\x0D", 2)));
    QTRY_VERIFY(!answers.fates.isEmpty());
    QCOMPARE(answers.fates, QStringList{fate});
    const QStringList lines = log.warnings(QRegularExpression(said));
    QVERIFY2(lines.size() == 1, qPrintable(log.warnings(QRegularExpression(".")).join('\n')));
    // What the link itself says never contradicts it.
    QCOMPARE(log.warnings(QRegularExpression("could not be stored")), QStringList());
    if (fate == QLatin1String("kept"))
        QCOMPARE(log.warnings(QRegularExpression("not stored and not kept")), QStringList());
}

void tst_KeptCableResults::filesThatAreNotKeptResultsAreLeftAlone()
{
    // A start meets what a crash or a person left in the folder.
    refuse(QStringLiteral("1"));
    RecordSink::current()->storeRecord(cableRecord(patientText(1)), RecordSink::Origin::Serial,
                                       kAnalyzer);
    RecordSink::current()->storeRecord(cableRecord(patientText(2)), RecordSink::Origin::Serial,
                                       kAnalyzer);
    const QString first = kept()->waiting().at(0).file();
    const QString second = kept()->waiting().at(1).file();
    QDir folder(m_folder);
    // The second's write was cut off by a crash before its rename: whole, it is taken.
    QVERIFY(QFile::rename(second, second + QStringLiteral(".part-a1B2c3")));
    // Half written: removed, since it was never told as kept.
    QFile half(folder.filePath(QStringLiteral("00000000000000000007.json.part-Zz9Yy8")));
    QVERIFY(half.open(QIODevice::WriteOnly) && half.write("{\"number\": \"7\", \"rec") > 0);
    half.close();
    // Not of the program's name form, unreadable or a link: left as they are.
    QVERIFY(QFile::copy(first, folder.filePath(QStringLiteral("mine.json"))));
    QFile broken(folder.filePath(QStringLiteral("00000000000000000009.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a kept result") > 0);
    broken.close();
    QVERIFY(QFile::link(first, folder.filePath(QStringLiteral("00000000000000000010.json"))));

    refuse(QString());
    const LogCapture log;
    startKept();
    QCOMPARE(storedInOrder(), QStringLiteral("1 2"));
    QCOMPARE(kept()->waiting().size(), 0);
    QCOMPARE(folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
             (QStringList{"00000000000000000009.json", "00000000000000000010.json",
                          "mine.json"}));
    QCOMPARE(log.warnings(QRegularExpression("00000000000000000009.json: ")).size(), 1);
}

QByteArray tst_KeptCableResults::placeEntry(const QString &kind, quint64 number)
{
    QDir().mkpath(m_folder);
    const QString path = KeptResultFolder(m_folder).fileFor(number);
    const QString elsewhere = m_db->dir().filePath(QStringLiteral("elsewhere.json"));
    const auto write = [](const QString &file, const QByteArray &bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    QByteArray held;
    if (kind == QLatin1String("cut short")) {
        held = KeptResult(number, cableRecord(patientText(9)), kAnalyzer, 1).toJson().left(40);
        write(path, held);
    } else if (kind == QLatin1String("another number")) {
        held = KeptResult(number + 4, cableRecord(patientText(9)), kAnalyzer, 1).toJson();
        write(path, held);
    } else if (kind == QLatin1String("link")) {
        held = "the lab's own";
        write(elsewhere, held);
        QFile::link(elsewhere, path);
    } else if (kind == QLatin1String("dangling link")) {
        QFile::link(m_db->dir().filePath(QStringLiteral("gone.json")), path);
    } else if (kind == QLatin1String("folder")) {
        QDir().mkpath(path + QStringLiteral("/inside"));
    }
    return held;
}

QByteArray tst_KeptCableResults::entryNow(const QString &kind, quint64 number) const
{
    const QString path = KeptResultFolder(m_folder).fileFor(number);
    const QFileInfo entry(path);
    if (kind == QLatin1String("link") || kind == QLatin1String("dangling link")) {
        if (!entry.isSymLink())
            return "no longer a link";
        if (kind == QLatin1String("dangling link"))
            return QByteArray();
    }
    if (kind == QLatin1String("folder"))
        return entry.isDir() && !entry.isSymLink()
                       && QDir(path + QStringLiteral("/inside")).exists()
                   ? QByteArray()
                   : "no longer the folder";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("gone");
}

void tst_KeptCableResults::newResultNeverTakesANameAlreadyThere_data()
{
    // What a start finds under a kept name and cannot read stays: it may be a whole record
    // the disk refused once, or one somebody will look into.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");      // the number its name carries
    QTest::addColumn<int>("takenMeanwhile"); // a name another takes while the file is written
    QTest::addColumn<int>("expected");    // the number the refused result is kept under
    QTest::newRow("a file cut short") << "cut short" << 1 << 0 << 2;
    QTest::newRow("a file holding another number") << "another number" << 1 << 0 << 2;
    QTest::newRow("a symbolic link") << "link" << 1 << 0 << 2;
    QTest::newRow("a symbolic link to nothing") << "dangling link" << 1 << 0 << 2;
    QTest::newRow("a folder") << "folder" << 1 << 0 << 2;
    QTest::newRow("a file cut short, numbered higher") << "cut short" << 7 << 0 << 8;
    QTest::newRow("a name taken while the file is written") << "none" << 0 << 1 << 2;
}

void tst_KeptCableResults::newResultNeverTakesANameAlreadyThere()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(int, takenMeanwhile);
    QFETCH(int, expected);
    const QByteArray held = placeEntry(kind, quint64(number));
    const QString another = KeptResultFolder(m_folder).fileFor(quint64(takenMeanwhile));
    if (takenMeanwhile > 0) {
        // Another writes a file under the name between the look and the rename.
        DurableFile::setFault([another](const QString &call, const QString &path) {
            QFile taker(another);
            if (call == QLatin1String("rename") && path == another && !taker.exists()
                && taker.open(QIODevice::WriteOnly))
                taker.write("another's");
            return 0;
        });
    }
    startKept();
    refuse(QStringLiteral("1"));
    run(QStringLiteral("cable:1"));
    QCOMPARE(kept()->waiting().size(), 1);
    const KeptResult result = kept()->waiting().constFirst();
    QVERIFY(result.isOnDisk());
    QCOMPARE(result.number(), quint64(expected));
    QCOMPARE(result.file(), KeptResultFolder(m_folder).fileFor(quint64(expected)));
    if (number > 0)
        QCOMPARE(entryNow(kind, quint64(number)), held);
    if (takenMeanwhile > 0) {
        QFile taker(another);
        QVERIFY(taker.open(QIODevice::ReadOnly));
        QCOMPARE(taker.readAll(), QByteArray("another's"));
    }
    // The next start takes the result and leaves the entry as it found it.
    DurableFile::setFault(nullptr);
    refuse(QString());
    run(QStringLiteral("restart"));
    QCOMPARE(storedInOrder(), QStringLiteral("1"));
    QCOMPARE(kept()->waiting().size(), 0);
    if (number > 0)
        QCOMPARE(entryNow(kind, quint64(number)), held);
}

void tst_KeptCableResults::failedWriteLeavesTheFileItFound()
{
    // The folder's flush fails after the file got its name: what the write made goes again,
    // and only that.
    const QByteArray held = placeEntry(QStringLiteral("cut short"), 1);
    startKept();
    const QString folder = QFileInfo(m_folder).absoluteFilePath();
    DurableFile::setFault([folder](const QString &call, const QString &path) {
        return call == QLatin1String("fsync") && QFileInfo(path).absoluteFilePath() == folder
                   ? EIO
                   : 0;
    });
    refuse(QStringLiteral("1"));
    run(QStringLiteral("cable:1"));
    QCOMPARE(kept()->waiting().size(), 1);
    QVERIFY(!kept()->waiting().constFirst().isOnDisk());
    QCOMPARE(entryNow(QStringLiteral("cut short"), 1), held);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("00000000000000000001.json")});
    // Room again: written beside it, under a number of its own.
    DurableFile::setFault(nullptr);
    run(QStringLiteral("timer"));
    QVERIFY(kept()->waiting().constFirst().isOnDisk());
    QCOMPARE(kept()->waiting().constFirst().number(), quint64(2));
    QCOMPARE(entryNow(QStringLiteral("cut short"), 1), held);
}

QTEST_GUILESS_MAIN(tst_KeptCableResults)
#include "tst_keptcableresults.moc"
