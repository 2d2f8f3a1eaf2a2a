/*
 * Checks the code made of the pinyin initials of a Chinese text. pinyinInitialsOf() takes the text
 * and pinyinInitials() its GB2312 bytes, two for each character; zone and position are the two
 * bytes less 160. Zones 16 to 55 (level 1) are sorted by reading, so the first code of each
 * initial decides the letter, while zones 56 to 87 (level 2) need a table with one entry for each
 * code. What has no initial, such as ASCII, symbols and empty codes, passes through byte by byte.
 * The cases therefore test the borders of the ranges, the layout of the table and samples of its
 * letters.
 */
#include "foundation/PinyinInitials.h"

#include <QtTest>

class tst_PinyinInitials : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void rawBytes_data();
    void rawBytes();
    void level1Boundaries_data();
    void level1Boundaries();
    void level2TableShape();
    void level2Characters_data();
    void level2Characters();
};

void tst_PinyinInitials::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    // The first character has the bytes D1 AA, zone 49 position 10; 4910 lies between the first X
    // (4684) and the first Y (4925), so it gives X.
    QTest::newRow("blood routine") << QString::fromUtf8("血常规") << QStringLiteral("XCG");
    QTest::newRow("liver function") << QString::fromUtf8("肝功能") << QStringLiteral("GGN");
    QTest::newRow("alanine aminotransferase")
        << QString::fromUtf8("谷丙转氨酶") << QStringLiteral("GBZAM");
    // The two characters take different ways: the first is looked up in the level-2 table, the
    // second falls into the level-1 range of Z.
    QTest::newRow("level-2 character first") << QString::fromUtf8("亳州") << QStringLiteral("BZ");
    // A radical that is no word of its own has no initial; the table marks it with [.
    QTest::newRow("radical alone") << QString::fromUtf8("丨") << QStringLiteral("[");
    // ASCII is copied as it is, so the small a is not raised to a capital.
    QTest::newRow("ascii with signs") << QStringLiteral("Ca2+") << QStringLiteral("Ca2+");
    QTest::newRow("ascii ratio") << QStringLiteral("A/G") << QStringLiteral("A/G");
    QTest::newRow("mixed") << QString::fromUtf8("A型") << QStringLiteral("AX");
    QTest::newRow("blank kept") << QString::fromUtf8("乙 肝") << QStringLiteral("Y G");
    QTest::newRow("empty") << QString() << QString();
    // A symbol of zone 3 (A3 AC). The result is not the comma again but its two bytes as two
    // Latin-1 characters.
    QTest::newRow("full-width comma")
        << QString::fromUtf8("，") << QString::fromLatin1("\xA3\xAC");
    // A GBK character outside GB2312: its trail byte is below 0xA1, so both bytes pass on
    // their own.
    QTest::newRow("gbk outside gb2312")
        << QString::fromUtf8("镕") << QString::fromLatin1("\xE9\x46");
}

void tst_PinyinInitials::entries()
{
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QCOMPARE(pinyinInitialsOf(entry), code);
}

void tst_PinyinInitials::rawBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    // The length is given because QByteArray would otherwise end at the zero byte itself and the
    // bytes behind it would never reach the function. The character after the zero must add
    // nothing.
    QTest::newRow("stops at zero byte")
        << QByteArray("\xD1\xAA\0\xB3\xA3", 5) << QStringLiteral("X");
    // B3 opens a pair but nothing follows, so it is passed on alone and no byte past the end is
    // read as its partner.
    QTest::newRow("lone lead byte at end")
        << QByteArray("\xD1\xAA\xB3") << QString::fromLatin1("X\xB3");
    // D7 FA is 5590, one past the last level-1 character. Z has no following initial to end its
    // range, so without an upper limit this code would give Z.
    QTest::newRow("empty code after level 1")
        << QByteArray("\xD7\xFA") << QString::fromLatin1("\xD7\xFA");
    // 5594, position 94: the empty codes reach to the end of the zone, and the level-2 table
    // starts only with the next one.
    QTest::newRow("last empty code of zone 55")
        << QByteArray("\xD7\xFE") << QString::fromLatin1("\xD7\xFE");
    // F8 is zone 88, the first one behind the level-2 table; a lookup without a limit would read
    // past its end.
    QTest::newRow("zone above 87")
        << QByteArray("\xF8\xA1") << QString::fromLatin1("\xF8\xA1");
    // 101 lies below 1601, where the first initial starts.
    QTest::newRow("symbol zone 1")
        << QByteArray("\xA1\xA1") << QString::fromLatin1("\xA1\xA1");
    // 5589 is the upper end of Z, which the boundary rows below do not cover.
    QTest::newRow("last level-1 code") << QByteArray("\xD7\xF9") << QStringLiteral("Z");
}

void tst_PinyinInitials::rawBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QCOMPARE(pinyinInitials(bytes), code);
}

// The first code of every initial and the code just before it, as zone-position codes.
void tst_PinyinInitials::level1Boundaries_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("letter");
    // In ascending order, each range ending just before the next start: B covers 1637 to 1832. I,
    // U and V are missing because no pinyin syllable begins with them.
    const QList<QPair<int, char>> starts = {
        {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
        {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
        {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
        {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
    };
    for (int i = 0; i < starts.size(); ++i) {
        const int code = starts.at(i).first;
        const QString letter(QLatin1Char(starts.at(i).second));
        QTest::newRow(qPrintable(QStringLiteral("%1 first %2").arg(letter).arg(code)))
            << code << letter;
        // A has no initial before it. For the others the code one lower must still give the
        // previous letter: 1636 gives A. This works because no start but 1601 is at position 1,
        // where one less would be no valid position.
        if (i > 0) {
            const QString before(QLatin1Char(starts.at(i - 1).second));
            QTest::newRow(qPrintable(QStringLiteral("%1 last %2").arg(before).arg(code - 1)))
                << code - 1 << before;
        }
    }
}

void tst_PinyinInitials::level1Boundaries()
{
    QFETCH(int, code);
    QFETCH(QString, letter);
    QByteArray bytes;
    // The way back from code to bytes: 1637 gives 16 + 160 = 0xB0 and 37 + 160 = 0xC5.
    bytes.append(static_cast<char>(code / 100 + 160));
    bytes.append(static_cast<char>(code % 100 + 160));
    QCOMPARE(pinyinInitials(bytes), letter);
}

void tst_PinyinInitials::level2TableShape()
{
    const QByteArray table = pinyinLevel2Table();
    // 32 zones (56 to 87) of 94 positions each: 32 * 94 = 3008.
    QCOMPARE(table.size(), 3008);
    // The number of entries without an initial is fixed, so a letter replaced by [ or the reverse
    // is noticed even though both are allowed signs.
    QCOMPARE(table.count('['), 41);
    for (const char c : table) {
        // The same 23 letters that start a range in level 1.
        const bool letter = c >= 'A' && c <= 'Z' && c != 'I' && c != 'U' && c != 'V';
        QVERIFY2(letter || c == '[', qPrintable(QStringLiteral("unexpected %1").arg(c)));
    }
    // Every level-2 code reaches its own entry of the table.
    QString all;
    QByteArray codes;
    // 0xD8 to 0xF7 are zones 56 to 87, and 0xA1 to 0xFE positions 1 to 94. The codes are joined in
    // the order of the table, so that D8 A1 meets entry 0 and D9 A1 entry 94.
    for (int lead = 0xD8; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            codes.append(static_cast<char>(lead));
            codes.append(static_cast<char>(trail));
        }
    }
    // One comparison of 3008 letters: a wrong offset or row width shifts the result and fails. It
    // compares the table with itself, so a wrong letter in it is left to level2Characters.
    QCOMPARE(pinyinInitials(codes), QString::fromLatin1(table));
}

// Three characters of every zone (first, middle, last position) against their readings.
void tst_PinyinInitials::level2Characters_data()
{
    // The expected letters are written out here and not taken from the table, so these 96 rows
    // catch wrong entries. As they start from characters, the conversion to bytes is tested with
    // them.
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("initial");
    // Entry 0 of the table. Position p of zone z is entry (z - 56) * 94 + p - 1.
    QTest::newRow("zone 56 pos 1") << QString::fromUtf8("亍") << QStringLiteral("C");
    QTest::newRow("zone 56 pos 48") << QString::fromUtf8("匦") << QStringLiteral("G");
    QTest::newRow("zone 56 pos 94") << QString::fromUtf8("佝") << QStringLiteral("G");
    // Entry 94, straight after position 94 of zone 56. Such neighbours at a zone border show a row
    // width that is off by one.
    QTest::newRow("zone 57 pos 1") << QString::fromUtf8("佟") << QStringLiteral("T");
    QTest::newRow("zone 57 pos 48") << QString::fromUtf8("傩") << QStringLiteral("N");
    QTest::newRow("zone 57 pos 94") << QString::fromUtf8("冼") << QStringLiteral("X");
    QTest::newRow("zone 58 pos 1") << QString::fromUtf8("凇") << QStringLiteral("S");
    QTest::newRow("zone 58 pos 48") << QString::fromUtf8("谛") << QStringLiteral("D");
    QTest::newRow("zone 58 pos 94") << QString::fromUtf8("邺") << QStringLiteral("Y");
    QTest::newRow("zone 59 pos 1") << QString::fromUtf8("邸") << QStringLiteral("D");
    QTest::newRow("zone 59 pos 48") << QString::fromUtf8("坌") << QStringLiteral("B");
    QTest::newRow("zone 59 pos 94") << QString::fromUtf8("埝") << QStringLiteral("N");
    QTest::newRow("zone 60 pos 1") << QString::fromUtf8("堋") << QStringLiteral("P");
    QTest::newRow("zone 60 pos 48") << QString::fromUtf8("苄") << QStringLiteral("B");
    QTest::newRow("zone 60 pos 94") << QString::fromUtf8("荥") << QStringLiteral("X");
    // A character with more than one reading has a single entry: this one is read qian or xun and
    // stands under Q.
    QTest::newRow("zone 61 pos 1") << QString::fromUtf8("荨") << QStringLiteral("Q");
    QTest::newRow("zone 61 pos 48") << QString::fromUtf8("菪") << QStringLiteral("D");
    QTest::newRow("zone 61 pos 94") << QString::fromUtf8("蔺") << QStringLiteral("L");
    QTest::newRow("zone 62 pos 1") << QString::fromUtf8("蕖") << QStringLiteral("Q");
    // The hand radical alone, one of the 41 entries without an initial.
    QTest::newRow("zone 62 pos 48") << QString::fromUtf8("扌") << QStringLiteral("[");
    QTest::newRow("zone 62 pos 94") << QString::fromUtf8("撖") << QStringLiteral("H");
    QTest::newRow("zone 63 pos 1") << QString::fromUtf8("摺") << QStringLiteral("S");
    QTest::newRow("zone 63 pos 48") << QString::fromUtf8("咝") << QStringLiteral("S");
    QTest::newRow("zone 63 pos 94") << QString::fromUtf8("唼") << QStringLiteral("S");
    QTest::newRow("zone 64 pos 1") << QString::fromUtf8("唷") << QStringLiteral("Y");
    QTest::newRow("zone 64 pos 48") << QString::fromUtf8("嘈") << QStringLiteral("C");
    QTest::newRow("zone 64 pos 94") << QString::fromUtf8("帼") << QStringLiteral("G");
    QTest::newRow("zone 65 pos 1") << QString::fromUtf8("帷") << QStringLiteral("W");
    QTest::newRow("zone 65 pos 48") << QString::fromUtf8("嵝") << QStringLiteral("L");
    QTest::newRow("zone 65 pos 94") << QString::fromUtf8("狺") << QStringLiteral("Y");
    QTest::newRow("zone 66 pos 1") << QString::fromUtf8("狻") << QStringLiteral("S");
    QTest::newRow("zone 66 pos 48") << QString::fromUtf8("庑") << QStringLiteral("W");
    QTest::newRow("zone 66 pos 94") << QString::fromUtf8("恂") << QStringLiteral("X");
    QTest::newRow("zone 67 pos 1") << QString::fromUtf8("恪") << QStringLiteral("K");
    QTest::newRow("zone 67 pos 48") << QString::fromUtf8("阈") << QStringLiteral("Y");
    QTest::newRow("zone 67 pos 94") << QString::fromUtf8("泾") << QStringLiteral("J");
    QTest::newRow("zone 68 pos 1") << QString::fromUtf8("洹") << QStringLiteral("H");
    QTest::newRow("zone 68 pos 48") << QString::fromUtf8("湫") << QStringLiteral("J");
    QTest::newRow("zone 68 pos 94") << QString::fromUtf8("濑") << QStringLiteral("L");
    QTest::newRow("zone 69 pos 1") << QString::fromUtf8("濉") << QStringLiteral("S");
    QTest::newRow("zone 69 pos 48") << QString::fromUtf8("逍") << QStringLiteral("X");
    QTest::newRow("zone 69 pos 94") << QString::fromUtf8("妣") << QStringLiteral("B");
    QTest::newRow("zone 70 pos 1") << QString::fromUtf8("妗") << QStringLiteral("J");
    QTest::newRow("zone 70 pos 48") << QString::fromUtf8("嫘") << QStringLiteral("L");
    QTest::newRow("zone 70 pos 94") << QString::fromUtf8("纩") << QStringLiteral("K");
    QTest::newRow("zone 71 pos 1") << QString::fromUtf8("纭") << QStringLiteral("Y");
    QTest::newRow("zone 71 pos 48") << QString::fromUtf8("缧") << QStringLiteral("L");
    QTest::newRow("zone 71 pos 94") << QString::fromUtf8("琬") << QStringLiteral("W");
    // Entry (72 - 56) * 94 = 1504, exactly the middle of the table.
    QTest::newRow("zone 72 pos 1") << QString::fromUtf8("琛") << QStringLiteral("C");
    QTest::newRow("zone 72 pos 48") << QString::fromUtf8("栊") << QStringLiteral("L");
    QTest::newRow("zone 72 pos 94") << QString::fromUtf8("棹") << QStringLiteral("Z");
    QTest::newRow("zone 73 pos 1") << QString::fromUtf8("椤") << QStringLiteral("L");
    QTest::newRow("zone 73 pos 48") << QString::fromUtf8("樾") << QStringLiteral("Y");
    QTest::newRow("zone 73 pos 94") << QString::fromUtf8("辋") << QStringLiteral("W");
    QTest::newRow("zone 74 pos 1") << QString::fromUtf8("辍") << QStringLiteral("C");
    QTest::newRow("zone 74 pos 48") << QString::fromUtf8("晷") << QStringLiteral("G");
    QTest::newRow("zone 74 pos 94") << QString::fromUtf8("掰") << QStringLiteral("B");
    QTest::newRow("zone 75 pos 1") << QString::fromUtf8("搿") << QStringLiteral("G");
    QTest::newRow("zone 75 pos 48") << QString::fromUtf8("胄") << QStringLiteral("Z");
    QTest::newRow("zone 75 pos 94") << QString::fromUtf8("膻") << QStringLiteral("S");
    QTest::newRow("zone 76 pos 1") << QString::fromUtf8("臁") << QStringLiteral("L");
    QTest::newRow("zone 76 pos 48") << QString::fromUtf8("煨") << QStringLiteral("W");
    QTest::newRow("zone 76 pos 94") << QString::fromUtf8("忐") << QStringLiteral("T");
    QTest::newRow("zone 77 pos 1") << QString::fromUtf8("怼") << QStringLiteral("D");
    QTest::newRow("zone 77 pos 48") << QString::fromUtf8("硇") << QStringLiteral("N");
    QTest::newRow("zone 77 pos 94") << QString::fromUtf8("睨") << QStringLiteral("N");
    QTest::newRow("zone 78 pos 1") << QString::fromUtf8("睢") << QStringLiteral("S");
    QTest::newRow("zone 78 pos 48") << QString::fromUtf8("钚") << QStringLiteral("B");
    QTest::newRow("zone 78 pos 94") << QString::fromUtf8("铪") << QStringLiteral("H");
    QTest::newRow("zone 79 pos 1") << QString::fromUtf8("铩") << QStringLiteral("S");
    QTest::newRow("zone 79 pos 48") << QString::fromUtf8("镄") << QStringLiteral("F");
    QTest::newRow("zone 79 pos 94") << QString::fromUtf8("稔") << QStringLiteral("R");
    QTest::newRow("zone 80 pos 1") << QString::fromUtf8("稹") << QStringLiteral("Z");
    QTest::newRow("zone 80 pos 48") << QString::fromUtf8("鹦") << QStringLiteral("Y");
    QTest::newRow("zone 80 pos 94") << QString::fromUtf8("瘙") << QStringLiteral("S");
    QTest::newRow("zone 81 pos 1") << QString::fromUtf8("瘛") << QStringLiteral("C");
    QTest::newRow("zone 81 pos 48") << QString::fromUtf8("裥") << QStringLiteral("J");
    QTest::newRow("zone 81 pos 94") << QString::fromUtf8("颃") << QStringLiteral("H");
    // Read jie or xie; the table holds J.
    QTest::newRow("zone 82 pos 1") << QString::fromUtf8("颉") << QStringLiteral("J");
    QTest::newRow("zone 82 pos 48") << QString::fromUtf8("蛐") << QStringLiteral("Q");
    QTest::newRow("zone 82 pos 94") << QString::fromUtf8("蟒") << QStringLiteral("M");
    QTest::newRow("zone 83 pos 1") << QString::fromUtf8("蟆") << QStringLiteral("M");
    QTest::newRow("zone 83 pos 48") << QString::fromUtf8("笮") << QStringLiteral("Z");
    QTest::newRow("zone 83 pos 94") << QString::fromUtf8("簋") << QStringLiteral("G");
    QTest::newRow("zone 84 pos 1") << QString::fromUtf8("簟") << QStringLiteral("D");
    QTest::newRow("zone 84 pos 48") << QString::fromUtf8("粜") << QStringLiteral("T");
    QTest::newRow("zone 84 pos 94") << QString::fromUtf8("酤") << QStringLiteral("G");
    QTest::newRow("zone 85 pos 1") << QString::fromUtf8("酢") << QStringLiteral("C");
    QTest::newRow("zone 85 pos 48") << QString::fromUtf8("跣") << QStringLiteral("X");
    QTest::newRow("zone 85 pos 94") << QString::fromUtf8("觜") << QStringLiteral("Z");
    QTest::newRow("zone 86 pos 1") << QString::fromUtf8("觥") << QStringLiteral("G");
    QTest::newRow("zone 86 pos 48") << QString::fromUtf8("鲂") << QStringLiteral("F");
    QTest::newRow("zone 86 pos 94") << QString::fromUtf8("鳋") << QStringLiteral("S");
    QTest::newRow("zone 87 pos 1") << QString::fromUtf8("鳌") << QStringLiteral("A");
    QTest::newRow("zone 87 pos 48") << QString::fromUtf8("餍") << QStringLiteral("Y");
    // Entry 31 * 94 + 93 = 3007, the last one of the table.
    QTest::newRow("zone 87 pos 94") << QString::fromUtf8("齄") << QStringLiteral("Z");
}

void tst_PinyinInitials::level2Characters()
{
    QFETCH(QString, character);
    QFETCH(QString, initial);
    QCOMPARE(pinyinInitialsOf(character), initial);
}

// No application object is created, so cases added here cannot count on an event loop.
QTEST_APPLESS_MAIN(tst_PinyinInitials)
#include "tst_pinyininitials.moc"
