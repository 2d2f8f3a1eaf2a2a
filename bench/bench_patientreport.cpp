// The patient report of many ticked samples of a large file (300,000 samples of 20 tests, ten
// analyzers), as the patient page makes it: the newest 500 and 5,000 samples ticked in the
// list after 显示全部, HA5 (20 tests a sample: two columns).
//
// Per case, each in a process of its own (this program started again with --child), so that
// its peak memory is its own:
// - the report prepared through the driver as the page's print run makes it (grouping,
//   scratch tables, every page laid out), and the PDF of those pages written;
// - the page's preview button clicked with the samples ticked: the time until the preview
//   window paints its first page, and the peak memory it took on top of the page;
// - the references, in the same process: the same samples' rows read bare (one prepared
//   selection of a sample's patient row and tests, by key, every value read: the least any
//   report of them reads of the file), and pdftocairo writing the same PDF's pages again.
// Then the three paper formats for the newest 50 samples, prepared alone.
//
// Run: build-rel/bench/bench_patientreport [--dir DIR] [file-samples [ticked ...]]
//   (default 300000 samples, 500 and 5000 ticked). The file is made in DIR (kept between
//   runs, made again when it holds another count) or in a temporary folder.
// One case to profile: bench_patientreport --child DIR 5000 prepare (or preview).
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientInfoWidget.h"
#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"
#include "report/ui/ReportPreviewPresenter.h"

#include "BenchData.h"
#include "FigureLine.h"
#include "MessageBoxCatcher.h"
#include "ProcessStatus.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

const QString kFile = QStringLiteral("JQV_Brenvik_M.mdb");

qint64 peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

int storedSamples()
{
    QSqlQuery count;
    return count.exec(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo")) && count.next()
        ? count.value(0).toInt()
        : -1;
}

// The settings and the database of `folder`, as the program opens them there.
bool open(const QString &folder)
{
    QDir::setCurrent(folder);
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(QStringLiteral("zh"));
    AppSetting::instance().setReportType(QStringLiteral("HA5"));
    LanguageSetting::instance().reload();
    if (!AccessInterface::instance()->isOpen())
        return false;
    // The shared test model as the page holds it, on one sample's tests: its first read of
    // the whole test table, fetched only as far as a view asks, would stand open on the
    // connection and refuse the print run's scratch tables their DROP (the report came out
    // without a page).
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    tests->setSample(SampleKey());
    tests->select();
    // The tests the analyzers measure: the bench's samples have no added item.
    GlobalVariable::gs_testnames.clear();
    for (int t = 0; t < BenchData::kTestsPerSample; ++t)
        GlobalVariable::gs_testnames << QStringLiteral("T%1").arg(t);
    return true;
}

bool prepareFile(const QString &folder, int samples)
{
    if (QFile::exists(QDir(folder).filePath(kFile))) {
        const bool ready = open(folder) && storedSamples() == samples;
        AccessInterface::destroyInstance();
        if (ready)
            return true;
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(QDir(folder).filePath(kFile + suffix));
    }
    if (!open(folder))
        return false;
    QSqlQuery hospital;
    hospital.exec(QStringLiteral("UPDATE Table_Hospital_ZH SET Hospital_Name = '第一人民医院'"));
    BenchData::fill(samples, Clock::now().date().startOfDay().toSecsSinceEpoch());
    const bool filled = storedSamples() == samples;
    AccessInterface::destroyInstance();
    return filled;
}

// The newest `count` samples, as the list after 显示全部 holds them.
QVector<SampleKey> newest(int count)
{
    PatientListModel *list = AccessInterface::instance()->patientListModel();
    QVector<SampleKey> keys;
    for (int row = 0; row < count && row < list->rowCount(); ++row)
        keys << list->sampleKey(row);
    return keys;
}

// The reference: every row a report of the samples reads, read bare.
double bareRead(const QVector<SampleKey> &keys, qint64 *values)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query;
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT a.*, b.* FROM Table_PatientInfo a JOIN Table_PatientTest b "
        "ON b.Patient_UID = ? WHERE a.Sample_ChkDatetime = ? AND a.Machine_ID = ?"));
    *values = 0;
    for (const SampleKey &key : keys) {
        query.bindValue(0, key.patientUid());
        query.bindValue(1, key.chkDatetime);
        query.bindValue(2, key.machineId);
        query.exec();
        const int columns = query.record().count();
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                *values += query.value(c).isValid();
        }
    }
    return msSince(timer);
}

struct Prepared {
    double splitMs = 0;
    double allMs = 0;
    int pages = 0;
};

// The report as the page's print run prepares it, every page laid out.
bool prepareReport(ReportObject &report, const QVector<SampleKey> &keys, Prepared *p)
{
    QElapsedTimer timer;
    timer.start();
    PatientReportDriver driver(AccessInterface::instance()->patientTestModel());
    const PatientReportDriver::Groups groups = driver.splitPrintGroups(keys, SampleKey());
    p->splitMs = msSince(timer);
    bool clear = true;
    for (const bool two : {false, true}) {
        const QVector<SampleKey> &group = two ? groups.twoColumns : groups.oneColumn;
        if (group.isEmpty())
            continue;
        if (!driver.setupPatientReport(report, group, two, SampleKey()) || !report.prepare(clear))
            return false;
        clear = false;
    }
    p->allMs = msSince(timer);
    p->pages = report.preparedDocument().pageCount();
    return true;
}

double pdftocairoMs(const QString &pdf, const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.start(QStringLiteral("pdftocairo"), {QStringLiteral("-pdf"), pdf, out});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return -1;
    return msSince(timer);
}

// The child "prepare": prints "<bare ms> <split ms> <prepared ms> <pages> <pdf ms>
// <pdftocairo ms> <peak KiB over the page>".
int childPrepare(const QString &folder, int ticked)
{
    const QVector<SampleKey> keys = newest(ticked);
    if (keys.size() != ticked)
        return 2;
    qint64 values = 0;
    const double bareMs = bareRead(keys, &values);
    if (values == 0)
        return 3;
    const qint64 before = statusKib("VmRSS:");
    Prepared p;
    double pdfMs = 0;
    double cairoMs = 0;
    {
        ReportObject report;
        if (!prepareReport(report, keys, &p))
            return 4;
        const QString pdf = QDir(folder).filePath(QStringLiteral("bench-report.pdf"));
        QElapsedTimer timer;
        timer.start();
        if (!report.exportPdf(pdf))
            return 5;
        pdfMs = msSince(timer);
        const QString again = QDir(folder).filePath(QStringLiteral("bench-cairo.pdf"));
        cairoMs = pdftocairoMs(pdf, again);
        QFile::remove(pdf);
        QFile::remove(again);
    }
    QTextStream(stdout) << bareMs << ' ' << p.splitMs << ' ' << p.allMs << ' ' << p.pages << ' '
                        << pdfMs << ' ' << cairoMs << ' ' << (peakKib() - before) << Qt::endl;
    return 0;
}

QPushButton *buttonNamed(QWidget *page, const QString &text)
{
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Notes the first page the preview window paints, and closes the window once that paint
// is over.
class FirstPreviewPaint final : public QObject
{
public:
    explicit FirstPreviewPaint(const QElapsedTimer &clock) : m_clock(clock) {}
    double ms = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ms >= 0 || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QDialog *>(static_cast<QWidget *>(watched)->window());
        if (!dialog || dialog->windowTitle() != QString::fromUtf8("打印预览"))
            return false;
        // After the paint cycle the event belongs to.
        QTimer::singleShot(0, dialog, [this, dialog] {
            ms = msSince(m_clock);
            dialog->reject();
        });
        ms = 0;
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// The child "preview": prints "<first page painted ms> <peak KiB over the page>".
int childPreview(int ticked)
{
    MessageBoxCatcher boxes;
    ReportPreviewPresenter::install();
    auto page = std::make_unique<PatientInfoWidget>(QString());
    page->retranslate();
    page->resize(1366, 728);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return 2;
    page->showAll();
    PatientListModel *list = AccessInterface::instance()->patientListModel();
    for (const SampleKey &key : newest(ticked))
        list->setTicked(key, true);
    QPushButton *preview = buttonNamed(page.get(), QString::fromUtf8("打印预览(V)"));
    if (!preview || list->tickedSamples().size() != ticked)
        return 3;
    QCoreApplication::processEvents();
    const qint64 before = statusKib("VmRSS:");
    QElapsedTimer clock;
    FirstPreviewPaint first(clock);
    qApp->installEventFilter(&first);
    clock.start();
    QTest::mouseClick(preview, Qt::LeftButton);
    qApp->removeEventFilter(&first);
    if (first.ms <= 0 || boxes.count() > 0)
        return 4;
    QTextStream(stdout) << first.ms << ' ' << (peakKib() - before) << Qt::endl;
    return 0;
}

int child(const QString &folder, int ticked, const QString &what)
{
    if (!open(folder))
        return 1;
    AccessInterface::instance()->patientListModel()->setFilter(QString());
    const int code = what == QLatin1String("preview") ? childPreview(ticked)
                                                       : childPrepare(folder, ticked);
    AccessInterface::destroyInstance();
    return code;
}

QList<double> runChild(const QString &folder, int ticked, const QString &what, int fields)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), folder, QString::number(ticked), what});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    QList<double> values;
    for (const QByteArray &part : process.readAllStandardOutput().trimmed().split(' '))
        values << part.toDouble();
    return values.size() == fields ? values : QList<double>();
}

void formats(const QString &folder, QTextStream &out)
{
    if (!open(folder))
        return;
    AccessInterface::instance()->patientListModel()->setFilter(QString());
    const QVector<SampleKey> keys = newest(50);
    out << "the newest 50 samples alone, prepared (median of 5):\n";
    for (const char *type : {"HA5", "ZA5", "A4"}) {
        AppSetting::instance().setReportType(QString::fromLatin1(type));
        QVector<double> times;
        int pages = 0;
        for (int run = 0; run < 5; ++run) {
            ReportObject report;
            Prepared p;
            if (!prepareReport(report, keys, &p))
                return;
            times << p.allMs;
            pages = p.pages;
        }
        out << QStringLiteral("  %1  %2 pages  %3 ms\n")
                   .arg(QString::fromLatin1(type), -3)
                   .arg(pages, 3)
                   .arg(BenchData::median(times), 0, 'f', 1);
    }
    AccessInterface::destroyInstance();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 4 && args.at(0) == QLatin1String("--child"))
        return child(args.at(1), args.at(2).toInt(), args.at(3));

    QTextStream out(stdout);
    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (args.size() >= 2 && args.at(0) == QLatin1String("--dir")) {
        folder = QDir(args.at(1)).absolutePath();
        QDir().mkpath(folder);
        args = args.mid(2);
    }
    const int samples = args.isEmpty() ? 300000 : args.takeFirst().toInt();
    QList<int> cases;
    for (const QString &arg : qAsConst(args))
        cases << arg.toInt();
    if (cases.isEmpty())
        cases = {500, 5000};

    QElapsedTimer made;
    made.start();
    if (!prepareFile(folder, samples)) {
        out << "the file could not be made in " << folder << "\n";
        return 1;
    }
    out << QStringLiteral("%1 samples of %2 tests in %3 (ready in %4 s)\n")
               .arg(samples)
               .arg(BenchData::kTestsPerSample)
               .arg(folder)
               .arg(made.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
    QString figure; // the last case's, for the figures table
    for (const int ticked : qAsConst(cases)) {
        const QList<double> p = runChild(folder, ticked, QStringLiteral("prepare"), 7);
        const QList<double> v = runChild(folder, ticked, QStringLiteral("preview"), 2);
        if (p.isEmpty() || v.isEmpty()) {
            out << ticked << " ticked: a child failed\n";
            return 1;
        }
        out << QStringLiteral("%1 ticked, %2 pages:\n").arg(ticked).arg(p.at(3));
        out << QStringLiteral("  prepared: grouped in %1 ms, every page laid out in %2 ms "
                              "(+%3 MiB); bare read of the same rows %4 ms: %5 times bare\n")
                   .arg(p.at(1), 0, 'f', 1)
                   .arg(p.at(2), 0, 'f', 1)
                   .arg(p.at(6) / 1024.0, 0, 'f', 1)
                   .arg(p.at(0), 0, 'f', 1)
                   .arg(p.at(2) / p.at(0), 0, 'f', 1);
        out << QStringLiteral("  preview button to its first page painted: %1 ms (+%2 MiB): "
                              "%3 times the bare read\n")
                   .arg(v.at(0), 0, 'f', 1)
                   .arg(v.at(1) / 1024.0, 0, 'f', 1)
                   .arg(v.at(0) / p.at(0), 0, 'f', 1);
        out << QStringLiteral("  the PDF written in %1 ms; pdftocairo -pdf of it %2 ms: %3\n")
                   .arg(p.at(4), 0, 'f', 1)
                   .arg(p.at(5), 0, 'f', 1)
                   .arg(p.at(4) / p.at(5), 0, 'f', 2);
        out.flush();
        figure = FigureLine::text(
            QStringLiteral("the patient report of the newest %1 samples ticked (%2 pages, HA5) "
                           "in a file of %3: every page laid out / the preview's first page "
                           "painted after its button")
                .arg(FigureLine::number(ticked), FigureLine::number(p.at(3)),
                     FigureLine::number(samples)),
            FigureLine::number(p.at(2), 1) + QStringLiteral(" / ") + FigureLine::number(v.at(0), 1)
                + QStringLiteral(" ms"),
            QStringLiteral("the same rows read bare: ") + FigureLine::number(p.at(0), 1)
                + QStringLiteral(" ms"),
            FigureLine::number(p.at(2) / p.at(0), 1) + QStringLiteral(" / ")
                + FigureLine::number(v.at(0) / p.at(0), 1));
    }
    formats(folder, out);
    out << figure;
    return 0;
}
