// The design point: orifice and zone figures, flows, losses, velocities,
// volumes and TDH written into the project record. Expected values are six
// significant digits; the US pressurized rows are the design's worked example,
// the others were evaluated independently with single rounding at the same points.
#include "engine/core/errors.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/formulas.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <cmath>
#include <map>

using namespace Hydraulics;

namespace {

constexpr Units US = Units::US;
constexpr Units Metric = Units::Metric;

// Widens the stored single to double before formatting, so the six digits come from the value the
// record holds.
QString sig6(double value) { return QString::number(value, 'g', 6); }

// A result field by name, as six significant digits (counts as whole numbers).
QString resultField(const SystemType& s, const QString& name)
{
    // Built once. Maps row names to members, so a data row names a field as text. Single fields
    // print through sig6, and integer counts print as whole numbers.
    static const std::map<QString, float SystemType::*> singles = {
        {"OrificeFlowRate", &SystemType::OrificeFlowRate},
        {"LateralHL", &SystemType::LateralHL},
        {"PercentDiff", &SystemType::PercentDiff},
        {"FlowRatePerOrifice", &SystemType::FlowRatePerOrifice},
        {"ActualFlowRate", &SystemType::ActualFlowRate},
        {"TransHLPreV", &SystemType::TransHLPreV},
        {"TransHLPostV", &SystemType::TransHLPostV},
        {"DischHL", &SystemType::DischHL},
        {"ManifoldHL", &SystemType::ManifoldHL},
        {"ValveHL", &SystemType::ValveHL},
        {"FlowmeterHL", &SystemType::FlowmeterHL},
        {"VelocityTransPreV", &SystemType::VelocityTransPreV},
        {"VelocityTransPostV", &SystemType::VelocityTransPostV},
        {"VolLaterals", &SystemType::VolLaterals},
        {"VolManifold", &SystemType::VolManifold},
        {"VolTransPreV", &SystemType::VolTransPreV},
        {"VolTransPostV", &SystemType::VolTransPostV},
        {"VolTotalPreV", &SystemType::VolTotalPreV},
        {"VolTotalPostV", &SystemType::VolTotalPostV},
        {"TDH", &SystemType::TDH},
        {"LateralPipeID", &SystemType::LateralPipeID},
        {"ManifoldPipeID", &SystemType::ManifoldPipeID},
        {"TransportPipeIDPreV", &SystemType::TransportPipeIDPreV},
        {"TransportPipeIDPostV", &SystemType::TransportPipeIDPostV},
    };
    static const std::map<QString, std::int64_t SystemType::*> integers = {
        {"NumberOfOrifices", &SystemType::NumberOfOrifices},
        {"NumberOfZones", &SystemType::NumberOfZones},
        {"OrificesPerZone", &SystemType::OrificesPerZone},
        {"LinesPerZone", &SystemType::LinesPerZone},
    };
    if (const auto it = singles.find(name); it != singles.end())
        return sig6(static_cast<double>(s.*(it->second)));
    if (const auto it = integers.find(name); it != integers.end())
        return QString::number(s.*(it->second));
    // An unknown name returns text that can never equal an expected value, so a misspelt field
    // fails its row instead of passing.
    return QStringLiteral("no such field ") + name;
}

// Adds one data row per field, named "prefix field", so a failure names both the project and the
// field.
void addRows(const char* prefix, Units metric, bool pressurized,
             const std::vector<std::pair<const char*, const char*>>& rows)
{
    for (const auto& [field, expected] : rows)
        QTest::addRow("%s %s", prefix, field) << metric << pressurized << QString(field) << QString(expected);
}

SystemType sampleFor(Units metric, bool pressurized)
{
    // Pressurized samples are used as they stand.
    if (pressurized)
        return metric == Metric ? Samples::metricPressurized() : Samples::usPressurized();
    SystemType s = metric == Metric ? Samples::metricNonPressurized() : Samples::usNonPressurized();
    // Results of an earlier pressurized calculation that must survive.
    s.VolLaterals = 3;
    s.VolManifold = 7;
    s.NumberOfOrifices = 21;
    s.NumberOfZones = 3;
    s.OrificeFlowRate = 9.5f;
    s.LateralHL = 0.25f;
    s.PercentDiff = 2;
    s.FlowRatePerOrifice = 0.4f;
    s.OrificesPerZone = 42;
    s.LinesPerZone = 2;
    s.ManifoldHL = 0.5f;
    return s;
}

// C 140 for US non-pressurized and 150 everywhere else, as the comments on the data rows state.
float coeffFor(Units metric, bool pressurized) { return !pressurized && metric == US ? 140.f : 150.f; }

} // namespace

class TestDesignPoint : public QObject {
    Q_OBJECT
private slots:
    void resultsOfSampleProjects_data();
    void resultsOfSampleProjects();
    void nonPressurizedLeavesLateralResultsAlone_data();
    void nonPressurizedLeavesLateralResultsAlone();
    void orificeCountIncludesBothEnds_data();
    void orificeCountIncludesBothEnds();
    void zonesShareTheLaterals_data();
    void zonesShareTheLaterals();
    void fewerThanOneZoneDosesNothing_data();
    void fewerThanOneZoneDosesNothing();
    void tooManyOrificesIsRefusedBeforeAnythingIsWritten_data();
    void tooManyOrificesIsRefusedBeforeAnythingIsWritten();
    void pipeMissingFromCatalogue();
    void emptyRunOfMissingPipeCostsNothing();
    void brokenCatalogueEntryThrowsWithoutADialog();

private:
    PipeClassType pipes;
};

void TestDesignPoint::resultsOfSampleProjects_data()
{
    QTest::addColumn<Units>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Worked example of the design, C 150.
    // clang-format off
    addRows("US pressurized", US, true,
            {{"NumberOfOrifices", "21"},       {"NumberOfZones", "3"},          {"LateralPipeID", "1.61"},
             {"ManifoldPipeID", "2.067"},      {"TransportPipeIDPreV", "2.067"}, {"TransportPipeIDPostV", "2.067"},
             {"OrificeFlowRate", "9.13299"},   {"LateralHL", "0.227374"},       {"PercentDiff", "1.96438"},
             {"FlowRatePerOrifice", "0.433238"}, {"OrificesPerZone", "42"},     {"LinesPerZone", "2"},
             {"ActualFlowRate", "18.266"},     {"TransHLPreV", "1.24016"},      {"TransHLPostV", "0.310039"},
             {"DischHL", "2.33552"},           {"ManifoldHL", "0.034401"},      {"ValveHL", "5.73853"},
             {"FlowmeterHL", "0"},             {"VelocityTransPreV", "1.75359"}, {"VelocityTransPostV", "1.75359"},
             {"VolLaterals", "21.1509"},       {"VolManifold", "3.48624"},      {"VolTransPreV", "34.8624"},
             {"VolTransPostV", "8.7156"},      {"VolTotalPreV", "34.8624"},     {"VolTotalPostV", "33.3527"},
             {"TDH", "24.886"}});
    // Results in L/s, m, m/s and litres; inside diameters stay in inches.
    addRows("metric pressurized", Metric, true,
            {{"NumberOfOrifices", "21"},        {"NumberOfZones", "3"},           {"LateralPipeID", "1.61"},
             {"ManifoldPipeID", "2.067"},       {"OrificeFlowRate", "0.58073"},   {"LateralHL", "0.0692026"},
             {"PercentDiff", "1.99261"},        {"FlowRatePerOrifice", "0.0275457"}, {"OrificesPerZone", "42"},
             {"LinesPerZone", "2"},             {"ActualFlowRate", "1.16146"},    {"TransHLPreV", "0.377474"},
             {"TransHLPostV", "0.0943685"},     {"DischHL", "0.7231"},            {"ManifoldHL", "0.0104708"},
             {"ValveHL", "1.76907"},            {"FlowmeterHL", "0.7231"},        {"VelocityTransPreV", "0.538693"},
             {"VelocityTransPostV", "0.538693"}, {"VolLaterals", "78.8039"},      {"VolManifold", "12.989"},
             {"VolTransPreV", "129.89"},        {"VolTransPostV", "32.4726"},     {"VolTotalPreV", "129.89"},
             {"VolTotalPostV", "124.265"},      {"TDH", "8.76679"}});
    // C 140; the post-valve line is empty.
    addRows("US non-pressurized", US, false,
            {{"ActualFlowRate", "30"},     {"TransHLPreV", "17.8489"},       {"TransHLPostV", "0"},
             {"DischHL", "2.7"},           {"ValveHL", "0"},                 {"FlowmeterHL", "6.3"},
             {"VelocityTransPreV", "4.74717"}, {"VolTransPreV", "31.7263"}, {"VolTransPostV", "0"},
             {"VolTotalPreV", "31.7263"},  {"VolTotalPostV", "10"},          {"TDH", "43.8489"}});
    // The valve's loss counts without a pressurized system too.
    addRows("metric non-pressurized", Metric, false,
            {{"ActualFlowRate", "2"},          {"TransHLPreV", "1.71942"},        {"TransHLPostV", "1.15982"},
             {"DischHL", "0.612606"},          {"ValveHL", "2.28593"},            {"FlowmeterHL", "0.836207"},
             {"VelocityTransPreV", "0.927614"}, {"VelocityTransPostV", "1.52896"}, {"VolTransPreV", "216.484"},
             {"VolTransPostV", "26.268"},      {"VolTotalPreV", "216.484"},       {"VolTotalPostV", "36.268"},
             {"TDH", "11.614"}});
    // clang-format on
}

void TestDesignPoint::resultsOfSampleProjects()
{
    QFETCH(Units, metric);
    QFETCH(bool, pressurized);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // Each row calculates a fresh sample, so the fields are independent of one another and of row
    // order.
    SystemType s = sampleFor(metric, pressurized);
    Calc_OperatingPoint(s, metric, pressurized, coeffFor(metric, pressurized), pipes);
    QCOMPARE(resultField(s, field), expected);
}

void TestDesignPoint::nonPressurizedLeavesLateralResultsAlone_data()
{
    QTest::addColumn<Units>("metric");
    QTest::newRow("US") << US;
    QTest::newRow("metric") << Metric;
}

void TestDesignPoint::nonPressurizedLeavesLateralResultsAlone()
{
    QFETCH(Units, metric);
    const SystemType before = sampleFor(metric, false);
    SystemType s = before;
    // A non-pressurized calculation takes the design flow as its flow and leaves every lateral and
    // manifold figure as it found it.
    Calc_OperatingPoint(s, metric, false, 150.f, pipes);
    QCOMPARE(s.ActualFlowRate, s.DesignFlow);
    QCOMPARE(s.NumberOfOrifices, before.NumberOfOrifices);
    QCOMPARE(s.NumberOfZones, before.NumberOfZones);
    QCOMPARE(s.OrificeFlowRate, before.OrificeFlowRate);
    QCOMPARE(s.LateralHL, before.LateralHL);
    QCOMPARE(s.PercentDiff, before.PercentDiff);
    QCOMPARE(s.FlowRatePerOrifice, before.FlowRatePerOrifice);
    QCOMPARE(s.OrificesPerZone, before.OrificesPerZone);
    QCOMPARE(s.LinesPerZone, before.LinesPerZone);
    QCOMPARE(s.ManifoldHL, before.ManifoldHL);
    QCOMPARE(s.VolLaterals, before.VolLaterals);
    QCOMPARE(s.VolManifold, before.VolManifold);
    // The lifts and heads of the other system type stay out of TDH.
    s.ManifoldLift = 1000;
    s.ResidualHead = 1000;
    const float tdh = s.TDH;
    Calc_OperatingPoint(s, metric, false, 150.f, pipes);
    QCOMPARE(s.TDH, tdh);
}

void TestDesignPoint::orificeCountIncludesBothEnds_data()
{
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("100 ft every 5 ft") << 100.f << 5.f << qint64(21);
    // The count is the whole number of spacings plus one. For example, 97 / 5 = 19.4, which gives
    // 19 spacings and 20 orifices. A lateral of 0 still has its single end orifice.
    QTest::newRow("97 ft every 5 ft: last piece has no orifice") << 97.f << 5.f << qint64(20);
    // 0.3 as a single is slightly above 0.3: 30 / 0.3 lies just below 100.
    QTest::newRow("30 m every 0.3 m") << 30.f << 0.3f << qint64(100);
    QTest::newRow("spacing equal to the length") << 100.f << 100.f << qint64(2);
    QTest::newRow("lateral of 0") << 0.f << 5.f << qint64(1);
}

void TestDesignPoint::orificeCountIncludesBothEnds()
{
    QFETCH(float, length);
    QFETCH(float, spacing);
    QFETCH(qint64, expected);
    // orificeCount returns a double. The full calculation on the metric sample must write the same
    // count as an integer.
    QCOMPARE(orificeCount(length, spacing), static_cast<double>(expected));
    SystemType s = Samples::metricPressurized();
    s.LateralLength = length;
    s.OrificeSpacing = spacing;
    Calc_OperatingPoint(s, Metric, true, 150.f, pipes);
    QCOMPARE(s.NumberOfOrifices, expected);
}

void TestDesignPoint::zonesShareTheLaterals_data()
{
    QTest::addColumn<QString>("valve");
    QTest::addColumn<qint64>("laterals");
    QTest::addColumn<qint64>("zones");
    QTest::addColumn<qint64>("linesPerZone");
    // VA-3 shares 6 laterals among 3 zones, 2 lines each. No valve puts all 6 laterals in 1 zone,
    // and VB-5 gives 10 / 5 = 2.
    QTest::newRow("6 laterals on VA-3") << "VA-3" << qint64(6) << qint64(3) << qint64(2);
    QTest::newRow("no valve: one zone with every lateral") << "None" << qint64(6) << qint64(1) << qint64(6);
    QTest::newRow("10 laterals on VB-5") << "VB-5" << qint64(10) << qint64(5) << qint64(2);
    // Known to the loss law only: one zone holding every lateral of the cell.
    QTest::newRow("VB-3 keeps one zone") << "VB-3" << qint64(6) << qint64(1) << qint64(6);
}

void TestDesignPoint::zonesShareTheLaterals()
{
    QFETCH(QString, valve);
    QFETCH(qint64, laterals);
    QFETCH(qint64, zones);
    QFETCH(qint64, linesPerZone);
    SystemType s = Samples::usPressurized();
    s.ValveModel = valve;
    s.LateralsPerCell = laterals;
    Calc_OperatingPoint(s, US, true, 150.f, pipes);
    QCOMPARE(s.NumberOfZones, zones);
    QCOMPARE(s.LinesPerZone, linesPerZone);
    QCOMPARE(s.OrificesPerZone, linesPerZone * s.NumberOfOrifices);
    // The flow is taken per zone, from lines per zone, not from every lateral of the cell.
    QCOMPARE(s.ActualFlowRate, Calc_FlowRateCalc(linesPerZone, s.OrificeFlowRate, US));
}

void TestDesignPoint::fewerThanOneZoneDosesNothing_data()
{
    QTest::addColumn<qint64>("zones");
    QTest::newRow("no zone") << qint64(0);
    QTest::newRow("negative zone count") << qint64(-2);
}

void TestDesignPoint::fewerThanOneZoneDosesNothing()
{
    QFETCH(qint64, zones);
    // Zero or negative zones give 0 lines and 0 orifices, with no division. Three zones give 6 / 3
    // = 2 lines and 2 × 21 = 42 orifices.
    const ZoneFigures z = zoneFigures(6, zones, 21);
    QCOMPARE(z.LinesPerZone, qint64(0));
    QCOMPARE(z.OrificesPerZone, qint64(0));
    const ZoneFigures three = zoneFigures(6, 3, 21);
    QCOMPARE(three.LinesPerZone, qint64(2));
    QCOMPARE(three.OrificesPerZone, qint64(42));
}

void TestDesignPoint::tooManyOrificesIsRefusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<bool>("refused");
    // 9999 spacings of 1/32 ft: exactly 10,000 orifices.
    QTest::newRow("10,000 orifices") << 312.46875f << 0.03125f << false;
    QTest::newRow("10,001 orifices") << 312.5f << 0.03125f << true;
    QTest::newRow("zero spacing") << 100.f << 0.f << true;
    // 0 / 0 has no count at all, and it is refused like any zero spacing.
    QTest::newRow("zero spacing on an empty lateral") << 0.f << 0.f << true;
}

void TestDesignPoint::tooManyOrificesIsRefusedBeforeAnythingIsWritten()
{
    QFETCH(float, length);
    QFETCH(float, spacing);
    QFETCH(bool, refused);
    SystemType s = Samples::usPressurized();
    s.LateralLength = length;
    s.OrificeSpacing = spacing;
    const SystemType before = s;
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, Calc_OperatingPoint(s, US, true, 150.f, pipes));
        // The throw comes before any field is written, so the record equals its copy.
        QVERIFY(s == before);
    } else {
        Calc_OperatingPoint(s, US, true, 150.f, pipes);
        // Exactly 10,000 orifices is the highest count allowed.
        QCOMPARE(s.NumberOfOrifices, MaxOrificesPerLateral);
        QVERIFY(std::isfinite(s.TDH));
    }
}

void TestDesignPoint::pipeMissingFromCatalogue()
{
    SystemType s = Samples::usPressurized();
    // A post-valve class absent from the catalogue gives the diameter -1. The post-valve loss,
    // velocity and volume are NaN, and they carry NaN into TDH.
    s.TransPCPostV = "999";
    Calc_OperatingPoint(s, US, true, 150.f, pipes);
    QCOMPARE(s.TransportPipeIDPostV, -1.f);
    QVERIFY(std::isnan(s.TransHLPostV));
    QVERIFY(std::isnan(s.VelocityTransPostV));
    QVERIFY(std::isnan(s.VolTransPostV));
    QVERIFY(std::isnan(s.TDH));
    // The runs whose pipes are known keep their figures.
    QCOMPARE(sig6(s.TransHLPreV), QString("1.24016"));
    QCOMPARE(sig6(s.ActualFlowRate), QString("18.266"));
}

void TestDesignPoint::emptyRunOfMissingPipeCostsNothing()
{
    SystemType s = Samples::usPressurized();
    // A zero-length post-valve run with no valve and an unknown pipe still reports the diameter
    // -1. Its loss and volume are 0, so TDH and the total stay finite.
    s.ValveModel = "None";
    s.TransLengthPostV = 0;
    s.TransPCPostV = "";
    s.TransSizePostV = "";
    Calc_OperatingPoint(s, US, true, 150.f, pipes);
    QCOMPARE(s.TransportPipeIDPostV, -1.f);
    QCOMPARE(s.TransHLPostV, 0.f);
    QCOMPARE(s.VolTransPostV, 0.f);
    QVERIFY(std::isfinite(s.TDH));
    QVERIFY(std::isfinite(s.VolTotalPostV));
}

void TestDesignPoint::brokenCatalogueEntryThrowsWithoutADialog()
{
    // After the throw, the test reads the message and error-report lists of services.
    ScriptedServices services;
    PipeClassType broken;
    // Fewer diameters than sizes: only reachable by breaking the catalogue's invariant.
    broken.USPipeClasses.push_back(PipeType{"Broken", {"1.00", "2.00"}, {"1.1"}});
    broken.USPipeNames.append("Broken");
    SystemType s = Samples::usPressurized();
    s.LateralPC = "Broken";
    // "2.00" is the second size, and the broken class has only one diameter. The diameter lookup
    // runs past its list, which raises OutOfBoundsException.
    s.LateralSize = "2.00";
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, Calc_OperatingPoint(s, US, true, 150.f, broken));
    // A calculation reports through its caller, never with a box of its own.
    QVERIFY(services.messages.isEmpty());
    QVERIFY(services.errorReports.isEmpty());
}

QTEST_GUILESS_MAIN(TestDesignPoint)
#include "tst_designpoint.moc"
