#pragma once

#include "database/SampleKey.h"
#include "links/LISComInterface.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;

// The patient page's "LIS上传": queues the ticked samples in the list's order, or else the
// current one, on the LIS port, and once the port has told each message's fate, tells the
// operator which samples left and which did not, by their analyzer, name and check time. The
// page never waits for the line meanwhile.
class PatientLisUploader final : public QObject
{
    Q_OBJECT
public:
    struct Outcome {
        bool portOpen = false;
        QVector<SampleKey> sent;
        QVector<SampleKey> failed;
        QString message;
    };

    // Starts the upload. The box (parented to `parent` while it lives) and finished() follow
    // from the event loop, always after this returns; the uploader then deletes itself.
    static PatientLisUploader *upload(QWidget *parent, const QVector<SampleKey> &ticked,
                                      const SampleKey &current);

signals:
    void finished(const PatientLisUploader::Outcome &outcome);

private:
    explicit PatientLisUploader(QWidget *parent);
    void start(QVector<SampleKey> samples);
    void settle(LISComInterface::Ticket ticket, bool sent);
    void finishWhenSettled();
    void finish();
    QString summary() const;

    QPointer<QWidget> m_parent;
    Outcome m_outcome;
    QVector<SampleKey> m_order; // as queued
    QHash<LISComInterface::Ticket, SampleKey> m_sampleOf;
    bool m_finishing = false;
};

Q_DECLARE_METATYPE(PatientLisUploader::Outcome)
