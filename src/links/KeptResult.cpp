/*
 * Turns a refused cable result into the JSON text of its file and back, and names it for the log.
 * The constructor reads the record once for the patient or lot, so describe() needs no second
 * parse. toJson() writes only the number, analyzer, time and raw bytes, and fromJson() derives the
 * rest again through that constructor. The file's path is not part of the text.
 */
#include "links/KeptResult.h"

#include "database/PatientSample.h"
#include "database/QcRun.h"
#include "links/PatientResultImporter.h"
#include "links/QcResultImporter.h"
#include "links/RecordFields.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kNumber = QStringLiteral("number");
const QString kAnalyzer = QStringLiteral("analyzer");
const QString kReceived = QStringLiteral("received");
const QString kRecord = QStringLiteral("record");
} // namespace

KeptResult::KeptResult(quint64 number, const ReceivedRecord &record, const QString &analyzer,
                       qint64 receivedAt)
    : m_number(number)
    , m_record(record)
    , m_analyzer(analyzer)
    , m_receivedAt(receivedAt)
    , m_patient(patientOf(record))
{
}

QString KeptResult::machineId() const
{
    return m_record.sampleKey().machineId;
}

qint64 KeptResult::checkTime() const
{
    return m_record.sampleKey().chkDatetime;
}

bool KeptResult::isQc() const
{
    return m_record.message().kind() == OruResultMessage::QcRecord;
}

// A record that cannot be read gives an empty text, and the reason is dropped: the result is kept
// all the same.
QString KeptResult::patientOf(const ReceivedRecord &record)
{
    // Read once: the note and the log ask for it at every change of what is kept, and a
    // whole record's reading is what it costs.
    QString error;
    if (record.message().kind() == OruResultMessage::QcRecord) {
        QcRun run;
        // constFirst() needs a filled list, so a run without results ends here too.
        if (!QcResultImporter::readRun(record.message(), &run, &error) || run.results.isEmpty())
            return QString();
        return run.results.constFirst().lot;
    }
    PatientSample sample;
    if (!PatientResultImporter::readSample(record.message(), &sample, &error))
        return QString();
    return sample.name.isEmpty() ? sample.patientId : sample.name;
}

QString KeptResult::describe() const
{
    QString text = RecordFields::sampleText(m_record.sampleKey());
    const QString who = patient();
    if (!who.isEmpty())
        text += (isQc() ? QStringLiteral(", control lot ") : QStringLiteral(", ")) + who;
    return text;
}

QByteArray KeptResult::toJson() const
{
    QJsonObject object;
    // A number of JSON is a double: the order number goes as text so no digit is lost.
    object.insert(kNumber, QString::number(m_number));
    object.insert(kAnalyzer, m_analyzer);
    // A double is exact for whole numbers up to 2^53, and even milliseconds since 1970 have only
    // 13 digits.
    object.insert(kReceived, double(m_receivedAt));
    // GB2312 bytes are no UTF-8 text.
    object.insert(kRecord, QString::fromLatin1(m_record.bytes().toBase64()));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool KeptResult::fromJson(const QByteArray &json, KeptResult *result, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    // A top-level array such as [1] parses without error, so the object test decides, not the
    // parse error.
    if (!document.isObject()) {
        *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                         : QStringLiteral("no JSON object");
        return false;
    }
    const QJsonObject object = document.object();
    bool numbered = false;
    // Only text counts: "7" gives 7, while a bare 7 or a missing member becomes an empty string
    // and leaves numbered false.
    const quint64 number = object.value(kNumber).toString().toULongLong(&numbered);
    const QByteArray base64 = object.value(kRecord).toString().toLatin1();
    // Strict decoding fails on a stray character, where the default would skip it and go on.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // *result is assigned only after these checks, so a refusal leaves it untouched.
    if (!numbered || !object.value(kAnalyzer).isString() || !object.value(kReceived).isDouble()
        || !decoded || decoded.decoded.isEmpty()) {
        *error = QStringLiteral("a member is missing or unreadable");
        return false;
    }
    *result = KeptResult(number, ReceivedRecord::fromBytes(decoded.decoded),
                         object.value(kAnalyzer).toString(),
                         qint64(object.value(kReceived).toDouble()));
    return true;
}
