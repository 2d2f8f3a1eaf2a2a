/*
 * Paints a CurveChart into an image and compares its computed geometry and its pixels with numbers
 * worked out by hand. init() provides a fresh chart with a fixed font, size and language; a test
 * then calls setData(), reads geometryFor() at the widget's own size and, where ink matters,
 * paints through render(). Geometry is checked first because the pixel checks take their
 * coordinates from it. The expected positions rest on the size from sizeHint() and on a 12 pixel
 * font, so changing either means reworking them. A function ending in _data supplies the rows for
 * the test of the same name.
 */
#include "qc/ui/CurveChart.h"

#include "TestWorkDir.h"
#include "foundation/AppSetting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using Points = QVector<QcChartPoint>;

// Magenta is neither the chart's white background nor one of the line colours checked below, so a
// pixel that still holds it was not painted.
const QRgb kSentinel = qRgb(255, 0, 255);

// The date is made from the position in the list: the first value gets "01-01", the fortieth
// "01-40". It is a plain label here and need not exist in a calendar.
Points points(const QList<double> &values)
{
    Points out;
    for (int i = 0; i < values.size(); ++i)
        out.append({QStringLiteral("01-%1").arg(i + 1, 2, 10, QLatin1Char('0')), values.at(i),
                    QString::number(values.at(i))});
    return out;
}

// A flat series, so that layout tests depend on the number of runs alone.
Points runs(int count, double value = 10)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << value;
    return points(values);
}

// The sum of the three channels, from 0 for black to 765 for white. The thresholds in the tests
// are on this scale: above 740 counts as bare background, below 300 as dark ink.
int brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

} // namespace

// The control chart on a 750 x 830 widget with a fixed font: what the geometry says, the
// pixels the paint leaves, and the data it refuses to draw.
class tst_CurveChart : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void emptyChartPaintsNothing_data();
    void emptyChartPaintsNothing();
    void levelsHaveTheirColoursAndDashes();
    void valueLabelsStandBesideTheirLines();
    void runAxisNumbers_data();
    void runAxisNumbers();
    void fortyRowsFitTheTable();
    void markersOnAndBeyondTheLimits_data();
    void markersOnAndBeyondTheLimits();
    void dateHeaderFollowsTheLanguage_data();
    void dateHeaderFollowsTheLanguage();
    void targetLabelFollowsTheLanguage_data();
    void targetLabelFollowsTheLanguage();
    void clearDataEmptiesTheChart();

private:
    QImage render();

    // Members are destroyed in reverse order, so the chart goes before the work directory.
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<CurveChart> m_chart;
};

// Qt Test calls this before each data row too, so no row sees the data or language left by the one
// before.
void tst_CurveChart::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(QStringLiteral("en"));
    m_chart = std::make_unique<CurveChart>();
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the font metrics independent of the screen's resolution; the label
    // positions below are built on them.
    font.setPixelSize(12);
    m_chart->setFont(font);
    // The widget is never shown, so no layout gives it a size; it has to be set here.
    m_chart->resize(m_chart->sizeHint());
}

QImage tst_CurveChart::render()
{
    // Pixels of this format read back with full alpha, as qRgb() builds them, so they compare
    // directly with kSentinel.
    QImage image(m_chart->size(), QImage::Format_RGB32);
    image.fill(kSentinel);
    // No window background: whatever the chart does not paint stays the sentinel colour.
    m_chart->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The axis runs from target - 4 SD to target + 4 SD. These rows give a span that is empty,
// reversed, not finite or too narrow, or an upper end at zero.
void tst_CurveChart::emptyChartPaintsNothing_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<bool>("set");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    QTest::newRow("new chart") << false << 0.0 << 0.0;
    QTest::newRow("SD 0") << true << 10.0 << 0.0;
    QTest::newRow("SD -1") << true << 10.0 << -1.0;
    QTest::newRow("SD inf") << true << 10.0 << inf;
    QTest::newRow("SD NaN") << true << 10.0 << nan;
    QTest::newRow("target inf") << true << inf << 1.0;
    QTest::newRow("target NaN") << true << nan << 1.0;
    // Near 1e6 neighbouring doubles lie about 1.2e-10 apart. 1e6 + 4e-12 rounds back to 1e6, so
    // the limits coincide; with SD 1e-10 the levels are single rounding steps apart.
    QTest::newRow("target 1e6, SD 1e-12") << true << 1e6 << 1e-12;
    QTest::newRow("target 1e6, SD 1e-10") << true << 1e6 << 1e-10;
    // Lines a trillionth apart, their SD shown and printed as 0: the report refuses it too.
    QTest::newRow("target 5, SD 1e-12") << true << 5.0 << 1e-12;
    QTest::newRow("target 5, SD 0.0000009") << true << 5.0 << 9e-7;
    // Four SDs would be 4e308, beyond the largest double of about 1.8e308, so the limits overflow
    // to infinity.
    QTest::newRow("SD 1e308") << true << 1.0 << 1e308;
    // -4 + 4 x 1 = 0: an upper limit of exactly zero is refused.
    QTest::newRow("y maximum 0") << true << -4.0 << 1.0;
}

void tst_CurveChart::emptyChartPaintsNothing()
{
    QFETCH(bool, set);
    QFETCH(double, target);
    QFETCH(double, sd);
    // The points include ordinary numbers, so a blank picture must come from the target or SD and
    // not from a lack of runs. The "new chart" row skips this and tests the state after
    // construction.
    if (set)
        m_chart->setData(target, sd, points({10, 12, std::nan(""), 9}));
    const QImage image = render();
    // Every third pixel both ways still samples 250 x 277 places, close enough together to meet
    // text or the frame.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            QCOMPARE(image.pixel(x, y), kSentinel);
    QVERIFY(!m_chart->geometryFor(m_chart->size()).drawable);
}

void tst_CurveChart::levelsHaveTheirColoursAndDashes()
{
    m_chart->setData(100, 5, runs(1, 100));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    QVERIFY(g.drawable);
    // The plot is 554 wide and 411 high, so the eight bands of one SD are 51.375 pixels each.
    QCOMPARE(g.plot, QRectF(QPointF(194, 4), QPointF(748, 415)));
    QCOMPARE(g.levels.size(), 8);
    const QImage image = render();
    // The background is white, the frame black.
    QCOMPARE(image.pixel(300, 30), qRgb(255, 255, 255));

    // Level k stands for target + (k - 3) SD: k 0 is 85, k 3 the target 100, k 6 is 115. Its y is
    // 415 - 51.375 x (k + 1), which puts the target line at 209.5.
    const struct {
        int k;
        QRgb colour;
        bool dashed;
    } expected[] = {
        {0, qRgb(255, 50, 50), true},  {1, qRgb(100, 100, 255), true},
        {2, qRgb(150, 150, 150), true}, {3, qRgb(150, 150, 150), false},
        {4, qRgb(150, 150, 150), true}, {5, qRgb(100, 100, 255), true},
        {6, qRgb(255, 50, 50), true},
    };
    for (const auto &e : expected) {
        const ControlChartGeometry::Level &level = g.levels.at(e.k);
        const qreal y = g.plot.bottom() - g.plot.height() / 8.0 * (e.k + 1);
        QVERIFY2(std::fabs(level.line.y1() - y) < 1e-9, qPrintable(QString::number(e.k)));
        QCOMPARE(CurveChart::levelColour(level.kind), QColor(e.colour));
        QCOMPARE(level.dashed, e.dashed);
        // Along the line (left of the one run's grid line): the darkest of the rows it
        // covers has the line's hue; a dashed line has gaps, a solid one none.
        int gaps = 0;
        int inked = 0;
        // The one run's grid line stands at 194 + 554 / 2 = 471, and the frame at 194; columns 200
        // to 439 meet neither.
        for (int x = 200; x < 440; ++x) {
            QRgb darkest = qRgb(255, 255, 255);
            // The lines lie at fractional heights, so their ink may fall on a neighbouring row;
            // three rows are searched.
            for (int row = int(y) - 1; row <= int(y) + 1; ++row) {
                if (brightness(image.pixel(x, row)) < brightness(darkest))
                    darkest = image.pixel(x, row);
            }
            if (brightness(darkest) > 740) {
                ++gaps;
                continue;
            }
            ++inked;
            // Ink blended with the white background is paler than the pen, so the leading channel
            // is compared and not the exact colour.
            if (qRed(e.colour) > qBlue(e.colour))
                QVERIFY(qRed(darkest) > qGreen(darkest) + 60
                        && qRed(darkest) > qBlue(darkest) + 60);
            else if (qBlue(e.colour) > qRed(e.colour))
                QVERIFY(qBlue(darkest) > qRed(darkest) + 40
                        && qBlue(darkest) > qGreen(darkest) + 40);
            else
                QVERIFY(std::abs(qRed(darkest) - qBlue(darkest)) < 8);
        }
        // Of the 240 columns more than 100 must be inked; a dashed line must also leave more than
        // 40 bare.
        QVERIFY2(inked > 100, qPrintable(QString::number(e.k)));
        if (e.dashed)
            QVERIFY2(gaps > 40, qPrintable(QString::number(e.k)));
        else
            QCOMPARE(gaps, 0);
    }
    // The eighth line lies on the top edge.
    QVERIFY(std::fabs(g.levels.at(7).line.y1() - g.plot.top()) < 1e-9);
}

// Label 0 is the axis header and label q belongs to level q - 1, so the +4SD line on the top edge
// has no label.
void tst_CurveChart::valueLabelsStandBesideTheirLines()
{
    m_chart->setData(100, 5, runs(3, 100));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    const QFontMetricsF metrics(m_chart->font());
    const qreal h = metrics.height();
    // Without a translator the chart speaks its Chinese source texts.
    const QStringList names = {QStringLiteral("批次"), "-3SD", "-2SD", "-1SD",
                               QStringLiteral("靶值"), "+1SD", "+2SD", "+3SD"};
    QCOMPARE(g.valueLabels.size(), 8);
    // The header shares its baseline with the run numbers under the plot.
    QCOMPARE(g.valueLabels.at(0).baseline.y(), g.plot.bottom() + h);
    const QImage image = render();
    for (int q = 0; q < 8; ++q) {
        const ControlChartGeometry::Text &label = g.valueLabels.at(q);
        if (q > 0) {
            QCOMPARE(label.text, names.at(q));
            QVERIFY(std::fabs(label.baseline.y() - (g.levels.at(q - 1).line.y1() + h / 3))
                    < 1e-9);
        }
        // Labels are right-aligned: start plus text width ends kLabelGap short of the plot,
        // whatever the length of the text.
        const qreal right = label.baseline.x() + metrics.horizontalAdvance(label.text);
        QVERIFY(std::fabs(right + ControlChartGeometry::kLabelGap - g.plot.left()) < 1e-6);
        // Ink in the label's box.
        int dark = 0;
        for (int y = int(label.baseline.y() - metrics.ascent()); y < int(label.baseline.y());
             ++y)
            for (int x = int(label.baseline.x()); x < int(right); ++x)
                dark += brightness(image.pixel(x, y)) < 300 ? 1 : 0;
        QVERIFY2(dark > 5, qPrintable(label.text));
    }
}

// The first run, the multiples of five and the last run are numbered; 12 runs therefore end in 10
// and 12.
void tst_CurveChart::runAxisNumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("1 run") << 1 << QStringList{"1"};
    QTest::newRow("12 runs") << 12 << QStringList{"1", "5", "10", "12"};
    QTest::newRow("40 runs") << 40
                             << QStringList{"1", "5", "10", "15", "20", "25", "30", "35", "40"};
}

void tst_CurveChart::runAxisNumbers()
{
    QFETCH(int, count);
    QFETCH(QStringList, numbers);
    m_chart->setData(100, 5, runs(count, 101));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    const QFontMetricsF metrics(m_chart->font());
    QStringList shown;
    // Runs stand at whole steps with one step free at either side. With 12 runs a step is 554 /
    // 13, about 42.6, so run 5 is at about 407.
    const qreal step = g.plot.width() / (count + 1);
    for (const ControlChartGeometry::Text &label : g.runLabels) {
        shown << label.text;
        const qreal x = g.plot.left() + step * label.text.toInt();
        QVERIFY(std::fabs(label.baseline.x() + metrics.horizontalAdvance(label.text) / 2 - x)
                < 1e-6);
        QCOMPARE(label.baseline.y(), g.plot.bottom() + metrics.height());
    }
    QCOMPARE(shown, numbers);
    QCOMPARE(g.markers.size(), count);
    QCOMPARE(g.runLines.size(), count);
    if (count == 1)
        QCOMPARE(g.markers.first().centre.x(), g.plot.center().x());
}

void tst_CurveChart::fortyRowsFitTheTable()
{
    m_chart->setData(100, 5, runs(40, 101));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    const qreal h = QFontMetricsF(m_chart->font()).height();
    // Three headers, then run number, date and result per row.
    QCOMPARE(g.tableTexts.size(), 3 + 40 * 3);
    // Three headers and 39 rows of three texts come first, so row 40 starts at index 120 of 123.
    const ControlChartGeometry::Text &lastRun = g.tableTexts.at(3 + 39 * 3);
    QCOMPARE(lastRun.text, QStringLiteral("40"));
    QCOMPARE(lastRun.baseline, QPointF(4, h + 800));
    QCOMPARE(g.tableTexts.at(3 + 39 * 3 + 1).baseline.x(), 4.0 + 35);
    QCOMPARE(g.tableTexts.at(3 + 39 * 3 + 2).baseline.x(), 4.0 + 90);
    // With a height of 830 this holds as long as a line of text is less than 30 pixels high.
    QVERIFY(h + 800 < m_chart->height());
}

// With target 100 and SD 5 the edges are 80 and 120. A value exactly on an edge is clamped but
// gets no star; one beyond it gets both.
void tst_CurveChart::markersOnAndBeyondTheLimits_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text"); // as the table shows it
    QTest::addColumn<QString>("edge"); // "", "top" or "bottom"
    QTest::addColumn<bool>("starred");
    QTest::newRow("at the target") << 100.0 << "100" << "" << false;
    QTest::newRow("just inside +4SD") << 119.9 << "119.9" << "" << false;
    QTest::newRow("exactly +4SD") << 120.0 << "120" << "top" << false;
    QTest::newRow("beyond +4SD") << 120.5 << "120.5" << "top" << true;
    QTest::newRow("exactly -4SD") << 80.0 << "80" << "bottom" << false;
    QTest::newRow("beyond -4SD") << 79.0 << "79" << "bottom" << true;
    // The chart places the number, not the text written with the test's decimals.
    QTest::newRow("inside, shown rounded to +4SD") << 119.96 << "120.0" << "" << false;
    QTest::newRow("beyond, shown rounded to -4SD") << 79.96 << "80.0" << "bottom" << true;
    // NaN compares false with both limits, so it needs a rule of its own: bottom edge, with a
    // star.
    QTest::newRow("no number: on the bottom edge") << nan << "nan" << "bottom" << true;
    QTest::newRow("infinite: on the top edge") << inf << "inf" << "top" << true;
    QTest::newRow("minus infinite: on the bottom edge") << -inf << "-inf" << "bottom" << true;
}

void tst_CurveChart::markersOnAndBeyondTheLimits()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, edge);
    QFETCH(bool, starred);
    m_chart->setData(100, 5, {{QStringLiteral("03-01"), value, text}});
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    QCOMPARE(g.markers.size(), 1);
    const ControlChartGeometry::Marker marker = g.markers.first();
    // Clamped also covers values exactly on an edge, so it does not by itself mean "beyond the
    // limits".
    QCOMPARE(marker.clamped, !edge.isEmpty());
    if (edge == QLatin1String("top"))
        QCOMPARE(marker.centre.y(), g.plot.top());
    else if (edge == QLatin1String("bottom"))
        QCOMPARE(marker.centre.y(), g.plot.bottom());
    QCOMPARE(g.tableTexts.last().text, starred ? text + QStringLiteral(" *") : text);

    // Inside the circle, off the lines through its centre (pixel centres lie at +0.5): white
    // when hollow, black when filled; the outline is drawn either way.
    const QImage image = render();
    const int cx = int(std::floor(marker.centre.x()));
    const int cy = int(std::floor(marker.centre.y()));
    const int up = edge == QLatin1String("bottom") ? -1 : 1;
    // The probe goes from the centre into the plot, down from the top edge and up from the bottom
    // one. For the edges both forms lie 1.5 pixels off the centre each way: cy + 1 has its centre
    // at +1.5, cy - 2 at -1.5.
    const QRgb inside = image.pixel(cx + 1, up > 0 ? cy + 1 : cy - 2);
    if (marker.clamped)
        QVERIFY(brightness(inside) > 700);
    else
        QVERIFY(brightness(inside) < 100);
    // One pixel further out, 2.5 each way or about 3.5 from the centre, where the circle's outline
    // runs.
    const QRgb outline = image.pixel(cx + 2, up > 0 ? cy + 2 : cy - 3);
    QVERIFY(brightness(outline) < 450);
}

void tst_CurveChart::dateHeaderFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("x");
    QTest::newRow("zh") << "zh" << 44.0;
    QTest::newRow("en") << "en" << 49.0;
    QTest::newRow("pt") << "pt" << 49.0;
}

// The language changes after init() built the chart, so the geometry has to follow the setting as
// it is now and not as it was at construction.
void tst_CurveChart::dateHeaderFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(qreal, x);
    AppSetting::instance().setLanguage(language);
    m_chart->setData(100, 5, runs(2, 100));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    QCOMPARE(g.tableTexts.at(1).baseline.x(), x);
    QCOMPARE(g.tableTexts.at(4).baseline.x(), 39.0); // the dates themselves
}

void tst_CurveChart::targetLabelFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("zh") << "zh" << QStringLiteral("靶值");
    QTest::newRow("en") << "en" << QStringLiteral("Target");
    QTest::newRow("pt") << "pt" << QStringLiteral("Alvo");
    QTest::newRow("sp") << "sp" << QStringLiteral("Diana");
}

void tst_CurveChart::targetLabelFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, label);
    QTranslator translator;
    // The catalogues come from the build directory named by the environment; if one cannot be
    // loaded, the failure prints its path.
    const QString qm = qEnvironmentVariable("VEXALINE_BUILD_DIR")
        + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language);
    QVERIFY2(translator.load(qm), qPrintable(qm));
    QCoreApplication::installTranslator(&translator);
    m_chart->setData(100, 5, runs(3, 100));
    const ControlChartGeometry g = m_chart->geometryFor(m_chart->size());
    // The label was taken while the translator was installed, so the geometry keeps its text after
    // the removal.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(g.valueLabels.at(4).text, label);
    // It stands right-aligned beside the target line, clear of the run table's results.
    const QFontMetricsF metrics(m_chart->font());
    QVERIFY(std::fabs(g.valueLabels.at(4).baseline.x() + metrics.horizontalAdvance(label)
                      + ControlChartGeometry::kLabelGap - g.plot.left())
            < 1e-6);
    // The results column starts 90 pixels from the margin and is allowed 40 for its text; even the
    // longest label has to start beyond that.
    QVERIFY(g.valueLabels.at(4).baseline.x() > ControlChartGeometry::kMargin + 90 + 40);
}

void tst_CurveChart::clearDataEmptiesTheChart()
{
    m_chart->setData(100, 5, runs(5, 100));
    QVERIFY(m_chart->geometryFor(m_chart->size()).drawable);
    m_chart->clearData();
    QCOMPARE(m_chart->targetValue(), 0.0);
    QVERIFY(m_chart->dataVector().isEmpty());
    QCOMPARE(m_chart->sdValue(), 5.0); // the SD stays
    const QImage image = render();
    // One probe in the plot and one in the table: the old SD alone must not bring back either.
    QCOMPARE(image.pixel(400, 200), kSentinel);
    QCOMPARE(image.pixel(10, 10), kSentinel);
}

// The Q_OBJECT class is defined in this .cpp, so moc's output must be included after it for the
// test to link.
QTEST_MAIN(tst_CurveChart)
#include "tst_curvechart.moc"
