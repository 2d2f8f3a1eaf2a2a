/*
 * Checks how the text of a result record is read by position. OruResultMessage counts positions at
 * the bars through the whole record, across segment ends, while its parts are the OBX segments,
 * each with a count of its own. RecordText builds the inputs: set() fills a position of the
 * record, and its other calls put segments behind it.
 */
#include "links/OruResultMessage.h"

#include "RecordText.h"

#include <QtTest>

class tst_OruResultMessage : public QObject
{
    Q_OBJECT
private slots:
    void usableFromHundredPositions_data();
    void usableFromHundredPositions();
    void recordKind_data();
    void recordKind();
    void fieldsByPosition();
    void resultPartsAreSegments_data();
    void resultPartsAreSegments();
    void shortPartEndsTheList_data();
    void shortPartEndsTheList();
    void partFieldsByPosition();
};

void tst_OruResultMessage::usableFromHundredPositions_data()
{
    QTest::addColumn<int>("pipes");
    QTest::addColumn<bool>("usable");
    QTest::newRow("99 positions") << 98 << false;
    QTest::newRow("100 positions") << 99 << true;
    QTest::newRow("101 positions") << 100 << true;
    QTest::newRow("empty text") << -1 << false;
}

void tst_OruResultMessage::usableFromHundredPositions()
{
    QFETCH(int, pipes);
    QFETCH(bool, usable);
    // A text of n bars has n + 1 positions, so 99 bars reach the 100 a usable record needs. The
    // row with -1 stands for a null text, which still counts as one position.
    const QString text = pipes < 0 ? QString() : QString(pipes, QLatin1Char('|'));
    const OruResultMessage message(text);
    QCOMPARE(message.isUsable(), usable);
    QCOMPARE(message.positionCount(), qMax(1, pipes + 1));
    QVERIFY(message.parts().isEmpty());
    // An unusable record has kind -1; a usable one with an empty kind position reads 0, the
    // patient kind.
    QCOMPARE(message.kind(), usable ? 0 : -1);
}

void tst_OruResultMessage::recordKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("patient") << "0" << 0;
    QTest::newRow("QC") << "2" << 2;
    QTest::newRow("other kind") << "1" << 1;
    QTest::newRow("no number reads 0") << "x" << 0;
    QTest::newRow("empty reads 0") << "" << 0;
    QTest::newRow("decimal comma is no number") << "2,0" << 0;
}

void tst_OruResultMessage::recordKind()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    const OruResultMessage message(RecordText().set(15, kind).text());
    QCOMPARE(message.kind(), expected);
}

void tst_OruResultMessage::fieldsByPosition()
{
    const QString text = RecordText()
                             .set(7, "3")
                             .set(12, "KV20231100000A1B2C3")
                             .set(25, "张三")
                             .set(95, "A1B2C3-1.0")
                             .set(98, "17")
                             .text();
    const OruResultMessage message(text);
    QVERIFY(message.isUsable());
    QCOMPARE(message.positionCount(), 100);
    QCOMPARE(message.version(), 3);
    // Position 12 holds a longer number, and the id is its last six characters.
    QCOMPARE(message.machineId(), QString("A1B2C3"));
    QCOMPARE(message.field(25), QString("张三"));
    // The text is cut at bars and not at CR, so a segment's name shares its position with the CR
    // before it.
    QCOMPARE(message.field(20), QString("\rPID"));
    QCOMPARE(message.field(51), QString("\rOBR"));
    QCOMPARE(message.field(95), QString("A1B2C3-1.0"));
    QCOMPARE(message.field(98), QString("17"));
    QCOMPARE(message.field(99), QString());
    // An index past the end or below 0 gives an empty string.
    QCOMPARE(message.field(100), QString());
    QCOMPARE(message.field(-1), QString());
}

void tst_OruResultMessage::resultPartsAreSegments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    RecordText plain;
    plain.addResult(1, "ALT", "20", "U/L", "0-40").addResult(2, "AST", "30", "U/L", "0-40");
    QTest::newRow("two results") << plain.text() << QStringList{"ALT", "AST"};

    RecordText inName;
    // Neither the letters OBX inside the name nor the CR and OBX set at position 23 may start a
    // result, so ALT is the one name expected.
    inName.set(25, "BOBX|1").set(23, "\rOBX|9|ST||HIDDEN");
    inName.addResult(1, "ALT", "20", "U/L", "0-40");
    QTest::newRow("OBX inside the name and ID is text")
        << inName.text() << QStringList{"ALT"};

    RecordText inField;
    // XOBX and the bar behind it contain the text OBX|, so cutting wherever that text occurs would
    // split the first result in two.
    inField.addResult(1, "XOBX", "20", "U/L", "0-40").addResult(2, "GLU", "5", "mmol/L", "");
    QTest::newRow("OBX inside a test name does not split")
        << inField.text() << QStringList{"XOBX", "GLU"};

    QString crlf = plain.text();
    crlf.replace("\r", "\r\n");
    QTest::newRow("segments ended by CR LF") << crlf << QStringList{"ALT", "AST"};

    RecordText stray;
    // The NTE segment is far shorter than a result, yet it does not end the list as a short OBX
    // does in shortPartEndsTheList().
    stray.addResult(1, "ALT", "20", "U/L", "0-40").append("NTE|1|note\r");
    stray.append("OBX|2|ST||K+|4.1|mmol/L|3.5-5.5|N||||||||||||\r");
    QTest::newRow("other segments are skipped") << stray.text() << QStringList{"ALT", "K+"};

    RecordText none;
    QTest::newRow("no results") << none.text() << QStringList{};
}

void tst_OruResultMessage::resultPartsAreSegments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const OruResultMessage message(text);
    QStringList found;
    for (const OruResultPart &part : message.parts())
        found << part.field(OruResultMessage::TestName);
    QCOMPARE(found, names);
}

// A result needs 21 positions. With 20 in the fourth of five, the fifth is left out as well
// although it is complete, so 3 parts remain.
void tst_OruResultMessage::shortPartEndsTheList_data()
{
    QTest::addColumn<int>("fourthPositions");
    QTest::addColumn<int>("parts");
    QTest::newRow("20 positions end the list") << 20 << 3;
    QTest::newRow("21 positions") << 21 << 5;
    QTest::newRow("22 positions") << 22 << 5;
    QTest::newRow("23 positions") << 23 << 5;
}

void tst_OruResultMessage::shortPartEndsTheList()
{
    QFETCH(int, fourthPositions);
    QFETCH(int, parts);
    RecordText record;
    for (int i = 0; i < 5; ++i) {
        QStringList fields{QString::number(i + 1), "ST", "", QString("T%1").arg(i), "1"};
        const int positions = i == 3 ? fourthPositions : 21;
        // The segment name takes position 0, so the list stops one entry below the wanted count:
        // 20 entries make 21 positions.
        while (fields.size() < positions - 1)
            fields << QString();
        record.addPart(fields);
    }
    const OruResultMessage message(record.text());
    QCOMPARE(message.parts().size(), parts);
    // A list that ended at 3 parts has no at(3).
    if (parts == 5)
        QCOMPARE(message.parts().at(3).positionCount(), fourthPositions);
}

void tst_OruResultMessage::partFieldsByPosition()
{
    const QString text = RecordText()
                             .set(15, "2")
                             .addQcResult("GLU", "5.6", "mmol/L", "QC-77", "20240614080000",
                                          "5.2", "0.3")
                             .text();
    const OruResultMessage message(text);
    QCOMPARE(message.parts().size(), 1);
    const OruResultPart part = message.parts().first();
    QCOMPARE(part.positionCount(), 23);
    // Position 0 of a part reads empty and not OBX, so the test id is at 1, as in OBX-1.
    QCOMPARE(part.field(0), QString());
    QCOMPARE(part.field(OruResultMessage::TestId), QString("1"));
    QCOMPARE(part.field(OruResultMessage::TestName), QString("GLU"));
    QCOMPARE(part.field(OruResultMessage::ResultText), QString("5.6"));
    QCOMPARE(part.field(OruResultMessage::Unit), QString("mmol/L"));
    QCOMPARE(part.field(OruResultMessage::ControlLot), QString("QC-77"));
    QCOMPARE(part.field(OruResultMessage::ObservationTime), QString("20240614080000"));
    QCOMPARE(part.field(OruResultMessage::Target), QString("5.2"));
    QCOMPARE(part.field(OruResultMessage::TargetSd), QString("0.3"));
    QCOMPARE(part.field(23), QString());
}

QTEST_GUILESS_MAIN(tst_OruResultMessage)
#include "tst_oruresultmessage.moc"
