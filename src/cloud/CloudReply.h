#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What a message from the maker's server application means. Checked in this order: the
// two exact log-in answers, an upload acknowledgement (contains "CMD_PATIENTINFO", the last
// ten bytes are the sample's check time), a result notice (a JSON object whose cmdtype is
// "CMD_CHKRESULT" or "CMD_QCRESULT" with the five members that name the result).
struct CloudReply
{
    enum Kind { Unknown, VerifySuccess, VerifyFail, UploadAck, ResultNotice };

    Kind kind = Unknown;
    QString uploadKey;   // UploadAck: the acknowledged check time
    QJsonObject notice;  // ResultNotice: the whole notice

    static CloudReply classify(const QByteArray &payload);
};
