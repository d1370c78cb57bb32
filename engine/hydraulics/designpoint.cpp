/*
 * Fills a SystemType record with its design point, where each step reads fields an earlier step
 * wrote into sys. Calc_OperatingPoint counts orifices and zones, then looks up the four inside
 * diameters. For pressurized systems the lateral iteration and the zone figures then give the pump
 * flow. The losses come from lossesAtFlow at that flow, followed by velocities, volumes and
 * finally TDH. Non-pressurized systems skip the orifice, zone and manifold work and take the typed
 * design flow.
 */
#include "engine/hydraulics/designpoint.h"

#include "engine/core/errors.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/formulas.h"

#include <cmath>

namespace Hydraulics {

double orificeCount(float lateralLength, float orificeSpacing)
{
    // Example: a 100 ft lateral with 3 ft spacing gives 100 / 3 = 33.33, floored to 33, plus 1 =
    // 34 orifices. A zero spacing gives infinity, or NaN when the length is also 0.
    return std::floor(static_cast<double>(lateralLength) / static_cast<double>(orificeSpacing)) + 1;
}

ZoneFigures zoneFigures(std::int64_t lateralsPerCell, std::int64_t zones, std::int64_t orificesPerLateral)
{
    ZoneFigures figures;
    // Guards the division below against a zone count of zero or less.
    if (zones < 1)
        return figures;
    const double linesPerZone = static_cast<double>(lateralsPerCell) / static_cast<double>(zones);
    // Orifices per zone use the unrounded lines per zone. For 10 laterals over 3 zones that is
    // 3.333 lines, times 34 orifices is 113.33, floored to 113, not 3 x 34 = 102.
    figures.OrificesPerZone = Num::truncToInt64(std::floor(linesPerZone * static_cast<double>(orificesPerLateral)));
    // Truncated toward zero, so 3.333 lines become 3.
    figures.LinesPerZone = Num::truncToInt64(linesPerZone);
    return figures;
}

LossesAtFlow lossesAtFlow(const SystemType& sys, float flow, Units units, bool pressurized, float coeff)
{
    LossesAtFlow l;
    l.discharge = Calc_DischargeHLCalc(sys.DischSize, flow, units);
    l.transportBeforeValve = Calc_HeadLoss(flow, sys.TransLengthPreV, sys.TransportPipeIDPreV, coeff, units);
    l.valve = Calc_ValveHLCalc(sys.ValveModel, flow, units);
    l.transportAfterValve = Calc_HeadLoss(flow, sys.TransLengthPostV, sys.TransportPipeIDPostV, coeff, units);
    if (pressurized) {
        // The manifold feeds laterals along its length: its loss is taken at half the zone flow.
        const float halfFlow = Num::toSingle(static_cast<double>(flow) / 2);
        l.manifold = Calc_HeadLoss(halfFlow, sys.ManifoldLength, sys.ManifoldPipeID, coeff, units);
    }
    l.flowmeter = Calc_FlowmeterHLCalc(sys.Flowmeter, flow, units);
    return l;
}

void Calc_OperatingPoint(SystemType& sys, Units units, bool pressurized, float coeff, const PipeClassType& pipes)
{
    if (pressurized) {
        const double orifices = orificeCount(sys.LateralLength, sys.OrificeSpacing);
        // The negated test rejects NaN from a 0/0 spacing as well as infinity, and the throw comes
        // before the first write to sys.
        if (!(orifices <= static_cast<double>(MaxOrificesPerLateral)))
            throw OutOfBoundsException(QStringLiteral("A lateral of %1 with orifices every %2 has too many orifices")
                                           .arg(Num::text(sys.LateralLength), Num::text(sys.OrificeSpacing)));
        sys.NumberOfOrifices = Num::truncToInt64(orifices);
        // Stored here because zoneFigures reads it below.
        sys.NumberOfZones = Calc_ValvePorts(sys.ValveModel);
    }

    // The diameters must be in sys before the lateral iteration and lossesAtFlow, which read them
    // from the record. A diameter that is not positive makes the later losses, velocities and
    // volumes NaN.
    sys.LateralPipeID = pipes.lookupID(sys.LateralPC, sys.LateralSize, units);
    sys.ManifoldPipeID = pipes.lookupID(sys.ManifoldPC, sys.ManifoldSize, units);
    sys.TransportPipeIDPreV = pipes.lookupID(sys.TransPCPreV, sys.TransSizePreV, units);
    sys.TransportPipeIDPostV = pipes.lookupID(sys.TransPCPostV, sys.TransSizePostV, units);

    if (pressurized) {
        const OrificeCalcType lateral = Calc_OrificeCalc(sys.NumberOfOrifices, sys.OrificeSize, sys.OrificeSpacing,
                                                         sys.ResidualHead, sys.LateralPipeID, coeff, units);
        sys.OrificeFlowRate = lateral.OrificeFlowRate;
        sys.LateralHL = lateral.LateralHL;
        sys.PercentDiff = lateral.PercentDiff;
        // Flow of a single orifice at the residual head alone, apart from the iteration's figures.
        sys.FlowRatePerOrifice = Calc_OrificeFlowRate(sys.OrificeSize, sys.ResidualHead, units);
        const ZoneFigures zone = zoneFigures(sys.LateralsPerCell, sys.NumberOfZones, sys.NumberOfOrifices);
        sys.OrificesPerZone = zone.OrificesPerZone;
        // The pump flow below uses this truncated count, so 10 laterals over 3 zones count as 3
        // laterals, not 3.333.
        sys.LinesPerZone = zone.LinesPerZone;
        // The laterals of one zone are dosed together, each carrying one lateral's flow.
        sys.ActualFlowRate = Calc_FlowRateCalc(sys.LinesPerZone, sys.OrificeFlowRate, units);
    } else {
        sys.ActualFlowRate = sys.DesignFlow;
    }

    // Read back after ActualFlowRate is set, so both branches feed the same flow into losses and
    // velocities.
    const float flow = sys.ActualFlowRate;
    const LossesAtFlow losses = lossesAtFlow(sys, flow, units, pressurized, coeff);
    sys.TransHLPreV = losses.transportBeforeValve;
    sys.TransHLPostV = losses.transportAfterValve;
    sys.DischHL = losses.discharge;
    if (pressurized)
        sys.ManifoldHL = losses.manifold;
    sys.ValveHL = losses.valve;
    sys.FlowmeterHL = losses.flowmeter;

    sys.VelocityTransPreV = Calc_Velocity(flow, sys.TransportPipeIDPreV, units);
    sys.VelocityTransPostV = Calc_Velocity(flow, sys.TransportPipeIDPostV, units);

    if (pressurized) {
        // Only one zone's laterals count here: 3 lines of 100 ft give 300 ft of lateral pipe.
        const float zoneLateralLength =
            Num::toSingle(static_cast<double>(sys.LinesPerZone) * static_cast<double>(sys.LateralLength));
        sys.VolLaterals = Calc_PipeVolume(sys.LateralPipeID, zoneLateralLength, units);
        sys.VolManifold = Calc_PipeVolume(sys.ManifoldPipeID, sys.ManifoldLength, units);
    }
    sys.VolTransPreV = Calc_PipeVolume(sys.TransportPipeIDPreV, sys.TransLengthPreV, units);
    sys.VolTransPostV = Calc_PipeVolume(sys.TransportPipeIDPostV, sys.TransLengthPostV, units);
    sys.VolTotalPreV = sys.VolTransPreV;
    // The totals and TDH are summed in single precision from left to right; the figures depend on that order.
    float postValve = sys.VolManifold + sys.VolTransPostV;
    postValve = postValve + sys.VolLaterals;
    sys.VolTotalPostV = postValve;

    float tdh = sys.DischHL;
    tdh = tdh + sys.TransHLPreV;
    tdh = tdh + sys.ValveHL;
    tdh = tdh + sys.TransHLPostV;
    if (pressurized) {
        // Pressurized systems add the lift to the manifold and the residual head kept at the last
        // orifice; the other branch adds only the discharge lift.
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
