#include "report/ui/ReportPreviewPresenter.h"

#include "report/ReportDocument.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

ReportPreviewPresenter *ReportPreviewPresenter::instance()
{
    static ReportPreviewPresenter *const presenter = new ReportPreviewPresenter;
    return presenter;
}

void ReportPreviewPresenter::install()
{
    ReportPresenter::setCurrent(instance());
}

bool ReportPreviewPresenter::preview(const ReportDocument &document, QObject *parent,
                                     QString *error)
{
    Q_UNUSED(error)
    auto *owner = qobject_cast<QWidget *>(parent);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pages().first().pageLayout());
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QCoreApplication::translate("ReportObject", "打印预览"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *target) {
                         target->setFullPage(true);
                         document.renderTo(target, nullptr);
                     });
    dialog.resize(owner ? owner->window()->size() * 0.9 : QSize(1000, 760));
    dialog.exec();
    return true;
}

namespace {

bool render(const ReportDocument &document, QPagedPaintDevice *device, QString *error)
{
    // The pages carry their own margins: a printer must not add its own.
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        printer->setFullPage(true);
    QString why;
    if (document.renderTo(device, &why))
        return true;
    if (error)
        *error = QCoreApplication::translate("ReportObject", "打印失败: %1").arg(why);
    return false;
}

} // namespace

bool ReportPreviewPresenter::print(const ReportDocument &document, QPagedPaintDevice *device,
                                   QString *error)
{
    if (device)
        return render(document, device, error);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QCoreApplication::translate("ReportObject", "没有可用的打印机");
        return false;
    }
    QPrinter systemPrinter(info, QPrinter::HighResolution);
    return render(document, &systemPrinter, error);
}
