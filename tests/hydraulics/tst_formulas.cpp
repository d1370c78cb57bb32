// The hydraulic formulas: every constant, table row and rounding point, in US
// and metric units. Expected values are six significant digits of the single
// precision result; rows marked "worked" are the design's own worked values,
// the others were evaluated independently in double precision with single
// rounding at the same points.
#include "engine/hydraulics/formulas.h"

#include <QtTest>
#include <cmath>

using namespace Hydraulics;

namespace {
// Formats through double with %g at six significant digits, so trailing zeros drop and the float's
// binary tail is hidden: 3.3f, stored as 3.29999995, prints as "3.3", and 0 prints as "0".
// Comparing these strings lets a result differ from the expected value only below the sixth digit.
QString sig6(float value) { return QString::number(static_cast<double>(value), 'g', 6); }
// Units travels as a data column, so rows of both systems share one table; these short names keep
// each row readable.
constexpr Units US = Units::US;
constexpr Units Metric = Units::Metric;
} // namespace

// Each _data slot fills a QtTest table whose rows the slot of the same name runs one by one; the
// other slots are single cases. QtTest runs slots in declaration order, and the last slot checks
// that this order does not matter to the formulas.
class TestFormulas : public QObject {
    Q_OBJECT
private slots:
    void headLossFollowsHazenWilliams_data();
    void headLossFollowsHazenWilliams();
    void velocityUsesItsOwnConstants_data();
    void velocityUsesItsOwnConstants();
    void pipeVolumeUsesItsOwnConstants_data();
    void pipeVolumeUsesItsOwnConstants();
    void unknownPipeGivesNoNumberUnlessTheRunIsEmpty_data();
    void unknownPipeGivesNoNumberUnlessTheRunIsEmpty();
    void orificeAndZoneFlows_data();
    void orificeAndZoneFlows();
    void dischargeAssemblyTable_data();
    void dischargeAssemblyTable();
    void flowmeterTable_data();
    void flowmeterTable();
    void valveTable_data();
    void valveTable();
    void lateralIteration_data();
    void lateralIteration();
    void lateralIterationWithoutHeadHasNoDifferential();
    void singleOrificeAndIterationDifferByTheirConstants();
    void formulasKeepNoStateBetweenCalls();
};

// The inner diameter column is in inches under both unit systems: the metric rows keep 2.067 and
// 0.622, while flow turns to L/s and length to metres.
void TestFormulas::headLossFollowsHazenWilliams_data()
{
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("id");
    QTest::addColumn<float>("coeff");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("expected");
    QTest::newRow("worked: 50 gpm, 100 ft, 2.067 in, C 150") << 50.f << 100.f << 2.067f << 150.f << US << "3.99486";
    QTest::newRow("C 100 on a lateral pipe") << 20.f << 250.f << 1.61f << 100.f << US << "13.0918";
    // 18.266 is the flow of the "zone: 2 laterals" row, which is twice the worked lateral flow
    // 9.13299 from the 21-orifice iteration, so these rows chain into one design.
    QTest::newRow("manifold at half of the worked zone flow") << 18.266f << 20.f << 2.067f << 150.f << US << "0.124016";
    QTest::newRow("metric 3.15 L/s, 30 m") << 3.15f << 30.f << 2.067f << 150.f << Metric << "1.19529";
    QTest::newRow("metric 1 L/s in half inch pipe") << 1.f << 10.f << 0.622f << 150.f << Metric << "16.4467";
    // Zero flow gives 0 in both systems, whatever the length and diameter.
    QTest::newRow("zero flow") << 0.f << 100.f << 2.067f << 150.f << US << "0";
    QTest::newRow("zero flow metric") << 0.f << 100.f << 2.067f << 150.f << Metric << "0";
}

void TestFormulas::headLossFollowsHazenWilliams()
{
    QFETCH(float, flow);
    QFETCH(float, length);
    QFETCH(float, id);
    QFETCH(float, coeff);
    QFETCH(Units, metric);
    QFETCH(QString, expected);
    QCOMPARE(sig6(Calc_HeadLoss(flow, length, id, coeff, metric)), expected);
}

void TestFormulas::velocityUsesItsOwnConstants_data()
{
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("id");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("expected");
    // The metric row keeps the diameter in inches, like the head-loss rows; only the flow changes
    // to L/s.
    QTest::newRow("worked: 50 gpm in 2.067 in") << 50.f << 2.067f << US << "4.80014";
    QTest::newRow("10 gpm in 1.049 in") << 10.f << 1.049f << US << "3.72747";
    QTest::newRow("metric 3.15 L/s in 2.067 in") << 3.15f << 2.067f << Metric << "1.46099";
    QTest::newRow("zero flow") << 0.f << 2.067f << US << "0";
}

void TestFormulas::velocityUsesItsOwnConstants()
{
    QFETCH(float, flow);
    QFETCH(float, id);
    QFETCH(Units, metric);
    QFETCH(QString, expected);
    QCOMPARE(sig6(Calc_Velocity(flow, id, metric)), expected);
}

void TestFormulas::pipeVolumeUsesItsOwnConstants_data()
{
    QTest::addColumn<float>("id");
    QTest::addColumn<float>("length");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("expected");
    // 17.4312 matches the bore area, pi/4 x (2.067/12)² = 0.0233 ft², times 100 ft times 7.48 gal
    // per ft³, so the US result reads as gallons; the metric row likewise gives 64.95 litres for
    // 0.0525 m across 30 m.
    QTest::newRow("worked: 2.067 in, 100 ft") << 2.067f << 100.f << US << "17.4312";
    QTest::newRow("1.61 in, 200 ft") << 1.61f << 200.f << US << "21.1509";
    QTest::newRow("metric 2.067 in, 30 m") << 2.067f << 30.f << Metric << "64.9451";
    // A zero length gives 0 for a catalogued diameter; the unknown-pipe test shows it also gives 0
    // for the -1 diameter.
    QTest::newRow("empty run") << 2.067f << 0.f << US << "0";
}

void TestFormulas::pipeVolumeUsesItsOwnConstants()
{
    QFETCH(float, id);
    QFETCH(float, length);
    QFETCH(Units, metric);
    QFETCH(QString, expected);
    QCOMPARE(sig6(Calc_PipeVolume(id, length, metric)), expected);
}

// A pipe class or size missing from the catalogue comes back as -1: no loss,
// velocity or volume may be made up from it, but an empty run costs nothing.
void TestFormulas::unknownPipeGivesNoNumberUnlessTheRunIsEmpty_data()
{
    // Both unit systems must treat the -1 diameter the same way, so the test runs once per system.
    QTest::addColumn<Units>("metric");
    QTest::newRow("US") << US;
    QTest::newRow("metric") << Metric;
}

void TestFormulas::unknownPipeGivesNoNumberUnlessTheRunIsEmpty()
{
    QFETCH(Units, metric);
    // These are exact float compares, not sig6: an empty run must give a true 0 for any flow, even
    // with the -1 diameter.
    QCOMPARE(Calc_HeadLoss(10.f, 0.f, -1.f, 150.f, metric), 0.f);
    QCOMPARE(Calc_HeadLoss(0.f, 0.f, -1.f, 150.f, metric), 0.f);
    QCOMPARE(Calc_PipeVolume(-1.f, 0.f, metric), 0.f);
    // Any non-zero length with the -1 diameter gives NaN, and zero flow does not rescue it;
    // velocity takes no length, so with -1 it is NaN regardless.
    QVERIFY(std::isnan(Calc_HeadLoss(10.f, 50.f, -1.f, 150.f, metric)));
    QVERIFY(std::isnan(Calc_HeadLoss(0.f, 50.f, -1.f, 150.f, metric)));
    QVERIFY(std::isnan(Calc_Velocity(10.f, -1.f, metric)));
    QVERIFY(std::isnan(Calc_PipeVolume(-1.f, 50.f, metric)));
    // The lateral iteration passes the NaN on into its lateral loss rather than hiding it; only
    // LateralHL is checked here.
    const OrificeCalcType r = Calc_OrificeCalc(5, 0.125f, 5.f, 5.f, -1.f, 150.f, metric);
    QVERIFY(std::isnan(r.LateralHL));
}

void TestFormulas::orificeAndZoneFlows_data()
{
    // One table serves two formulas: for "orifice", a is the orifice diameter and b the head; for
    // "zone", a is the lateral count and b the flow of one lateral.
    QTest::addColumn<QString>("what");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("expected");
    QTest::newRow("orifice worked: 1/8 in at 5 ft") << "orifice" << 0.125f << 5.f << US << "0.433238";
    // Doubling the diameter and the head multiplies the worked flow by 4 x sqrt 2: 0.433238 x
    // 5.65685 = 2.45077.
    QTest::newRow("orifice 1/4 in at 10 ft") << "orifice" << 0.25f << 10.f << US << "2.45077";
    // This is the worked row in metric units: 3.175 mm and 1.524 m are 1/8 in and 5 ft, and
    // 0.433238 gpm / 15.8503 gives 0.0273331 L/s.
    QTest::newRow("orifice metric 3.175 mm at 1.524 m") << "orifice" << 3.175f << 1.524f << Metric << "0.0273331";
    QTest::newRow("orifice metric 6 mm at 2 m") << "orifice" << 6.f << 2.f << Metric << "0.111822";
    QTest::newRow("orifice at zero head") << "orifice" << 0.125f << 0.f << US << "0";
    // The zone flow is the count times the lateral flow: 2 x 9.13299 = 18.26598, shown as 18.266
    // at six digits.
    QTest::newRow("zone: 2 laterals of 9.13299 gpm") << "zone" << 2.f << 9.13299f << US << "18.266";
    // 400 laterals is the largest count warning row 2 still allows, so the formula must handle it.
    QTest::newRow("zone: 400 laterals of 0.5 gpm") << "zone" << 400.f << 0.5f << US << "200";
    QTest::newRow("zone metric: 3 laterals of 0.576 L/s") << "zone" << 3.f << 0.576f << Metric << "1.728";
    QTest::newRow("zone at zero flow") << "zone" << 6.f << 0.f << Metric << "0";
}

void TestFormulas::orificeAndZoneFlows()
{
    QFETCH(QString, what);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(Units, metric);
    QFETCH(QString, expected);
    // The count is truncated to an integer before the call; the rows use only whole counts, so no
    // truncation shows.
    const float got = what == "orifice" ? Calc_OrificeFlowRate(a, b, metric)
                                        : Calc_FlowRateCalc(static_cast<std::int64_t>(a), b, metric);
    QCOMPARE(sig6(got), expected);
}

void TestFormulas::dischargeAssemblyTable_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<float>("flow");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("expected");
    // K x Q^2: 10 gpm gives 100 K ft; 1 L/s is 15.8503 gpm.
    QTest::newRow("1.00") << "1.00" << 10.f << US << "3.3";
    QTest::newRow("1.0FC") << "1.0FC" << 10.f << US << "75";
    QTest::newRow("1.25") << "1.25" << 10.f << US << "0.7";
    QTest::newRow("1.50") << "1.50" << 10.f << US << "0.3";
    QTest::newRow("2.00") << "2.00" << 10.f << US << "0.2";
    // Each metric key pairs with a US size and converts the result: 25 uses the 1.00 coefficient,
    // 0.033 x 15.8503² = 8.29 ft, times 0.3048 gives 2.527 m; 25FC, 32, 40 and 50 pair with 1.0FC,
    // 1.25, 1.50 and 2.00 the same way.
    QTest::newRow("25 metric") << "25" << 1.f << Metric << "2.527";
    QTest::newRow("25FC metric") << "25FC" << 1.f << Metric << "57.4318";
    QTest::newRow("32 metric") << "32" << 1.f << Metric << "0.53603";
    QTest::newRow("40 metric") << "40" << 1.f << Metric << "0.229727";
    QTest::newRow("50 metric") << "50" << 1.f << Metric << "0.153151";
    // The key lookup ignores the unit system: "32" under US units gives the 1.25 loss, 0.007 x 10²
    // = 0.7 ft, with no conversion.
    QTest::newRow("metric key under US units") << "32" << 10.f << US << "0.7";
    // Other, unknown and empty sizes give a loss of 0 rather than NaN; for Other, warning row 23
    // asks for the loss to be entered in the Add-on field.
    QTest::newRow("Other") << "Other" << 10.f << US << "0";
    QTest::newRow("unknown text") << "1.75" << 10.f << Metric << "0";
    QTest::newRow("empty text") << "" << 10.f << US << "0";
    QTest::newRow("zero flow") << "1.00" << 0.f << US << "0";
}

void TestFormulas::dischargeAssemblyTable()
{
    QFETCH(QString, size);
    QFETCH(float, flow);
    QFETCH(Units, metric);
    QFETCH(QString, expected);
    QCOMPARE(sig6(Calc_DischargeHLCalc(size, flow, metric)), expected);
}

void TestFormulas::flowmeterTable_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<float>("flow");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("maxFlow");
    // clang-format off
    QTest::newRow("None") << "None" << 10.f << US << "0" << "99999";
    QTest::newRow("0.625") << "0.625" << 10.f << US << "4" << "20";
    QTest::newRow("0.75") << "0.75" << 10.f << US << "2.2" << "30";
    QTest::newRow("1.0") << "1.0" << 10.f << US << "0.7" << "50";
    QTest::newRow("1.5") << "1.5" << 10.f << US << "0.273" << "100";
    QTest::newRow("2.0") << "2.0" << 10.f << US << "0.118" << "160";
    // The metric sizes 18, 20, 25, 40 and 50 pair with 0.625, 0.75, 1.0, 1.5 and 2.0: 18 gives
    // 0.04 x 15.8503² x 0.3048 = 3.063 m of loss and 20 / 15.8503 = 1.2618 L/s of maximum.
    QTest::newRow("18 metric") << "18" << 1.f << Metric << "3.06303" << "1.2618";
    QTest::newRow("20 metric") << "20" << 1.f << Metric << "1.68467" << "1.89271";
    QTest::newRow("25 metric") << "25" << 1.f << Metric << "0.53603" << "3.15451";
    QTest::newRow("40 metric") << "40" << 1.f << Metric << "0.209052" << "6.30902";
    QTest::newRow("50 metric") << "50" << 1.f << Metric << "0.0903594" << "10.0944";
    // None has no loss and the no-limit maximum of 99999 gpm, which converts to 99999 / 15.8503 =
    // 6308.96 L/s in metric units.
    QTest::newRow("None metric") << "None" << 1.f << Metric << "0" << "6308.96";
    // An unknown or empty size behaves like None: no loss and no flow limit.
    QTest::newRow("unknown text") << "3.0" << 10.f << US << "0" << "99999";
    QTest::newRow("unknown text metric") << "" << 1.f << Metric << "0" << "6308.96";
    // clang-format on
}

void TestFormulas::flowmeterTable()
{
    QFETCH(QString, size);
    QFETCH(float, flow);
    QFETCH(Units, metric);
    QFETCH(QString, loss);
    QFETCH(QString, maxFlow);
    QCOMPARE(sig6(Calc_FlowmeterHLCalc(size, flow, metric)), loss);
    QCOMPARE(sig6(Calc_FlowmeterMaxFlow(size, metric)), maxFlow);
    // Every size, known or not, gives exactly 0 at zero flow.
    QCOMPARE(Calc_FlowmeterHLCalc(size, 0.f, metric), 0.f);
}

void TestFormulas::valveTable_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<float>("flow");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<qint64>("zones");
    QTest::addColumn<QString>("maxFlow");
    // For the table models the port count is the digit after the dash, and the maximum flow
    // depends on the letter: 40 gpm for VA, which converts to 40 / 15.8503 = 2.52361 L/s in
    // metric.
    QTest::newRow("None") << "None" << 10.f << US << "0" << qint64(1) << "99999";
    // The loss law depends on the letter alone: VA-2 and VA-3 give the same 2.39563 at 10 gpm, as
    // do VD-2 and VD-3.
    QTest::newRow("VA-2") << "VA-2" << 10.f << US << "2.39563" << qint64(2) << "40";
    QTest::newRow("VA-3") << "VA-3" << 10.f << US << "2.39563" << qint64(3) << "40";
    QTest::newRow("VA-4 metric") << "VA-4" << 1.f << Metric << "1.42393" << qint64(4) << "2.52361";
    QTest::newRow("VB-5") << "VB-5" << 10.f << US << "3.23161" << qint64(5) << "25";
    QTest::newRow("VB-6 metric") << "VB-6" << 1.f << Metric << "2.03936" << qint64(6) << "1.57725";
    QTest::newRow("VC-7") << "VC-7" << 10.f << US << "4.61092" << qint64(7) << "40";
    QTest::newRow("VC-8 metric") << "VC-8" << 1.f << Metric << "3.07516" << qint64(8) << "2.52361";
    QTest::newRow("VD-2") << "VD-2" << 10.f << US << "2.02916" << qint64(2) << "100";
    QTest::newRow("VD-3") << "VD-3" << 10.f << US << "2.02916" << qint64(3) << "100";
    QTest::newRow("VD-4 metric") << "VD-4" << 1.f << Metric << "0.999236" << qint64(4) << "6.30902";
    QTest::newRow("VE-5") << "VE-5" << 10.f << US << "3.96666" << qint64(5) << "100";
    QTest::newRow("VE-6 metric") << "VE-6" << 1.f << Metric << "1.70806" << qint64(6) << "6.30902";
    // Known to the loss law only: one zone holding every lateral, no flow limit.
    QTest::newRow("VB-2 one zone, no limit") << "VB-2" << 10.f << US << "3.23161" << qint64(1) << "99999";
    QTest::newRow("VB-3 one zone, no limit") << "VB-3" << 10.f << US << "3.23161" << qint64(1) << "99999";
    QTest::newRow("VB-4 one zone, no limit, metric") << "VB-4" << 1.f << Metric << "2.03936" << qint64(1) << "6308.96";
    // A model unknown to both tables gives no loss, one port and no flow limit.
    QTest::newRow("unknown model") << "VZ-9" << 10.f << US << "0" << qint64(1) << "99999";
    QTest::newRow("empty model metric") << "" << 1.f << Metric << "0" << qint64(1) << "6308.96";
}

void TestFormulas::valveTable()
{
    QFETCH(QString, model);
    QFETCH(float, flow);
    QFETCH(Units, metric);
    QFETCH(QString, loss);
    QFETCH(qint64, zones);
    QFETCH(QString, maxFlow);
    QCOMPARE(sig6(Calc_ValveHLCalc(model, flow, metric)), loss);
    // The port count is compared exactly as an integer, not through sig6.
    QCOMPARE(Calc_ValvePorts(model), zones);
    QCOMPARE(sig6(Calc_ValveMaxFlow(model, metric)), maxFlow);
    // Every law, the exponential ones included, is 0 at zero flow.
    QCOMPARE(Calc_ValveHLCalc(model, 0.f, metric), 0.f);
}

void TestFormulas::lateralIteration_data()
{
    // Inputs are the orifice count, orifice diameter, spacing, head, lateral inner diameter and
    // coefficient; outputs are the lateral flow, the lateral loss and the percent flow difference,
    // all compared as sig6 strings.
    QTest::addColumn<qint64>("orifices");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<float>("head");
    QTest::addColumn<float>("id");
    QTest::addColumn<float>("coeff");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("percent");
    // clang-format off
    QTest::newRow("no orifice") << qint64(0) << 0.125f << 5.f << 5.f << 1.61f << 150.f << US << "0" << "0" << "0";
    // A negative count gives the same all-zero result as no orifice, the percent included, whereas
    // a positive count with zero flow gives a NaN percent.
    QTest::newRow("negative count is no orifice")
        << qint64(-3) << 0.125f << 5.f << 5.f << 1.61f << 150.f << US << "0" << "0" << "0";
    // One orifice: its flow, one spacing's loss at that flow, no differential.
    QTest::newRow("one orifice") << qint64(1) << 0.125f << 5.f << 5.f << 1.61f << 150.f << US << "0.432539"
                                 << "0.000102802" << "0";
    QTest::newRow("two orifices, C 130") << qint64(2) << 0.25f << 3.f << 2.f << 1.049f << 130.f << US << "2.18948"
                                         << "0.01658" << "0.0899076";
    // 9.13299 is the flow of the whole lateral, not of one orifice: 21 orifices average 0.4349 gpm
    // each, a little above the single-orifice 0.432539, and the zone rows multiply it by the
    // lateral count.
    QTest::newRow("worked: 21 orifices") << qint64(21) << 0.125f << 5.f << 5.f << 1.61f << 150.f << US << "9.13299"
                                         << "0.227374" << "1.96438";
    // The lateral id stays in inches under metric units, as in the head-loss rows; 100 closely
    // spaced small orifices give a differential of 32.7%.
    QTest::newRow("metric: 100 orifices of 3.175 mm") << qint64(100) << 3.175f << 0.3f << 1.5f << 1.61f << 150.f
                                                      << Metric << "2.94705" << "1.17773" << "32.7176";
    // clang-format on
}

void TestFormulas::lateralIteration()
{
    QFETCH(qint64, orifices);
    QFETCH(float, diameter);
    QFETCH(float, spacing);
    QFETCH(float, head);
    QFETCH(float, id);
    QFETCH(float, coeff);
    QFETCH(Units, metric);
    QFETCH(QString, flow);
    QFETCH(QString, loss);
    QFETCH(QString, percent);
    // One call returns all three results in an OrificeCalcType, so each row checks them together.
    const OrificeCalcType r = Calc_OrificeCalc(orifices, diameter, spacing, head, id, coeff, metric);
    QCOMPARE(sig6(r.OrificeFlowRate), flow);
    QCOMPARE(sig6(r.LateralHL), loss);
    QCOMPARE(sig6(r.PercentDiff), percent);
}

void TestFormulas::lateralIterationWithoutHeadHasNoDifferential()
{
    // Every orifice flow is 0, so the last ratio is 0/0; the system curve
    // calls this for a non-pressurized system and never reads the differential.
    for (const float head : {0.f, 5.f}) {
        // The first pass zeroes the flow through the head, the second through the diameter; both
        // must end the same way.
        const float diameter = head == 0.f ? 0.125f : 0.f;
        const OrificeCalcType r = Calc_OrificeCalc(3, diameter, 5.f, head, 1.61f, 150.f, US);
        QCOMPARE(r.OrificeFlowRate, 0.f);
        QCOMPARE(r.LateralHL, 0.f);
        // The lateral loss stays exactly 0 while the differential is NaN, so a caller may read the
        // loss but not the differential.
        QVERIFY(std::isnan(r.PercentDiff));
    }
}

void TestFormulas::singleOrificeAndIterationDifferByTheirConstants()
{
    // The same 1/8 in orifice at 5 ft goes through both paths: the single formula gives 0.433238
    // and the first orifice of a one-orifice lateral gives 0.432539.
    const float single = Calc_OrificeFlowRate(0.125f, 5.f, US);
    const float first = Calc_OrificeCalc(1, 0.125f, 5.f, 5.f, 1.61f, 150.f, US).OrificeFlowRate;
    QCOMPARE(sig6(single), QString("0.433238"));
    QCOMPARE(sig6(first), QString("0.432539"));
    // 0.433238 / 0.432539 = 1.001616, and so does 12.4 / 12.38: the two paths differ only by that
    // constant ratio, checked in double to 1e-6.
    QVERIFY(std::abs(static_cast<double>(single) / first - 12.4 / 12.38) < 1e-6);
}

void TestFormulas::formulasKeepNoStateBetweenCalls()
{
    // A curve evaluates points in any order: a call must not depend on the one before.
    const OrificeCalcType a = Calc_OrificeCalc(21, 0.125f, 5.f, 5.f, 1.61f, 150.f, US);
    // These results are discarded; the calls only change units and inputs between the two
    // identical calls.
    Calc_OrificeCalc(100, 3.175f, 0.3f, 1.5f, 1.61f, 150.f, Metric);
    Calc_HeadLoss(3.15f, 30.f, 2.067f, 150.f, Metric);
    const OrificeCalcType b = Calc_OrificeCalc(21, 0.125f, 5.f, 5.f, 1.61f, 150.f, US);
    // Exact float equality, not sig6: a formula without state repeats to the last bit.
    QCOMPARE(a.OrificeFlowRate, b.OrificeFlowRate);
    QCOMPARE(a.LateralHL, b.LateralHL);
    QCOMPARE(a.PercentDiff, b.PercentDiff);
}

// Runs the slots under a console application, with no GUI needed.
QTEST_GUILESS_MAIN(TestFormulas)
#include "tst_formulas.moc"
