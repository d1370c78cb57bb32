/*
 * Builds a system curve as a table of flow and head points. The first point is at zero flow and
 * holds only the static lift. Each further point comes from scaling by one of the multipliers
 * after the first. Pressurized systems scale the residual head and derive flow from the orifice
 * calculation; others scale the design flow. Each point's head is the lift plus pipe, fitting and
 * add-on losses. Any exception is reported together with the stage reached, and no curve is
 * returned.
 */
#include "pumpchart/systemcurve.h"

#include "core/errorreporting.h"
#include "core/numbers.h"
#include "hydraulics/formulas.h"

#include <cmath>

namespace PumpChart {

namespace {

// Scales the add-on loss with the square of the flow's ratio to the actual flow rate. For example,
// Addon 4, ActualFlowRate 100 and flow 50 give a ratio of 0.5 and a loss of 4 × 0.25 = 1.
float addonLoss(const SystemType& sys, float flow)
{
    // Before any design point ActualFlowRate is 0: no ratio exists, and
    // 0 x infinity must not turn the whole curve into NaN.
    if (sys.Addon == 0 || sys.ActualFlowRate == 0 || !std::isfinite(sys.ActualFlowRate))
        return 0;
    const double ratio = static_cast<double>(flow) / static_cast<double>(sys.ActualFlowRate);
    return Num::toSingle(static_cast<double>(sys.Addon) * (ratio * ratio));
}

} // namespace

std::optional<Curve> Chart_CalcSystemCurve(const SystemType& sys, bool pressurized, std::int64_t metricFlag,
                                           float coeff)
{
    // Records the stage reached for the error report: 0 before the loop and 1 inside it.
    std::int64_t spot = 0;
    try {
        Curve rows;
        rows.reserve(SystemCurveMultipliers.size());
        // The row for the first multiplier is fixed at zero flow with lift only, so the loop
        // starts at index 1.
        rows.push_back({0.0f, pressurized ? sys.ManifoldLift : sys.DischargeLift});

        spot = 1;
        for (std::size_t k = 1; k < SystemCurveMultipliers.size(); ++k) {
            const double m = SystemCurveMultipliers[k];
            float flow = 0;
            float residual = 0;
            OrificeCalcType lateral;
            if (pressurized) {
                // The residual head is scaled first, and the orifice flow at that head times
                // LinesPerZone gives this point's flow.
                residual = Num::toSingle(static_cast<double>(sys.ResidualHead) * m);
                lateral = Hydraulics::Calc_OrificeCalc(sys.NumberOfOrifices, sys.OrificeSize, sys.OrificeSpacing,
                                                       residual, sys.LateralPipeID, coeff, metricFlag);
                flow = Hydraulics::Calc_FlowRateCalc(sys.LinesPerZone, lateral.OrificeFlowRate, metricFlag);
            } else {
                flow = Num::toSingle(static_cast<double>(sys.DesignFlow) * m);
            }

            const float discharge = Hydraulics::Calc_DischargeHLCalc(sys.DischSize, flow, metricFlag);
            const float transportBefore =
                Hydraulics::Calc_HeadLoss(flow, sys.TransLengthPreV, sys.TransportPipeIDPreV, coeff, metricFlag);
            const float valve = Hydraulics::Calc_ValveHLCalc(sys.ValveModel, flow, metricFlag);
            const float transportAfter =
                Hydraulics::Calc_HeadLoss(flow, sys.TransLengthPostV, sys.TransportPipeIDPostV, coeff, metricFlag);
            const float meter = Hydraulics::Calc_FlowmeterHLCalc(sys.Flowmeter, flow, metricFlag);
            const float addon = addonLoss(sys, flow);

            // Summed in single precision in this order; the figures depend on it.
            float losses = discharge + transportBefore;
            losses = losses + valve;
            losses = losses + transportAfter;
            float head = 0;
            // Only pressurized systems add manifold loss, which is taken at half the flow, along
            // with lateral loss and the scaled residual head. Gravity systems start from
            // DischargeLift instead.
            if (pressurized) {
                const float manifold = Hydraulics::Calc_HeadLoss(Num::toSingle(static_cast<double>(flow) / 2),
                                                                 sys.ManifoldLength, sys.ManifoldPipeID, coeff,
                                                                 metricFlag);
                head = sys.ManifoldLift + losses;
                head = head + manifold;
                head = head + lateral.LateralHL;
                head = head + residual;
            } else {
                head = sys.DischargeLift + losses;
            }
            // Meter and add-on losses are added last for both kinds of system.
            head = head + meter;
            head = head + addon;
            rows.push_back({flow, head});
        }
        return rows;
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Chart_CalcSystemCurve"), spot);
        return std::nullopt;
    }
}

} // namespace PumpChart
