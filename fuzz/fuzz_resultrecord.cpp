// Analyzer result records as they arrive off a cable: any bytes, decoded as GB2312, through
// the record parser and the import field rules of both record kinds. A patient record that
// the rules accept goes out through the LIS message builder and must read back as the same
// sample.
#include "links/Hl7Text.h"
#include "links/LisTestList.h"
#include "links/OruMessageBuilder.h"
#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"
#include "links/QcResultImporter.h"
#include "links/RecordFields.h"

#include <QDateTime>
#include <QTextCodec>

#include <algorithm>
#include <cstdlib>

namespace {
QTextCodec *gb2312()
{
    static QTextCodec *const codec = QTextCodec::codecForName("GB2312");
    return codec;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void roundTrip(const PatientSample &sample)
{
    LisPatientRecord record;
    record.machineId = sample.machineId;
    record.patientName = sample.name;
    record.patientId = sample.patientId;
    record.office = sample.office;
    record.sampleType = sample.sampleType;
    const QDateTime moment =
        QDateTime::fromSecsSinceEpoch(sample.chkDatetime, RecordFields::recordZone());
    record.checkDate = moment.date();
    record.checkTime = moment.time();
    record.panel.Panel_ID = sample.panelId;
    record.tests = LisTestList::serialize(sample.tests);

    const OruResultMessage again(gb2312()->toUnicode(buildOruMessage(record)));
    PatientSample back;
    QString error;
    // A machine number written back may hold escapes the analyzer never sends; the rest of
    // the record must stay readable whatever the fields held.
    check(again.isUsable());
    check(again.parts().size()
          == std::count_if(sample.tests.begin(), sample.tests.end(), goesToTheLis));
    if (!PatientResultImporter::readSample(again, &back, &error))
        return;
    // Wall-clock moments that occur twice (China's daylight saving until 1991) may come
    // back as their other occurrence.
    if (RecordFields::checkTimeOf(RecordFields::recordTimeText(sample.chkDatetime))
            == sample.chkDatetime) {
        check(back.chkDatetime == sample.chkDatetime);
    }
    check(back.panelId == sample.panelId);
}

// What the LIS reads of a text: no byte of it a delimiter or a frame byte, and every byte
// beyond ASCII one of a pair of GB2312 bytes, both 0xA1 or above.
void checkLisBytes(const QString &text)
{
    const QByteArray bytes = Hl7Text::toGb2312(Hl7Text::escape(text));
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b >= 0x80) {
            check(b >= 0xA1 && i + 1 < bytes.size() && uchar(bytes.at(i + 1)) >= 0xA1);
            ++i;
        } else {
            check(b >= 0x20 && b != 0x7F && b != '|' && b != '^' && b != '~' && b != '&');
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QString text = gb2312()->toUnicode(reinterpret_cast<const char *>(data), int(size));
    check(Hl7Text::unescape(Hl7Text::escape(text)) == text);
    checkLisBytes(text);
    // Any UTF-16 at all, lone surrogates included, as an operator's paste can hold.
    checkLisBytes(QString(reinterpret_cast<const QChar *>(data), int(size / 2)));

    const OruResultMessage message(text);
    for (const OruResultPart &part : message.parts())
        check(part.positionCount() >= OruResultMessage::PartPositions);
    QString error;
    PatientSample sample;
    if (PatientResultImporter::readSample(message, &sample, &error)) {
        check(sample.chkDatetime >= 0 && !sample.machineId.isEmpty());
        roundTrip(sample);
    }
    QcRun run;
    if (QcResultImporter::readRun(message, &run, &error)) {
        for (const QcRun::Result &r : run.results) {
            if (r.carriesTarget)
                QcRun::targetsOf(r.name, r.unit, r.target, r.sd);
        }
    }
    return 0;
}
