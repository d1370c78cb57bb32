#include "engine/hydraulics/checks.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/formulas.h"

#include <cmath>

namespace Hydraulics {

namespace {

// Zero, negative, infinite and not-a-number sizes, spacings and heads are all
// unusable: the formulas would divide by them or take their root.
bool usable(double value) { return value > 0 && std::isfinite(value); }

// Loss tests compare a loss with the total dynamic head; a TDH of 0 makes any
// positive loss count as too large.
bool aboveFortyPercent(float loss, float tdh) { return static_cast<double>(loss) / static_cast<double>(tdh) > 0.4; }

} // namespace

InputCheck Check_Parameters(const SystemType& sys, const ControlTexts& texts, Units units, bool pressurized)
{
    InputCheck result;
    const bool metric = isMetric(units);
    const std::int64_t zones = Calc_ValvePorts(sys.ValveModel);

    if (pressurized) {
        const std::int64_t remainder = zones < 1 ? sys.LateralsPerCell : sys.LateralsPerCell % zones;
        if (remainder != 0) {
            result.marks.mark(0);
            result.marks.mark(3);
        }

        // The lengths are summed as the single a typed total would be, so a lift
        // typed equal to the total length passes.
        if (sys.ManifoldLift >
            Num::toSingle(static_cast<double>(sys.TransLengthPreV) + static_cast<double>(sys.TransLengthPostV)))
            result.marks.mark(1);

        if (sys.LateralsPerCell <= 0 || sys.LateralsPerCell > MaxLateralsPerCell)
            result.marks.mark(2);

        const double lateralLength = Num::parse(texts.LateralLength);
        if (lateralLength == 0 || lateralLength > (metric ? 150.0 : 500.0))
            result.marks.mark(22);

        const double orificeSize = metric ? static_cast<double>(Globals::StringDivision(texts.OrificeSize))
                                          : static_cast<double>(sys.OrificeSize);
        if (!usable(orificeSize) || !usable(sys.OrificeSize) || orificeSize > (metric ? MetricOrificeErrorMm : 0.5))
            result.marks.mark(5);
        else if (metric ? orificeSize < MetricOrificeCautionLowMm || orificeSize > MetricOrificeCautionHighMm
                        : orificeSize < 0.0625 || orificeSize > 0.25)
            result.marks.mark(4);

        const double spacing = Num::parse(texts.OrificeSpacing);
        // Against the stored length the typed spacing is read as the single it
        // is stored as: "30.3" in both fields is no error.
        const bool spacingUnusable = !usable(spacing) || !usable(sys.OrificeSpacing) ||
                                     Num::parseSingle(texts.OrificeSpacing) > sys.LateralLength;
        if (spacingUnusable ||
            !(orificeCount(sys.LateralLength, sys.OrificeSpacing) <= static_cast<double>(MaxOrificesPerLateral))) {
            result.marks.mark(OrificeSpacingRow);
            result.marks.tooManyOrifices = !spacingUnusable;
        } else if (metric ? spacing < 0.3 || spacing > 2.4 : spacing < 1 || spacing > 8)
            result.marks.mark(6);

        const double residualHead = Num::parse(texts.ResidualHead);
        if (!usable(residualHead) || !usable(sys.ResidualHead))
            result.marks.mark(9);
        else if (residualHead > (metric ? 3.0 : 10.0))
            result.marks.mark(8);
    } else {
        if (!(sys.DesignFlow > 0))
            result.marks.mark(21);
    }

    // Its loss is not in the catalogue: the user enters it as the add-on loss.
    if (sys.DischSize == QStringLiteral("Other"))
        result.marks.mark(23);

    if (zones != 1 && Num::parse(texts.TransLenPostV) == 0)
        result.marks.mark(24);

    result.CalculatingOK = !result.marks.hasError();
    return result;
}

ResultCheck Check_Calculations(const SystemType& sys, Units units, bool pressurized)
{
    ResultCheck result;
    const float tdh = sys.TDH;

    if (pressurized) {
        if (sys.PercentDiff > 15)
            result.marks.mark(11);
        else if (sys.PercentDiff > 10)
            result.marks.mark(10);
        if (aboveFortyPercent(sys.ManifoldHL, tdh))
            result.marks.mark(16);
        if (aboveFortyPercent(sys.LateralHL, tdh))
            result.marks.mark(17);
    }

    if (aboveFortyPercent(sys.DischHL, tdh))
        result.marks.mark(12);
    // Only the line before the valve is weighed against TDH.
    if (aboveFortyPercent(sys.TransHLPreV, tdh))
        result.marks.mark(13);

    const double flow = sys.ActualFlowRate;
    if (flow >= static_cast<double>(Calc_ValveMaxFlow(sys.ValveModel, units)))
        result.marks.mark(15);
    else if (aboveFortyPercent(sys.ValveHL, tdh))
        result.marks.mark(14);

    if (flow >= static_cast<double>(Calc_FlowmeterMaxFlow(sys.Flowmeter, units)))
        result.marks.mark(19);
    else if (aboveFortyPercent(sys.FlowmeterHL, tdh))
        result.marks.mark(18);

    if (aboveFortyPercent(sys.Addon, tdh))
        result.marks.mark(20);

    // Every error row is a reason to leave the system curve off; so is a head
    // or flow that is no number at all (a pipe missing from the catalogue).
    result.ChartingOK = !result.marks.hasError() && std::isfinite(tdh) && std::isfinite(sys.ActualFlowRate);
    return result;
}

PassResult runValidationPass(SystemType& sys, const ControlTexts& texts, Units units, bool pressurized, float coeff,
                             const PipeClassType& pipes)
{
    PassResult pass;
    const InputCheck inputs = Check_Parameters(sys, texts, units, pressurized);
    pass.marks = inputs.marks;
    pass.CalculatingOK = inputs.CalculatingOK;
    if (!inputs.CalculatingOK)
        return pass;

    Calc_OperatingPoint(sys, units, pressurized, coeff, pipes);
    const ResultCheck results = Check_Calculations(sys, units, pressurized);
    pass.marks.add(results.marks);
    pass.ChartingOK = results.ChartingOK;
    return pass;
}

} // namespace Hydraulics
