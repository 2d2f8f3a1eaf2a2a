// A LIS that has stopped reading while an analyzer on the cable sends a 20-test record every
// 0.2 s: how long the main window takes at worst to answer. A timer that should fire every
// 10 ms measures how late the window's event loop serves it; the program forwards every
// record to the stalled LIS and stores it meanwhile. Then the LIS reads again, and the bench
// counts the frames it got whole against those the port dropped: none may vanish. A tool,
// not a test: it prints the figures and says whether the window always answered within
// 100 ms and every frame was accounted for.
//
// Run: build/bench/bench_lisstall [records]
#include "app/MainWindow.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "links/ResultRecordSink.h"

#include "BenchData.h"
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
    // The LIS side of the line is not read until the analyzer has sent: after the first few
    // frames the line is full.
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

    const qint64 today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    const quint64 droppedBefore = LISComInterface::instance()->droppedFrames();
    int framesSent = 0;
    int framesDropped = 0;
    QObject::connect(LISComInterface::instance(), &LISComInterface::frameSent,
                     [&] { ++framesSent; });
    QObject::connect(LISComInterface::instance(), &LISComInterface::frameDropped,
                     [&] { ++framesDropped; });
    LatenessProbe probe;
    int sent = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        if (sent == records)
            return;
        const QString text = BenchData::record(QStringLiteral("A1B2C3"), today + 60 + sent * 2,
                                               QStringLiteral("Stall %1").arg(sent));
        // Written straight to the line: the analyzer does not wait for the window.
        const QByteArray bytes = framed(MainWindowInspection::gb2312(text));
        if (::write(analyzer.masterFd(), bytes.constData(), size_t(bytes.size())) > 0)
            ++sent;
        char drain[4096];
        while (::read(analyzer.masterFd(), drain, sizeof drain) > 0) {
        }
    });
    probe.start();
    sender.start(200);
    QElapsedTimer total;
    total.start();
    while (sent < records && total.elapsed() < records * 200 + 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(1000);
    probe.stop();
    sender.stop();

    // The LIS reads again: everything the port counted as sent must arrive whole.
    QByteArray arrived;
    QElapsedTimer reading;
    reading.start();
    LISComInterface *port = LISComInterface::instance();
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
    out << QStringLiteral("%1 records every 0.2 s to a LIS that does not read: %2 stored, "
                          "%3 LIS frames dropped\n")
               .arg(records)
               .arg(count.value(0).toInt())
               .arg(LISComInterface::instance()->droppedFrames() - droppedBefore);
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
    delete window;
    LISComInterface::instance()->close();
    RecordSink::setCurrent(nullptr);
    if (whole != framesSent)
        return 3;
    return worst <= 100 ? 0 : 2;
}
