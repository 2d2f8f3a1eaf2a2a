// Start-up to the main window and peak memory: the database opened as the program opens it
// and its summary line made, then the Cable kind's main window built and shown with the
// patient page on today's list, with an empty database and with one of 100,000 samples.
// Each start is a process of its own (this program started again with --child), so peak
// memory is the start's alone; the figures are the medians of five starts each.
//
// Run: build/bench/bench_startup [samples-of-the-large-file]
// One start to profile: bench_startup --prepare DIR 100000, then
// valgrind --tool=callgrind bench_startup --child DIR (or perf record).
#include "app/DatabaseStartup.h"
#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"

#include "BenchData.h"
#include "FigureLine.h"
#include "MessageBoxCatcher.h"
#include "TestLinkStart.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

const int kStarts = 5;

// The child: one start in `folder`; prints "<ms> <peak KiB>".
int start(const QString &folder, QElapsedTimer &sinceMain)
{
    QDir::setCurrent(folder);
    AppSetting::instance().open();
    if (!DatabaseStartup::open())
        return 1;
    // The program prints its summary line (with the sample count) once its first window is
    // up; it is counted here as part of the start.
    if (DatabaseStartup::summary().isEmpty())
        return 1;
    TestLinkStart links;
    MessageBoxCatcher boxes;
    auto *window = new MainWindow(ConnectionKind::Cable, QString());
    window->show();
    QCoreApplication::processEvents();
    const qint64 ms = sinceMain.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QTextStream(stdout) << ms << ' ' << usage.ru_maxrss << Qt::endl;
    delete window;
    AccessInterface::destroyInstance();
    return 0;
}

bool prepare(const QString &folder, int samples)
{
    QDir::setCurrent(folder);
    AppSetting::instance().open();
    if (!AccessInterface::instance()->isOpen())
        return false;
    BenchData::fill(samples, Clock::now().date().startOfDay().toSecsSinceEpoch());
    AccessInterface::destroyInstance();
    return true;
}

struct Figures {
    qint64 ms = 0;
    qint64 kib = 0;
};

bool measure(const QString &folder, Figures *f)
{
    QVector<qint64> times, peaks;
    for (int i = 0; i < kStarts; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", folder});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return false;
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 2)
            return false;
        times << parts.at(0).toLongLong();
        peaks << parts.at(1).toLongLong();
    }
    f->ms = BenchData::median(times);
    f->kib = BenchData::median(peaks);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--child"))
        return start(args.at(2), sinceMain);
    if (args.size() == 4 && args.at(1) == QLatin1String("--prepare"))
        return prepare(args.at(2), args.at(3).toInt()) ? 0 : 1;

    QTextStream out(stdout);
    const int large = args.size() > 1 ? args.at(1).toInt() : 100000;
    QTemporaryDir empty, full;
    if (!prepare(empty.path(), 0) || !prepare(full.path(), large)) {
        out << "the databases could not be made\n";
        return 1;
    }
    Figures none, many;
    if (!measure(empty.path(), &none) || !measure(full.path(), &many)) {
        out << "a start failed\n";
        return 1;
    }
    const double timeRatio = double(many.ms) / qMax<qint64>(1, none.ms);
    const double memoryRatio = double(many.kib) / qMax<qint64>(1, none.kib);
    out << QStringLiteral("empty database: %1 ms to the main window, peak %2 MiB\n")
               .arg(none.ms)
               .arg(none.kib / 1024.0, 0, 'f', 1);
    out << QStringLiteral("%1 samples: %2 ms, peak %3 MiB\n")
               .arg(large)
               .arg(many.ms)
               .arg(many.kib / 1024.0, 0, 'f', 1);
    out << QStringLiteral("ratio: time %1, memory %2 (at most 1.2 each)\n")
               .arg(timeRatio, 0, 'f', 2)
               .arg(memoryRatio, 0, 'f', 2);
    const auto start = [](const Figures &f) -> QString {
        return FigureLine::number(double(f.ms)) + QStringLiteral(" ms, peak ")
               + FigureLine::number(f.kib / 1024.0, 1) + QStringLiteral(" MiB");
    };
    out << FigureLine::text(
        QStringLiteral("a start to the Cable kind's main window (database opened, summary line, "
                       "window shown), %1 samples, median of %2 starts")
            .arg(FigureLine::number(large))
            .arg(kStarts),
        start(many), QStringLiteral("an empty database: ") + start(none),
        QStringLiteral("time ") + FigureLine::number(timeRatio, 2) + QStringLiteral(", memory ")
            + FigureLine::number(memoryRatio, 2) + QStringLiteral(" (at most 1.2 each)"));
    return timeRatio <= 1.2 && memoryRatio <= 1.2 ? 0 : 2;
}
