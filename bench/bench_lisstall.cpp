// A LIS that has stopped reading while an analyzer on the cable sends a 20-test record every
// 0.2 s: how long the main window takes at worst to answer. A timer that should fire every
// 10 ms measures how late the window's event loop serves it; the program forwards every
// record to the stalled LIS and stores it meanwhile. Then the LIS reads again, and the bench
// counts the frames it got whole against those the port dropped: none may vanish. The
// reference, in the same run before the stall: the same records while the LIS reads every
// frame as it comes. A tool, not a test: it prints the figures and says whether the window
// always answered within 100 ms and every frame was accounted for.
//
// Run: build/bench/bench_lisstall [records]
#include "app/MainWindow.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "links/ResultRecordSink.h"

#include "BenchData.h"
#include "FigureLine.h"
#include "LatenessProbe.h"
#include "LinkTestSupport.h"
#include "MainWindowInspection.h"
#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace {

// Reads what the master side of `pty` holds now, without waiting.
QByteArray drain(const PtyPair &pty)
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pty.masterFd(), buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    return bytes;
}

// Sends `records` records from number `first` on, one every 0.2 s, straight to the
// analyzer's line (the analyzer does not wait for the window) while `probe` times the
// window; with `lisReads` the LIS side is read as the frames come. The number sent.
int feed(PtyPair &analyzer, PtyPair &lis, int first, int records, bool lisReads,
         LatenessProbe &probe)
{
    const qint64 today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    int sent = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        if (sent == records)
            return;
        const int n = first + sent;
        const QString text = BenchData::record(QStringLiteral("A1B2C3"), today + 60 + n * 2,
                                               QStringLiteral("Stall %1").arg(n));
        const QByteArray bytes = framed(MainWindowInspection::gb2312(text));
        if (::write(analyzer.masterFd(), bytes.constData(), size_t(bytes.size())) > 0)
            ++sent;
        drain(analyzer);
    });
    probe.start();
    sender.start(200);
    QElapsedTimer total;
    total.start();
    while (sent < records && total.elapsed() < records * 200 + 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (lisReads)
            drain(lis);
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (lisReads)
            drain(lis);
    }
    probe.stop();
    return sent;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50;
    QTextStream out(stdout);

    TestDatabase database(QStringLiteral("zh"));
    TestLinkStart start(50, 1500);
    ResultRecordSink::install();
    MessageBoxCatcher boxes;
    GlobalVariable::gs_testnames.clear();
    PtyPair analyzer, lis;
    start.ports.addBridge(lis.slaveName());
    start.ports.addBridge(analyzer.slaveName());
    AppSetting::instance().setLisCom(lis.slaveName());
    // In the stall the LIS side of the line is not read until the analyzer has sent: after
    // the first few frames the line is full.
    if (!LISComInterface::instance()->open(lis.slaveName())) {
        out << "the LIS port did not open\n";
        return 1;
    }
    auto *window = new MainWindow(ConnectionKind::Cable, QString());
    if (analyzer.read(5000, 11) != "MSG_CONNECT") {
        out << "the analyzer was not greeted\n";
        return 1;
    }
    analyzer.write(helloAnswer("A1B2C3"));
    QTest::qWait(500);

    LISComInterface *port = LISComInterface::instance();
    int framesSent = 0;
    int framesDropped = 0;
    QObject::connect(port, &LISComInterface::frameSent, [&] { ++framesSent; });
    QObject::connect(port, &LISComInterface::frameDropped, [&] { ++framesDropped; });
    LatenessProbe probe;

    // The reference: the LIS reads every frame as it comes.
    const int readSent = feed(analyzer, lis, 0, records, true, probe);
    const qint64 readingWorst = probe.worstMs();
    const qint64 readingMedian = probe.medianMs();
    QElapsedTimer emptying;
    emptying.start();
    while ((port->pendingFrames() > 0 || framesSent + framesDropped < readSent)
           && emptying.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        drain(lis);
    }
    QTest::qWait(300);
    drain(lis);
    out << QStringLiteral("the same records to a LIS that reads: the window answered within "
                          "%1 ms at worst (median %2 ms); %3 frames sent, %4 dropped\n")
               .arg(readingWorst)
               .arg(readingMedian)
               .arg(framesSent)
               .arg(framesDropped);
    out.flush();

    // The stall: the LIS side is not read until the analyzer is done.
    const quint64 droppedBefore = port->droppedFrames();
    framesSent = 0;
    framesDropped = 0;
    const int sent = feed(analyzer, lis, records, records, false, probe);

    // The LIS reads again: everything the port counted as sent must arrive whole.
    QByteArray arrived;
    QElapsedTimer reading;
    reading.start();
    while ((port->pendingFrames() > 0 || framesSent + framesDropped < sent)
           && reading.elapsed() < 60000)
        arrived += lis.read(200);
    arrived += lis.read(300);
    // Whole frames one after another, nothing between them; -1 when anything else arrived.
    const auto wholeFrames = [](const QByteArray &bytes) {
        int frames = 0;
        for (int at = 0; at < bytes.size(); ++frames) {
            const int end = bytes.indexOf("\x1C\x0D", at);
            if (bytes.at(at) != '\x0B' || end < 0 || bytes.mid(at + 1, end - at).contains('\x0B'))
                return -1;
            at = end + 2;
        }
        return frames;
    };
    const int whole = wholeFrames(arrived);

    QSqlQuery count;
    count.exec(QStringLiteral("SELECT count(*) FROM Table_PatientInfo"));
    count.next();
    const qint64 worst = probe.worstMs();
    out << QStringLiteral("%1 records every 0.2 s to a LIS that does not read: %2 of %3 "
                          "stored in all, %4 LIS frames dropped\n")
               .arg(records)
               .arg(count.value(0).toInt())
               .arg(readSent + sent)
               .arg(port->droppedFrames() - droppedBefore);
    out << QStringLiteral("the window answered within %1 ms at worst (median %2 ms), "
                          "limit 100 ms\n")
               .arg(worst)
               .arg(probe.medianMs());
    out << QStringLiteral("%1 frames forwarded to the LIS: %2 arrived whole, %3 dropped and "
                          "logged, %4 vanished\n")
               .arg(framesSent + framesDropped)
               .arg(whole)
               .arg(framesDropped)
               .arg(framesSent - whole);
    out << FigureLine::text(
        QStringLiteral("the window's worst answer while an analyzer on the cable sends a record "
                       "every 0.2 s (%1 records) to a LIS that stopped reading; the frames")
            .arg(records),
        QString::number(worst) + QStringLiteral(" ms; of ")
            + QString::number(framesSent + framesDropped) + QStringLiteral(" frames ")
            + QString::number(whole) + QStringLiteral(" arrived whole, ")
            + QString::number(framesDropped) + QStringLiteral(" dropped and logged, ")
            + QString::number(framesSent - whole) + QStringLiteral(" vanished"),
        QStringLiteral("the same records to a LIS that reads: ") + QString::number(readingWorst)
            + QStringLiteral(" ms"),
        FigureLine::number(double(worst) / qMax<qint64>(1, readingWorst), 2)
            + QStringLiteral(" (at most 100 ms, none vanished)"));
    delete window;
    port->close();
    RecordSink::setCurrent(nullptr);
    if (whole != framesSent)
        return 3;
    return worst <= 100 ? 0 : 2;
}
