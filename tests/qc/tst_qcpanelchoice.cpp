/*
 * Feeds lists of panel numbers and a fixed map of kit names to QcPanelChoice::entries and compares
 * the names and number groups that come back. Entries follow the first occurrence of their name in
 * the list, while the numbers behind a known name come from the map.
 */
#include "qc/QcPanelChoice.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

namespace {
// The kit names as the database keeps them where it matters here: 15 and 30 share a name,
// 26 is 17's name with a trailing blank, 11 and 12 name no kit.
QMap<int, QString> kits()
{
    return {{1, "Liver 8"}, {3, "Electrolyte 7"}, {15, "Liver"}, {17, "Electrolyte"},
            {26, "Electrolyte "}, {30, "Liver"}};
}
}

// The panel kinds a QC page offers, with the panel numbers behind each name.
class tst_QcPanelChoice : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
};

void tst_QcPanelChoice::entries_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QList<int>>>("idsOfNames");
    QTest::newRow("one kit") << QList<int>{1, 1, 1} << QStringList{"Liver 8"}
                             << QList<QList<int>>{{1}};
    QTest::newRow("first occurrence order")
        << QList<int>{3, 1, 3} << QStringList{"Electrolyte 7", "Liver 8"}
        << QList<QList<int>>{{3}, {1}};
    QTest::newRow("15 and 30 are one entry") << QList<int>{30, 15} << QStringList{"Liver"}
                                             << QList<QList<int>>{{15, 30}};
    // The group is filled from the kit map and not from the numbers given, so choosing the name
    // also finds runs stored under 30.
    QTest::newRow("15 alone still covers 30") << QList<int>{15} << QStringList{"Liver"}
                                              << QList<QList<int>>{{15, 30}};
    // Names are compared exactly; trimming them would merge 17 and 26 into one entry.
    QTest::newRow("a trailing blank is another kit") << QList<int>{17, 26}
                                                     << QStringList{"Electrolyte", "Electrolyte "}
                                                     << QList<QList<int>>{{17}, {26}};
    QTest::newRow("unknown number keeps its id") << QList<int>{11, 1} << QStringList{"", "Liver 8"}
                                                 << QList<QList<int>>{{11}, {1}};
    // Numbers without a kit cannot be looked up, so their group holds those given, in order of
    // first occurrence and without the second 12.
    QTest::newRow("unknown numbers share the empty name")
        << QList<int>{12, 11, 12} << QStringList{""} << QList<QList<int>>{{12, 11}};
    QTest::newRow("none") << QList<int>{} << QStringList{} << QList<QList<int>>{};
}

void tst_QcPanelChoice::entries()
{
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, names);
    QFETCH(QList<QList<int>>, idsOfNames);
    const auto entries = QcPanelChoice::entries(ids, kits());
    QStringList gotNames;
    QList<QList<int>> gotIds;
    for (const QcPanelChoice::Entry &entry : entries) {
        gotNames << entry.name;
        gotIds << entry.ids;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotIds, idsOfNames);
    // An unknown number must appear as itself, never replaced by a default 0.
    QVERIFY(!gotIds.contains(QList<int>{0}));
}

QTEST_APPLESS_MAIN(tst_QcPanelChoice)
#include "tst_qcpanelchoice.moc"
