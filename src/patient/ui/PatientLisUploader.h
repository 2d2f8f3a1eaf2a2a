#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QString>

#include "links/LISComInterface.h"

class QWidget;

// The patient page's "LIS上传": queues the ticked samples in ascending row order, or else the
// current one, on the LIS port, and once the port has told each message's fate, tells the
// operator what left and what did not. The page never waits for the line meanwhile.
class PatientLisUploader final : public QObject
{
    Q_OBJECT
public:
    struct Outcome {
        bool portOpen = false;
        QList<int> sent;
        QList<int> failed;
        QString message;
    };

    // Starts the upload. The box (parented to `parent` while it lives) and finished() follow
    // from the event loop, always after this returns; the uploader then deletes itself.
    static PatientLisUploader *upload(QWidget *parent, QList<int> ticked, int currentRow);

signals:
    void finished(const PatientLisUploader::Outcome &outcome);

private:
    explicit PatientLisUploader(QWidget *parent);
    void start(QList<int> ticked, int currentRow);
    void settle(LISComInterface::Ticket ticket, bool sent);
    void finishWhenSettled();
    void finish();
    QString summary() const;

    QPointer<QWidget> m_parent;
    Outcome m_outcome;
    QHash<LISComInterface::Ticket, int> m_rowOf;
    bool m_finishing = false;
};

Q_DECLARE_METATYPE(PatientLisUploader::Outcome)
