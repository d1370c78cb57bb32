#pragma once
// The hydraulic model: friction, fitting and valve losses, orifice and lateral
// flows, velocities and volumes.
//
// Every function is pure: no state between calls, safe to call for every point
// of a curve in any order. Flows, lengths, heads, velocities, volumes and
// orifice diameters are in the units the user sees: US units (gpm, ft, in,
// ft/s, US gallons) for Units::US, metric units (L/s, m, mm, m/s, litres)
// for Units::Metric. Pipe inside diameters are inches in both, and the
// Hazen-Williams coefficient C has no unit. Arguments and results are single
// precision; the arithmetic inside runs in double in a fixed order, and the
// results depend on that order (build with -ffp-contract=off).
//
// Size and model texts are matched exactly against the US and the metric key
// of each table row; a text without a row of its own gives the "other" result.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <QString>
#include <cstdint>

namespace Hydraulics {

// The valve and flow-meter lookups' answer for "None" and for unknown texts, in gpm.
inline constexpr float NoMaximumFlowGpm = 99999.0f;

// Hazen-Williams friction loss of a pipe run (ft / m). A run of length 0 loses
// nothing whatever its pipe; a run of positive length in a pipe whose inside
// diameter is not positive (a pipe the catalogue does not hold) has no defined
// loss and gives NaN, never a made-up number.
float Calc_HeadLoss(float flow, float length, float insideDiameterIn, float coeff, Units units);

// Mean velocity in a pipe (ft/s / m/s); NaN when the inside diameter is not positive.
float Calc_Velocity(float flow, float insideDiameterIn, Units units);

// Volume of a pipe run (US gallons / litres). 0 for a run of length 0; NaN for
// a run of positive length whose inside diameter is not positive.
float Calc_PipeVolume(float insideDiameterIn, float length, Units units);

// Flow of one orifice (orifice diameter in in / mm) at a head (ft / m).
float Calc_OrificeFlowRate(float orificeDiameter, float head, Units units);

// Flow of a number of laterals that each carry lateralFlow.
float Calc_FlowRateCalc(std::int64_t laterals, float lateralFlow, Units units);

// Loss through the pump's discharge assembly ("1.00"/"25", "1.0FC"/"25FC",
// "1.25"/"32", "1.50"/"40", "2.00"/"50"; "Other" and unknown texts lose nothing).
float Calc_DischargeHLCalc(const QString& dischargeSize, float flow, Units units);

// Loss through the flow meter ("0.625"/"18", "0.75"/"20", "1.0"/"25",
// "1.5"/"40", "2.0"/"50"; "None" and unknown texts lose nothing).
float Calc_FlowmeterHLCalc(const QString& flowmeterSize, float flow, Units units);

// Loss through the automatic distributing valve ("None" and unknown models lose nothing).
float Calc_ValveHLCalc(const QString& valveModel, float flow, Units units);

// Largest flow the flow meter accepts (gpm / L/s); NoMaximumFlowGpm, converted, when it has no limit.
float Calc_FlowmeterMaxFlow(const QString& flowmeterSize, Units units);

// Largest flow the valve accepts (gpm / L/s); NoMaximumFlowGpm, converted, when it has no limit.
// "VB-2", "VB-3" and "VB-4" have a loss law but no limit and one zone.
float Calc_ValveMaxFlow(const QString& valveModel, Units units);

// Number of zones the valve serves; 1 for "None" and unknown models.
std::int64_t Calc_ValvePorts(const QString& valveModel);

// The lateral orifice iteration: walks one lateral from its far end to the
// manifold, orifice by orifice. Returns the flow of the whole lateral, its
// friction loss and the flow differential between the orifice nearest the
// manifold and the last one in percent. Orifice diameter in in / mm, spacing
// and residual head (at the last orifice) in ft / m. No orifices gives all 0.
// With at least one orifice and a zero residual head or orifice diameter the
// differential is NaN; the design point never passes such inputs.
OrificeCalcType Calc_OrificeCalc(std::int64_t orifices, float orificeDiameter, float orificeSpacing, float residualHead,
                                 float lateralInsideDiameterIn, float coeff, Units units);

} // namespace Hydraulics
