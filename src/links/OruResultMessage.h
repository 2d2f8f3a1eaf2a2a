#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// One result part (an OBX segment) of a result record, read by position: position 0 is the
// empty text in front of the first "|", position k holds OBX-k.
class OruResultPart final
{
public:
    OruResultPart() = default;

    int positionCount() const { return m_count; }
    // The text at a position; the empty text beyond the last one.
    QString field(int position) const { return fieldView(position).toString(); }
    QStringView fieldView(int position) const;

private:
    friend class OruResultMessage;
    // The whole record and the offsets of its fields, both shared with the message: a part
    // is a window on them, so reading a record allocates nothing per part.
    QString m_text;
    QVector<int> m_starts;
    int m_begin = 0;   // offset of position 0 (the empty text between "OBX" and "|")
    int m_first = 0;   // index in m_starts of position 1
    int m_count = 0;   // positions of the part
    int m_end = 0;     // offset just past the last position
};

// An analyzer's HL7 ORU^R01 result record, read the way every analyzer writes it: the whole
// text split at "|" and every field taken by its position, the segment names and their
// carriage returns sharing a position with the field in front of them.
//
// The result parts are the OBX segments that start a segment after the order segment. An
// "OBX" that stands inside a name or an ID is text, not a result.
class OruResultMessage final
{
public:
    enum Kind { PatientRecord = 0, QcRecord = 2 };
    enum : int {
        UsablePositions = 100,   // positions 0 to 99 must exist
        PartPositions = 21,      // a shorter result part ends the list of results
        QcTargetPositions = 23,  // a part that carries a target and an SD
    };
    enum Position : int {
        Version = 7,
        MachineNumber = 12,
        RecordKind = 15,
        PatientNumber = 23,
        PatientName = 25,
        BirthDate = 27,
        Sex = 28,
        PatientType = 38,
        IdCard = 41,
        CheckTime = 58,
        SampleType = 66,
        Office = 68,
        Interference = 69,
        PanelInfo = 95,
        PanelId = 96,
        PanelLot = 97,
        PanelIndex = 98,
        FirstResult = 99,
    };
    enum PartPosition : int {
        TestId = 1,
        TestName = 4,
        ResultText = 5,
        Unit = 6,
        ReferenceRange = 7,
        ControlLot = 10,
        ObservationTime = 14,
        Target = 20,
        TargetSd = 21,
    };

    OruResultMessage() = default;
    explicit OruResultMessage(const QString &text);

    const QString &text() const { return m_text; }
    int positionCount() const { return m_starts.size(); }
    bool isUsable() const { return positionCount() >= UsablePositions; }

    QString field(int position) const { return fieldView(position).toString(); }
    QStringView fieldView(int position) const;

    // Record kind (0 patient, 2 QC) and record version, text that is no number reading 0;
    // -1 for a record too short to be used.
    int kind() const;
    int version() const;
    // The last six characters of the analyzer's machine number.
    QString machineId() const;

    // The readable result parts in order; the first part with fewer than 21 positions and
    // everything after it are left out.
    const QVector<OruResultPart> &parts() const { return m_parts; }
    // Why the list of results ends before the record does ("result part 3 has 6 positions,
    // 21 needed; it and every part after it are not read"); empty when every part is read.
    QString partsCutShort() const;

private:
    void findParts();

    QString m_text;
    QVector<int> m_starts;
    QVector<OruResultPart> m_parts;
    int m_shortPartPositions = 0; // of the part that ended the list; 0 when none did
};
