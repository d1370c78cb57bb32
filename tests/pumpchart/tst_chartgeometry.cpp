// Where the chart's scale, grid, numbers, curves and markers land.
#include "engine/pumpchart/chartgeometry.h"

#include <QtTest>
#include <cmath>
#include <limits>

using PumpChart::ChartScale;
using PumpChart::Curve;
// Registering both types lets the data functions put curves and scales into QTest columns, so that
// QFETCH can read them back.
Q_DECLARE_METATYPE(Curve)
Q_DECLARE_METATYPE(PumpChart::ChartScale)

namespace {

// Builds one catalogue chart with a US and a metric scale. Fields go in the order Xsize, Ysize,
// MajorXinc, MinorXinc, MajorYinc, MinorYinc. It adds one pump curve per caption. The optimal
// range limits stay at their defaults, so the tests that need them set them afterwards.
ChartDataType chart(const QString& name, ChartScale us, ChartScale metric, QStringList captions)
{
    ChartDataType c;
    c.Menu = name;
    c.Xsize = us.Xsize;
    c.Ysize = us.Ysize;
    c.MajorXinc = us.MajorXinc;
    c.MinorXinc = us.MinorXinc;
    c.MajorYinc = us.MajorYinc;
    c.MinorYinc = us.MinorYinc;
    c.MXsize = metric.Xsize;
    c.MYsize = metric.Ysize;
    c.MMajorXinc = metric.MajorXinc;
    c.MMinorXinc = metric.MinorXinc;
    c.MMajorYinc = metric.MajorYinc;
    c.MMinorYinc = metric.MinorYinc;
    for (const QString& caption : captions) {
        PumpDataType p;
        p.Caption = caption;
        // Each row is flow and head in tenths, so every curve runs from 50 ft at 0 gpm down to 10
        // ft at 40 gpm. That is 1 ft less head per gpm, and the operating-point test relies on
        // this slope.
        p.Data = {{0, 500}, {100, 400}, {200, 300}, {300, 200}, {400, 100}};
        c.Curve.push_back(p);
    }
    // NumCurves is kept equal to the number of curves actually added.
    c.NumCurves = static_cast<std::int64_t>(c.Curve.size());
    return c;
}

// Two charts whose axes differ, as in the worked example of mixed scales.
std::vector<ChartDataType> catalogue()
{
    // Small is 400 by 2000 and Large is 1000 by 1000, so each chart wins one axis. Twin of small
    // has the same sizes as Small but different increments, which makes the tie rule visible. It
    // also has an empty metric scale.
    return {chart("Small", {400, 2000, 50, 10, 200, 50}, {30, 200, 5, 1, 50, 10}, {"S1", "S2"}),
            chart("Large", {1000, 1000, 100, 20, 100, 20}, {60, 100, 10, 2, 25, 5}, {"L1"}),
            chart("Twin of small", {400, 2000, 40, 20, 400, 100}, {}, {"T1"})};
}

} // namespace

class TestChartGeometry : public QObject {
    Q_OBJECT
private slots:
    void scaleComesFromChartsOrTheDefaultTable_data();
    void scaleComesFromChartsOrTheDefaultTable();
    void foreignCaptionOnAnEmptyCatalogueTakesTheDefaultTable();
    void gridOfTheScreenCanvas();
    void headNumbersSitOnTheirLines_data();
    void headNumbersSitOnTheirLines();
    void axisWithoutSizeGetsNoLines_data();
    void axisWithoutSizeGetsNoLines();
    void systemCurveAndDesignPointInWholePixels();
    void systemCurveSkipsPointsThatAreNotFinite();
    void pumpSegmentsColouredByOptimalRange_data();
    void pumpSegmentsColouredByOptimalRange();
    void pumpCurveInMetricUsesMetricPlaces();
    void foreignCaptionDrawsNothing();
    void operatingPointMarkedWhereCurvesCross();
    void captionBoxFitsItsLines_data();
    void captionBoxFitsItsLines();
    void specPointOnlyForNonZeroEntries_data();
    void specPointOnlyForNonZeroEntries();
};

// Each row gives a comma-separated caption list, the unit system and an optional system curve. An
// empty curve in the column means no curve is passed.
void TestChartGeometry::scaleComesFromChartsOrTheDefaultTable_data()
{
    QTest::addColumn<QString>("curveList");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<Curve>("system");
    QTest::addColumn<ChartScale>("expected");
    const Curve none;
    // Default rows: last system-curve point x 10 against the sizes 120, 400, 1000, 2000, 4000, 10000.
    QTest::newRow("no pump, 25 gpm at 18.5 ft: row 2 both")
        << "" << false << Curve{{0, 5}, {25, 18.5f}} << ChartScale{400, 400, 50, 10, 50, 10};
    // 40 x 10 = 400 equals row 2's size, and equal is not enough to stay in that row, so X moves
    // to 1000. The head 18.5 x 10 = 185 still fits in 400.
    QTest::newRow("no pump, exactly 40 gpm passes row 2 over")
        << "" << false << Curve{{0, 5}, {40, 18.5f}} << ChartScale{1000, 400, 100, 20, 50, 10};
    // 2000 x 10 = 20000 is beyond every row and 1000 x 10 = 10000 only reaches the last, so both
    // axes take row 6: 10000 with increments 1000 and 200.
    QTest::newRow("no pump, 1000 gpm and beyond: row 6")
        << "" << false << Curve{{2000, 1000}} << ChartScale{10000, 10000, 1000, 200, 1000, 200};
    // 1.6 x 10 = 16 and 9 x 10 = 90 both fit within 120, so both axes take row 1.
    QTest::newRow("no pump, metric 1.6 L/s at 9 m: row 1")
        << "" << true << Curve{{1.6f, 9}} << ChartScale{120, 120, 30, 10, 30, 10};
    QTest::newRow("no system curve: row 1") << "" << false << none << ChartScale{120, 120, 30, 10, 30, 10};
    // X takes Large's 1000 with Large's 100 and 20 increments. Y takes Small's 2000 with Small's
    // 200 and 50, so each axis's increments follow the chart that set its size.
    QTest::newRow("each axis from its largest chart")
        << "S1,L1" << false << none << ChartScale{1000, 2000, 100, 20, 200, 50};
    // S2 (Small) and T1 (Twin) are both 400 by 2000. The result carries Small's increments, so the
    // chart listed first wins the tie.
    QTest::newRow("equal sizes keep the first chart")
        << "S2,T1" << false << none << ChartScale{400, 2000, 50, 10, 200, 50};
    // Metric X is Large's 60 against Small's 30, and metric Y is Small's 200 against Large's 100.
    // The increments are read from the M fields.
    QTest::newRow("metric fields in metric") << "S1,L1" << true << none << ChartScale{60, 200, 10, 2, 50, 10};
    // A caption the catalogue lacks (an older project's pump) sizes the chart as chart 0 does.
    QTest::newRow("foreign caption takes chart 0's axes")
        << "Gone,L1" << false << none << ChartScale{1000, 2000, 100, 20, 200, 50};
    // A system curve is given, yet the foreign caption alone still sizes the chart from chart 0
    // rather than from the default table.
    QTest::newRow("only a foreign caption: chart 0, not the default table")
        << "Gone" << false << Curve{{25, 18.5f}} << ChartScale{400, 2000, 50, 10, 200, 50};
    // Chart 0 is Small, whose metric scale is 30 by 200.
    QTest::newRow("foreign caption in metric: chart 0's metric axes")
        << "Gone" << true << none << ChartScale{30, 200, 5, 1, 50, 10};
    // Twin of small has no metric scale, so the result is an empty scale rather than a fallback.
    QTest::newRow("chart without metric axes") << "T1" << true << none << ChartScale{};
}

// An empty system curve is passed as a null pointer, which matches how the rows without a curve
// are meant. Each field is compared separately so that a failure names the field that differs.
void TestChartGeometry::scaleComesFromChartsOrTheDefaultTable()
{
    QFETCH(QString, curveList);
    QFETCH(bool, metric);
    QFETCH(Curve, system);
    QFETCH(ChartScale, expected);
    const ChartScale got = PumpChart::Chart_ChooseScale(catalogue(), curveList, metric ? Units::Metric : Units::US,
                                                        system.empty() ? nullptr : &system);
    QCOMPARE(got.Xsize, expected.Xsize);
    QCOMPARE(got.Ysize, expected.Ysize);
    QCOMPARE(got.MajorXinc, expected.MajorXinc);
    QCOMPARE(got.MinorXinc, expected.MinorXinc);
    QCOMPARE(got.MajorYinc, expected.MajorYinc);
    QCOMPARE(got.MinorYinc, expected.MinorYinc);
}

void TestChartGeometry::foreignCaptionOnAnEmptyCatalogueTakesTheDefaultTable()
{
    // No catalogue could be read: there is no chart 0 to take.
    const Curve system{{25, 18.5f}};
    // With the catalogue empty, the 25 gpm at 18.5 ft curve selects row 2 for both axes, just as
    // it does with no pump.
    const ChartScale got = PumpChart::Chart_ChooseScale({}, QStringLiteral("Gone"), Units::US, &system);
    QCOMPARE(got, (ChartScale{400, 400, 50, 10, 50, 10}));
}

void TestChartGeometry::gridOfTheScreenCanvas()
{
    // The 423 x 581 canvas at (346, 67), 400 by 400 tenths, majors every 50.
    const PumpChart::ChartGrid grid = PumpChart::Chart_GridGeometry(QSize(423, 581), {400, 400, 50, 10, 50, 10});
    QCOMPARE(grid.penUnit, 1);
    QCOMPARE(grid.frame, QRectF(0, 0, 423, 581));
    // With minor lines every 10 tenths over 400, each axis gets 39 minor lines. That is the count
    // of multiples of 10 strictly between 0 and 400.
    QCOMPARE(grid.minorLines.size(), std::size_t(39 + 39));
    QCOMPARE(grid.xTicks.size(), std::size_t(9));
    QCOMPARE(grid.yTicks.size(), std::size_t(9));
    QStringList texts;
    for (const PumpChart::AxisTick& t : grid.xTicks)
        texts << t.text;
    // Majors every 50 tenths give 9 ticks from 0 to 400. Their labels are the tenths divided by
    // ten.
    QCOMPARE(texts, QStringList({"0", "5", "10", "15", "20", "25", "30", "35", "40"}));

    // The ninth vertical line falls a hair beyond 423 and is drawn at 421.
    QVERIFY(grid.xTicks[8].position > 423);
    bool lastDrawnInside = false;
    bool bottomDrawnInside = false;
    for (const QLineF& l : grid.majorLines) {
        // The last vertical line is drawn at 423 - 2 and the bottom line at 581 - 2. Both are
        // pulled inside the frame.
        lastDrawnInside |= l.x1() == 421 && l.x2() == 421;
        bottomDrawnInside |= l.y1() == 579 && l.y2() == 579;
    }
    QVERIFY(lastDrawnInside);
    QVERIFY(bottomDrawnInside);

    const QRect canvas(346, 67, 423, 581);
    const QSize label(30, 20);
    // The x label hangs 5 px below the canvas bottom: 67 + 581 + 5 = 653.
    QCOMPARE(PumpChart::xAxisLabelTopLeft(canvas, label, grid.xTicks[8].position), QPoint(756, 67 + 581 + 5));
    // Y labels sit 35 px left of the canvas, which is the 30 px label width plus a 5 px gap. They
    // are centred on their line: the zero tick gives 648 - 10 = 638, and the top tick gives 67 -
    // 10 = 57.
    QCOMPARE(PumpChart::yAxisLabelTopLeft(canvas, label, grid.yTicks[0].position), QPoint(346 - 35, 638));
    QCOMPARE(PumpChart::yAxisLabelTopLeft(canvas, label, grid.yTicks[8].position), QPoint(346 - 35, 57));

    // Twice as wide: pens double.
    QCOMPARE(PumpChart::Chart_GridGeometry(QSize(846, 1162), {400, 400, 50, 10, 50, 10}).penUnit, 2);
    // Fractional numbers read as plain decimals.
    const PumpChart::ChartGrid fine = PumpChart::Chart_GridGeometry(QSize(423, 581), {150, 150, 75, 0, 75, 0});
    // Tick 1 is 75 tenths, shown as 7.5. A minor increment of 0 yields no minor lines at all.
    QCOMPARE(fine.xTicks[1].text, QString("7.5"));
    QVERIFY(fine.minorLines.empty());
}

void TestChartGeometry::headNumbersSitOnTheirLines_data()
{
    QTest::addColumn<qint64>("ySize");
    QTest::addColumn<qint64>("major");
    QTest::newRow("whole multiple") << qint64(600) << qint64(100);
    // Regression: lines were measured from the top, numbers from the bottom.
    QTest::newRow("not a whole multiple") << qint64(350) << qint64(100);
    QTest::newRow("odd size") << qint64(1234) << qint64(200);
}

// Each head label's middle is its top plus half of its 20 px height, measured from the canvas top.
// It must lie within 2 px of a horizontal major line, and the data tag's tick text names any label
// that misses.
void TestChartGeometry::headNumbersSitOnTheirLines()
{
    QFETCH(qint64, ySize);
    QFETCH(qint64, major);
    const QRect canvas(346, 67, 423, 581);
    const PumpChart::ChartGrid grid = PumpChart::Chart_GridGeometry(canvas.size(), {400, ySize, 50, 0, major, 0});
    QVERIFY(!grid.yTicks.empty());
    for (const PumpChart::AxisTick& tick : grid.yTicks) {
        const QPoint label = *PumpChart::yAxisLabelTopLeft(canvas, QSize(30, 20), tick.position);
        const double labelMiddle = label.y() + 10 - canvas.top();
        bool lineThere = false;
        for (const QLineF& l : grid.majorLines)
            lineThere |= l.y1() == l.y2() && std::abs(l.y1() - labelMiddle) <= 2;
        QVERIFY2(lineThere, qPrintable(tick.text));
    }
}

void TestChartGeometry::axisWithoutSizeGetsNoLines_data()
{
    QTest::addColumn<ChartScale>("scale");
    QTest::addColumn<int>("xTicks");
    QTest::addColumn<int>("yTicks");
    QTest::newRow("no sizes at all") << ChartScale{} << 0 << 0;
    // Without a Y size neither axis gets ticks, so a single missing size blanks the whole grid.
    QTest::newRow("no Y size") << ChartScale{400, 0, 50, 10, 50, 10} << 0 << 0;
    // A missing X increment removes only the X ticks. The Y axis still gets its 9 ticks from 0 to
    // 400 by 50.
    QTest::newRow("no X increment") << ChartScale{400, 400, 0, 0, 50, 10} << 0 << 9;
    QTest::newRow("negative sizes") << ChartScale{-400, -400, 50, 10, 50, 10} << 0 << 0;
    // A damaged catalogue must not freeze the window with millions of lines.
    QTest::newRow("too many lines") << ChartScale{std::numeric_limits<qint64>::max(), 400, 1, 1, 50, 10} << 0 << 9;
}

void TestChartGeometry::axisWithoutSizeGetsNoLines()
{
    QFETCH(ChartScale, scale);
    QFETCH(int, xTicks);
    QFETCH(int, yTicks);
    const PumpChart::ChartGrid grid = PumpChart::Chart_GridGeometry(QSize(423, 581), scale);
    QCOMPARE(int(grid.xTicks.size()), xTicks);
    QCOMPARE(int(grid.yTicks.size()), yTicks);
    // Whatever the scale, minor lines stay within two axes' worth of kMaxGridLines. Every
    // coordinate must be finite, so an overflowing scale cannot yield inf or NaN lines.
    QVERIFY(grid.minorLines.size() <= std::size_t(2 * PumpChart::kMaxGridLines));
    for (const auto* lines : {&grid.minorLines, &grid.majorLines})
        for (const QLineF& l : *lines)
            QVERIFY(std::isfinite(l.x1()) && std::isfinite(l.y1()) && std::isfinite(l.x2()) && std::isfinite(l.y2()));
}

void TestChartGeometry::systemCurveAndDesignPointInWholePixels()
{
    // The mapping here is a 423 by 581 canvas over 1000 by 1500 tenths. Flow and head given in
    // whole units are placed at ten times their value.
    const PumpChart::ChartMapping map(423, 581, 1000, 1500);
    const Curve curve{{0, 10}, {40, 30}, {60, 50}};
    const PumpChart::SystemCurveGeometry g = PumpChart::systemCurveGeometry(map, curve, 1);
    // Three points make two segments. The shared point 169, 464 ends the first segment and starts
    // the second.
    QCOMPARE(g.segments.size(), std::size_t(2));
    // 40 gpm at 30 ft: 400 x 423 / 1000 and (1500 - 300) x 581 / 1500, cut to pixels.
    QCOMPARE(g.segments[0].p2(), QPointF(169, 464));
    QCOMPARE(g.segments[1].p1(), QPointF(169, 464));
    // Design row 1 is the point 40 gpm at 30 ft. Its circle is 20 px wide, centred on 169, 464, so
    // it spans 159 to 179. Lines run from it down to the bottom edge at 581 and left to x = 0.
    QVERIFY(g.design);
    QCOMPARE(g.design->circle, QRectF(159, 454, 20, 20));
    QCOMPARE(g.design->toFlowAxis, QLineF(169, 581, 169, 464));
    QCOMPARE(g.design->toHeadAxis, QLineF(169, 464, 0, 464));

    // Twice as wide: the circle grows with the pen unit.
    const PumpChart::SystemCurveGeometry big =
        PumpChart::systemCurveGeometry(PumpChart::ChartMapping(846, 1162, 1000, 1500), curve, 1);
    // At width 846 the pen unit is 2 and the circle grows from 20 to 40 px.
    QCOMPARE(big.design->circle.width(), 40.0);
    // A design row the curve does not have marks nothing.
    QVERIFY(!PumpChart::systemCurveGeometry(map, curve, 10).design);
    QVERIFY(PumpChart::systemCurveGeometry(map, Curve{}, 10).segments.empty());
}

void TestChartGeometry::systemCurveSkipsPointsThatAreNotFinite()
{
    // Before a design flow exists the heads are not finite.
    const float inf = std::numeric_limits<float>::infinity();
    const PumpChart::ChartMapping map(423, 581, 1000, 1500);
    const PumpChart::SystemCurveGeometry g =
        PumpChart::systemCurveGeometry(map, {{0, 10}, {10, inf}, {20, 30}, {30, 40}}, 1);
    // The infinite head at index 1 removes both segments that touch it. Of the three segments only
    // 20 to 30 gpm remains, and design row 1, being that point, gets no marker.
    QCOMPARE(g.segments.size(), std::size_t(1));
    QVERIFY(!g.design);
    // No axis size: nothing at all.
    const PumpChart::SystemCurveGeometry none =
        PumpChart::systemCurveGeometry(PumpChart::ChartMapping(423, 581, 0, 0), {{0, 10}, {10, 20}}, 0);
    QVERIFY(none.segments.empty());
    QVERIFY(!none.design);
}

void TestChartGeometry::pumpSegmentsColouredByOptimalRange_data()
{
    // Each row gives the starting flow of one smoothed segment. Because the points are 25 tenths
    // apart, that segment ends 25 tenths later.
    QTest::addColumn<double>("startFlow"); // tenths
    QTest::addColumn<bool>("inRange");
    // Optimal range 100 to 300 tenths; smoothed points every 25 tenths.
    QTest::newRow("ends at the low limit: grey") << 75.0 << false;
    QTest::newRow("starts at the low limit: black") << 100.0 << true;
    QTest::newRow("ends at the high limit: black") << 275.0 << true;
    QTest::newRow("starts at the high limit: grey") << 300.0 << false;
    QTest::newRow("well outside: grey") << 0.0 << false;
}

void TestChartGeometry::pumpSegmentsColouredByOptimalRange()
{
    QFETCH(double, startFlow);
    QFETCH(bool, inRange);
    std::vector<ChartDataType> charts = catalogue();
    // Only chart 0, which owns S1, gets an optimal range. It runs from 10 to 30 gpm in tenths.
    charts[0].CurveLimitLow = 100;
    charts[0].CurveLimitHigh = 300;
    const PumpChart::ChartMapping map(423, 581, 400, 600);
    const auto g = PumpChart::pumpCurveGeometry(map, charts, "S1", Units::US, nullptr, true);
    QVERIFY(g);
    // The curve spans 0 to 400 tenths, so smoothing every 25 tenths gives 400 / 25 = 16 segments.
    QCOMPARE(g->segments.size(), std::size_t(16));
    bool found = false;
    for (const PumpChart::PumpSegment& s : g->segments) {
        // The + 1 on both sides keeps qFuzzyCompare usable for the segment starting at x = 0,
        // because that function cannot compare against zero.
        if (qFuzzyCompare(s.line.x1() + 1, map.x(startFlow) + 1)) {
            found = true;
            QCOMPARE(s.inOptimalRange, inRange);
        }
    }
    QVERIFY(found);
    QVERIFY(!g->operatingPoint); // no system curve given
}

void TestChartGeometry::pumpCurveInMetricUsesMetricPlaces()
{
    std::vector<ChartDataType> charts = catalogue();
    // The US and metric caption places differ. A caption landing at the metric 30, 60 shows the
    // metric fields were used.
    charts[1].Curve[0].CapXloc = 500;
    charts[1].Curve[0].CapYloc = 700;
    charts[1].Curve[0].CapMXloc = 30;
    charts[1].Curve[0].CapMYloc = 60;
    charts[1].Curve[0].Description = "Line one|Line two";
    // This mapping uses Large's metric scale of 60 by 100.
    const PumpChart::ChartMapping map(423, 581, 60, 100);
    const auto g = PumpChart::pumpCurveGeometry(map, charts, "L1", Units::Metric, nullptr, false);
    QVERIFY(g);
    QCOMPARE(g->captionTopLeft, QPointF(map.x(30), map.y(60)));
    // The | in the description becomes a line break. The expected text ends with two more line
    // breaks.
    QCOMPARE(g->description, QString("Line one\nLine two\n\n"));
    // 400 tenths of gpm is 25.2 tenths of L/s: the curve ends left of the 6 L/s edge.
    QVERIFY(g->segments.back().line.x2() < 423 / 2.0);
    QVERIFY(g->segments.back().line.x2() > 0);
}

void TestChartGeometry::foreignCaptionDrawsNothing()
{
    const PumpChart::ChartMapping map(423, 581, 1000, 1000);
    // An unknown caption gives no geometry, and so does a known caption in an empty catalogue.
    QVERIFY(!PumpChart::pumpCurveGeometry(map, catalogue(), "Gone", Units::US, nullptr, true));
    QVERIFY(!PumpChart::pumpCurveGeometry(map, {}, "S1", Units::US, nullptr, true));
}

void TestChartGeometry::operatingPointMarkedWhereCurvesCross()
{
    // Pump 50 ft at 0 to 10 ft at 40 gpm; a system curve rising from 10 ft.
    const PumpChart::ChartMapping map(423, 581, 1000, 1000);
    // In tenths this system curve is 100 + flow / 2, rising from 10 ft.
    const Curve system{{0, 10}, {20, 20}, {40, 30}, {60, 40}};
    const auto g = PumpChart::pumpCurveGeometry(map, catalogue(), "S1", Units::US, &system, true);
    QVERIFY(g && g->operatingPoint);
    const QPointF centre = g->operatingPoint->circle.center();
    QCOMPARE(g->operatingPoint->circle.width(), 20.0);
    // The flow-axis line ends where the head-axis line begins, at the crossing itself. The
    // head-axis line runs left to x = 0.
    QCOMPARE(g->operatingPoint->toFlowAxis.p2(), g->operatingPoint->toHeadAxis.p1());
    QCOMPARE(g->operatingPoint->toHeadAxis.x2(), 0.0);
    // Pump head 50 - flow x 1 (tenths: 500 - flow); system 10 + flow / 2: they meet at 26.67 gpm, 23.33 ft.
    QVERIFY(std::abs(centre.x() - map.x(266.7)) < 1);
    QVERIFY(std::abs(centre.y() - map.y(233.3)) < 1);
    // Not asked for: none.
    QVERIFY(!PumpChart::pumpCurveGeometry(map, catalogue(), "S1", Units::US, &system, false)->operatingPoint);
    // The only crossing at zero flow: none.
    const Curve atZero{{0, 50}, {0, 60}};
    QVERIFY(!PumpChart::pumpCurveGeometry(map, catalogue(), "S1", Units::US, &atZero, true)->operatingPoint);
}

void TestChartGeometry::captionBoxFitsItsLines_data()
{
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ascent");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPointF>("firstBaseline");
    // Each row gives line widths, font height, ascent and pen unit, then the expected box, the
    // first baseline and the line spacing. In all three rows the first baseline sits one line
    // height below the top: 20 + 14 and 20 + 30.
    QTest::addColumn<double>("spacing");
    // Two lines, descent 3: box of 2 lh + d + 1, wider line + 10u.
    QTest::newRow("two lines") << QList<double>{30.7, 50.2} << 14.5 << 11.0 << 1 << QRectF(10, 20, 60, 32)
                               << QPointF(15, 34) << 14.0;
    // A descent under 2 pixels is taken as 2, and the line grows by 2.
    QTest::newRow("small descent") << QList<double>{20.0} << 12.0 << 11.0 << 1 << QRectF(10, 20, 30, 17)
                                   << QPointF(15, 34) << 14.0;
    // Pen 2: margins of 10, and below the descent room for the frame's pen and as much again (2 x 2 - 1).
    QTest::newRow("pen unit 2") << QList<double>{40.0} << 30.0 << 24.0 << 2 << QRectF(10, 20, 60, 39) << QPointF(20, 50)
                                << 30.0;
}

void TestChartGeometry::captionBoxFitsItsLines()
{
    QFETCH(QList<double>, widths);
    QFETCH(double, height);
    QFETCH(double, ascent);
    QFETCH(int, unit);
    QFETCH(QRectF, box);
    QFETCH(QPointF, firstBaseline);
    QFETCH(double, spacing);
    // The box origin has a fractional x of 10.4, which the box keeps.
    const PumpChart::CaptionBox layout = PumpChart::captionBoxLayout(
        QPointF(10.4, 20), std::vector<double>(widths.begin(), widths.end()), height, ascent, unit);
    // Shifting the box left by 0.4 lets the expected rects use whole numbers. Only the origin's
    // fraction survives, while the widths come out whole.
    QCOMPARE(layout.box.adjusted(-0.4, 0, -0.4, 0), box);
    QCOMPARE(layout.baselines.size(), std::size_t(widths.size()));
    QCOMPARE(layout.baselines.front(), firstBaseline);
    if (layout.baselines.size() > 1)
        QCOMPARE(layout.baselines[1].y() - layout.baselines[0].y(), spacing);
    QCOMPARE(PumpChart::captionTextSize(9, 1), 9);
    QCOMPARE(PumpChart::captionTextSize(9, 2), 22);
}

void TestChartGeometry::specPointOnlyForNonZeroEntries_data()
{
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("head");
    QTest::addColumn<bool>("marked");
    // A mark needs both entries non-zero and finite. A negative flow still counts and is drawn
    // left of the chart.
    QTest::newRow("both given") << 40.0f << 30.0f << true;
    QTest::newRow("no flow") << 0.0f << 30.0f << false;
    QTest::newRow("no head") << 40.0f << 0.0f << false;
    QTest::newRow("negative flow lies left of the chart") << -5.0f << 30.0f << true;
    QTest::newRow("not finite") << std::numeric_limits<float>::infinity() << 30.0f << false;
}

void TestChartGeometry::specPointOnlyForNonZeroEntries()
{
    QFETCH(float, flow);
    QFETCH(float, head);
    QFETCH(bool, marked);
    const PumpChart::ChartMapping map(423, 581, 1000, 1500);
    const std::optional<PumpChart::PointMarker> m = PumpChart::specPointGeometry(map, flow, head);
    QCOMPARE(m.has_value(), marked);
    // 40 gpm at 30 ft lands on the same 169, 464 pixel as the design point in the system-curve
    // test. The flow-axis line starts at the bottom edge, which is the full 1500-tenth Y size
    // times the scale.
    if (m && flow > 0) {
        QCOMPARE(m->circle.size(), QSizeF(20, 20));
        QCOMPARE(int(m->circle.center().x()), 169);
        QCOMPARE(int(m->circle.center().y()), 464);
        QCOMPARE(m->toFlowAxis.y1(), 1500.0 * map.yScale());
    }
}

// The geometry is plain arithmetic on sizes, so these tests run without a widget application.
QTEST_GUILESS_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
