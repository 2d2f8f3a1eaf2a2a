/*
 * Checks how FlowLayout spreads items over rows for a given width. The main test is driven by a
 * table of item widths, room and expected row sizes, and reads the result back from the widgets'
 * geometry. Two shorter tests cover hidden items and the minimum size. The layout is called
 * directly, so no window has to be shown.
 */
#include "widgets/FlowLayout.h"

#include <QtTest>
#include <QWidget>

#include <map>
#include <memory>

// The rows a row of buttons takes when their texts do not fit side by side.
class tst_FlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void rowsFollowTheWidth_data();
    void rowsFollowTheWidth();
    void hiddenItemsTakeNoRoom();
    void narrowestIsTheWidestItem();
};

void tst_FlowLayout::rowsFollowTheWidth_data()
{
    QTest::addColumn<QList<int>>("widths"); // of the items
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<int>>("rows"); // items per row

    QTest::newRow("all fit") << QList<int>{100, 100, 100} << 400 << QList<int>{3};
    // Three items and two gaps: 3 * 100 + 2 * 6 = 312.
    QTest::newRow("exactly fit") << QList<int>{100, 100, 100} << 312 << QList<int>{3};
    QTest::newRow("one pixel short") << QList<int>{100, 100, 100} << 311 << QList<int>{2, 1};
    // Six would fit, as 6 * 90 + 5 * 6 = 570, but all seven need 666. The two rows are then
    // balanced as 4 and 3, not 6 and 1.
    QTest::newRow("seven, evenly") << QList<int>{90, 90, 90, 90, 90, 90, 90} << 600
                                   << QList<int>{4, 3};
    // 80 + 6 + 300 = 386 exceeds 310, so neither short item can share the long one's row.
    QTest::newRow("the long one alone") << QList<int>{80, 300, 80} << 310
                                        << QList<int>{1, 1, 1};
    QTest::newRow("wider than the room") << QList<int>{500} << 300 << QList<int>{1};
    // Filling rows greedily would give 4 and 1. Moving one item down still fits, as 50 + 6 + 200 =
    // 256.
    QTest::newRow("evenly where it fits") << QList<int>{50, 50, 50, 50, 200} << 262
                                          << QList<int>{3, 2};
    // Here the same move needs 50 + 6 + 250 = 306, more than 262, so the rows stay 4 and 1.
    QTest::newRow("evenly would need more rows") << QList<int>{50, 50, 50, 50, 250} << 262
                                                 << QList<int>{4, 1};
}

void tst_FlowLayout::rowsFollowTheWidth()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, room);
    QFETCH(QList<int>, rows);
    QWidget host;
    auto *layout = new FlowLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QList<QWidget *> items;
    for (int width : widths) {
        // A stand-in for a button: it asks for its minimum size.
        auto *item = new QWidget(&host);
        item->setMinimumSize(width, 20);
        // Caps the height too, so that each row is exactly 20 high in the sum at the end.
        item->setMaximumHeight(20);
        items << item;
        layout->addWidget(item);
    }
    const int height = layout->heightForWidth(room);
    layout->setGeometry(QRect(0, 0, room, height));

    // Grouped by vertical position; the map is sorted by key, so the rows come out from top to
    // bottom.
    std::map<int, QList<QWidget *>> byRow;
    for (QWidget *item : items)
        byRow[item->y()] << item;
    QList<int> counts;
    for (const auto &row : byRow) {
        counts << row.second.size();
        // Each row fills the width, its items side by side in order, none narrower than asked.
        QCOMPARE(row.second.first()->x(), 0);
        // An item wider than the room cannot shrink below its minimum, so its right edge is not
        // checked.
        if (row.second.last()->minimumWidth() <= room)
            QCOMPARE(row.second.last()->geometry().right(), room - 1);
        // QRect::right() is the last pixel inside, so the next item starts 1 + 6 further on.
        for (int index = 1; index < row.second.size(); ++index)
            QCOMPARE(row.second.at(index)->x(), row.second.at(index - 1)->geometry().right() + 7);
        for (QWidget *item : row.second)
            QVERIFY(item->width() >= qMin(room, item->minimumWidth()));
    }
    QCOMPARE(counts, rows);
    // Rows plus the gaps between them: two rows give 2 * 20 + 6 = 46.
    QCOMPARE(height, rows.size() * 20 + (rows.size() - 1) * 6);
}

void tst_FlowLayout::hiddenItemsTakeNoRoom()
{
    QWidget host;
    auto *layout = new FlowLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QList<QWidget *> items;
    for (int index = 0; index < 3; ++index) {
        auto *item = new QWidget(&host);
        item->setMinimumSize(100, 20);
        items << item;
        layout->addWidget(item);
    }
    // The two items left need 100 + 6 + 100 = 206. Counting the hidden one, or just its gap, would
    // force a second row.
    items.at(1)->hide();
    QCOMPARE(layout->heightForWidth(206), 20);
    QCOMPARE(layout->sizeHint().width(), 206);
    layout->setGeometry(QRect(0, 0, 206, 20));
    // The third item moves up to the place straight after the first one's gap.
    QCOMPARE(items.at(2)->geometry(), QRect(106, 0, 100, 20));
}

void tst_FlowLayout::narrowestIsTheWidestItem()
{
    QWidget host;
    auto *layout = new FlowLayout(&host);
    // Adds 8 to both the width and the height expected below.
    layout->setContentsMargins(4, 4, 4, 4);
    for (int width : {60, 140, 90}) {
        auto *item = new QWidget(&host);
        item->setMinimumSize(width, 20);
        layout->addWidget(item);
    }
    layout->setSpacing(6);
    // One item a row: 140 plus the margins, three rows high.
    QCOMPARE(layout->minimumSize(), QSize(148, 3 * 20 + 2 * 6 + 8));
}

QTEST_MAIN(tst_FlowLayout)
#include "tst_flowlayout.moc"
