#include "patient/ui/PatientLisUploader.h"

#include "links/LISComInterface.h"

#include <QMessageBox>

#include <algorithm>

PatientLisUploader::Outcome PatientLisUploader::upload(QWidget *parent, QList<int> ticked,
                                                      int currentRow)
{
    Outcome outcome;
    LISComInterface *lis = LISComInterface::instance();
    outcome.portOpen = lis->isOpen();
    if (!outcome.portOpen) {
        outcome.message = tr("打开LIS串口失败");
    } else {
        std::sort(ticked.begin(), ticked.end());
        if (ticked.isEmpty() && currentRow != -1)
            ticked << currentRow;
        for (int row : ticked)
            (lis->sendResult(row) ? outcome.sent : outcome.failed) << row;
        if (ticked.isEmpty())
            outcome.message = tr("请先勾选或选中要上传的样本");
        else if (outcome.failed.isEmpty())
            outcome.message = tr("LIS数据已发送");
        else if (!outcome.sent.isEmpty())
            outcome.message = tr("LIS数据已发送") + QLatin1Char('\n')
                + tr("%1 个样本未能发送，请检查LIS连接").arg(outcome.failed.size());
        else
            outcome.message = tr("LIS数据发送失败，请检查LIS连接");
    }
    QMessageBox::warning(parent, tr("Velqor"), outcome.message, QMessageBox::Ok);
    return outcome;
}
