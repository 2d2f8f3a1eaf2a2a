// The patient page's list over files of 1,000, 100,000 and 1,000,000 samples: the page shown
// with every sample listed (显示全部), the time to ctrl+End (the last row painted) and to a
// scroll bar dragged to the middle (its rows painted), and the peak memory after that (VmHWM,
// and VmRSS), each beside the same at 1,000 samples in the same run. Each size is measured in
// a process of its own (this program started again with --child), so its memory is its own;
// the figures are the medians of three runs each.
//
// Run: build/bench/bench_patientlist [samples ...]   (default 1000 100000 1000000)
// One run to profile: bench_patientlist --prepare DIR 1000000, then
// bench_patientlist --child DIR.
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientListView.h"

#include "BenchData.h"
#include "FigureLine.h"
#include "MessageBoxCatcher.h"
#include "ProcessStatus.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

const int kRuns = 3;

// The samples alone (the list reads no tests): ten analyzers, ten samples each a day, the
// days before today.
void fillSamples(int samples)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    BenchData::SampleRows rows(db);
    const qint64 lastDay = QDate::currentDate().startOfDay().toSecsSinceEpoch();
    const int days = samples / (BenchData::kDevices * BenchData::kSamplesPerDeviceDay);
    for (int day = 0; day < days; ++day) {
        for (int device = 0; device < BenchData::kDevices; ++device) {
            for (int n = 0; n < BenchData::kSamplesPerDeviceDay; ++n) {
                const qint64 time =
                    BenchData::pastCheckTime(lastDay, samples, day, device, n);
                rows.addSample(QStringLiteral("Patient %1").arg(time), time,
                               BenchData::machine(device));
            }
        }
    }
    db.commit();
}

bool prepare(const QString &folder, int samples)
{
    QDir::setCurrent(folder);
    AppSetting::instance().open();
    if (!AccessInterface::instance()->isOpen())
        return false;
    fillSamples(samples);
    AccessInterface::destroyInstance();
    return true;
}

// Paints the list's rows in sight now, as the window would.
void paint(PatientListView *view)
{
    QCoreApplication::processEvents();
    view->viewport()->repaint();
}

// The child: one page in `folder`; prints "<show ms> <end ms> <middle ms> <VmHWM KiB>
// <VmRSS KiB> <rows> <rows held> <vertical header KiB>".
int child(const QString &folder)
{
    QDir::setCurrent(folder);
    AppSetting::instance().open();
    LanguageSetting::instance().reload();
    if (!AccessInterface::instance()->isOpen())
        return 1;
    MessageBoxCatcher boxes;
    auto *page = new PatientInfoWidget(QString());
    page->retranslate();
    page->resize(1366, 728);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return 1;
    auto *view = page->findChild<PatientListView *>();
    QPushButton *showAll = nullptr;
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == QString::fromUtf8("显示全部"))
            showAll = button;
    }
    if (!view || !showAll)
        return 1;
    paint(view);
    const qint64 before = statusKib("VmRSS:");

    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(showAll, Qt::LeftButton);
    paint(view);
    const qint64 shown = timer.nsecsElapsed();
    const qint64 withList = statusKib("VmRSS:");

    view->setFocus();
    timer.restart();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    paint(view);
    const qint64 end = timer.nsecsElapsed();
    // The last row of the slice the view is shown is the whole list's last.
    PatientListModel *list = AccessInterface::instance()->patientListModel();
    const int rows = list->wholeRows();
    const int last = view->model()->rowCount() - 1;
    if (list->sliceFirst() + last != rows - 1
        || (view->rowAt(view->viewport()->height() - 2) != last
            && view->rowAt(view->viewport()->height() / 2) != last))
        return 3;

    QScrollBar *bar = view->listScrollBar();
    timer.restart();
    bar->setValue(bar->maximum() / 2);
    paint(view);
    const qint64 middle = timer.nsecsElapsed();

    const qint64 hwm = statusKib("VmHWM:");
    const qint64 rss = statusKib("VmRSS:");
    // The vertical header's share: what it holds for every row, measured on a header of the
    // same count alone (after the peak is read: it adds its own).
    const qint64 headerBefore = statusKib("VmRSS:");
    auto *header = new QHeaderView(Qt::Vertical);
    header->setModel(view->model());
    const qint64 headerKib = statusKib("VmRSS:") - headerBefore;
    delete header;

    QTextStream(stdout) << shown / 1000 << ' ' << end / 1000 << ' ' << middle / 1000 << ' '
                        << hwm << ' ' << rss << ' ' << rows
                        << ' ' << list->heldRows()
                        << ' ' << headerKib << ' ' << withList - before << Qt::endl;
    delete page;
    AccessInterface::destroyInstance();
    return 0;
}

struct Figures {
    double showMs = 0;
    double endMs = 0;
    double middleMs = 0;
    qint64 hwmKib = 0;
    qint64 rssKib = 0;
    qint64 rows = 0;
    qint64 held = 0;
    qint64 headerKib = 0;
    qint64 listKib = 0;
};

bool measure(const QString &folder, Figures *f)
{
    QVector<qint64> show, end, middle, hwm, rss, header, list;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {"--child", folder});
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return false;
        const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 9)
            return false;
        show << parts.at(0).toLongLong();
        end << parts.at(1).toLongLong();
        middle << parts.at(2).toLongLong();
        hwm << parts.at(3).toLongLong();
        rss << parts.at(4).toLongLong();
        f->rows = parts.at(5).toLongLong();
        f->held = parts.at(6).toLongLong();
        header << parts.at(7).toLongLong();
        list << parts.at(8).toLongLong();
    }
    f->showMs = BenchData::median(show) / 1000.0;
    f->endMs = BenchData::median(end) / 1000.0;
    f->middleMs = BenchData::median(middle) / 1000.0;
    f->hwmKib = BenchData::median(hwm);
    f->rssKib = BenchData::median(rss);
    f->headerKib = BenchData::median(header);
    f->listKib = BenchData::median(list);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--child"))
        return child(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("--prepare"))
        return prepare(args.at(2), args.at(3).toInt()) ? 0 : 1;

    QTextStream out(stdout);
    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes << args.at(i).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 100000, 1000000};
    if (sizes.first() != 1000)
        sizes.prepend(1000); // the reference
    QVector<Figures> figures;
    for (int samples : qAsConst(sizes)) {
        QTemporaryDir dir;
        QElapsedTimer filled;
        filled.start();
        if (!prepare(dir.path(), samples)) {
            out << "the database of " << samples << " samples could not be made\n";
            return 1;
        }
        out << samples << " samples stored in " << filled.elapsed() / 1000 << " s\n";
        out.flush();
        Figures f;
        if (!measure(dir.path(), &f)) {
            out << "a run at " << samples << " samples failed\n";
            return 1;
        }
        figures << f;
    }
    const Figures &ref = figures.first();
    out << "samples | shown (ms) | ctrl+End (ms) | middle (ms) | VmHWM (MiB) | VmRSS (MiB) | "
           "the list's rows held | vertical header (KiB) | RSS the list added (KiB)\n";
    for (int i = 0; i < figures.size(); ++i) {
        const Figures &f = figures.at(i);
        out << QStringLiteral("%1 | %2 (%3x) | %4 (%5x) | %6 (%7x) | %8 (%9x) | %10 (%11x) | "
                              "%12 | %13 | %14\n")
                   .arg(f.rows)
                   .arg(f.showMs, 0, 'f', 1)
                   .arg(f.showMs / qMax(0.001, ref.showMs), 0, 'f', 2)
                   .arg(f.endMs, 0, 'f', 1)
                   .arg(f.endMs / qMax(0.001, ref.endMs), 0, 'f', 2)
                   .arg(f.middleMs, 0, 'f', 1)
                   .arg(f.middleMs / qMax(0.001, ref.middleMs), 0, 'f', 2)
                   .arg(f.hwmKib / 1024.0, 0, 'f', 1)
                   .arg(double(f.hwmKib) / qMax<qint64>(1, ref.hwmKib), 0, 'f', 2)
                   .arg(f.rssKib / 1024.0, 0, 'f', 1)
                   .arg(double(f.rssKib) / qMax<qint64>(1, ref.rssKib), 0, 'f', 2)
                   .arg(f.held)
                   .arg(f.headerKib)
                   .arg(f.listKib);
    }
    const auto cells = [](const Figures &f) -> QString {
        return FigureLine::number(f.showMs, 1) + QStringLiteral(" / ")
               + FigureLine::number(f.endMs, 1) + QStringLiteral(" / ")
               + FigureLine::number(f.middleMs, 1) + QStringLiteral(" ms; ")
               + FigureLine::number(f.hwmKib / 1024.0, 1) + QStringLiteral(" MiB");
    };
    const Figures &largest = figures.constLast();
    const auto ratio = [](double value, double reference) -> QString {
        return FigureLine::number(value / qMax(0.001, reference), 2);
    };
    out << FigureLine::text(
        QStringLiteral("the patient page after 显示全部 on %1 samples: shown / Ctrl+End to the "
                       "last row painted / the scroll bar dragged to the middle; peak memory "
                       "(median of %2 processes)")
            .arg(FigureLine::number(largest.rows))
            .arg(kRuns),
        cells(largest), FigureLine::number(ref.rows) + QStringLiteral(" samples: ") + cells(ref),
        ratio(largest.showMs, ref.showMs) + QStringLiteral(" / ")
            + ratio(largest.endMs, ref.endMs) + QStringLiteral(" / ")
            + ratio(largest.middleMs, ref.middleMs) + QStringLiteral("; ")
            + ratio(largest.hwmKib, ref.hwmKib));
    return 0;
}
