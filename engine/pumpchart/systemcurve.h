#pragma once
// The system curve: the head the project needs from zero flow to far beyond
// its design flow, for drawing against pump curves.

#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/pumpchart/curvemath.h"

#include <array>
#include <cstdint>
#include <optional>

namespace PumpChart {

// Row k of the curve scales the design by multiplier k: the residual head at
// the last orifice of a pressurized system, the design flow of a
// non-pressurized one. Row 0 (multiplier 0) is zero flow at the static lift.
inline constexpr std::array<double, 27> SystemCurveMultipliers{0,   0.03, 0.0625, 0.125, 0.25, 0.3, 0.5, 0.6, 0.75,
                                                               0.9, 1,    1.25,   1.5,   1.75, 2,   2.5, 3,   3.5,
                                                               4,   5,    6,      7,     8,    10,  12,  14,  16};

// The row of the design point: the first multiplier equal to 1.
inline constexpr std::int64_t SystemCurveDesignRow = [] {
    for (std::size_t i = 0; i < SystemCurveMultipliers.size(); ++i)
        if (SystemCurveMultipliers[i] == 1)
            return static_cast<std::int64_t>(i);
    return std::int64_t(-1);
}();

// The 27 rows (flow, head) of the system curve of `sys`, in the units given, using the design-point results already
// stored in `sys` (orifice count, laterals per zone, inside diameters, ActualFlowRate) as they stand. coeff is the
// Hazen-Williams C of every pipe. The add-on loss scales with the square of flow / ActualFlowRate, and is 0 when
// ActualFlowRate is 0 or not finite, or Addon is 0. Nothing after a failure, which has been reported under
// "Chart_CalcSystemCurve".
std::optional<Curve> Chart_CalcSystemCurve(const SystemType& sys, bool pressurized, Units units, float coeff);

} // namespace PumpChart
