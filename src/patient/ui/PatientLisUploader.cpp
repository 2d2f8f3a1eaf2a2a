/*
 * Carries one upload from queueing to the operator's message box, driven by the port's signals
 * instead of waiting in a loop. Each queued frame's ticket maps to its sample in m_sampleOf, and
 * every reported fate moves one sample from there to the outcome's sent or failed list. Once the
 * map is empty the outcome is put in order, worded, shown and emitted, and the object deletes
 * itself. A closed port skips straight to that last step.
 */
#include "patient/ui/PatientLisUploader.h"

#include "database/PatientListRow.h"
#include "links/LisSampleMessage.h"
#include "patient/PatientSampleNames.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// The samples in the order they were queued.
QVector<SampleKey> inOrder(const QVector<SampleKey> &order, const QVector<SampleKey> &samples)
{
    // Walks the order, not the samples: order C, B, A with samples A, C gives C, A.
    QVector<SampleKey> sorted;
    for (const SampleKey &key : order) {
        if (samples.contains(key))
            sorted << key;
    }
    return sorted;
}

} // namespace

PatientLisUploader *PatientLisUploader::upload(QWidget *parent,
                                               const QVector<SampleKey> &ticked,
                                               const SampleKey &current)
{
    auto *uploader = new PatientLisUploader(parent);
    QVector<SampleKey> samples = ticked;
    if (samples.isEmpty() && current.isValid())
        samples << current;
    uploader->start(std::move(samples));
    return uploader;
}

// The widget is kept only as a guarded pointer, not as QObject parent: if it is destroyed during
// the wait, the pointer turns null and the upload still runs to its end.
PatientLisUploader::PatientLisUploader(QWidget *parent)
    : m_parent(parent)
{
    qRegisterMetaType<PatientLisUploader::Outcome>();
}

void PatientLisUploader::start(QVector<SampleKey> samples)
{
    LISComInterface *lis = LISComInterface::instance();
    m_outcome.portOpen = lis->isOpen();
    if (!m_outcome.portOpen) {
        m_outcome.message = tr("打开LIS串口失败");
        // Deferred so that the caller can connect to finished() on the returned uploader first.
        QTimer::singleShot(0, this, &PatientLisUploader::finish);
        return;
    }
    connect(lis, &LISComInterface::frameSent, this,
            [this](LISComInterface::Ticket t) { settle(t, true); });
    connect(lis, &LISComInterface::frameDropped, this,
            [this](LISComInterface::Ticket t) { settle(t, false); });
    // In the list's order, newest first, as the operator sees them.
    std::sort(samples.begin(), samples.end(), PatientListOrder::before);
    m_order = samples;
    for (const SampleKey &sample : qAsConst(samples)) {
        // Built now, as the sample is stored (not as the form shows it: the operator may have
        // typed without saving); only the line is waited for.
        const QByteArray message = LisSampleMessage::ofStoredSample(sample);
        // Ticket 0 stands for a sample that never got into the queue; it counts as failed at once,
        // since no signal will settle it.
        const LISComInterface::Ticket ticket =
            message.isEmpty() ? 0 : lis->queueFrame(message, sample);
        if (ticket)
            m_sampleOf.insert(ticket, sample);
        else
            m_outcome.failed << sample;
    }
    // Needed when nothing was queued, as no port signal would then end the upload.
    QTimer::singleShot(0, this, &PatientLisUploader::finishWhenSettled);
}

void PatientLisUploader::settle(LISComInterface::Ticket ticket, bool sent)
{
    // The port is shared, so tickets that are not in this upload's map are ignored.
    const auto it = m_sampleOf.find(ticket);
    if (it == m_sampleOf.end())
        return;
    (sent ? m_outcome.sent : m_outcome.failed) << it.value();
    m_sampleOf.erase(it);
    finishWhenSettled();
}

void PatientLisUploader::finishWhenSettled()
{
    // The message box runs its own event loop, in which the timer from start() can still fire; the
    // flag keeps that from opening a second box.
    if (!m_sampleOf.isEmpty() || m_finishing)
        return;
    m_outcome.sent = inOrder(m_order, m_outcome.sent);
    m_outcome.failed = inOrder(m_order, m_outcome.failed);
    m_outcome.message = summary();
    finish();
}

QString PatientLisUploader::summary() const
{
    // Named, so that the operator sees at once whether the sample meant is the one that left.
    const auto named = [](const QVector<SampleKey> &samples) -> QString {
        return QLatin1Char('\n') + PatientSampleNames::text(samples);
    };
    if (m_outcome.sent.isEmpty() && m_outcome.failed.isEmpty())
        return tr("请先勾选或选中要上传的样本");
    QString text;
    if (!m_outcome.sent.isEmpty()) {
        text = tr("LIS数据已发送") + QLatin1Char('\n')
            + tr("已发送 %n 个样本:", nullptr, m_outcome.sent.size()) + named(m_outcome.sent);
    }
    if (m_outcome.failed.isEmpty())
        return text;
    const int failed = m_outcome.failed.size();
    // With nothing sent the failure gets its own headline; after a partial success it follows as a
    // second paragraph.
    if (text.isEmpty()) {
        text = tr("LIS数据发送失败，请检查LIS连接") + QLatin1Char('\n')
            + tr("未能发送 %n 个样本:", nullptr, failed);
    } else {
        text += QLatin1String("\n\n") + tr("未能发送 %n 个样本，请检查LIS连接:", nullptr, failed);
    }
    return text + named(m_outcome.failed);
}

void PatientLisUploader::finish()
{
    m_finishing = true;
    disconnect(LISComInterface::instance(), nullptr, this, nullptr);
    QMessageBox::warning(m_parent, tr("Velqor"), m_outcome.message, QMessageBox::Ok);
    emit finished(m_outcome);
    deleteLater();
}
