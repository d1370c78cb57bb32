// Input checks, result checks and the whole validation pass: every warning
// row with its boundary (just inside, just outside), what blocks the
// calculation and what keeps the system curve off the chart.
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/formulas.h"
#include "support/sampleprojects.h"

#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace Hydraulics;

namespace {
constexpr Units US = Units::US;
constexpr Units Metric = Units::Metric;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using InputChange = std::function<void(SystemType&, ControlTexts&)>;
using ResultChange = std::function<void(SystemType&)>;

// Copies the marked rows into a QList so QCOMPARE can print both lists when they differ. The order
// is whatever markedRows yields, so each expected list must use that same order; every expected
// list here is ascending.
QList<int> rowsOf(const WarningMarks& marks)
{
    QList<int> rows;
    for (const int row : marks.markedRows())
        rows.append(row);
    return rows;
}

// Each of these inputs is typed into one field and stored from it: both change together.
InputChange typed(float SystemType::*field, QString ControlTexts::*control, float value, const QString& text)
{
    // Captures the member pointers, value and text by copy, so the change can sit in a data row
    // and run later. Value and text are set separately, so a row can pair a text with a value that
    // does not parse from it, such as "0/0" with NaN.
    return [=](SystemType& s, ControlTexts& t) {
        s.*field = value;
        t.*control = text;
    };
}
InputChange lateralLength(float v, const QString& text)
{
    return typed(&SystemType::LateralLength, &ControlTexts::LateralLength, v, text);
}
InputChange orificeSize(float v, const QString& text)
{
    return typed(&SystemType::OrificeSize, &ControlTexts::OrificeSize, v, text);
}
InputChange spacing(float v, const QString& text)
{
    return typed(&SystemType::OrificeSpacing, &ControlTexts::OrificeSpacing, v, text);
}
InputChange residualHead(float v, const QString& text)
{
    return typed(&SystemType::ResidualHead, &ControlTexts::ResidualHead, v, text);
}
InputChange postValveLength(float v, const QString& text)
{
    // The record's TransLengthPostV is paired with the ControlTexts field TransLenPostV; the two
    // members have different names.
    return typed(&SystemType::TransLengthPostV, &ControlTexts::TransLenPostV, v, text);
}
// Unlike typed, stores the spacing by parsing its own text with Num::parseSingle, so stored and
// typed spacing cannot disagree. The length text is printed from the float.
void spacingAndLength(SystemType& s, ControlTexts& t, float length, const QString& spacing)
{
    s.LateralLength = length;
    t.LateralLength = QString::number(double(length));
    s.OrificeSpacing = Num::parseSingle(spacing);
    t.OrificeSpacing = spacing;
}

// Runs a and then b, so b wins on any field both touch. Nest both() to chain more than two
// changes.
InputChange both(InputChange a, InputChange b)
{
    return [=](SystemType& s, ControlTexts& t) {
        a(s, t);
        b(s, t);
    };
}
// For fields that have no typed text in the checks, such as the valve, lift and design flow. The
// ControlTexts are left as the sample gave them.
InputChange record(std::function<void(SystemType&)> change)
{
    return [=](SystemType& s, ControlTexts&) { change(s); };
}

// A record that passes every result check: TDH 10, each loss 1, 10 gpm.
SystemType quietResults()
{
    // With TDH 10, the 40% loss limit in resultRows is 4. Each loss of 1 is 10% of TDH, far from
    // that limit, so one row can raise a single loss to 4 or 4.01 and mark only that loss's row.
    SystemType s = Samples::usPressurized();
    s.TDH = 10;
    s.ActualFlowRate = 10;
    s.PercentDiff = 1;
    s.DischHL = s.TransHLPreV = s.ValveHL = s.ManifoldHL = s.LateralHL = s.FlowmeterHL = s.Addon = 1;
    s.Flowmeter = "1.0";
    return s;
}

} // namespace

// Lets the std::function aliases be used as QTest column types, so addColumn and QFETCH can carry
// them.
Q_DECLARE_METATYPE(InputChange)
Q_DECLARE_METATYPE(ResultChange)

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills a table, and its partner slot runs once per row of it. The partner
    // fetches the columns by the names given in addColumn.
    void inputRows_data();
    void inputRows();
    void unusableInputsNeverReachTheFormulas_data();
    void unusableInputsNeverReachTheFormulas();
    void resultRows_data();
    void resultRows();
    void inputErrorLeavesTheRecordAndStopsTheChart();
    void cleanPassCalculatesAndCharts_data();
    void cleanPassCalculatesAndCharts();
    void pipeMissingFromCatalogueStopsTheChart();
    void noPassMarksMoreRowsThanThereAreMarkers();
    void orificeSpacingRowSaysWhyItFired_data();
    void orificeSpacingRowSaysWhyItFired();

private:
    // The catalogue passed to every calculation and validation pass. No test in this class changes
    // it.
    PipeClassType pipes;
};

void TestChecks::inputRows_data()
{
    // Holds a Units value, not a bool, despite its name. It is compared against Metric to pick the
    // sample.
    QTest::addColumn<Units>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<InputChange>("change");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("calculates");
    const InputChange none = [](SystemType&, ControlTexts&) {};
    // Sets the model and the lateral count together, because the zone rows depend on both.
    auto valve = [](const QString& model, qint64 laterals) {
        return record([=](SystemType& s) {
            s.ValveModel = model;
            s.LateralsPerCell = laterals;
        });
    };

    // clang-format off
    QTest::newRow("US sample is clean") << US << true << none << QList<int>{} << true;
    QTest::newRow("metric sample is clean") << Metric << true << none << QList<int>{} << true;

    // Rows 0 and 3: laterals shared evenly among the zones.
    QTest::newRow("12 laterals on 5 zones") << US << true << valve("VB-5", 12) << QList<int>{0, 3} << false;
    QTest::newRow("10 laterals on 5 zones") << US << true << valve("VB-5", 10) << QList<int>{} << true;
    // The post-valve length is also set to 0 to show that row 24 needs a valve before it demands a
    // line.
    QTest::newRow("no valve: any count, no post-valve line")
        << US << true << both(valve("None", 7), postValveLength(0, "0")) << QList<int>{} << true;
    // Known to the loss law only: one zone, so no divisibility and no post-valve line needed.
    QTest::newRow("VB-2 acts as one zone") << US << true << both(valve("VB-2", 7), postValveLength(0, "0"))
                                           << QList<int>{} << true;

    // Row 1: the lift may equal the whole transport length.
    QTest::newRow("lift equal to both lengths") << US << true << record([](SystemType& s) { s.ManifoldLift = 250; })
                                                << QList<int>{} << true;
    // Half a foot over the lift that still passes sets row 1 as an error and blocks the
    // calculation.
    QTest::newRow("lift above both lengths") << US << true << record([](SystemType& s) { s.ManifoldLift = 250.5f; })
                                             << QList<int>{1} << false;
    // Regression: the stored singles 0.1 + 0.2 summed in double fall below the stored 0.3.
    QTest::newRow("lift typed equal to 0.1 + 0.2 of transport")
        << Metric << true << record([](SystemType& s) {
               // In double, 0.1f + 0.2f is about 0.3000000045 and 0.3f is about 0.3000000119.
               // Rounded to a single, the sum becomes exactly 0.3f. The row expects no mark, so
               // the check must treat the two as equal.
               s.ManifoldLift = 0.3f;
               s.TransLengthPreV = 0.1f;
               s.TransLengthPostV = 0.2f;
           })
        << QList<int>{} << true;
    QTest::newRow("lift above 0.1 + 0.2 of transport")
        << Metric << true << record([](SystemType& s) {
               // 0.31 lies clearly above the 0.3 of transport under either precision.
               s.ManifoldLift = 0.31f;
               s.TransLengthPreV = 0.1f;
               s.TransLengthPostV = 0.2f;
           })
        << QList<int>{1} << false;

    // Row 2: 1 to 400 laterals.
    QTest::newRow("400 laterals") << US << true << valve("None", 400) << QList<int>{} << true;
    QTest::newRow("401 laterals") << US << true << valve("None", 401) << QList<int>{2} << false;
    QTest::newRow("1 lateral") << US << true << valve("None", 1) << QList<int>{} << true;
    // VA-3 with 0 or -3 laterals keeps the count a multiple of three, so rows 0 and 3 stay quiet.
    // Only the range row 2 is left to fire.
    QTest::newRow("0 laterals") << US << true << valve("VA-3", 0) << QList<int>{2} << false;
    QTest::newRow("negative laterals") << US << true << valve("VA-3", -3) << QList<int>{2} << false;

    // Row 22: the typed lateral length.
    QTest::newRow("US lateral 500 ft") << US << true << lateralLength(500, "500") << QList<int>{} << true;
    // The limits are 500 ft and 150 m. Any amount above them is an error that blocks the
    // calculation.
    QTest::newRow("US lateral 500.01 ft") << US << true << lateralLength(500.01f, "500.01") << QList<int>{22}
                                          << false;
    QTest::newRow("metric lateral 150 m") << Metric << true << lateralLength(150, "150") << QList<int>{} << true;
    QTest::newRow("metric lateral 150.5 m") << Metric << true << lateralLength(150.5f, "150.5") << QList<int>{22}
                                            << false;
    // The stored length of 0 is shorter than the sample's spacing, which fires row 7. Row 22 reads
    // the empty or unparseable text.
    QTest::newRow("empty lateral length") << US << true << lateralLength(0, "") << QList<int>{7, 22} << false;
    QTest::newRow("non-numeric lateral length") << US << true << lateralLength(0, "abc") << QList<int>{7, 22}
                                                << false;
    // "-10" parses, so row 22 stays quiet. Only the spacing row reacts to the negative length.
    QTest::newRow("negative lateral: the spacing exceeds it") << US << true << lateralLength(-10, "-10")
                                                              << QList<int>{7} << false;

    // Rows 5 and 4: orifice diameter, inches from the record in US units.
    QTest::newRow("US orifice 1/4") << US << true << orificeSize(0.25f, "1/4") << QList<int>{} << true;
    // 1/16 to 1/4 inch passes cleanly. Just outside that band, up to 1/2 inch, is a caution (row
    // 4) that still calculates.
    QTest::newRow("US orifice 1/16") << US << true << orificeSize(0.0625f, "1/16") << QList<int>{} << true;
    QTest::newRow("US orifice 0.06") << US << true << orificeSize(0.06f, "0.06") << QList<int>{4} << true;
    QTest::newRow("US orifice 0.26") << US << true << orificeSize(0.26f, "0.26") << QList<int>{4} << true;
    QTest::newRow("US orifice 1/2 is a caution") << US << true << orificeSize(0.5f, "1/2") << QList<int>{4} << true;
    // Above 1/2 inch, or zero, is an error (row 5) that blocks the calculation.
    QTest::newRow("US orifice 0.51") << US << true << orificeSize(0.51f, "0.51") << QList<int>{5} << false;
    QTest::newRow("US orifice 0") << US << true << orificeSize(0, "0") << QList<int>{5} << false;
    // Millimetres from the typed text in metric units.
    QTest::newRow("metric orifice 1.5 mm") << Metric << true << orificeSize(1.5f, "1.5") << QList<int>{} << true;
    // The metric bands are 1.5 to 6.5 mm clean and up to 12.5 mm as a caution. Above 12.5 mm, or
    // an empty text, is an error.
    QTest::newRow("metric orifice 1.4 mm") << Metric << true << orificeSize(1.4f, "1.4") << QList<int>{4} << true;
    QTest::newRow("metric orifice 6.5 mm") << Metric << true << orificeSize(6.5f, "6.5") << QList<int>{} << true;
    QTest::newRow("metric orifice 6.6 mm") << Metric << true << orificeSize(6.6f, "6.6") << QList<int>{4} << true;
    QTest::newRow("metric orifice 12.5 mm") << Metric << true << orificeSize(12.5f, "12.5") << QList<int>{4}
                                            << true;
    QTest::newRow("metric orifice 12.6 mm") << Metric << true << orificeSize(12.6f, "12.6") << QList<int>{5}
                                            << false;
    QTest::newRow("metric orifice empty") << Metric << true << orificeSize(0, "") << QList<int>{5} << false;

    // Rows 7 and 6: orifice spacing.
    QTest::newRow("US spacing 1 ft") << US << true << spacing(1, "1") << QList<int>{} << true;
    // 1 to 8 ft passes cleanly. Outside that band the spacing is only a caution (row 6), and the
    // calculation still runs.
    QTest::newRow("US spacing 0.99 ft") << US << true << spacing(0.99f, "0.99") << QList<int>{6} << true;
    QTest::newRow("US spacing 8 ft") << US << true << spacing(8, "8") << QList<int>{} << true;
    QTest::newRow("US spacing 8.01 ft") << US << true << spacing(8.01f, "8.01") << QList<int>{6} << true;
    // A spacing of 100 equals the sample's lateral. It is still a caution, through the 8 ft limit,
    // and not an error. One foot more gives the error of row 7.
    QTest::newRow("spacing equal to the lateral") << US << true << spacing(100, "100") << QList<int>{6} << true;
    QTest::newRow("spacing beyond the lateral") << US << true << spacing(101, "101") << QList<int>{7} << false;
    QTest::newRow("spacing 0") << US << true << spacing(0, "0") << QList<int>{7} << false;
    // Regression: the typed "30.3" read in double lies above the stored single 30.3
    // (30.2999992...); typed and stored are compared as singles in both unit systems.
    QTest::newRow("metric spacing typed equal to a 30.3 m lateral")
        << Metric << true << both(lateralLength(30.3f, "30.3"), spacing(30.3f, "30.3")) << QList<int>{6} << true;
    // The US row covers the same rounding in feet.
    QTest::newRow("US spacing typed equal to a 30.3 ft lateral")
        << US << true << both(lateralLength(30.3f, "30.3"), spacing(30.3f, "30.3")) << QList<int>{6} << true;
    // 30.7 rounds the other way: the single 30.7f lies above the double 30.7. A typed-equal
    // spacing must pass here as well.
    QTest::newRow("metric spacing typed equal to a 30.7 m lateral")
        << Metric << true << both(lateralLength(30.7f, "30.7"), spacing(30.7f, "30.7")) << QList<int>{6} << true;
    QTest::newRow("metric spacing just beyond a 30.3 m lateral")
        << Metric << true << both(lateralLength(30.3f, "30.3"), spacing(30.31f, "30.31")) << QList<int>{7} << false;
    QTest::newRow("metric spacing 0.3 m") << Metric << true << spacing(0.3f, "0.3") << QList<int>{} << true;
    // The metric band is 0.3 to 2.4 m. 0.29 and 2.41 are cautions.
    QTest::newRow("metric spacing 0.29 m") << Metric << true << spacing(0.29f, "0.29") << QList<int>{6} << true;
    QTest::newRow("metric spacing 2.4 m") << Metric << true << spacing(2.4f, "2.4") << QList<int>{} << true;
    QTest::newRow("metric spacing 2.41 m") << Metric << true << spacing(2.41f, "2.41") << QList<int>{6} << true;
    // 9999 spacings of 1/32 ft make 10,000 orifices, the most one lateral may have.
    QTest::newRow("10,000 orifices") << US << true
                                     << both(lateralLength(312.46875f, "312.46875"), spacing(0.03125f, "0.03125"))
                                     << QList<int>{6} << true;
    // 312.5 / 0.03125 = 10,000 spacings, plus one orifice = 10,001. That is one past the most, so
    // row 7 becomes an error.
    QTest::newRow("10,001 orifices") << US << true
                                     << both(lateralLength(312.5f, "312.5"), spacing(0.03125f, "0.03125"))
                                     << QList<int>{7} << false;
    // 100 / 0.00001 + 1 gives about ten million orifices on the sample's lateral.
    QTest::newRow("tiny spacing") << US << true << spacing(0.00001f, "0.00001") << QList<int>{7} << false;

    // Rows 9 and 8: residual head.
    QTest::newRow("US head 10 ft") << US << true << residualHead(10, "10") << QList<int>{} << true;
    // Up to 10 ft or 3 m is clean. Above that is a caution (row 8). A head of 0 is the error of
    // row 9.
    QTest::newRow("US head 10.1 ft") << US << true << residualHead(10.1f, "10.1") << QList<int>{8} << true;
    QTest::newRow("metric head 3 m") << Metric << true << residualHead(3, "3") << QList<int>{} << true;
    QTest::newRow("metric head 3.1 m") << Metric << true << residualHead(3.1f, "3.1") << QList<int>{8} << true;
    QTest::newRow("head 0") << US << true << residualHead(0, "0") << QList<int>{9} << false;

    // Row 21: design flow of a non-pressurized system, whose pressurized fields are never checked.
    QTest::newRow("design flow 0") << US << false << record([](SystemType& s) { s.DesignFlow = 0; })
                                   << QList<int>{21} << false;
    // Row 21 fires for zero or negative flow in either unit system.
    QTest::newRow("negative design flow") << Metric << false << record([](SystemType& s) { s.DesignFlow = -1; })
                                          << QList<int>{21} << false;
    QTest::newRow("non-pressurized ignores lateral inputs")
        << US << false << both(both(lateralLength(0, ""), spacing(0, "0")), both(residualHead(0, "0"), valve("VA-3", 7)))
        << QList<int>{24} << false;
    QTest::newRow("non-pressurized clean") << Metric << false << none << QList<int>{} << true;

    // Row 23: a note that does not stop the calculation.
    QTest::newRow("discharge assembly Other") << US << true << record([](SystemType& s) { s.DischSize = "Other"; })
                                              << QList<int>{23} << true;
    // Row 23 appears for both system types.
    QTest::newRow("discharge Other without pressure") << US << false
                                                      << record([](SystemType& s) { s.DischSize = "Other"; })
                                                      << QList<int>{23} << true;

    // Row 24: a valve needs a line after it.
    QTest::newRow("valve without post-valve line") << US << true << postValveLength(0, "0") << QList<int>{24}
                                                   << false;
    // An empty post-valve text on a non-pressurized metric project also fires row 24.
    QTest::newRow("valve with empty post-valve field") << Metric << false << postValveLength(0, "")
                                                       << QList<int>{24} << false;

    // Every check runs: errors and cautions of several rows at once.
    QTest::newRow("several rows at once")
        << US << true << both(both(valve("VB-5", 12), residualHead(0, "0")), orificeSize(0.06f, "0.06"))
        << QList<int>{0, 3, 4, 9} << false;
    // An orifice of 0.3 in, a spacing of 9 ft and a head of 11 ft are each just past a clean band.
    // Together with the Other note, none of them blocks the calculation.
    QTest::newRow("cautions and note alone still calculate")
        << US << true
        << both(both(orificeSize(0.3f, "0.3"), spacing(9, "9")),
                both(residualHead(11, "11"), record([](SystemType& s) { s.DischSize = "Other"; })))
        << QList<int>{4, 6, 8, 23} << true;
    // clang-format on
}

void TestChecks::inputRows()
{
    QFETCH(Units, metric);
    QFETCH(bool, pressurized);
    QFETCH(InputChange, change);
    QFETCH(QList<int>, rows);
    QFETCH(bool, calculates);
    // Sample and texts come from the same project, so typed and stored inputs agree. Only the
    // row's change makes them differ.
    SystemType s = pressurized ? (metric == Metric ? Samples::metricPressurized() : Samples::usPressurized())
                               : (metric == Metric ? Samples::metricNonPressurized() : Samples::usNonPressurized());
    ControlTexts t = pressurized
                         ? (metric == Metric ? Samples::metricPressurizedTexts() : Samples::usPressurizedTexts())
                         : (metric == Metric ? Samples::metricNonPressurizedTexts() : Samples::usNonPressurizedTexts());
    change(s, t);
    // Check_Parameters only checks. It returns the marks and CalculatingOK and runs no formulas.
    const InputCheck check = Check_Parameters(s, t, metric, pressurized);
    QCOMPARE(rowsOf(check.marks), rows);
    QCOMPARE(check.CalculatingOK, calculates);
    // Each marked row's stored state must match its severity in warningTable. This pins whether a
    // row counts as a caution or as an error.
    for (const int row : rows)
        QCOMPARE(check.marks.state[static_cast<std::size_t>(row)],
                 warningTable()[static_cast<std::size_t>(row)].severity);
}

// Fractions that divide by zero, negative values and values too large for a
// single are the field's own error, never a NaN or a hang in the formulas.
void TestChecks::unusableInputsNeverReachTheFormulas_data()
{
    QTest::addColumn<Units>("metric");
    QTest::addColumn<InputChange>("change");
    // The single row that must be marked as an Error for the change.
    QTest::addColumn<int>("row");
    // clang-format off
    QTest::newRow("US orifice 0/0") << US << orificeSize(kNaN, "0/0") << 5;
    QTest::newRow("US orifice 1/0") << US << orificeSize(kInf, "1/0") << 5;
    QTest::newRow("US negative orifice") << US << orificeSize(-0.125f, "-1/8") << 5;
    QTest::newRow("metric orifice 0/0") << Metric << orificeSize(kNaN, "0/0") << 5;
    QTest::newRow("metric orifice 1/0") << Metric << orificeSize(kInf, "1/0") << 5;
    QTest::newRow("metric negative orifice") << Metric << orificeSize(-3.f, "-3") << 5;
    QTest::newRow("negative spacing") << US << spacing(-5, "-5") << 7;
    QTest::newRow("spacing that is zero as a single")
        << US << spacing(0, "0." + QString(60, u'0') + "1") << 7;
    QTest::newRow("negative head") << US << residualHead(-5, "-5") << 9;
    // Fifty nines, about 1e50, exceed the largest single (about 3.4e38) and store as infinity.
    QTest::newRow("head too large for a single") << Metric << residualHead(kInf, QString(50, u'9')) << 9;
    // clang-format on
}

void TestChecks::unusableInputsNeverReachTheFormulas()
{
    QFETCH(Units, metric);
    QFETCH(InputChange, change);
    QFETCH(int, row);
    SystemType s = metric == Metric ? Samples::metricPressurized() : Samples::usPressurized();
    ControlTexts t = metric == Metric ? Samples::metricPressurizedTexts() : Samples::usPressurizedTexts();
    change(s, t);
    const SystemType before = s;
    // 150.f is the coefficient passed to every pass and calculation in this file.
    const PassResult pass = runValidationPass(s, t, metric, true, 150.f, pipes);
    QVERIFY(pass.marks.isMarked(row));
    QCOMPARE(pass.marks.state[static_cast<std::size_t>(row)], int(Error));
    QVERIFY(!pass.CalculatingOK);
    QVERIFY(!pass.ChartingOK);
    // The pass must not write results into the record. NaN never compares equal to itself, so a
    // record holding a NaN orifice size may not equal its copy. The second clause accepts that
    // case.
    QVERIFY(s == before || (std::isnan(s.OrificeSize) && std::isnan(before.OrificeSize)));
}

void TestChecks::resultRows_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<ResultChange>("change");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("charts");
    // Each row changes the quietResults record and runs only the result checks.
    const ResultChange none = [](SystemType&) {};
    // clang-format off
    QTest::newRow("quiet results") << true << none << QList<int>{} << true;

    // Rows 11 and 10: flow differential along a lateral.
    QTest::newRow("differential 10%") << true << ResultChange([](SystemType& s) { s.PercentDiff = 10; })
                                      << QList<int>{} << true;
    // Up to 10% is clean. From 10% to 15% marks row 10, and above 15% marks row 11. Both turn the
    // chart off.
    QTest::newRow("differential 10.5%") << true << ResultChange([](SystemType& s) { s.PercentDiff = 10.5f; })
                                        << QList<int>{10} << false;
    QTest::newRow("differential 15%") << true << ResultChange([](SystemType& s) { s.PercentDiff = 15; })
                                      << QList<int>{10} << false;
    QTest::newRow("differential 15.01%") << true << ResultChange([](SystemType& s) { s.PercentDiff = 15.01f; })
                                         << QList<int>{11} << false;

    // Losses against 40% of TDH (10): exactly 40% passes.
    QTest::newRow("discharge 40%") << true << ResultChange([](SystemType& s) { s.DischHL = 4; }) << QList<int>{}
                                   << true;
    // Loss rows are cautions: each marks its own row and leaves charting on.
    QTest::newRow("discharge 40.1%") << true << ResultChange([](SystemType& s) { s.DischHL = 4.01f; })
                                     << QList<int>{12} << true;
    QTest::newRow("pre-valve line 40.1%") << true << ResultChange([](SystemType& s) { s.TransHLPreV = 4.01f; })
                                          << QList<int>{13} << true;
    // A post-valve loss of 9 is 90% of TDH, and it still marks nothing.
    QTest::newRow("post-valve line is not weighed")
        << true << ResultChange([](SystemType& s) { s.TransHLPostV = 9; }) << QList<int>{} << true;
    QTest::newRow("valve 40.1%") << true << ResultChange([](SystemType& s) { s.ValveHL = 4.01f; }) << QList<int>{14}
                                 << true;
    QTest::newRow("manifold 40.1%") << true << ResultChange([](SystemType& s) { s.ManifoldHL = 4.01f; })
                                    << QList<int>{16} << true;
    QTest::newRow("lateral 40.1%") << true << ResultChange([](SystemType& s) { s.LateralHL = 4.01f; })
                                   << QList<int>{17} << true;
    QTest::newRow("flow meter 40.1%") << true << ResultChange([](SystemType& s) { s.FlowmeterHL = 4.01f; })
                                      << QList<int>{18} << true;
    QTest::newRow("add-on 40%") << true << ResultChange([](SystemType& s) { s.Addon = 4; }) << QList<int>{} << true;
    QTest::newRow("add-on 40.1%") << true << ResultChange([](SystemType& s) { s.Addon = 4.01f; }) << QList<int>{20}
                                  << true;

    // Rows 15 and 19: the maximum flow itself is already too much, and hides the loss caution.
    QTest::newRow("flow just below the valve's maximum")
        << true << ResultChange([](SystemType& s) { s.ActualFlowRate = 39.99f; }) << QList<int>{} << true;
    QTest::newRow("flow at the valve's maximum")
        << true << ResultChange([](SystemType& s) {
               s.ActualFlowRate = 40;
               s.Flowmeter = "None";
               s.ValveHL = 9;
           })
        << QList<int>{15} << false;
    QTest::newRow("flow just below the meter's maximum")
        << true << ResultChange([](SystemType& s) {
               // With no valve, the meter's limit of 50 applies alone. The meter loss of 9 is
               // hidden in the same way by row 19.
               s.ValveModel = "None";
               s.ActualFlowRate = 49.99f;
           })
        << QList<int>{} << true;
    QTest::newRow("flow at the meter's maximum")
        << true << ResultChange([](SystemType& s) {
               s.ValveModel = "None";
               s.ActualFlowRate = 50;
               s.FlowmeterHL = 9;
           })
        << QList<int>{19} << false;
    // Known to the loss law only: no flow limit.
    QTest::newRow("VB-4 has no maximum") << true << ResultChange([](SystemType& s) {
        s.ValveModel = "VB-4";
        s.Flowmeter = "None";
        s.ActualFlowRate = 99998;
    }) << QList<int>{} << true;

    // Lateral rows belong to pressurized systems only.
    QTest::newRow("non-pressurized skips lateral rows") << false << ResultChange([](SystemType& s) {
        // A differential of 20% and losses of 9 would each mark a row on a pressurized system.
        s.PercentDiff = 20;
        s.ManifoldHL = 9;
        s.LateralHL = 9;
    }) << QList<int>{} << true;

    // A TDH of 0: any positive loss is too large, a zero loss is not.
    QTest::newRow("TDH 0") << true << ResultChange([](SystemType& s) {
        // Against a TDH of 0, the zero discharge and pre-valve losses leave rows 12 and 13 quiet.
        // The positive valve loss and the remaining losses of 1 each mark their row. Charting
        // stays on.
        s.TDH = 0;
        s.DischHL = 0;
        s.TransHLPreV = 0;
        s.ValveHL = 0.1f;
    }) << QList<int>{14, 16, 17, 18, 20} << true;

    // No number at all: no row says why, but the curve stays off.
    QTest::newRow("TDH NaN") << true << ResultChange([](SystemType& s) { s.TDH = kNaN; }) << QList<int>{} << false;
    QTest::newRow("TDH infinite") << false << ResultChange([](SystemType& s) { s.TDH = kInf; }) << QList<int>{}
                                  << false;
    QTest::newRow("flow NaN") << true << ResultChange([](SystemType& s) { s.ActualFlowRate = kNaN; })
                              << QList<int>{} << false;
    // clang-format on
}

void TestChecks::resultRows()
{
    QFETCH(bool, pressurized);
    QFETCH(ResultChange, change);
    QFETCH(QList<int>, rows);
    QFETCH(bool, charts);
    SystemType s = quietResults();
    change(s);
    // The result checks always run with US units here. The record comes from quietResults, which
    // starts from the US pressurized sample.
    const ResultCheck check = Check_Calculations(s, US, pressurized);
    QCOMPARE(rowsOf(check.marks), rows);
    QCOMPARE(check.ChartingOK, charts);
}

void TestChecks::inputErrorLeavesTheRecordAndStopsTheChart()
{
    SystemType s = Samples::usPressurized();
    // Calculates first, so the record holds finished results. The pass that follows must neither
    // overwrite nor clear them.
    Calc_OperatingPoint(s, US, true, 150.f, pipes);
    // Zero laterals is the range error of row 2. The count has no typed text, so the sample's
    // texts still match.
    s.LateralsPerCell = 0;
    const SystemType before = s;
    const PassResult pass = runValidationPass(s, Samples::usPressurizedTexts(), US, true, 150.f, pipes);
    QCOMPARE(rowsOf(pass.marks), QList<int>{2});
    QVERIFY(!pass.CalculatingOK);
    QVERIFY(!pass.ChartingOK);
    // The earlier results are still in the record, unchanged.
    QVERIFY(s == before);
}

void TestChecks::cleanPassCalculatesAndCharts_data()
{
    QTest::addColumn<Units>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("tdh");
    // These TDH strings match the TDH rows of tst_designpoint for the same projects at C 150. A
    // pass that calculates therefore writes the same TDH as Calc_OperatingPoint.
    QTest::newRow("US pressurized") << US << true << "24.886";
    QTest::newRow("metric pressurized") << Metric << true << "8.76679";
    QTest::newRow("metric non-pressurized") << Metric << false << "11.614";
}

void TestChecks::cleanPassCalculatesAndCharts()
{
    QFETCH(Units, metric);
    QFETCH(bool, pressurized);
    QFETCH(QString, tdh);
    SystemType s = pressurized ? (metric == Metric ? Samples::metricPressurized() : Samples::usPressurized())
                               : Samples::metricNonPressurized();
    const ControlTexts t = pressurized
                               ? (metric == Metric ? Samples::metricPressurizedTexts() : Samples::usPressurizedTexts())
                               : Samples::metricNonPressurizedTexts();
    const PassResult pass = runValidationPass(s, t, metric, pressurized, 150.f, pipes);
    QVERIFY(pass.CalculatingOK);
    QVERIFY(pass.ChartingOK);
    // Printed to six significant digits, the precision of the expected strings.
    QCOMPARE(QString::number(static_cast<double>(s.TDH), 'g', 6), tdh);
}

void TestChecks::pipeMissingFromCatalogueStopsTheChart()
{
    SystemType s = Samples::usPressurized();
    // A pre-valve size absent from the catalogue passes the input checks, so the calculation runs.
    // Its loss and TDH come out NaN, and the NaN TDH keeps the chart off, as in resultRows.
    s.TransSizePreV = "2.25";
    const PassResult pass = runValidationPass(s, Samples::usPressurizedTexts(), US, true, 150.f, pipes);
    QVERIFY(pass.CalculatingOK);
    QVERIFY(!pass.ChartingOK);
    QVERIFY(std::isnan(s.TDH));
    QVERIFY(std::isnan(s.TransHLPreV));
}

// Only 15 markers can be put away again, so no pass may ever mark more rows.
void TestChecks::noPassMarksMoreRowsThanThereAreMarkers()
{
    // The sweep covers 3×3×2×2×3×2×2 = 432 passes. Each factor straddles a warning boundary, and
    // the small pipes and the large add-on push losses up. most keeps the largest count of marked
    // rows.
    std::size_t most = 0;
    const SystemType base = Samples::usPressurized();
    for (const float size : {0.0625f, 0.25f, 0.5f})
        for (const float space : {0.5f, 2.f, 9.f})
            for (const float head : {1.f, 11.f})
                for (const char* disch : {"1.00", "Other"})
                    for (const char* valve : {"None", "VA-3", "VB-6"})
                        for (const char* meter : {"None", "0.625"})
                            for (const float addon : {0.f, 50.f}) {
                                SystemType s = base;
                                s.OrificeSize = size;
                                s.OrificeSpacing = space;
                                s.ResidualHead = head;
                                s.DischSize = disch;
                                s.ValveModel = valve;
                                s.Flowmeter = meter;
                                s.Addon = addon;
                                s.LateralSize = "0.50";
                                s.TransSizePreV = "0.75";
                                s.ManifoldSize = "0.50";
                                // Spacing and head texts are printed from the swept values, so
                                // typed and stored inputs agree.
                                const ControlTexts t{"100", "", QString::number(double(space)),
                                                     QString::number(double(head)), "50"};
                                const PassResult pass = runValidationPass(s, t, US, true, 150.f, pipes);
                                most = std::max(most, pass.marks.markedRows().size());
                            }
    QVERIFY2(most <= 15, qPrintable(QString::number(most)));
    // A lower bound keeps the sweep from passing trivially on quiet records.
    QVERIFY(most >= 8); // the grid does reach busy passes
}

void TestChecks::orificeSpacingRowSaysWhyItFired_data()
{
    QTest::addColumn<Units>("metric");
    QTest::addColumn<float>("length");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<bool>("tooMany");
    // clang-format off
    // 500 / 0.04 + 1 = 12501 orifices; 150 / 0.01 + 1 = 15001.
    QTest::newRow("US, 12501 orifices")            << US     << 500.f << "0.04" << true;
    QTest::newRow("metric, 15001 orifices")        << Metric << 150.f << "0.01" << true;
    // 100 / 0.01 + 1 = 10001: one past the limit.
    QTest::newRow("US, 10001 orifices")            << US     << 100.f << "0.01" << true;
    // A zero spacing, or one longer than the lateral, keeps the table's own wording.
    QTest::newRow("US, zero spacing")              << US     << 500.f << "0"    << false;
    QTest::newRow("metric, spacing past the length") << Metric << 30.f << "31"  << false;
    // clang-format on
}

// The row's own message says the spacing is zero or longer than the laterals;
// a usable spacing that gives too many orifices is told as that.
void TestChecks::orificeSpacingRowSaysWhyItFired()
{
    QFETCH(Units, metric);
    QFETCH(float, length);
    QFETCH(QString, spacing);
    QFETCH(bool, tooMany);
    SystemType s = metric == Metric ? Samples::metricPressurized() : Samples::usPressurized();
    ControlTexts t = metric == Metric ? Samples::metricPressurizedTexts() : Samples::usPressurizedTexts();
    // Spacing is parsed from its text, so typed and stored values are the same single.
    spacingAndLength(s, t, length, spacing);
    const InputCheck check = Check_Parameters(s, t, metric, true);
    QVERIFY(check.marks.isMarked(OrificeSpacingRow));
    QVERIFY(!check.CalculatingOK);
    const QString expected =
        tooMany ? QStringLiteral("Error: The orifice spacing gives more than 10,000 orifices on a lateral.")
                : warningText(OrificeSpacingRow, metric);
    QCOMPARE(check.marks.text(OrificeSpacingRow, metric), expected);
    // The replacement text must also reach the numbered message built from all marked rows.
    QVERIFY(numberedMessage(check.marks, metric).contains(expected));
    // Other rows keep their own wording.
    QCOMPARE(check.marks.text(2, metric), warningText(2, metric));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"
