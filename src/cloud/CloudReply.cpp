/*
 * Sorts a payload by plain byte tests first and parses JSON only when they fail; a payload that
 * passes no test returns as Unknown, with key and notice empty.
 */
#include "cloud/CloudReply.h"

#include <QJsonDocument>
#include <QJsonParseError>

CloudReply CloudReply::classify(const QByteArray &payload)
{
    CloudReply reply;
    if (payload == QByteArrayLiteral("CMD_LOGINPSD_VERIFY_SUCCESS")) {
        reply.kind = VerifySuccess;
        return reply;
    }
    if (payload == QByteArrayLiteral("CMD_LOGINPSD_VERIFY_FAIL")) {
        reply.kind = VerifyFail;
        return reply;
    }
    if (payload.contains(QByteArrayLiteral("CMD_PATIENTINFO"))) {
        reply.kind = UploadAck;
        // The match above guarantees at least 15 bytes, so ten are there to take:
        // "CMD_PATIENTINFO1700000000" yields "1700000000".
        reply.uploadKey = QString::fromUtf8(payload.right(10));
        return reply;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return reply;
    const QJsonObject object = document.object();
    const QString command = object.value(QStringLiteral("cmdtype")).toString();
    if (command != QLatin1String("CMD_CHKRESULT") && command != QLatin1String("CMD_QCRESULT"))
        return reply;
    // Only presence counts here, so a null or wrongly typed member passes; one missing member
    // leaves the kind Unknown.
    for (const char *member : {"machineid", "chkdatetime", "panelid", "panellot", "panelindex"}) {
        if (!object.contains(QLatin1String(member)))
            return reply;
    }
    reply.kind = ResultNotice;
    reply.notice = object;
    return reply;
}
