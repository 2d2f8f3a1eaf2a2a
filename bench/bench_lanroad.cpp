// The LAN road as a laboratory's analyzer sees it, from outside: the built program
// (src/vexaline) in the LAN kind with its real main window on an X display of its own (Xvfb,
// 1280x1000; offscreen where there is no Xvfb), over a database of 100,000 samples stored
// before, and an analyzer in a process of its own (bench/lan-analyzer.py) that sends 1,000
// records of 20 tests, each as soon as the Reply to the one before has come. The program and
// the analyzer share a network namespace made for the run that holds only loopback: the LAN
// kind's fixed ports meet no other copy on the machine, and its announce reaches no real
// network.
//
// Each round times, in turns (each round starting one step further on): the road with the
// page on today's list, the road after "显示全部", the reference, bare SQLite inserts of the
// same rows (a 27-column sample row and its 20 test rows into plain tables without any
// secondary index, WAL, synchronous=FULL, one transaction a sample) in a file on the same file
// system, and two least roads: the same analyzer and records against a server that does
// nothing but store each record and answer (LeastLanServer), once with the bare rows and once
// with the program's rows into a copy of its file. No program can take the records faster
// than the least road into its own file; the least roads against bare show what the
// protocol's round trips and the file's keys and indexes cost on this machine. Each road
// starts the program afresh on a copy of the same file. The figures: each road's records a
// second against the same round's bare inserts and least road, the median of the rounds'
// ratios; the window's longest beat while the records came (the test driver's, in the
// program's own time); the write-ahead log's size when the last record was answered.
//
// Run: build-rel/bench/bench_lanroad [records [rounds [samples]]]  (1000 15 100000)
// The data folder is made in TMPDIR, whose file system is the one measured. The program is
// the one of the same build (VEXALINE_BUILD_DIR, else the folder above this benchmark's).
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "links/LanMessage.h"

#include "BareSampleWriter.h"
#include "BenchData.h"
#include "FigureLine.h"
#include "LeastLanServer.h"
#include "NetworkNamespace.h"
#include "PeerProcess.h"
#include "ProgramFileWriter.h"
#include "ProgramFolder.h"
#include "XvfbDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

enum class Page { Day, All };

const char kDevice[] = "KR2603160001L1N2A0";
const QString kShowAll = QStringLiteral("显示全部");
const int kLanPort = 49111;

struct Road {
    double rate = 0;        // records a second, as the analyzer timed them
    qint64 longestBeat = 0; // the window's longest beat meanwhile, ms
    double walMb = 0;       // the write-ahead log when the last record was answered
};

struct Round {
    Road day;
    Road all;
    double bare = 0;
    double least = 0;     // records a second through LeastLanServer, bare rows
    double leastFile = 0; // the same, the program's rows into a copy of its file
};

struct Bench {
    ProgramFolder *folder = nullptr;
    QString templateFile;
    QString messages;
    int records = 1000;
    int samplesBefore = 0;
    qint64 today = 0;
    int run = 0;
};

QString sourceDir()
{
    const QString set = qEnvironmentVariable("VEXALINE_SOURCE_DIR");
    return set.isEmpty() ? QString::fromUtf8(VEXALINE_BENCH_SOURCE_DIR) : set;
}

void removeFile(const QString &file)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

qint64 number(const QByteArray &text, const QString &pattern)
{
    const QRegularExpressionMatch match =
        QRegularExpression(pattern).match(QString::fromUtf8(text));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The program's file with `samples` past samples, nothing of today, kept as the template
// every road starts from.
bool makeTemplate(Bench &b, int samples, qint64 today)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(b.folder->path());
    AppSetting::instance().open();
    bool made = AccessInterface::instance()->isOpen();
    if (made) {
        QSqlQuery("PRAGMA synchronous = OFF").exec();
        BenchData::fill(samples, today);
        made = AccessInterface::instance()->sampleCount() > 0;
        AccessInterface::instance()->checkpoint();
    }
    AccessInterface::destroyInstance();
    QDir::setCurrent(previous);
    const QString live = b.folder->filePath(AccessInterface::databaseFileName());
    b.templateFile = b.folder->filePath(QStringLiteral("template.mdb"));
    b.samplesBefore = samples;
    return made && QFile::copy(live, b.templateFile);
}

// The analyzer's records, framed as the LAN carries them, one a line.
bool writeMessages(Bench &b, qint64 today)
{
    b.messages = b.folder->filePath(QStringLiteral("messages.txt"));
    QFile file(b.messages);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString machine = QString::fromLatin1(kDevice).right(6);
    for (int i = 0; i < b.records; ++i) {
        const qint64 checkTime = today + 60 + qint64(i) * 2;
        const QString record =
            BenchData::record(machine, checkTime, QStringLiteral("Lan %1").arg(i));
        file.write(LanMessage::encode({{"type", int(LanMessage::Result)}, {"dataInfo", record}})
                   + LanMessage::terminator() + '\n');
    }
    return file.flush();
}

int storedSamples(const QString &file)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("count"));
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("SELECT count(*) FROM Table_PatientInfo"))
            && q.next())
            count = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

// The outside analyzer's arguments for a server on `port`.
QStringList analyzerArguments(const Bench &b, int port)
{
    return {sourceDir() + QStringLiteral("/bench/lan-analyzer.py"), QString::number(port),
            QString::fromLatin1(kDevice), b.messages};
}

// Runs the outside analyzer (`command`: the program and its arguments) until it has fed every
// record: its records a second, as it timed them, or 0 when it stopped.
double feed(const Bench &b, const QStringList &command, QTextStream &out)
{
    PeerProcess analyzer;
    if (!analyzer.start(command.first(), command.mid(1))
        || !analyzer.waitForOutput("fed ", 600000) || !analyzer.waitForOutput("\n", 5000)) {
        out << "the analyzer stopped: " << analyzer.seenOutput() << "\n";
        return 0;
    }
    const QRegularExpressionMatch seconds =
        QRegularExpression(QStringLiteral("fed \\d+ records in ([0-9.]+) s"))
            .match(QString::fromUtf8(analyzer.seenOutput()));
    return b.records / seconds.captured(1).toDouble();
}

// One road: the program started afresh on the template's copy, the page on its list, the
// analyzer's records fed and answered, the program ended. False, with what went wrong on
// `out`, when a step failed.
bool road(Bench &b, Page page, Road *figures, QTextStream &out)
{
    const QString live = b.folder->filePath(AccessInterface::databaseFileName());
    removeFile(live);
    if (!QFile::copy(b.templateFile, live))
        return false;
    const QString fed = b.folder->filePath(QStringLiteral("fed-%1").arg(++b.run));
    QString steps = QStringLiteral("until ") + fed;
    if (page == Page::All)
        steps.prepend(QStringLiteral("press %1;").arg(kShowAll));
    PeerProcess program;
    const bool started = b.folder->start(
        program, QStringLiteral("lan"),
        {{"VEXALINE_DRIVER_STEPS", steps}, {"QT_LOGGING_RULES", "vexaline.*.debug=false"}},
        ProgramFolder::Network::OwnNamespace);
    // After the five-second look for another server, and the check of the whole file that
    // the window starts (a read of it in a thread, not what a record costs). The press may
    // come before the check's end or after it.
    const auto pressed = [&program] {
        return program.seenOutput().contains("driver: press")
               || program.waitForOutput("driver: press", 30000);
    };
    if (!started || !program.waitForOutput("driver: main window", 120000)
        || !program.waitForOutput("the file check found no fault", 120000)
        || (page == Page::All && !pressed())) {
        out << "the program did not come up:\n" << seenOutput(program) << "\n";
        return false;
    }
    if (page == Page::All && program.seenOutput().contains("no such button")) {
        out << "no " << kShowAll << " button\n";
        return false;
    }
    const QStringList command = NetworkNamespace::enter(
        program.pid(), QStringLiteral("/usr/bin/python3"), analyzerArguments(b, kLanPort));
    figures->rate = feed(b, command, out);
    if (figures->rate <= 0)
        return false;
    figures->walMb = QFileInfo(live + QStringLiteral("-wal")).size() / 1e6;
    QFile(fed).open(QIODevice::WriteOnly);
    if (!program.waitForOutput("driver: until", 30000) || !program.waitForOutput("\n", 5000))
        return false;
    figures->longestBeat = number(program.seenOutput(), QStringLiteral("longest beat (\\d+) ms"));
    program.stop();
    const int stored = storedSamples(live);
    if (stored != b.samplesBefore + b.records) {
        out << "the file holds " << stored << " samples, not " << b.samplesBefore + b.records
            << "\n";
        return false;
    }
    return true;
}

double bare(Bench &b)
{
    const QString file = b.folder->filePath(QStringLiteral("bare.db"));
    removeFile(file);
    const double rate = BenchData::bareInserts(file, b.records);
    removeFile(file);
    return rate;
}

enum class LeastStore { Bare, ProgramFile };

// The same analyzer and records against the least server (LeastLanServer), which stores each
// record's bare rows, or the program's rows into a copy of its file, and answers: the road
// without the program. 0 when it failed.
double leastRoad(Bench &b, LeastStore store, QTextStream &out)
{
    const QString file = b.folder->filePath(QStringLiteral("least.db"));
    removeFile(file);
    if (store == LeastStore::ProgramFile && !QFile::copy(b.templateFile, file))
        return 0;
    double rate = 0;
    {
        LeastLanServer server([&]() -> std::unique_ptr<SampleWriter> {
            if (store == LeastStore::Bare)
                return std::make_unique<BareSampleWriter>(file, QStringLiteral("least"));
            // Check times of a machine the template holds nothing of.
            return std::make_unique<ProgramFileWriter>(file, QStringLiteral("least"),
                                                       b.today + 60);
        });
        if (server.port() != 0) {
            rate = feed(b, QStringList(QStringLiteral("/usr/bin/python3"))
                               + analyzerArguments(b, server.port()),
                        out);
        }
        const int stored = server.finish();
        if (stored != b.records) {
            out << "the least server stored " << stored << " records\n";
            rate = 0;
        }
    }
    removeFile(file);
    return rate;
}

std::function<double(const Round &)> rateOf(Road Round::*list)
{
    return [list](const Round &r) { return (r.*list).rate; };
}

std::function<double(const Round &)> valueOf(double Round::*member)
{
    return [member](const Round &r) { return r.*member; };
}

// Each round's `figure`.
QVector<double> perRound(const QVector<Round> &rounds,
                         const std::function<double(const Round &)> &figure)
{
    QVector<double> values;
    for (const Round &r : rounds)
        values << figure(r);
    return values;
}

// Each round's `figure` against the same round's `reference`.
QVector<double> ratios(const QVector<Round> &rounds, double Round::*reference,
                       const std::function<double(const Round &)> &figure)
{
    QVector<double> values = perRound(rounds, figure);
    for (int i = 0; i < rounds.size(); ++i)
        values[i] /= rounds.at(i).*reference;
    return values;
}

double medianRatio(const QVector<Round> &rounds, Road Round::*list)
{
    return BenchData::median(ratios(rounds, &Round::bare, rateOf(list)));
}

void printRatios(QTextStream &out, const QVector<double> &values)
{
    out << BenchData::median(values) << " (median of the rounds' ratios:";
    for (double value : values)
        out << " " << QString::number(value, 'f', 2);
    out << ")";
}

template <typename T>
T medianOf(const QVector<Round> &rounds, Road Round::*list, T Road::*member)
{
    QVector<T> values;
    for (const Round &r : rounds)
        values << (r.*list).*member;
    return BenchData::median(values);
}

void printList(QTextStream &out, const QString &title, const QVector<Round> &rounds,
               Road Round::*list)
{
    out << title << ": " << medianOf(rounds, list, &Road::rate) << " records/s (bare "
        << BenchData::median(perRound(rounds, valueOf(&Round::bare)))
        << "/s, the least road into the program's file "
        << BenchData::median(perRound(rounds, valueOf(&Round::leastFile))) << "/s); of bare ";
    printRatios(out, ratios(rounds, &Round::bare, rateOf(list)));
    out << "; of the least road into the program's file ";
    printRatios(out, ratios(rounds, &Round::leastFile, rateOf(list)));
    out << "; the window's longest beat " << medianOf(rounds, list, &Road::longestBeat)
        << " ms (median; worst " ;
    qint64 worst = 0;
    for (const Round &r : rounds)
        worst = qMax(worst, (r.*list).longestBeat);
    out << worst << " ms); the log at the end " << medianOf(rounds, list, &Road::walMb)
        << " MB\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Bench b;
    b.records = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000;
    const int rounds = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 15;
    const int samples = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 100000;
    if (qEnvironmentVariableIsEmpty("VEXALINE_BUILD_DIR"))
        qputenv("VEXALINE_BUILD_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()
                                                        + QStringLiteral("/..")));
    if (!NetworkNamespace::available()) {
        out << "no network namespace can be made here (unshare): the LAN kind's fixed ports "
               "would meet other copies on this machine\n";
        return 1;
    }
    XvfbDisplay display("1280x1000x24");
    const bool onX = display.start();
    if (!onX)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ProgramFolder folder(QStringLiteral("zh"));
    b.folder = &folder;
    const qint64 today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    b.today = today;
    if (!folder.isValid() || !folder.go() || !makeTemplate(b, samples, today)
        || !writeMessages(b, today)) {
        out << "the data folder could not be made in " << QDir::tempPath() << "\n";
        return 1;
    }
    out << samples << " samples stored before, " << b.records << " records a road, " << rounds
        << " rounds, in " << QDir::tempPath() << ", the window "
        << (onX ? QStringLiteral("on Xvfb ") + QString::fromStdString(display.display())
                      + QStringLiteral(" (1280x1000)")
                : QStringLiteral("offscreen (no Xvfb)"))
        << "\n";
    out.flush();

    QVector<Round> done;
    for (int r = 0; r < rounds; ++r) {
        Round round;
        for (int step = 0; step < 5; ++step) {
            switch ((r + step) % 5) {
            case 0:
                if (!road(b, Page::Day, &round.day, out))
                    return 1;
                break;
            case 1:
                if (!road(b, Page::All, &round.all, out))
                    return 1;
                break;
            case 2:
                round.least = leastRoad(b, LeastStore::Bare, out);
                if (round.least <= 0)
                    return 1;
                break;
            case 3:
                round.leastFile = leastRoad(b, LeastStore::ProgramFile, out);
                if (round.leastFile <= 0)
                    return 1;
                break;
            default:
                round.bare = bare(b);
                break;
            }
        }
        done << round;
        out << "round " << r + 1 << ": today's list " << round.day.rate << "/s ("
            << round.day.rate / round.bare << "), after " << kShowAll << " " << round.all.rate
            << "/s (" << round.all.rate / round.bare << "), the least road " << round.least
            << "/s (" << round.least / round.bare << "), into the program's file "
            << round.leastFile << "/s (" << round.leastFile / round.bare << "), bare "
            << round.bare
            << "/s; longest beats " << round.day.longestBeat << " / " << round.all.longestBeat
            << " ms; log " << round.day.walMb << " / " << round.all.walMb << " MB\n";
        out.flush();
    }
    out << "the least road (a server that only stores each record's bare rows and answers): ";
    printRatios(out, ratios(done, &Round::bare, valueOf(&Round::least)));
    out << " of bare\n";
    out << "the least road into a copy of the program's file (the program's rows, keys and "
           "indexes): ";
    printRatios(out, ratios(done, &Round::bare, valueOf(&Round::leastFile)));
    out << " of bare\n";
    printList(out, QStringLiteral("the page on today's list"), done, &Round::day);
    printList(out, QStringLiteral("the page after ") + kShowAll, done, &Round::all);
    const double slower = qMin(medianRatio(done, &Round::day), medianRatio(done, &Round::all));
    out << "the slower list: " << slower << " of bare (at least 0.6)\n";
    const auto median = [&done](const std::function<double(const Round &)> &figure) {
        return BenchData::median(perRound(done, figure));
    };
    const auto ofLeast = [&done](Road Round::*list) {
        return BenchData::median(ratios(done, &Round::leastFile, rateOf(list)));
    };
    out << FigureLine::text(
        QStringLiteral("the LAN road from outside: the built program and an analyzer process, "
                       "%1 records of 20 tests each awaiting its reply, %2 samples stored "
                       "before; today's list / after %3 (medians of %4 rounds)")
            .arg(FigureLine::number(b.records), FigureLine::number(samples), kShowAll)
            .arg(rounds),
        FigureLine::number(median(rateOf(&Round::day))) + QStringLiteral(" / ")
            + FigureLine::number(median(rateOf(&Round::all))) + QStringLiteral(" records/s"),
        QStringLiteral("bare SQLite inserts: ") + FigureLine::number(median(valueOf(&Round::bare)))
            + QStringLiteral(" samples/s; the least road into the program's file: ")
            + FigureLine::number(median(valueOf(&Round::leastFile))) + QStringLiteral("/s"),
        QStringLiteral("of bare ") + FigureLine::number(medianRatio(done, &Round::day), 2)
            + QStringLiteral(" / ") + FigureLine::number(medianRatio(done, &Round::all), 2)
            + QStringLiteral(" (at least 0.6); of the least road ")
            + FigureLine::number(ofLeast(&Round::day), 2) + QStringLiteral(" / ")
            + FigureLine::number(ofLeast(&Round::all), 2));
    return slower >= 0.6 ? 0 : 2;
}
