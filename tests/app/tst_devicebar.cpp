// The device bar's rows as analyzers come and go: one row while the labels fit, two rows of
// half height otherwise, every label whole inside the bar and apart from the others.
#include "app/DeviceBar.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

class tst_DeviceBar : public QObject
{
    Q_OBJECT
private slots:
    void rowsFollowTheLabels_data();
    void rowsFollowTheLabels();
};

namespace {
// Why a label cannot be read: cut by the bar's edge or too low, or lying over another.
QString layoutFault(DeviceBar &bar)
{
    const QList<QLabel *> labels = bar.labels();
    for (QLabel *label : labels) {
        if (!bar.rect().contains(label->geometry()) || label->height() < 20)
            return label->text() + QStringLiteral(" is cut");
        for (QLabel *other : labels) {
            if (other != label && other->geometry().intersects(label->geometry()))
                return label->text() + QStringLiteral(" lies over ") + other->text();
        }
    }
    return QString();
}
} // namespace

void tst_DeviceBar::rowsFollowTheLabels_data()
{
    // Events: "+" adds a 200-pixel label, "-" takes the first off, "|" a separated 80-pixel
    // one. The rows after each event, in a bar 500 pixels wide.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("one label") << "+" << QList<int>{1};
    QTest::newRow("two in one row") << "++" << QList<int>{1, 1};
    QTest::newRow("a third makes two rows") << "+++" << QList<int>{1, 1, 2};
    QTest::newRow("four in two rows") << "++++" << QList<int>{1, 1, 2, 2};
    QTest::newRow("back to one row when two leave")
        << "++++--" << QList<int>{1, 1, 2, 2, 2, 1};
    QTest::newRow("all gone") << "++--" << QList<int>{1, 1, 1, 0};
    QTest::newRow("five separated in one row") << "|||||" << QList<int>{1, 1, 1, 1, 1};
    QTest::newRow("six separated in two rows") << "||||||" << QList<int>{1, 1, 1, 1, 1, 2};
}

void tst_DeviceBar::rowsFollowTheLabels()
{
    QFETCH(QString, events);
    QFETCH(QList<int>, rows);
    DeviceBar bar;
    bar.resize(500, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    int made = 0;
    QList<int> seen;
    for (QChar event : events) {
        if (event == QLatin1Char('-')) {
            QPointer<QLabel> first = bar.labels().first();
            bar.removeLabel(first);
            QTRY_VERIFY(!first);
        } else {
            auto *label = new QLabel(QStringLiteral("L%1").arg(++made));
            label->setFixedSize(event == QLatin1Char('+') ? 200 : 80, 50);
            bar.addLabel(label, event == QLatin1Char('|'));
        }
        seen << bar.rows();
        QCOMPARE(layoutFault(bar), QString());
    }
    QCOMPARE(seen, rows);
}

QTEST_MAIN(tst_DeviceBar)
#include "tst_devicebar.moc"
