/*
 * Shows reports in a modal preview and sends them to a printer or another paged device. The
 * preview's print request lets the operator choose a printer and then takes the same print() as a
 * direct call; both end in render(), which drives a ReportSheetWriter through begin(), writeNext()
 * for the pages and end(). Output that fails or is stopped goes through discard(). A false result
 * with an empty reason means the operator stopped it, so no warning is shown.
 */
#include "report/ui/ReportPreviewPresenter.h"

#include "report/ReportDocument.h"
#include "report/ReportSheetWriter.h"
#include "report/ui/ReportPreviewDialog.h"
#include "widgets/StepProgressDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

namespace {

// The lookup takes a variable, which Qt's text extraction cannot read; the literals are therefore
// marked with QT_TRANSLATE_NOOP where they stand, under this same context.
QString translated(const char *text)
{
    return QCoreApplication::translate("ReportObject", text);
}

// Writes the pages in steps on the event loop, under a box that shows how far it is; false
// with an empty `why` when the operator stopped it.
bool writeInSteps(ReportSheetWriter &writer, int pages, QWidget *owner, QString *why)
{
    StepProgressDialog progress(owner);
    progress.setWindowTitle(translated(QT_TRANSLATE_NOOP("ReportObject", "打印")));
    progress.setText(translated(QT_TRANSLATE_NOOP("ReportObject", "正在打印 %1 页"))
                         .arg(pages));
    progress.setProgress(0, pages);
    QEventLoop loop;
    QTimer steps;
    // A zero interval fires once the waiting events are handled, so the window draws and takes the
    // cancel click between steps.
    steps.setInterval(0);
    bool written = true;
    QObject::connect(&steps, &QTimer::timeout, &loop, [&] {
        // Ten pages take three steps of 4, 4 and 2.
        for (int i = 0; i < ReportPreviewPresenter::kPagesPerStep && !writer.atEnd(); ++i) {
            if (!writer.writeNext(why)) {
                written = false;
                break;
            }
        }
        progress.setProgress(writer.written(), pages);
        if (!written || writer.atEnd())
            loop.quit();
    });
    QObject::connect(&progress, &StepProgressDialog::cancelled, &loop, [&] {
        written = false;
        // The empty reason tells the callers of a stop, not a failure; `why` must not be null
        // here.
        why->clear();
        loop.quit();
    });
    progress.showOver();
    steps.start();
    loop.exec();
    steps.stop();
    progress.hide();
    return written;
}

// A stopped or failed output leaves nothing: a printer that can is asked to take the job
// back, and the PDF file a printer was writing is removed.
void discard(QPagedPaintDevice *device, ReportSheetWriter &writer)
{
    // Other devices, such as a QPdfWriter, give null here and are only ended.
    auto *printer = dynamic_cast<QPrinter *>(device);
    if (printer)
        printer->abort();
    // The abort comes first, while there is still a job to take back, and the file is removed only
    // after this end. The writer may also get here after its own begin() or end() failed. No
    // reason is asked for, so the first one stands.
    writer.end(nullptr);
    if (printer && printer->outputFormat() == QPrinter::PdfFormat
        && !printer->outputFileName().isEmpty())
        QFile::remove(printer->outputFileName());
}

bool render(const ReportDocument &document, QPagedPaintDevice *device, QObject *parent,
            QString *error)
{
    // The pages carry their own margins: a printer must not add its own.
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        printer->setFullPage(true);
    QString why;
    ReportSheetWriter writer(document, device);
    bool written = writer.begin(&why);
    // Up to four pages are written in one go without a progress box; a fifth brings the steps.
    if (written && document.pageCount() <= ReportPreviewPresenter::kPagesPerStep) {
        while (written && !writer.atEnd())
            written = writer.writeNext(&why);
    } else if (written) {
        written = writeInSteps(writer, document.pageCount(), qobject_cast<QWidget *>(parent),
                               &why);
    }
    // A failure while closing the output counts like one on a page.
    if (written && writer.end(&why))
        return true;
    discard(device, writer);
    if (error) {
        *error = why.isEmpty() ? QString()
                               : translated(QT_TRANSLATE_NOOP("ReportObject", "打印失败: %1"))
                                     .arg(why);
    }
    return false;
}

} // namespace

ReportPreviewPresenter *ReportPreviewPresenter::instance()
{
    // Made at the first call and not deleted, so the pointer given to setCurrent() stays valid
    // until the program ends.
    static ReportPreviewPresenter *const presenter = new ReportPreviewPresenter;
    return presenter;
}

void ReportPreviewPresenter::install()
{
    ReportPresenter::setCurrent(instance());
}

// Returns true once the preview closes, printed or not; printing errors are shown over the dialog
// and `error` is left alone.
bool ReportPreviewPresenter::preview(const ReportDocument &document,
                                     ReportPreparation *preparing, QObject *parent,
                                     QString *error)
{
    Q_UNUSED(error)
    auto *owner = qobject_cast<QWidget *>(parent);
    ReportPreviewDialog dialog(document, preparing, owner);
    QObject::connect(&dialog, &ReportPreviewDialog::printRequested, &dialog, [&] {
        QPrinter printer(QPrinter::HighResolution);
        // Needs at least one page; the first page's layout is what the print dialog starts from.
        printer.setPageLayout(document.pages().first().pageLayout());
        printer.setFullPage(true);
        QPrintDialog choice(&printer, &dialog);
        if (choice.exec() != QDialog::Accepted)
            return;
        QString why;
        // Success closes the preview, while a stop or a failure leaves it open for another try.
        if (print(document, &printer, &dialog, &why))
            dialog.accept();
        else if (!why.isEmpty())
            QMessageBox::warning(&dialog, translated(QT_TRANSLATE_NOOP("ReportObject", "警告")),
                                 why, QMessageBox::Ok);
    });
    // Nine tenths of the owner's window: 1000 by 800 gives 900 by 720.
    dialog.resize(owner ? owner->window()->size() * 0.9 : QSize(1000, 760));
    dialog.exec();
    return true;
}

bool ReportPreviewPresenter::print(const ReportDocument &document, QPagedPaintDevice *device,
                                   QObject *parent, QString *error)
{
    // The device stays the caller's; null stands for the system's default printer.
    if (device)
        return render(document, device, parent, error);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = translated(QT_TRANSLATE_NOOP("ReportObject", "没有可用的打印机"));
        return false;
    }
    QPrinter systemPrinter(info, QPrinter::HighResolution);
    return render(document, &systemPrinter, parent, error);
}
