// The system curve of a project.
#include "engine/core/errorreporting.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/systemcurve.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

using PumpChart::Chart_CalcSystemCurve;
using PumpChart::Curve;

namespace {

// The same coefficient goes to Calc_OperatingPoint and to Chart_CalcSystemCurve, so each curve is
// built on the design point it is checked against.
constexpr float kC = 150; // Hazen-Williams C of the sample projects

// Takes the project by value, fills in its design point using an empty pipe class, and returns the
// filled copy. The caller's project is left as it was.
SystemType designed(SystemType s, Units units, bool pressurized)
{
    const PipeClassType pipes;
    Hydraulics::Calc_OperatingPoint(s, units, pressurized, kC, pipes);
    return s;
}

// Any name other than the first three falls through to the metric non-pressurized sample.
SystemType sample(const QString& name)
{
    if (name == "US pressurized")
        return designed(Samples::usPressurized(), Units::US, true);
    if (name == "metric pressurized")
        return designed(Samples::metricPressurized(), Units::Metric, true);
    if (name == "US non-pressurized")
        return designed(Samples::usNonPressurized(), Units::US, false);
    return designed(Samples::metricNonPressurized(), Units::Metric, false);
}

// How many representable singles lie between two finite singles of one sign.
std::int64_t ulpsApart(float a, float b)
{
    // Both bit patterns are widened to 64 bits before subtracting, so patterns far apart cannot
    // overflow. For finite floats of one sign, the patterns order like the values, so the
    // difference counts representable steps. For example, 1.0f and the next float above it are 1
    // apart.
    return std::abs(static_cast<std::int64_t>(std::bit_cast<std::int32_t>(a)) -
                    static_cast<std::int64_t>(std::bit_cast<std::int32_t>(b)));
}

// A non-pressurized project that loses nothing but its add-on: every head is
// worked by hand as lift + Addon x m^2.
SystemType addonOnly(float actualFlow)
{
    SystemType s;
    s.DesignFlow = 10;
    s.ActualFlowRate = actualFlow;
    s.DischargeLift = 5;
    s.Addon = 2;
    s.DischSize = "Other";
    s.ValveModel = "None";
    s.Flowmeter = "None";
    return s;
}

} // namespace

class TestSystemCurve : public QObject {
    Q_OBJECT
private slots:
    // Clears the error-reporting state before each test, so reports made by one test are not seen
    // by the next.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void designPointIsRowTen();
    void nonPressurizedFlowsFollowTheMultipliers();
    void rowsZeroTenAndLast_data();
    void rowsZeroTenAndLast();
    void addonScalesWithTheSquareOfFlow();
    void addonIsZeroWithoutAUsableDesignFlow_data();
    void addonIsZeroWithoutAUsableDesignFlow();
    void everyLossIsTakenAtThePointsOwnFlow();
};

void TestSystemCurve::designPointIsRowTen()
{
    // The other tests index rows 10, 14 and 26 on the basis of these two constants.
    QCOMPARE(PumpChart::SystemCurveDesignRow, std::int64_t(10));
    QCOMPARE(PumpChart::SystemCurveMultipliers.size(), std::size_t(27));
}

void TestSystemCurve::nonPressurizedFlowsFollowTheMultipliers()
{
    ScriptedServices services;
    // With ActualFlowRate 10, each row's flow is ten times its multiplier. Row 10 is the design
    // flow (multiplier 1), and row 26 is 160 (multiplier 16).
    const std::optional<Curve> rows = Chart_CalcSystemCurve(addonOnly(10), false, Units::US, kC);
    QVERIFY(rows);
    const QList<float> expected{0,  0.3f, 0.625f, 1.25f, 2.5f, 3,  5,  6,  7.5f, 9,   10,  12.5f, 15, 17.5f,
                                20, 25,   30,     35,    40,   50, 60, 70, 80,   100, 120, 140,   160};
    QList<float> flows;
    for (const auto& r : *rows)
        flows.append(r[0]);
    QCOMPARE(flows, expected);
}

void TestSystemCurve::rowsZeroTenAndLast_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<float>("lastFlow");
    QTest::addColumn<float>("lastHead");
    // Row 26: this code's own last known output (six significant digits);
    // rerun the test and read the failure to regenerate.
    QTest::newRow("US pressurized") << "US pressurized" << true << Units::US << 72.9895f << 193.57f;
    QTest::newRow("metric pressurized") << "metric pressurized" << true << Units::Metric << 4.64104f << 78.4146f;
    QTest::newRow("US non-pressurized") << "US non-pressurized" << false << Units::US << 480.0f << 5484.4f;
    QTest::newRow("metric non-pressurized") << "metric non-pressurized" << false << Units::Metric << 32.0f << 1216.12f;
}

void TestSystemCurve::rowsZeroTenAndLast()
{
    ScriptedServices services;
    QFETCH(QString, project);
    QFETCH(bool, pressurized);
    QFETCH(Units, metric);
    QFETCH(float, lastFlow);
    QFETCH(float, lastHead);
    // The sample comes back with its design point already computed, so ActualFlowRate, TDH and the
    // lifts read below are the values the curve is built from.
    const SystemType s = sample(project);
    const std::optional<Curve> rows = Chart_CalcSystemCurve(s, pressurized, metric, kC);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(27));

    // Row 0: zero flow, static lift only.
    QCOMPARE((*rows)[0][0], 0.0f);
    // The static head at zero flow is ManifoldLift for a pressurized project and DischargeLift
    // otherwise.
    QCOMPARE((*rows)[0][1], pressurized ? s.ManifoldLift : s.DischargeLift);
    // Row 10: the design point, at exactly the design flow (QCOMPARE of
    // floats would allow a relative 1e-5). Its head sums the same terms as
    // TDH in another order, so it may differ by rounding, never by more.
    QCOMPARE(std::bit_cast<std::uint32_t>((*rows)[10][0]), std::bit_cast<std::uint32_t>(s.ActualFlowRate));
    QVERIFY2(ulpsApart((*rows)[10][1], s.TDH) <= 4,
             qPrintable(QStringLiteral("%1 against TDH %2").arg((*rows)[10][1], 0, 'g', 9).arg(s.TDH, 0, 'g', 9)));
    // Row 26.
    QCOMPARE(QString::number((*rows)[26][0], 'g', 6), QString::number(lastFlow, 'g', 6));
    QCOMPARE(QString::number((*rows)[26][1], 'g', 6), QString::number(lastHead, 'g', 6));
    // From row 1 on, both flow and head must rise strictly, because the multipliers ascend and
    // every loss grows with flow.
    for (std::size_t k = 1; k < rows->size(); ++k) {
        QVERIFY((*rows)[k][0] > (*rows)[k - 1][0]);
        QVERIFY((*rows)[k][1] > (*rows)[k - 1][1]);
    }

    // Unchanged inputs give identical rows.
    QCOMPARE(Chart_CalcSystemCurve(s, pressurized, metric, kC), rows);
}

void TestSystemCurve::addonScalesWithTheSquareOfFlow()
{
    const std::optional<Curve> rows = Chart_CalcSystemCurve(addonOnly(10), false, Units::US, kC);
    QVERIFY(rows);
    // Worked cases: m = 1 gives 5 + 2 = 7, m = 2 gives 5 + 8 = 13, and m = 16 gives 5 + 512 = 517.
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const double m = PumpChart::SystemCurveMultipliers[k];
        QCOMPARE((*rows)[k][1], static_cast<float>(5 + 2 * m * m));
    }
    QCOMPARE((*rows)[10][1], 7.0f);  // Addon itself at the design flow
    QCOMPARE((*rows)[14][1], 13.0f); // four times it at twice the flow
    QCOMPARE((*rows)[26][1], 517.0f);
}

void TestSystemCurve::addonIsZeroWithoutAUsableDesignFlow_data()
{
    QTest::addColumn<float>("actualFlow");
    QTest::addColumn<float>("addon");
    // Each row expects the head to stay at the lift of 5 at every point: an add-on of 2 must drop
    // out when the design flow is 0, NaN or infinite, and a zero add-on adds nothing.
    QTest::newRow("no design point yet") << 0.0f << 2.0f;
    QTest::newRow("design flow not a number") << std::numeric_limits<float>::quiet_NaN() << 2.0f;
    QTest::newRow("design flow infinite") << std::numeric_limits<float>::infinity() << 2.0f;
    QTest::newRow("no add-on") << 0.0f << 0.0f;
}

void TestSystemCurve::addonIsZeroWithoutAUsableDesignFlow()
{
    ScriptedServices services;
    QFETCH(float, actualFlow);
    QFETCH(float, addon);
    SystemType s = addonOnly(actualFlow);
    s.Addon = addon;
    const std::optional<Curve> rows = Chart_CalcSystemCurve(s, false, Units::US, kC);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(27));
    for (const auto& r : *rows) {
        // Only the flows' finiteness is checked here, not their values.
        QVERIFY(std::isfinite(r[0]));
        QCOMPARE(r[1], 5.0f);
    }
}

void TestSystemCurve::everyLossIsTakenAtThePointsOwnFlow()
{
    // The two copies differ only in Flowmeter. Each one is designed on its own before its curve is
    // drawn.
    SystemType small = Samples::usNonPressurized();
    SystemType large = small;
    small.Flowmeter = "1.5";
    large.Flowmeter = "0.75";
    const std::optional<Curve> a = Chart_CalcSystemCurve(designed(small, Units::US, false), false, Units::US, kC);
    const std::optional<Curve> b = Chart_CalcSystemCurve(designed(large, Units::US, false), false, Units::US, kC);
    QVERIFY(a && b);
    // At zero flow the two heads must match, so the flowmeter choice adds nothing there.
    QCOMPARE((*a)[0][1], (*b)[0][1]);
    double previous = 0;
    for (std::size_t k = 1; k < a->size(); ++k) {
        QCOMPARE((*a)[k][0], (*b)[k][0]);
        const double gap = (*b)[k][1] - (*a)[k][1];
        // The gap between the curves must widen at every row. A loss held at its design-point
        // value would give equal gaps. Because previous starts at 0, the gap at row 1 must already
        // be positive.
        QVERIFY2(gap > previous, qPrintable(QString::number(k)));
        previous = gap;
    }
}

QTEST_GUILESS_MAIN(TestSystemCurve)
#include "tst_systemcurve.moc"
