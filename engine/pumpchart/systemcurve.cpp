/*
 * Builds the system curve one row per multiplier. For a pressurized system the multiplier scales
 * the residual head, and the flow is derived from it through the orifice and lateral calculations.
 * For any other system it scales the design flow directly. The losses at that flow are then summed
 * onto the static lift. Row 0 is zero flow at the manifold or discharge lift.
 * ErrorReportingProperties::guarded wraps the work, with spot marking progress for the report.
 */
#include "engine/pumpchart/systemcurve.h"

#include "engine/core/errorreporting.h"
#include "engine/core/numbers.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/formulas.h"

#include <cmath>

namespace PumpChart {

namespace {

// Add-on loss grows with the square of flow over ActualFlowRate. With Addon 4 and ActualFlowRate
// 20, a flow of 40 gives a ratio of 2 and a loss of 16.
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

std::optional<Curve> Chart_CalcSystemCurve(const SystemType& sys, bool pressurized, Units units, float coeff)
{
    return ErrorReportingProperties::guarded(
        QStringLiteral("Chart_CalcSystemCurve"), std::optional<Curve>{},
        [&](std::int64_t& spot) -> std::optional<Curve> {
            Curve rows;
            rows.reserve(SystemCurveMultipliers.size());
            rows.push_back({0.0f, pressurized ? sys.ManifoldLift : sys.DischargeLift});

            spot = 1;
            for (std::size_t k = 1; k < SystemCurveMultipliers.size(); ++k) {
                const double m = SystemCurveMultipliers[k];
                float flow = 0;
                float residual = 0;
                OrificeCalcType lateral;
                // The flow follows from the scaled residual head. Calc_OrificeCalc works out the
                // lateral at that head, and its OrificeFlowRate with LinesPerZone gives the row's
                // flow through Calc_FlowRateCalc.
                if (pressurized) {
                    residual = Num::toSingle(static_cast<double>(sys.ResidualHead) * m);
                    lateral = Hydraulics::Calc_OrificeCalc(sys.NumberOfOrifices, sys.OrificeSize, sys.OrificeSpacing,
                                                           residual, sys.LateralPipeID, coeff, units);
                    flow = Hydraulics::Calc_FlowRateCalc(sys.LinesPerZone, lateral.OrificeFlowRate, units);
                } else {
                    flow = Num::toSingle(static_cast<double>(sys.DesignFlow) * m);
                }

                const Hydraulics::LossesAtFlow loss = Hydraulics::lossesAtFlow(sys, flow, units, pressurized, coeff);
                const float addon = addonLoss(sys, flow);

                // Summed in single precision in this order; the figures depend on it.
                float losses = loss.discharge + loss.transportBeforeValve;
                losses = losses + loss.valve;
                losses = losses + loss.transportAfterValve;
                float head = 0;
                // Only the pressurized head adds the manifold loss, the lateral head loss and the
                // residual head itself onto the manifold lift. The flowmeter and add-on losses
                // below apply to both kinds of system.
                if (pressurized) {
                    head = sys.ManifoldLift + losses;
                    head = head + loss.manifold;
                    head = head + lateral.LateralHL;
                    head = head + residual;
                } else {
                    head = sys.DischargeLift + losses;
                }
                head = head + loss.flowmeter;
                head = head + addon;
                rows.push_back({flow, head});
            }
            return rows;
        });
}

} // namespace PumpChart
