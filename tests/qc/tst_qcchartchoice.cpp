#include "qc/QcChartChoice.h"

#include <QtTest>

using Box = QcChartChoice::Box;

// The operator's choices on the QC chart page, through boxes filled anew: a box shows the
// operator's choice wherever it is offered, and the first choice the boxes do not show is
// the one the page names.
class tst_QcChartChoice : public QObject
{
    Q_OBJECT
private slots:
    void rowFor_data();
    void rowFor();
    void firstLost_data();
    void firstLost();
};

void tst_QcChartChoice::rowFor_data()
{
    QTest::addColumn<QString>("chosen"); // the operator's lot, empty: never chosen
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("row");
    QTest::newRow("never chosen: the first") << "" << QStringList{"D2", "D1"} << 0;
    QTest::newRow("offered lower: its row") << "D1" << QStringList{"D2", "D1"} << 1;
    QTest::newRow("not offered: the first") << "D1" << QStringList{"D2", "D3"} << 0;
    QTest::newRow("nothing offered") << "D1" << QStringList{} << -1;
    // A lot is named exactly as stored: another case is another lot.
    QTest::newRow("another case is not offered") << "qc01" << QStringList{"QC01", "qc01 "}
                                                  << 0;
}

void tst_QcChartChoice::rowFor()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, offered);
    QFETCH(int, row);
    QcChartChoice choice;
    choice.choose(Box::Lot, chosen);
    QCOMPARE(choice.rowFor(Box::Lot, offered), row);
    // The other boxes have their own choices.
    QCOMPARE(choice.rowFor(Box::Device, offered), offered.isEmpty() ? -1 : 0);
}

void tst_QcChartChoice::firstLost_data()
{
    // The operator's choices (device, panel, lot, test; empty: never chosen) and what the
    // boxes show; the first choice not shown, as "box:choice>replacement", or "" for none.
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("lost");
    QTest::newRow("all shown") << QStringList{"RA0001", "Liver", "D1", "GLU"}
                               << QStringList{"RA0001", "Liver", "D1", "GLU"} << "";
    QTest::newRow("nothing chosen") << QStringList{"", "", "", ""}
                                    << QStringList{"RB0002", "Liver", "D2", "GLU"} << "";
    QTest::newRow("the device first, though the lot went too")
        << QStringList{"RA0001", "", "D1", ""} << QStringList{"RB0002", "Liver", "D2", "GLU"}
        << "0:RA0001>RB0002";
    QTest::newRow("the lot, the device shown") << QStringList{"RA0001", "", "D1", ""}
                                               << QStringList{"RA0001", "Liver", "D3", "GLU"}
                                               << "2:D1>D3";
    QTest::newRow("nothing left to show") << QStringList{"RA0001", "", "", ""}
                                          << QStringList{"", "", "", ""} << "0:RA0001>";
    QTest::newRow("a test not in the newest run") << QStringList{"", "", "", "ALT"}
                                                  << QStringList{"RA0001", "Liver", "D1", "GLU"}
                                                  << "3:ALT>GLU";
}

void tst_QcChartChoice::firstLost()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, shown);
    QFETCH(QString, lost);
    QcChartChoice choice;
    for (int box = 0; box < QcChartChoice::kBoxes; ++box)
        choice.choose(Box(box), chosen.at(box));
    QcChartChoice::Lost first;
    const bool any = choice.firstLost(shown, &first);
    QCOMPARE(any, !lost.isEmpty());
    if (any) {
        QCOMPARE(QStringLiteral("%1:%2>%3").arg(int(first.box)).arg(first.choice,
                                                                      first.replacement),
                 lost);
    }
}

QTEST_APPLESS_MAIN(tst_QcChartChoice)
#include "tst_qcchartchoice.moc"
