// Where a LAN record's time goes inside the program: the main window of the LAN kind (its
// LanServer, the wait box, the patient page) built in this process over a database of 100,000
// samples stored before, analyzers in threads of their own on loopback sending 20-test results as
// fast as the protocol lets them (each awaiting its reply), while the window's event loop runs as
// it does in the field. The road's own figure, as an analyzer sees it from outside, is
// bench_lanroad's; this one is for profiling (perf, callgrind) and for the split below. Each round
// starts from the same file (copied back from a template) and times, in turns: the road with the
// page on today's list, the road after "显示全部", bare SQLite inserts of the same rows in a file
// beside it (plain tables without a secondary index, WAL, synchronous=FULL, one transaction a
// sample), and the same inserts for as many samples into a copy of the program's file (its tables,
// keys and indexes: what the commit itself costs there, without the road). Meanwhile a timer that
// should fire every 10 ms measures how late the window answers.
//
// Then where a record's time goes: every event the GUI thread delivers is timed by receiver
// and kind (EventStageClock), the record sink's work is split into reading and storing the
// record (up to the store's notice), the notice's listeners and the rest, and the LAN
// message's decoding and the record's field rules are timed alone on the same messages.
//
// Run: build-rel/bench/bench_lanprofile [results-per-analyzer [analyzers [rounds [samples]]]]
// The file system is the one of TMPDIR (the working folder is made there).
#include "app/MainWindow.h"
#include "app/MainWindowLinks.h"
#include "database/AccessInterface.h"
#include "database/SideTask.h"
#include "database/SampleStore.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/LanServer.h"
#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"
#include "links/ReceivedRecord.h"
#include "links/ResultRecordSink.h"
#include "patient/ui/PatientInfoWidget.h"

#include "BenchData.h"
#include "EventStageClock.h"
#include "LanAnalyzerThread.h"
#include "LatenessProbe.h"
#include "MessageBoxCatcher.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

// Under callgrind (--instr-atstart=no) only the timed part of each road is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

enum class Page { Day, All };

// The program's sink, timed: how long storing a record takes, and how much of it passes
// before the store's notice (reading the record, the look-up, the inserts, the commit) and
// in the notice's listeners (the patient page).
class TimedSink final : public RecordSink
{
public:
    void forwardToLis(const ReceivedRecord &record) override
    {
        ResultRecordSink::instance()->forwardToLis(record);
    }
    Fate storeRecord(const ReceivedRecord &record, Origin origin,
                     const QString &analyzer) override
    {
        m_firstNotice = m_lastNotice = 0;
        const qint64 start = m_clock.nsecsElapsed();
        const Fate stored = ResultRecordSink::instance()->storeRecord(record, origin, analyzer);
        const qint64 end = m_clock.nsecsElapsed();
        storeNs += end - start;
        if (m_firstNotice > 0) {
            untilNoticeNs += m_firstNotice - start;
            listenersNs += m_lastNotice - m_firstNotice;
        }
        ++records;
        return stored;
    }
    void noticeBegins() { m_firstNotice = m_clock.nsecsElapsed(); }
    void noticeEnds() { m_lastNotice = m_clock.nsecsElapsed(); }
    void reset()
    {
        m_clock.start();
        storeNs = untilNoticeNs = listenersNs = records = 0;
    }

    qint64 storeNs = 0;
    qint64 untilNoticeNs = 0;
    qint64 listenersNs = 0;
    qint64 records = 0;

private:
    QElapsedTimer m_clock;
    qint64 m_firstNotice = 0;
    qint64 m_lastNotice = 0;
};

struct RoadFigures {
    double rate = 0;          // records a second
    qint64 worstLateMs = 0;   // the 10 ms timer's worst lateness
    qint64 medianLateMs = 0;
    double socketUs = 0;      // per record: the LAN sockets' events, all they did
    double storeUs = 0;       // the sink's storeRecord
    double untilNoticeUs = 0; // of it: read, look-up, inserts, commit
    double listenersUs = 0;   // of it: the store notice's listeners
    double busyShare = 0;     // the GUI thread's share of the wall time in events
    QVector<EventStageClock::Stage> stages;
};

struct Bench {
    EventStageClock *app = nullptr;
    TestDatabase *database = nullptr;
    TestLinkStart *links = nullptr;
    TimedSink *sink = nullptr;
    QString templateFile;
    qint64 today = 0;
    int perAnalyzer = 250;
    int analyzers = 4;
    int run = 0;
};

QString machineOf(int analyzer)
{
    return QStringLiteral("L1N2A%1").arg(analyzer);
}

QVector<QByteArray> resultsOf(const Bench &b, int analyzer)
{
    QVector<QByteArray> results;
    for (int i = 0; i < b.perAnalyzer; ++i) {
        const qint64 checkTime = b.today + 60 + (qint64(i) * b.analyzers + analyzer) * 2;
        const QString record = BenchData::record(machineOf(analyzer), checkTime,
                                                 QStringLiteral("Lan %1").arg(i));
        results << LanMessage::encode({{"type", int(LanMessage::Result)}, {"dataInfo", record}})
                + LanMessage::terminator();
    }
    return results;
}

// The database as the template holds it: 100,000 samples, nothing of today.
void restoreFile(Bench &b)
{
    AccessInterface::destroyInstance();
    const QString file = b.database->filePath();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    QFile::copy(b.templateFile, file);
    b.database->restart();
}

QPushButton *showAllButton(PatientInfoWidget *page)
{
    const QString text = QCoreApplication::translate("PatientInfoWidget", "显示全部");
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

bool road(Bench &b, Page page, RoadFigures *f, QTextStream &out)
{
    restoreFile(b);
    GlobalVariable::gs_testnames.clear();
    SampleStore *store = SampleStore::instance();
    // Connected before the page's own listener, and after it: the listeners' time between.
    const QMetaObject::Connection first = QObject::connect(
        store, &SampleStore::samplesChanged, [&b] { b.sink->noticeBegins(); });
    auto window = std::make_unique<MainWindow>(ConnectionKind::Lan, QString());
    window->show();
    const QMetaObject::Connection last = QObject::connect(
        store, &SampleStore::samplesChanged, [&b] { b.sink->noticeEnds(); });
    // The window's check of the whole file reads it in a thread for about a second after the
    // start; it is not what a record costs.
    SideTask::waitForAll();
    QTest::qWait(100);
    if (page == Page::All) {
        QPushButton *button = showAllButton(window->patientInfoWidget());
        if (!button) {
            out << "no 显示全部 button\n";
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(100);
    }
    LanServer *server = window->analyzerLinks()->lanServer();
    std::vector<std::unique_ptr<LanAnalyzerThread>> analyzers;
    for (int a = 0; a < b.analyzers; ++a) {
        analyzers.push_back(std::make_unique<LanAnalyzerThread>(
            b.links->serverPort, QStringLiteral("KR2603160001") + machineOf(a),
            resultsOf(b, a)));
        if (!analyzers.back()->connectAndRegister()) {
            out << analyzers.back()->error() << "\n";
            return false;
        }
    }
    QElapsedTimer waiting;
    waiting.start();
    while (server->clients().size() < b.analyzers && waiting.elapsed() < 10000)
        QTest::qWait(10);
    if (server->clients().size() < b.analyzers) {
        out << "only " << server->clients().size() << " analyzers registered\n";
        return false;
    }
    QTest::qWait(300);

    LatenessProbe probe;
    QEventLoop loop;
    std::atomic<int> finished{0};
    b.sink->reset();
    b.app->reset();
    probe.start();
    QElapsedTimer timer;
    timer.start();
    b.app->setRunning(true);
    CALLGRIND_START_INSTRUMENTATION;
    for (auto &analyzer : analyzers) {
        analyzer->start([&] {
            if (++finished == b.analyzers)
                QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
    }
    loop.exec();
    const qint64 wallNs = timer.nsecsElapsed();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(page == Page::Day ? "day list" : "show all");
    b.app->setRunning(false);
    probe.stop();
    QObject::disconnect(first);
    QObject::disconnect(last);

    const int total = b.analyzers * b.perAnalyzer;
    int stored = 0;
    for (auto &analyzer : analyzers) {
        analyzer->join();
        stored += analyzer->stored();
        if (!analyzer->error().isEmpty())
            out << "an analyzer stopped: " << analyzer->error() << "\n";
    }
    QSqlQuery count;
    count.exec(QStringLiteral("SELECT count(*) FROM Table_PatientInfo WHERE Machine_ID LIKE "
                              "'L1N2A%'"));
    count.next();
    if (stored != total || count.value(0).toInt() != total) {
        out << "only " << stored << " answered as stored, " << count.value(0).toInt()
            << " in the file, of " << total << "\n";
        return false;
    }
    f->rate = total / (wallNs / 1e9);
    f->worstLateMs = probe.worstMs();
    f->medianLateMs = probe.medianMs();
    f->storeUs = b.sink->storeNs / 1e3 / total;
    f->untilNoticeUs = b.sink->untilNoticeNs / 1e3 / total;
    f->listenersUs = b.sink->listenersNs / 1e3 / total;
    f->stages = b.app->stages();
    qint64 busy = 0;
    for (const EventStageClock::Stage &stage : qAsConst(f->stages)) {
        busy += stage.ns;
        if (stage.name.startsWith(QLatin1String("QSocketNotifier")))
            f->socketUs += stage.ns / 1e3 / total;
    }
    f->busyShare = double(busy) / wallNs;
    analyzers.clear();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// The rows' inserts for the same number of samples into a copy of the same file.
double programFile(Bench &b)
{
    const QString file = b.database->dir().filePath(QStringLiteral("ref-%1.mdb").arg(++b.run));
    QFile::copy(b.templateFile, file);
    const double rate = BenchData::programFileInserts(file, b.analyzers * b.perAnalyzer,
                                                      b.today + 60);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    return rate;
}

double bare(Bench &b)
{
    const QString file = b.database->dir().filePath(QStringLiteral("bare-%1.db").arg(++b.run));
    const double rate = BenchData::bareInserts(file, b.analyzers * b.perAnalyzer);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    return rate;
}

// The message's decoding (base64, JSON, the MD5 check) and the record's field rules, alone,
// in microseconds a record.
void timeAlone(const Bench &b, double *decodeUs, double *fieldsUs)
{
    const QVector<QByteArray> results = resultsOf(b, 0);
    QVector<QString> records;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &result : results) {
        const QByteArray text = result.left(result.size() - LanMessage::terminator().size());
        records << LanMessage::decode(text).data.value(QLatin1String("dataInfo")).toString();
    }
    *decodeUs = timer.nsecsElapsed() / 1e3 / results.size();
    timer.start();
    int read = 0;
    for (const QString &record : qAsConst(records)) {
        PatientSample sample;
        QString error;
        read += PatientResultImporter::readSample(OruResultMessage(record), &sample, &error);
    }
    *fieldsUs = timer.nsecsElapsed() / 1e3 / qMax(1, read);
}

double medianOf(const QVector<RoadFigures> &runs, double RoadFigures::*member)
{
    QVector<double> values;
    for (const RoadFigures &f : runs)
        values << f.*member;
    return BenchData::median(values);
}

qint64 medianOf(const QVector<RoadFigures> &runs, qint64 RoadFigures::*member)
{
    QVector<qint64> values;
    for (const RoadFigures &f : runs)
        values << f.*member;
    return BenchData::median(values);
}

void printRoad(QTextStream &out, const QString &title, const QVector<RoadFigures> &runs,
               double bareRate, int total)
{
    const double rate = medianOf(runs, &RoadFigures::rate);
    out << QStringLiteral("%1: %2 records/s (bare %3/s): %4 of bare; window late by %5 ms at "
                          "worst (median of rounds; median lateness %6 ms)\n")
               .arg(title)
               .arg(rate, 0, 'f', 1)
               .arg(bareRate, 0, 'f', 1)
               .arg(rate / bareRate, 0, 'f', 2)
               .arg(medianOf(runs, &RoadFigures::worstLateMs))
               .arg(medianOf(runs, &RoadFigures::medianLateMs));
    out << "  rounds:";
    for (const RoadFigures &f : runs)
        out << QStringLiteral(" %1/s (late %2 ms)").arg(f.rate, 0, 'f', 1).arg(f.worstLateMs);
    out << "\n";
    out << QStringLiteral("  per record: %1 us wall, LAN socket events %2 us, of them the "
                          "record stored %3 us (read+SQL+commit %4 us, page's listener %5 us); "
                          "GUI thread busy %6%\n")
               .arg(1e6 / rate, 0, 'f', 0)
               .arg(medianOf(runs, &RoadFigures::socketUs), 0, 'f', 0)
               .arg(medianOf(runs, &RoadFigures::storeUs), 0, 'f', 0)
               .arg(medianOf(runs, &RoadFigures::untilNoticeUs), 0, 'f', 0)
               .arg(medianOf(runs, &RoadFigures::listenersUs), 0, 'f', 1)
               .arg(medianOf(runs, &RoadFigures::busyShare) * 100, 0, 'f', 0);
    out << "  the GUI thread's events in the last round, per record (us) and count:\n";
    const QVector<EventStageClock::Stage> &stages = runs.constLast().stages;
    for (int i = 0; i < stages.size() && i < 14; ++i) {
        out << QStringLiteral("    %1  %2  %3\n")
                   .arg(stages.at(i).ns / 1e3 / total, 8, 'f', 1)
                   .arg(stages.at(i).count, 7)
                   .arg(stages.at(i).name);
    }
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VEXALINE_LAN_LOOPBACK_ONLY", "1");
    EventStageClock app(argc, argv);
    QTextStream out(stdout);
    Bench b;
    b.app = &app;
    b.perAnalyzer = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 250;
    b.analyzers = qBound(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 4,
                         LanServer::MaxClients);
    const int rounds = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 3;
    const int samples = argc > 4 ? QString::fromLatin1(argv[4]).toInt() : 100000;
    const int total = b.perAnalyzer * b.analyzers;

    TestDatabase database(QStringLiteral("zh"));
    b.database = &database;
    // The wait box's animations, as the program's data folder has them.
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/../Lang"),
                database.dir().filePath(QStringLiteral("Lang")));
    b.today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    BenchData::fill(samples, b.today);
    AccessInterface::destroyInstance();
    b.templateFile = database.dir().filePath(QStringLiteral("template.mdb"));
    QFile::copy(database.filePath(), b.templateFile);
    out << QStringLiteral("%1 samples stored before, %2 analyzers x %3 results a round, "
                          "%4 rounds, in %5\n")
               .arg(samples).arg(b.analyzers).arg(b.perAnalyzer).arg(rounds)
               .arg(QDir::tempPath());
    out.flush();

    TestLinkStart links;
    b.links = &links;
    TimedSink sink;
    b.sink = &sink;
    RecordSink::setCurrent(&sink);
    MessageBoxCatcher boxes;

    QVector<RoadFigures> day, all;
    QVector<double> bareRates;
    QVector<double> fileRates;
    for (int round = 0; round < rounds; ++round) {
        // In turns, starting each round one step further on.
        for (int step = 0; step < 4; ++step) {
            RoadFigures f;
            switch ((round + step) % 4) {
            case 0:
                if (!road(b, Page::Day, &f, out))
                    return 1;
                day << f;
                break;
            case 1:
                if (!road(b, Page::All, &f, out))
                    return 1;
                all << f;
                break;
            case 2:
                bareRates << bare(b);
                break;
            default:
                fileRates << programFile(b);
                break;
            }
        }
        out << QStringLiteral("round %1: day %2/s, after show all %3/s, bare %4/s, the rows' "
                              "inserts alone into the program's file %5/s\n")
                   .arg(round + 1)
                   .arg(day.constLast().rate, 0, 'f', 1)
                   .arg(all.constLast().rate, 0, 'f', 1)
                   .arg(bareRates.constLast(), 0, 'f', 1)
                   .arg(fileRates.constLast(), 0, 'f', 1);
        out.flush();
    }
    RecordSink::setCurrent(nullptr);
    const double bareRate = BenchData::median(bareRates);
    printRoad(out, QStringLiteral("the page on today's list"), day, bareRate, total);
    printRoad(out, QStringLiteral("the page after 显示全部"), all, bareRate, total);
    double decodeUs = 0;
    double fieldsUs = 0;
    timeAlone(b, &decodeUs, &fieldsUs);
    const double fileRate = BenchData::median(fileRates);
    out << QStringLiteral("alone: a message decoded (base64, JSON, MD5) in %1 us, a record "
                          "read by its field rules in %2 us; a bare sample %3 us; a sample's rows "
                          "inserted and committed alone in the program's file %4 us (%5/s, %6 of "
                          "bare)\n")
               .arg(decodeUs, 0, 'f', 1)
               .arg(fieldsUs, 0, 'f', 1)
               .arg(1e6 / bareRate, 0, 'f', 0)
               .arg(1e6 / fileRate, 0, 'f', 0)
               .arg(fileRate, 0, 'f', 1)
               .arg(fileRate / bareRate, 0, 'f', 2);
    const double worst = qMin(medianOf(day, &RoadFigures::rate),
                              medianOf(all, &RoadFigures::rate)) / bareRate;
    out << QStringLiteral("the slower road: %1 of bare inserts (at least 0.6), %2 of the "
                          "rows' inserts alone in the program's file\n")
               .arg(worst, 0, 'f', 2)
               .arg(worst * bareRate / fileRate, 0, 'f', 2);
    return worst >= 0.6 ? 0 : 2;
}
