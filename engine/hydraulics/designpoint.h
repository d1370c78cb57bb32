#pragma once
// The design point of a project: orifice and zone figures, the flow the pump
// must deliver, every loss at that flow, the total dynamic head, velocities
// and volumes, written into the project record in the units the user sees
// (the four inside diameters in inches).

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <cstdint>

class PipeClassType;

namespace Hydraulics {

// More orifices than this on one lateral is an input error: the lateral
// iteration walks every orifice, and a tiny spacing must not stall the program.
inline constexpr std::int64_t MaxOrificesPerLateral = 10000;

// Orifices on one lateral, one at each end and one at every spacing between:
// Floor(length / spacing) + 1 from the two single values, in double. Not
// finite when the spacing is 0.
double orificeCount(float lateralLength, float orificeSpacing);

struct ZoneFigures {
    std::int64_t LinesPerZone = 0;
    std::int64_t OrificesPerZone = 0;
};
// Laterals and orifices dosed at the same time. Fewer than one zone gives 0 and 0.
ZoneFigures zoneFigures(std::int64_t lateralsPerCell, std::int64_t zones, std::int64_t orificesPerLateral);

// The losses of the project's parts at one flow (display units), from the
// inside diameters already in sys. The design point takes them at its flow,
// the system curve at each of its flows; each sums them in its own order.
struct LossesAtFlow {
    float discharge = 0;
    float transportBeforeValve = 0;
    float valve = 0;
    float transportAfterValve = 0;
    float manifold = 0; // pressurized only, at half the flow; 0 otherwise
    float flowmeter = 0;
};
LossesAtFlow lossesAtFlow(const SystemType& sys, float flow, Units units, bool pressurized, float coeff);

// Computes the design point into sys from its inputs, held in the given
// units; pressurized chooses the system type; coeff is the Hazen-Williams C
// of the pipes; pipes resolves the inside diameters.
// Fields the system type does not compute keep their values. Meant for inputs
// the validation accepted: a pressurized lateral with more than
// MaxOrificesPerLateral orifices (or a zero spacing) throws
// OutOfBoundsException before anything is written.
void Calc_OperatingPoint(SystemType& sys, Units units, bool pressurized, float coeff, const PipeClassType& pipes);

} // namespace Hydraulics
