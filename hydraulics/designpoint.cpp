/*
 * Works out a system's design point in place on its SystemType record: orifice and zone counts,
 * pipe inside diameters, flow rate, head losses, velocities, pipe volumes and total dynamic head.
 * Calc_OperatingPoint runs these in a fixed order because later figures read fields set earlier:
 * pipe IDs before losses, ActualFlowRate before every loss and velocity, volumes before their
 * totals, and every loss before TDH. A pressurized system goes through the orifice and zone path;
 * any other system takes its design flow as entered. orificeCount and zoneFigures are pure helpers
 * for the counts.
 */
#include "hydraulics/designpoint.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "core/pipeclass.h"
#include "hydraulics/formulas.h"

#include <cmath>

namespace Hydraulics {

double orificeCount(float lateralLength, float orificeSpacing)
{
    // One orifice sits at each end, so the intervals count plus one. Example: 100 over 7.5 is
    // 13.33, floored to 13, plus 1 gives 14.
    return std::floor(static_cast<double>(lateralLength) / static_cast<double>(orificeSpacing)) + 1;
}

ZoneFigures zoneFigures(std::int64_t lateralsPerCell, std::int64_t zones, std::int64_t orificesPerLateral)
{
    ZoneFigures figures;
    // With fewer than one zone there is no division, and the default figures come back.
    if (zones < 1)
        return figures;
    // Example: 6 laterals over 4 zones gives 1.5 lines per zone. With 14 orifices per lateral,
    // OrificesPerZone is floor(21) = 21, while LinesPerZone truncates to 1, so the two counts use
    // different line figures.
    const double linesPerZone = static_cast<double>(lateralsPerCell) / static_cast<double>(zones);
    figures.OrificesPerZone = Num::truncToInt64(std::floor(linesPerZone * static_cast<double>(orificesPerLateral)));
    figures.LinesPerZone = Num::truncToInt64(linesPerZone);
    return figures;
}

void Calc_OperatingPoint(SystemType& sys, std::int64_t metricFlag, bool pressurized, float coeff,
                         const PipeClassType& pipes)
{
    if (pressurized) {
        const double orifices = orificeCount(sys.LateralLength, sys.OrificeSpacing);
        // Written as a negated <= so that NaN, from zero length over zero spacing, fails the test
        // as well as infinity does.
        if (!(orifices <= static_cast<double>(MaxOrificesPerLateral)))
            throw OutOfBoundsException(QStringLiteral("A lateral of %1 with orifices every %2 has too many orifices")
                                           .arg(Num::text(sys.LateralLength), Num::text(sys.OrificeSpacing)));
        sys.NumberOfOrifices = Num::truncToInt64(orifices);
        // The zone count is the valve model's port count.
        sys.NumberOfZones = Calc_ValvePorts(sys.ValveModel);
    }

    // All four inside diameters are looked up for every system type, whether or not it is
    // pressurized or has a valve.
    sys.LateralPipeID = pipes.PipeID(sys.LateralPC, sys.LateralSize, metricFlag);
    sys.ManifoldPipeID = pipes.PipeID(sys.ManifoldPC, sys.ManifoldSize, metricFlag);
    sys.TransportPipeIDPreV = pipes.PipeID(sys.TransPCPreV, sys.TransSizePreV, metricFlag);
    sys.TransportPipeIDPostV = pipes.PipeID(sys.TransPCPostV, sys.TransSizePostV, metricFlag);

    if (pressurized) {
        const OrificeCalcType lateral = Calc_OrificeCalc(sys.NumberOfOrifices, sys.OrificeSize, sys.OrificeSpacing,
                                                         sys.ResidualHead, sys.LateralPipeID, coeff, metricFlag);
        sys.OrificeFlowRate = lateral.OrificeFlowRate;
        sys.LateralHL = lateral.LateralHL;
        sys.PercentDiff = lateral.PercentDiff;
        sys.FlowRatePerOrifice = Calc_OrificeFlowRate(sys.OrificeSize, sys.ResidualHead, metricFlag);
        const ZoneFigures zone = zoneFigures(sys.LateralsPerCell, sys.NumberOfZones, sys.NumberOfOrifices);
        sys.OrificesPerZone = zone.OrificesPerZone;
        sys.LinesPerZone = zone.LinesPerZone;
        // The laterals of one zone are dosed together, each carrying one lateral's flow.
        sys.ActualFlowRate = Calc_FlowRateCalc(sys.LinesPerZone, sys.OrificeFlowRate, metricFlag);
    } else {
        sys.ActualFlowRate = sys.DesignFlow;
    }

    const float flow = sys.ActualFlowRate;
    // Both transport losses use the full zone flow, with each leg's own length and inside
    // diameter.
    sys.TransHLPreV = Calc_HeadLoss(flow, sys.TransLengthPreV, sys.TransportPipeIDPreV, coeff, metricFlag);
    sys.TransHLPostV = Calc_HeadLoss(flow, sys.TransLengthPostV, sys.TransportPipeIDPostV, coeff, metricFlag);
    sys.DischHL = Calc_DischargeHLCalc(sys.DischSize, flow, metricFlag);
    if (pressurized) {
        // The manifold feeds laterals along its length: its loss is taken at half the zone flow.
        const float halfFlow = Num::toSingle(static_cast<double>(flow) / 2);
        sys.ManifoldHL = Calc_HeadLoss(halfFlow, sys.ManifoldLength, sys.ManifoldPipeID, coeff, metricFlag);
    }
    sys.ValveHL = Calc_ValveHLCalc(sys.ValveModel, flow, metricFlag);
    sys.FlowmeterHL = Calc_FlowmeterHLCalc(sys.Flowmeter, flow, metricFlag);

    sys.VelocityTransPreV = Calc_Velocity(flow, sys.TransportPipeIDPreV, metricFlag);
    sys.VelocityTransPostV = Calc_Velocity(flow, sys.TransportPipeIDPostV, metricFlag);

    if (pressurized) {
        const float zoneLateralLength =
            Num::toSingle(static_cast<double>(sys.LinesPerZone) * static_cast<double>(sys.LateralLength));
        // The laterals' volume covers every line dosed in one zone, as a single pipe of that
        // combined length.
        sys.VolLaterals = Calc_PipeVolume(sys.LateralPipeID, zoneLateralLength, metricFlag);
        sys.VolManifold = Calc_PipeVolume(sys.ManifoldPipeID, sys.ManifoldLength, metricFlag);
    }
    sys.VolTransPreV = Calc_PipeVolume(sys.TransportPipeIDPreV, sys.TransLengthPreV, metricFlag);
    sys.VolTransPostV = Calc_PipeVolume(sys.TransportPipeIDPostV, sys.TransLengthPostV, metricFlag);
    sys.VolTotalPreV = sys.VolTransPreV;
    // The totals and TDH are summed in single precision from left to right; the figures depend on that order.
    float postValve = sys.VolManifold + sys.VolTransPostV;
    postValve = postValve + sys.VolLaterals;
    sys.VolTotalPostV = postValve;

    float tdh = sys.DischHL;
    tdh = tdh + sys.TransHLPreV;
    tdh = tdh + sys.ValveHL;
    tdh = tdh + sys.TransHLPostV;
    // A pressurized system adds its manifold lift, manifold and lateral losses and residual head;
    // any other system adds only its discharge lift.
    if (pressurized) {
        tdh = tdh + sys.ManifoldLift;
        tdh = tdh + sys.ManifoldHL;
        tdh = tdh + sys.LateralHL;
        tdh = tdh + sys.ResidualHead;
    } else {
        tdh = tdh + sys.DischargeLift;
    }
    tdh = tdh + sys.FlowmeterHL;
    tdh = tdh + sys.Addon;
    sys.TDH = tdh;
}

} // namespace Hydraulics
