// Where the printed reports put things: titles, the chart's axis set and its
// axis numbers, and the page layouts by orientation and system type.
#include "engine/reports/reportlayout.h"

#include <QtTest>

using namespace Reports;

namespace {

// Builds a one-curve catalogue entry that is found by its caption. Minor steps are a fifth of the
// major steps, and the metric size and major steps are a tenth of the US ones. The metric minor
// steps are left unset. For example, chart("A1", 400, 50, 600, 100) gives X 400 by 50 with minor
// 10, Y 600 by 100 with minor 20, and metric X 40 by 5 and Y 60 by 10.
ChartDataType chart(const QString& caption, std::int64_t x, std::int64_t majorX, std::int64_t y, std::int64_t majorY)
{
    ChartDataType c;
    c.Xsize = x;
    c.MajorXinc = majorX;
    c.MinorXinc = majorX / 5;
    c.Ysize = y;
    c.MajorYinc = majorY;
    c.MinorYinc = majorY / 5;
    // Metric axes a tenth of the US ones, to tell them apart.
    c.MXsize = x / 10;
    c.MMajorXinc = majorX / 10;
    c.MYsize = y / 10;
    c.MMajorYinc = majorY / 10;
    PumpDataType curve;
    curve.Caption = caption;
    c.Curve.push_back(curve);
    return c;
}

// Keeps only each label's text, so the rows compare labels as a string list and ignore where the
// labels are placed.
QStringList texts(const std::vector<AxisNumber>& numbers)
{
    QStringList out;
    for (const AxisNumber& n : numbers)
        out << n.text;
    return out;
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void axisNumbers_data();
    void axisNumbers();
    void axisNumberPlaces();
    void curvePageSecondLine_data();
    void curvePageSecondLine();
    void selectionTitles();
    void chartAxisSetFromTheChosenPumps_data();
    void chartAxisSetFromTheChosenPumps();
    void pumpSizeTablePlace_data();
    void pumpSizeTablePlace();
    void landscapeSideColumnFollowsTheChart();
    void curvePageLayouts();
};

// Each label is the tick value divided by ten: 400 by 50 gives ticks 0, 50, …, 400 read as 0 to
// 40. With 450 by 100 the last tick is 400, so the 450 end has no label. With 100 by 25, the ticks
// 25 and 75 read 2.5 and 7.5.
void TestReportLayout::axisNumbers_data()
{
    QTest::addColumn<std::int64_t>("size");
    QTest::addColumn<std::int64_t>("increment");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("400 by 50") << std::int64_t(400) << std::int64_t(50)
                               << QStringList{"0", "5", "10", "15", "20", "25", "30", "35", "40"};
    QTest::newRow("450 by 100: the end gets no number")
        << std::int64_t(450) << std::int64_t(100) << QStringList{"0", "10", "20", "30", "40"};
    QTest::newRow("by 25 steps 2.5") << std::int64_t(100) << std::int64_t(25)
                                     << QStringList{"0", "2.5", "5", "7.5", "10"};
    QTest::newRow("no increment") << std::int64_t(400) << std::int64_t(0) << QStringList{};
    QTest::newRow("no size") << std::int64_t(0) << std::int64_t(50) << QStringList{};
    // A damaged catalogue must not freeze the print: so many ticks draw no grid either.
    QTest::newRow("a million ticks") << std::int64_t(1000000) << std::int64_t(1) << QStringList{};
}

// The same size and step go into the X fields of a scale whose Y axis is 100 by 50, then into the
// Y fields of one whose X axis is 100 by 50; both axes must give the same labels. The arguments
// are left, top, height and width in dots, then the text ascent.
void TestReportLayout::axisNumbers()
{
    QFETCH(std::int64_t, size);
    QFETCH(std::int64_t, increment);
    QFETCH(QStringList, expected);
    const PumpChart::ChartScale flow{size, 100, increment, 0, 50, 0};
    QCOMPARE(texts(flowAxisNumbers(270, 90, 383, 288, flow, 7)), expected);
    const PumpChart::ChartScale head{100, size, 50, 0, increment, 0};
    QCOMPARE(texts(headAxisNumbers(270, 90, 383, 288, head, 7)), expected);
}

// On X, 288 dots over 400 in steps of 50 make 8 intervals of 36, so there are 9 labels and label k
// sits at 270 + 36k + 2. On Y, 384 dots over 600 in steps of 100 make 6 intervals of 64, giving 7
// labels from the bottom at 474 to the top at 90.
void TestReportLayout::axisNumberPlaces()
{
    // A 288 x 384 dot chart at (270, 90), axes 400 by 50 and 600 by 100.
    const PumpChart::ChartScale s{400, 600, 50, 10, 100, 20};
    const std::vector<AxisNumber> x = flowAxisNumbers(270, 90, 384, 288, s, 7);
    QCOMPARE(x.size(), std::size_t(9));
    QCOMPARE(x[0].x, std::int64_t(272)); // 2 dots right of the tick
    QCOMPARE(x[1].x, std::int64_t(270 + 36 + 2));
    QCOMPARE(x[8].x, std::int64_t(270 + 288 + 2));
    QCOMPARE(x[0].y, std::int64_t(90 + 384 + 7 + 2)); // top 2 dots below the chart
    const std::vector<AxisNumber> y = headAxisNumbers(270, 90, 384, 288, s, 7);
    QCOMPARE(y.size(), std::size_t(7));
    QCOMPARE(y[0].x, std::int64_t(268));          // ending 2 dots left of the chart
    QCOMPARE(y[0].y, std::int64_t(90 + 384 + 3)); // middle on the tick: ascent / 2, truncated
    QCOMPARE(y[6].y, std::int64_t(90 + 3));
}

// One name gives the singular title. Names are joined by ", " with "and" before the last, and the
// comma stays even with two names. Past four names, only the first four show, followed by "and
// others". The second project line follows " / " even when there are no names, which leaves two
// spaces after "for".
void TestReportLayout::curvePageSecondLine_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    // clang-format off
    QTest::newRow("none") << "" << "" << "Pump Curves" << "for ";
    QTest::newRow("none, second project line") << "" << "Lot 7" << "Pump Curves" << "for  / Lot 7";
    QTest::newRow("one") << "P1" << "" << "Pump Curve" << "for P1";
    QTest::newRow("two") << "P1,P2" << "" << "Pump Curves" << "for P1, and P2";
    QTest::newRow("three") << "P1,P2,P3" << "" << "Pump Curves" << "for P1, P2, and P3";
    QTest::newRow("four") << "P1,P2,P3,P4" << "" << "Pump Curves" << "for P1, P2, P3, and P4";
    QTest::newRow("five") << "P1,P2,P3,P4,P5" << "" << "Pump Curves" << "for P1, P2, P3, P4, and others";
    QTest::newRow("six, second project line")
        << "P1,P2,P3,P4,P5,P6" << "Lot 7" << "Pump Curves" << "for P1, P2, P3, P4, and others / Lot 7";
    // clang-format on
}

void TestReportLayout::curvePageSecondLine()
{
    QFETCH(QString, list);
    QFETCH(QString, name2);
    QFETCH(QString, title);
    QFETCH(QString, line);
    const CurveTitles t = curvePrintTitles(list, name2);
    QCOMPARE(t.title, title);
    QCOMPARE(t.names, line);
}

// Types 0 to 2 each have a suffix, and any other value, negative ones included, gives an empty
// suffix. " / " comes before the second name whenever that name is non-empty, even when the first
// name is empty.
void TestReportLayout::selectionTitles()
{
    QCOMPARE(selectionTitle(true), QStringLiteral("Pump Selection for a Pressurized System"));
    QCOMPARE(selectionTitle(false), QStringLiteral("Pump Selection for a Non-Pressurized System"));
    QCOMPARE(projectTypeSuffix(0), QStringLiteral(" - Single Family Residence Project"));
    QCOMPARE(projectTypeSuffix(1), QStringLiteral(" - Multiple Family Residence Project"));
    QCOMPARE(projectTypeSuffix(2), QStringLiteral(" - Commercial Project"));
    QCOMPARE(projectTypeSuffix(3), QString());
    QCOMPARE(projectTypeSuffix(-1), QString());
    QCOMPARE(projectNamesLine("A", ""), QStringLiteral("A"));
    QCOMPARE(projectNamesLine("", "B"), QStringLiteral(" / B"));
    QCOMPARE(projectNamesLine("A", "B"), QStringLiteral("A / B"));
    QCOMPARE(legendEntries().size(), std::size_t(5));
    QCOMPARE(legendEntries()[3].label, QStringLiteral("Operating Point:"));
}

// Each axis separately takes the largest size among the listed charts, together with that chart's
// steps; on a tie the first listed chart wins. An unknown caption falls back to the first chart,
// while an empty catalogue or an empty list gives a default scale.
void TestReportLayout::chartAxisSetFromTheChosenPumps_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<Units>("units");
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<PumpChart::ChartScale>("expected");
    // Charts: A 400/50 by 600/100, B 1000/100 by 300/50, C 1000/200 by 600/150.
    QTest::newRow("larger X wins, whatever the order")
        << "B1,A1" << Units::US << true << PumpChart::ChartScale{1000, 600, 100, 20, 100, 20};
    QTest::newRow("equal sizes: the first listed keeps its increments")
        << "B1,C1" << Units::US << true << PumpChart::ChartScale{1000, 600, 100, 20, 150, 30};
    QTest::newRow("metric fields") << "A1" << Units::Metric << true << PumpChart::ChartScale{40, 60, 5, 0, 10, 0};
    QTest::newRow("unknown caption takes the first chart")
        << "Nobody" << Units::US << true << PumpChart::ChartScale{400, 600, 50, 10, 100, 20};
    QTest::newRow("empty catalogue adds nothing") << "A1,Nobody" << Units::US << false << PumpChart::ChartScale{};
    QTest::newRow("empty list has no caption") << "" << Units::US << true << PumpChart::ChartScale{};
}

void TestReportLayout::chartAxisSetFromTheChosenPumps()
{
    QFETCH(QString, list);
    QFETCH(Units, units);
    QFETCH(bool, catalogue);
    QFETCH(PumpChart::ChartScale, expected);
    std::vector<ChartDataType> charts;
    if (catalogue)
        charts = {chart("A1", 400, 50, 600, 100), chart("B1", 1000, 100, 300, 50), chart("C1", 1000, 200, 600, 150)};
    QCOMPARE(printedChartScale(charts, list, units), expected);
}

// The pump-size table goes beside the others only when the page is landscape, the system is
// pressurized and a valve is fitted.
void TestReportLayout::pumpSizeTablePlace_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("valve");
    QTest::addColumn<bool>("beside");
    QTest::newRow("portrait, pressurized, valve") << false << true << true << false;
    QTest::newRow("portrait, non-pressurized") << false << false << false << false;
    QTest::newRow("landscape, pressurized, valve") << true << true << true << true;
    QTest::newRow("landscape, pressurized, no valve") << true << true << false << false;
    QTest::newRow("landscape, non-pressurized, valve") << true << false << true << false;
}

// Everything else depends only on orientation, in inches. The chart's left edge of 3.75 inches is
// 270 dots at 72 dpi.
void TestReportLayout::pumpSizeTablePlace()
{
    QFETCH(bool, landscape);
    QFETCH(bool, pressurized);
    QFETCH(bool, valve);
    QFETCH(bool, beside);
    const SelectionLayout l = selectionLayout(landscape, pressurized, valve);
    QCOMPARE(l.pumpSizeBeside, beside);
    QCOMPARE(l.firstTableY, landscape ? 0.7 : 1.0);
    QCOMPARE(l.titleY, landscape ? 0.2 : 0.5);
    QCOMPARE(l.chart.y, landscape ? 0.9 : 1.25);
    QCOMPARE(l.chart.x, 3.75);
}

// In landscape the legend and descriptions hang 0.8 and 3.0 inches below the chart top t. The
// legend and logo sit 0.2 and 1.2 inches right of the 7.75 passed in. In portrait the places are
// fixed, whatever t is.
void TestReportLayout::landscapeSideColumnFollowsTheChart()
{
    // The chart's top of 0.9 inch is 64 dots at 72 dpi, read back as 64/72.
    const double t = 64.0 / 72.0;
    const SelectionSideItems land = selectionSideItems(true, 7.75, t);
    QCOMPARE(land.legend.x, 7.95);
    QCOMPARE(land.legend.y, t + 0.8);
    QCOMPARE(land.descriptions.y, t + 3.0);
    QCOMPARE(land.logo.x, 8.95);
    QCOMPARE(land.logo.y, 0.0);
    const SelectionSideItems portrait = selectionSideItems(false, 7.75, t);
    QCOMPARE(portrait.legend.x, 6.2);
    QCOMPARE(portrait.legend.y, 7.5);
    QCOMPARE(portrait.descriptions.x, 3.5);
    QCOMPARE(portrait.logo.y, 9.0);
}

void TestReportLayout::curvePageLayouts()
{
    const CurveLayout p = curveLayout(false);
    QCOMPARE(p.titleY, 0.5);
    QCOMPARE(p.chart.width, 5.0);
    QCOMPARE(p.chart.height, 6.6);
    QCOMPARE(p.logo.x, 6.5);
    const CurveLayout l = curveLayout(true);
    QCOMPARE(l.titleY, 0.4);
    QCOMPARE(l.chart.x, 2.0);
    QCOMPARE(l.chart.height, 5.94);
    QCOMPARE(l.logo.width, 1.64);
    // The box sits half an inch left of the chart's x of 1.0. Its y is 1.25 + 6.6 / 2 − 1.0 =
    // 3.55.
    const Box head = headCaptionBox(1.0, 1.25, 6.6);
    QCOMPARE(head.x, 0.5);
    QCOMPARE(head.y, 3.55);
}

// Only layout functions are called, so this main runs them without creating a Qt application
// object.
QTEST_APPLESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
