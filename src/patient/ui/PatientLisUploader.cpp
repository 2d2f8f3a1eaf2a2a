#include "patient/ui/PatientLisUploader.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "links/LisSampleMessage.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>

PatientLisUploader *PatientLisUploader::upload(QWidget *parent, QList<int> ticked,
                                               int currentRow)
{
    auto *uploader = new PatientLisUploader(parent);
    uploader->start(std::move(ticked), currentRow);
    return uploader;
}

PatientLisUploader::PatientLisUploader(QWidget *parent)
    : m_parent(parent)
{
    qRegisterMetaType<PatientLisUploader::Outcome>();
}

void PatientLisUploader::start(QList<int> ticked, int currentRow)
{
    LISComInterface *lis = LISComInterface::instance();
    m_outcome.portOpen = lis->isOpen();
    if (!m_outcome.portOpen) {
        m_outcome.message = tr("打开LIS串口失败");
        QTimer::singleShot(0, this, &PatientLisUploader::finish);
        return;
    }
    connect(lis, &LISComInterface::frameSent, this,
            [this](LISComInterface::Ticket t) { settle(t, true); });
    connect(lis, &LISComInterface::frameDropped, this,
            [this](LISComInterface::Ticket t) { settle(t, false); });
    std::sort(ticked.begin(), ticked.end());
    if (ticked.isEmpty() && currentRow != -1)
        ticked << currentRow;
    const PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    for (int row : ticked) {
        // Built now, while the rows are the ones the operator ticked; only the line is waited
        // for. The LIS gets the sample as it is stored: the list's row may hold what the
        // operator typed and has not saved.
        const SampleKey sample = patients->sampleKey(row);
        const QByteArray message = LisSampleMessage::ofStoredSample(sample);
        const LISComInterface::Ticket ticket =
            message.isEmpty() ? 0 : lis->queueFrame(message, sample);
        if (ticket)
            m_rowOf.insert(ticket, row);
        else
            m_outcome.failed << row;
    }
    QTimer::singleShot(0, this, &PatientLisUploader::finishWhenSettled);
}

void PatientLisUploader::settle(LISComInterface::Ticket ticket, bool sent)
{
    const auto it = m_rowOf.find(ticket);
    if (it == m_rowOf.end())
        return;
    (sent ? m_outcome.sent : m_outcome.failed) << it.value();
    m_rowOf.erase(it);
    finishWhenSettled();
}

void PatientLisUploader::finishWhenSettled()
{
    if (!m_rowOf.isEmpty() || m_finishing)
        return;
    std::sort(m_outcome.sent.begin(), m_outcome.sent.end());
    std::sort(m_outcome.failed.begin(), m_outcome.failed.end());
    m_outcome.message = summary();
    finish();
}

QString PatientLisUploader::summary() const
{
    if (m_outcome.sent.isEmpty() && m_outcome.failed.isEmpty())
        return tr("请先勾选或选中要上传的样本");
    if (m_outcome.failed.isEmpty())
        return tr("LIS数据已发送");
    if (!m_outcome.sent.isEmpty())
        return tr("LIS数据已发送") + QLatin1Char('\n')
            + tr("%1 个样本未能发送，请检查LIS连接").arg(m_outcome.failed.size());
    return tr("LIS数据发送失败，请检查LIS连接");
}

void PatientLisUploader::finish()
{
    m_finishing = true;
    disconnect(LISComInterface::instance(), nullptr, this, nullptr);
    QMessageBox::warning(m_parent, tr("Velqor"), m_outcome.message, QMessageBox::Ok);
    emit finished(m_outcome);
    deleteLater();
}
