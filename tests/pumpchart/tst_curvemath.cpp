// Pump-curve smoothing and curve crossings.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/pumpchart/curvemath.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <cmath>
#include <limits>

using PumpChart::Curve;

// Registers Curve so it can be a QTest data column.
Q_DECLARE_METATYPE(Curve)

namespace {

// Non-finite values for the segment rows; rows that use them expect no crossing.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Segments = QList<float>; // Ax, Ay, Bx, By, Cx, Cy, Dx, Dy

} // namespace

// Checks the Hermite step used to smooth a pump curve, the smoothing of whole curves, segment
// crossing, and the search for two curves' first crossing away from the axes.
class TestCurveMath : public QObject {
    Q_OBJECT
private slots:
    // Clears the recorded error state before each test.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void hermiteValueRunsFromP1ToP2_data();
    void hermiteValueRunsFromP1ToP2();
    void smoothingInsertsThreePointsPerSegment_data();
    void smoothingInsertsThreePointsPerSegment();
    void zeroWidthEndSegmentGivesNonFinitePointsThatNeverCross();
    void segmentsCrossInclusively_data();
    void segmentsCrossInclusively();
    void firstCrossingOffTheAxesWins_data();
    void firstCrossingOffTheAxesWins();
};

// The expected values agree with a cubic Hermite step whose tangents are (p2 - p0) / 2 at p1 and
// (p3 - p1) / 2 at p2, the Catmull-Rom choice, with t running from 0 at p1 to 1 at p2.
void TestCurveMath::hermiteValueRunsFromP1ToP2_data()
{
    QTest::addColumn<float>("p0");
    QTest::addColumn<float>("p1");
    QTest::addColumn<float>("p2");
    QTest::addColumn<float>("p3");
    QTest::addColumn<float>("t");
    QTest::addColumn<float>("expected");
    QTest::newRow("t 0 is p1") << 3.0f << 7.0f << 11.0f << 2.0f << 0.0f << 7.0f;
    QTest::newRow("t 1 is p2") << 3.0f << 7.0f << 11.0f << 2.0f << 1.0f << 11.0f;
    // Evenly spaced values give both tangents 10, so the step stays linear: 10 + 0.25 x 10 = 12.5.
    QTest::newRow("collinear stays on the line") << 0.0f << 10.0f << 20.0f << 30.0f << 0.25f << 12.5f;
    // Worked by hand: tangents -50.5 at both ends of (100, 0) with extensions 101 and -1.
    QTest::newRow("quarter of a falling segment") << 101.0f << 100.0f << 0.0f << -1.0f << 0.25f << 79.640625f;
    // At t = 0.5 the two equal tangent terms cancel, leaving the mean of 100 and 0.
    QTest::newRow("half of a falling segment") << 101.0f << 100.0f << 0.0f << -1.0f << 0.5f << 50.0f;
}

void TestCurveMath::hermiteValueRunsFromP1ToP2()
{
    QFETCH(float, p0);
    QFETCH(float, p1);
    QFETCH(float, p2);
    QFETCH(float, p3);
    QFETCH(float, t);
    QFETCH(float, expected);
    QCOMPARE(PumpChart::Calc_CurveSmooth(p0, p1, p2, p3, t), expected);
}

// Each segment contributes its start point and three inner points, so n rows give 4 x (n - 1) + 1
// points.
void TestCurveMath::smoothingInsertsThreePointsPerSegment_data()
{
    QTest::addColumn<Curve>("input");
    QTest::addColumn<Curve>("expected");
    // The ends extend by one flow unit, so a two-point curve bows.
    QTest::newRow("two points") << Curve{{0, 100}, {100, 0}}
                                << Curve{{0, 100}, {25, 79.640625f}, {50, 50}, {75, 20.359375f}, {100, 0}};
    // The inner tangent at 80 uses both neighbours: (20 - 100) / 2 = -40.
    QTest::newRow("three points") << Curve{{0, 100}, {100, 80}, {200, 20}}
                                  << Curve{{0, 100},          {25, 97.3296875f},  {50, 93.7375f},
                                           {75, 88.2765625f}, {100, 80},          {125, 66.4203125f},
                                           {150, 48.7875f},   {175, 31.7609375f}, {200, 20}};
    // The extensions fall at flows -1 and 2 with heads 104 and 92. Both tangents then come to -4,
    // the segment's own slope, so the points stay on the line.
    QTest::newRow("two points one flow unit apart stay straight")
        << Curve{{0, 100}, {1, 96}} << Curve{{0, 100}, {0.25f, 99}, {0.5f, 98}, {0.75f, 97}, {1, 96}};
    // Worked by hand: extensions 1 and 99, tangents 49.5.
    QTest::newRow("rows are taken in the order given, not sorted")
        << Curve{{100, 0}, {0, 100}} << Curve{{100, 0}, {75, 20.265625f}, {50, 50}, {25, 79.734375f}, {0, 100}};
    // Fewer than two rows make no segment, and the result is a single point at the origin,
    // whatever the row held.
    QTest::newRow("one row gives the origin") << Curve{{40, 70}} << Curve{{0, 0}};
    QTest::newRow("no rows give the origin") << Curve{} << Curve{{0, 0}};
}

void TestCurveMath::smoothingInsertsThreePointsPerSegment()
{
    QFETCH(Curve, input);
    QFETCH(Curve, expected);
    const Curve out = PumpChart::Chart_CurveSmooth(input);
    // QCOMPARE returns on a size mismatch, so the loop below indexes only inside both curves.
    QCOMPARE(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        QCOMPARE(out[i][0], expected[i][0]);
        QCOMPARE(out[i][1], expected[i][1]);
    }
}

void TestCurveMath::zeroWidthEndSegmentGivesNonFinitePointsThatNeverCross()
{
    ScriptedServices services;
    // A vertical first segment: its slope, and so the left extension, is infinite.
    const Curve pump{{500, 1000}, {500, 800}, {1000, 0}};
    // Three rows still give 4 x 2 + 1 = 9 points.
    const Curve smooth = PumpChart::Chart_CurveSmooth(pump);
    QCOMPARE(smooth.size(), std::size_t(9));
    // Points 1 to 3 come from the vertical segment and carry its infinite extension.
    for (int i : {1, 2, 3})
        QVERIFY(!std::isfinite(smooth[i][1]));
    // The second segment's tangents use only finite rows, so its points stay finite.
    for (int i : {0, 4, 5, 6, 7, 8})
        QVERIFY(std::isfinite(smooth[i][0]) && std::isfinite(smooth[i][1]));

    // A system curve through the broken stretch and on to the sound one:
    // the broken points give no crossing, the sound part gives a finite one.
    const Curve system{{0, 90}, {50, 90}, {100, 0}};
    // The pump curve is in tenths, so its finite part runs from 50 to 100 gpm.
    const std::optional<CurvePtType> p = PumpChart::Chart_FindIntersection(smooth, system, Units::US);
    QVERIFY(p);
    QVERIFY(std::isfinite(p->X) && std::isfinite(p->Y));
    // Only the finite part of the pump curve can give the crossing, so the crossing falls between
    // 50 and 100.
    QVERIFY(p->X > 50 && p->X < 100);
}

// The segments run from A to B and from C to D. The rows agree with an inclusive test in which the
// ends count, while parallel, collinear and zero-length pairs and any NaN or infinite coordinate
// give nothing.
void TestCurveMath::segmentsCrossInclusively_data()
{
    QTest::addColumn<Segments>("s");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("diagonals cross mid-way") << Segments{0, 0, 10, 10, 0, 10, 10, 0} << true << 5.0f << 5.0f;
    QTest::newRow("shared end counts") << Segments{0, 0, 10, 10, 10, 10, 20, 0} << true << 10.0f << 10.0f;
    QTest::newRow("parallel") << Segments{0, 0, 10, 0, 0, 1, 10, 1} << false << 0.0f << 0.0f;
    QTest::newRow("collinear overlap") << Segments{0, 0, 10, 0, 5, 0, 15, 0} << false << 0.0f << 0.0f;
    // The lines y = x and y = 3 - x meet at (1.5, 1.5), which lies beyond B on the first segment
    // and before C on the second.
    QTest::newRow("lines meet outside both") << Segments{0, 0, 1, 1, 3, 0, 4, -1} << false << 0.0f << 0.0f;
    QTest::newRow("zero-length segment") << Segments{5, 5, 5, 5, 0, 10, 10, 0} << false << 0.0f << 0.0f;
    // AB falls from 30 to 0 over 100, so at x 50 it is at 15, inside CD's range of 10 to 20.
    QTest::newRow("vertical requirement") << Segments{0, 30, 100, 0, 50, 10, 50, 20} << true << 50.0f << 15.0f;
    QTest::newRow("NaN point") << Segments{0, kNaN, 10, 10, 0, 10, 10, 0} << false << 0.0f << 0.0f;
    // An infinite end makes the crossing parameter 0 and its point 0 x inf.
    QTest::newRow("infinite end") << Segments{0, 0, kInf, 10, 0, 10, 10, 0} << false << 0.0f << 0.0f;
    QTest::newRow("infinite head") << Segments{0, kInf, 10, 0, 0, 0, 10, 10} << false << 0.0f << 0.0f;
}

void TestCurveMath::segmentsCrossInclusively()
{
    QFETCH(Segments, s);
    QFETCH(bool, crosses);
    QFETCH(float, x);
    QFETCH(float, y);
    // The eight floats go in as Ax, Ay, Bx, By, Cx, Cy, Dx, Dy.
    const std::optional<CurvePtType> p =
        PumpChart::Calc_LineIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    QCOMPARE(p.has_value(), crosses);
    if (p) {
        QCOMPARE(p->X, x);
        QCOMPARE(p->Y, y);
    }
}

// Pump rows are in catalogue tenths and the second curve in display units. In the US row, for
// example, the pump head is 50 - 0.5 x flow and the system head is 10 + 0.5 x flow, so they meet
// at 40 gpm and 30 ft. Crossings at zero flow or zero head do not count.
void TestCurveMath::firstCrossingOffTheAxesWins_data()
{
    QTest::addColumn<Curve>("pump");  // catalogue tenths
    QTest::addColumn<Curve>("other"); // display units
    QTest::addColumn<Units>("metric");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // clang-format off
    QTest::newRow("US units") << Curve{{0, 500}, {1000, 0}} << Curve{{0, 10}, {100, 60}} << Units::US << true << 40.0f << 30.0f;
    // 100 gpm is 6.3090196 L/s and 50 ft 15.24 m: half the head at half the flow.
    QTest::newRow("metric units") << Curve{{0, 500}, {1000, 0}} << Curve{{0, 7.62f}, {10, 7.62f}} << Units::Metric << true
                                  << 3.1545098f << 7.62f;
    // The pump head is 10 - 0.1 x flow and the system head is 10 + 0.5 x flow, so they meet only
    // at zero flow.
    QTest::newRow("only crossing at zero flow") << Curve{{0, 100}, {1000, 0}} << Curve{{0, 10}, {50, 35}} << Units::US << false
                                                << 0.0f << 0.0f;
    // The second system segment, with head 40 - flow, meets 10 - 0.1 x flow at 30 / 0.9 = 33.33
    // gpm and 6.67 ft.
    QTest::newRow("axis crossing passed over, later one taken")
        << Curve{{0, 100}, {1000, 0}} << Curve{{0, 10}, {20, 20}, {40, 0}} << Units::US << true << 33.333332f << 6.6666670f;
    // The vertical segment at 100 gpm meets the pump where the pump's head is 0, on the flow axis.
    QTest::newRow("crossing at zero head passed over")
        << Curve{{0, 100}, {1000, 0}} << Curve{{100, 10}, {100, 0}} << Units::US << false << 0.0f << 0.0f;
    // The system curve's first segment wins over an earlier pump segment.
    QTest::newRow("earliest segment of the second curve wins")
        << Curve{{0, 400}, {400, 400}, {800, 0}} << Curve{{70, 0}, {70, 50}, {0, 30}} << Units::US << true << 70.0f << 10.0f;
    // A single pump row has no segment to cross.
    QTest::newRow("one-row pump curve") << Curve{{0, 500}} << Curve{{0, 10}, {100, 60}} << Units::US << false << 0.0f << 0.0f;
    // An empty second curve gives no crossing.
    QTest::newRow("system curve never computed") << Curve{{0, 500}, {1000, 0}} << Curve{} << Units::US << false << 0.0f << 0.0f;
    // clang-format on
}

void TestCurveMath::firstCrossingOffTheAxesWins()
{
    ScriptedServices services;
    QFETCH(Curve, pump);
    QFETCH(Curve, other);
    QFETCH(Units, metric);
    QFETCH(bool, crosses);
    QFETCH(float, x);
    QFETCH(float, y);
    const std::optional<CurvePtType> p = PumpChart::Chart_FindIntersection(pump, other, metric);
    QCOMPARE(p.has_value(), crosses);
    if (p) {
        QCOMPARE(p->X, x);
        QCOMPARE(p->Y, y);
    }
}

QTEST_GUILESS_MAIN(TestCurveMath)
#include "tst_curvemath.moc"
