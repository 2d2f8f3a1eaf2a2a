// Importing results through the program's real road: a LAN analyzer on loopback sends one
// 20-test record at a time to the main window of the LAN kind (shown, as the program shows
// it), awaiting each reply, while the patient page shows today's list. Into a database of
// 1,000 samples and into one of 100,000, each against bare SQLite inserts of the same rows in
// a file beside it (WAL, synchronous=FULL, one transaction a sample), all in this one run.
// The analyzer's messages are made before the clock starts: what is timed is the program's
// way from the socket to the commit and back, not the analyzer's encoding.
//
// Run: build/bench/bench_import [records [samples-of-the-large-file]]
#include "app/MainWindow.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/ResultRecordSink.h"

#include "BenchData.h"
#include "LanPeer.h"
#include "MessageBoxCatcher.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QApplication>
#include <QByteArray>
#include <QSqlQuery>
#include <QTextStream>
#include <QVector>

namespace {

struct Figures {
    double rate = 0;
    double bare = 0;
};

bool run(int samples, int records, QTextStream &out, Figures *f)
{
    TestDatabase database(QStringLiteral("zh"));
    const qint64 today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    BenchData::fill(samples, today);
    TestLinkStart start;
    ResultRecordSink::install();
    MessageBoxCatcher boxes;
    GlobalVariable::gs_testnames.clear();
    auto *window = new MainWindow(ConnectionKind::Lan, QString());
    window->show();
    LanPeer analyzer;
    if (!analyzer.connectTo(start.serverPort)) {
        out << "the analyzer could not connect\n";
        return false;
    }
    analyzer.send({{"type", 1}, {"deviceId", "KR2603160001L1N2A3"}});
    QTest::qWait(300);

    QVector<QByteArray> messages;
    for (int i = 0; i < records; ++i) {
        const qint64 checkTime = today + 60 + i * 2;
        const QString record = BenchData::record(QStringLiteral("L1N2A3"), checkTime,
                                                 QStringLiteral("Import %1").arg(i));
        messages << LanMessage::encode({{"type", 4}, {"dataInfo", record}}) + analyzer.kEnd;
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < records; ++i) {
        analyzer.sendRaw(messages.at(i));
        if (analyzer.replyResult() != 0) {
            out << "record " << i << " was not stored\n";
            return false;
        }
    }
    f->rate = records / (timer.nsecsElapsed() / 1e9);
    QSqlQuery count;
    count.exec(QStringLiteral("SELECT count(*) FROM Table_PatientInfo WHERE Machine_ID = "
                              "'L1N2A3'"));
    count.next();
    if (count.value(0).toInt() != records) {
        out << "only " << count.value(0).toInt() << " of " << records << " stored\n";
        return false;
    }
    delete window;
    RecordSink::setCurrent(nullptr);
    f->bare = BenchData::bareInserts(database.dir().filePath(QStringLiteral("bare.db")), records);
    out << QStringLiteral("%1 samples stored before: %2 records/s through the LAN road, "
                          "bare inserts %3 samples/s, ratio %4\n")
               .arg(samples)
               .arg(f->rate, 0, 'f', 1)
               .arg(f->bare, 0, 'f', 1)
               .arg(f->rate / f->bare, 0, 'f', 2);
    out.flush();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VEXALINE_LAN_LOOPBACK_ONLY", "1");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 300;
    const int large = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 100000;
    QTextStream out(stdout);
    Figures small, big;
    if (!run(1000, records, out, &small) || !run(large, records, out, &big))
        return 1;
    const double ofBare = big.rate / big.bare;
    const double slowdown = small.rate / big.rate;
    out << QStringLiteral("at %1 samples: %2 of bare inserts (at least 0.6); rate at 1,000 / "
                          "rate at %1: %3 (at most 1.2)\n")
               .arg(large)
               .arg(ofBare, 0, 'f', 2)
               .arg(slowdown, 0, 'f', 2);
    return ofBare >= 0.6 && slowdown <= 1.2 ? 0 : 2;
}
