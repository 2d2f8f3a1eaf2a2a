/*
 * Runs ChangelogParser::changeList on small changelog texts and compares the numbered list it
 * returns with the expected one. The data function fills a table of text and list, and Qt Test
 * runs the check once for each row, so a new case needs no more than a new row. The rows settle
 * which entry is read, how late its day must be and which tags bring an item into the list.
 */
#include "cloud/ChangelogParser.h"

#include <QtTest>

class tst_ChangelogParser : public QObject
{
    Q_OBJECT
private slots:
    void changeList_data();
    void changeList();
};

void tst_ChangelogParser::changeList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    // The numbers count the listed items, not those in the text: "text two" has [V] alone and is
    // skipped, so "text three", listed for its [A] in spite of the [V], becomes 2.
    QTest::newRow("tagged items after the cut-off day")
        << QString("[###]2021-06-02\n[*][M]text one\n[*][V]text two\n[*][A][V]text three\n")
        << QString("1. text one\n2. text three\n");
    QTest::newRow("entry on the cut-off day lists nothing")
        << QString("[###]2021-06-01[*][M]text one") << QString();
    QTest::newRow("entry before the cut-off day lists nothing")
        << QString("[###]2020-12-31[*][M]text one") << QString();
    // The search doesn't go on to a later entry: the first one is too old, so the list stays empty
    // although 2022-01-01 would qualify.
    QTest::newRow("only the first entry counts")
        << QString("[###]2021-05-01[*][M]old[###]2022-01-01[*][M]new") << QString();
    QTest::newRow("newest first, older entries ignored")
        << QString("[###]2023-03-04[*][M]fix A[###]2022-01-01[*][M]fix B")
        << QString("1. fix A\n");
    QTest::newRow("empty pieces dropped, no leading marker")
        << QString("2022-01-01[*][*][M]one[*][*][A]two[###][###]")
        << QString("1. one\n2. two\n");
    QTest::newRow("untagged and [V]-only items skipped")
        << QString("[###]2022-01-01[*]plain[*][V]internal[*][M]shown")
        << QString("1. shown\n");
    QTest::newRow("tags are case-sensitive")
        << QString("[###]2022-01-01[*][m]lower[*][a]lower too") << QString();
    QTest::newRow("blanks and line ends around the date")
        << QString("[###]\r\n  2022-07-15 \n[*] [M] spaced out \n\n")
        << QString("1. spaced out\n");
    QTest::newRow("tags inside the text are removed")
        << QString("[###]2022-01-01[*]Speed [M]up [A]import") << QString("1. Speed up import\n");
    QTest::newRow("Chinese text")
        << QString::fromUtf8("[###]2022-02-02[*][M]修复打印问题[*][A]新增质控图")
        << QString::fromUtf8("1. 修复打印问题\n2. 新增质控图\n");
    QTest::newRow("byte order mark before the first entry")
        << (QString(QChar(0xfeff)) + QString("2022-01-01[*][M]one")) << QString("1. one\n");
    QTest::newRow("no valid date") << QString("[###]someday[*][M]one") << QString();
    QTest::newRow("impossible date") << QString("[###]2022-02-30[*][M]one") << QString();
    QTest::newRow("other date form") << QString("[###]2022/01/01[*][M]one") << QString();
    QTest::newRow("date only") << QString("[###]2022-01-01") << QString();
    QTest::newRow("empty text") << QString() << QString();
}

void tst_ChangelogParser::changeList()
{
    QFETCH(QString, text);
    QFETCH(QString, list);
    // QString compares a null text equal to an empty one, so the rows with QString() demand just
    // that nothing is listed.
    QCOMPARE(ChangelogParser::changeList(text), list);
}

QTEST_GUILESS_MAIN(tst_ChangelogParser)
#include "tst_changelogparser.moc"
