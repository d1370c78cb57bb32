#pragma once
// The exact tier of the number tests: every result field of the sample
// projects and of laterals of 1,000 and 10,000 orifices, singles as their
// exact bits, after one validation pass, with the system curve of each. The
// six-digit tier says the numbers are right; this one says they have not
// moved by a single unit in the last place since the golden file was written.
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "engine/pumpchart/systemcurve.h"
#include "support/sampleprojects.h"

#include <QByteArray>
#include <bit>
#include <cstdint>
#include <optional>

namespace ExactResults {

inline QByteArray bits(float value)
{
    return "0x" + QByteArray::number(std::bit_cast<std::uint32_t>(value), 16).rightJustified(8, '0') + " (" +
           QByteArray::number(static_cast<double>(value), 'g', 9) + ')';
}

struct Case {
    const char* name;
    SystemType project;
    Hydraulics::ControlTexts texts;
    bool metric;
    bool pressurized;
    float coeff;
};

// The worked US project with laterals of another length and spacing, as the
// benchmarks run it.
inline Case longLateral(const char* name, float length, float spacing, const char* lengthText, const char* spacingText)
{
    SystemType s = Samples::usPressurized();
    s.LateralLength = length;
    s.OrificeSpacing = spacing;
    return {name, s, {lengthText, "1/8", spacingText, "5", "50"}, false, true, 150.f};
}

inline QList<Case> cases()
{
    return {
        {"US pressurized", Samples::usPressurized(), Samples::usPressurizedTexts(), false, true, 150.f},
        {"metric pressurized", Samples::metricPressurized(), Samples::metricPressurizedTexts(), true, true, 150.f},
        {"US non-pressurized", Samples::usNonPressurized(), Samples::usNonPressurizedTexts(), false, false, 140.f},
        {"metric non-pressurized", Samples::metricNonPressurized(), Samples::metricNonPressurizedTexts(), true, false,
         150.f},
        longLateral("1,000 orifices", 499.5f, 0.5f, "499.5", "0.5"),
        // 9999 spacings of 1/32 ft: the most orifices a lateral may have.
        longLateral("10,000 orifices", 312.46875f, 0.03125f, "312.46875", "0.03125"),
    };
}

// The whole dump. The first line names the command that writes it again.
inline QByteArray dump(const QByteArray& firstLine)
{
    const PipeClassType pipes;
    QByteArray out = firstLine + '\n';
    for (Case c : cases()) {
        const Units units = c.metric ? Units::Metric : Units::US;
        const Hydraulics::PassResult pass =
            Hydraulics::runValidationPass(c.project, c.texts, units, c.pressurized, c.coeff, pipes);
        const SystemType& s = c.project;
        out += QByteArray("[") + c.name + "]\n";
        auto single = [&out](const char* field, float value) { out += field + QByteArray(" ") + bits(value) + '\n'; };
        auto integer = [&out](const char* field, std::int64_t value) {
            out += field + QByteArray(" ") + QByteArray::number(static_cast<qlonglong>(value)) + '\n';
        };
        integer("CalculatingOK", pass.CalculatingOK);
        integer("ChartingOK", pass.ChartingOK);
        QByteArray marks;
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row)
            marks += QByteArray::number(pass.marks.state[static_cast<std::size_t>(row)]);
        out += "Marks " + marks + '\n';
        single("FlowRatePerOrifice", s.FlowRatePerOrifice);
        integer("OrificesPerZone", s.OrificesPerZone);
        single("ActualFlowRate", s.ActualFlowRate);
        integer("LinesPerZone", s.LinesPerZone);
        single("LateralHL", s.LateralHL);
        single("ValveHL", s.ValveHL);
        single("ManifoldHL", s.ManifoldHL);
        single("TransHLPreV", s.TransHLPreV);
        single("TransHLPostV", s.TransHLPostV);
        single("DischHL", s.DischHL);
        single("FlowmeterHL", s.FlowmeterHL);
        single("TDH", s.TDH);
        integer("NumberOfOrifices", s.NumberOfOrifices);
        integer("NumberOfZones", s.NumberOfZones);
        single("LateralPipeID", s.LateralPipeID);
        single("ManifoldPipeID", s.ManifoldPipeID);
        single("TransportPipeIDPreV", s.TransportPipeIDPreV);
        single("TransportPipeIDPostV", s.TransportPipeIDPostV);
        single("OrificeFlowRate", s.OrificeFlowRate);
        single("PercentDiff", s.PercentDiff);
        single("VelocityTransPreV", s.VelocityTransPreV);
        single("VelocityTransPostV", s.VelocityTransPostV);
        single("VolTransPreV", s.VolTransPreV);
        single("VolTransPostV", s.VolTransPostV);
        single("VolManifold", s.VolManifold);
        single("VolLaterals", s.VolLaterals);
        single("VolTotalPreV", s.VolTotalPreV);
        single("VolTotalPostV", s.VolTotalPostV);
        const std::optional<PumpChart::Curve> curve =
            PumpChart::Chart_CalcSystemCurve(s, c.pressurized, units, c.coeff);
        if (!curve) {
            out += "SystemCurve none\n";
            continue;
        }
        for (std::size_t row = 0; row < curve->size(); ++row)
            out += "SystemCurve " + QByteArray::number(static_cast<qulonglong>(row)) + ' ' + bits((*curve)[row][0]) +
                   ' ' + bits((*curve)[row][1]) + '\n';
    }
    return out;
}

// Where the golden file lives, and the one command that writes it again.
inline const char* const goldenPath = TARVOSEL_SOURCE_DIR "/tests/hydraulics/data/exact_results.txt";
inline const QByteArray regenerateLine =
    "# Exact results. Written by: cmake --build build/asan -t regenerate_exact_results";

} // namespace ExactResults
