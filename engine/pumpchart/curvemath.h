#pragma once
// Pump-curve smoothing and the crossing of two curves.
//
// A curve is a table of (flow, head) rows in the order given; nothing here
// sorts it. Catalogue curves hold tenths of gpm and tenths of feet.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace PumpChart {

using Curve = std::vector<std::array<float, 2>>;

// Cubic Hermite value between p1 (t = 0) and p2 (t = 1) with Catmull-Rom
// tangents taken from p0 and p3. Computed in double, returned as single.
float Calc_CurveSmooth(float p0, float p1, float p2, float p3, float t);

// Inserts three interpolated points into every segment (flows linear, heads
// curved). The ends are extended by one flow unit along the end segment's
// slope. N+1 input rows give 4N+1 rows; fewer than two rows give one row
// (0, 0). A segment of zero width at either end makes the heads of that
// segment's inserted points non-finite; they are kept, and the crossing
// search below ignores them. Units are kept as given.
Curve Chart_CurveSmooth(const Curve& curve);

// Crossing of segment A-B with segment C-D, ends included. Nothing for
// parallel, collinear or zero-length segments, for segments that do not
// meet, and when any coordinate or the result is not finite.
std::optional<CurvePtType> Calc_LineIntersection(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx,
                                                 float Dy);

// First crossing of a pump curve (catalogue tenths of gpm and feet) with a
// curve in display units (gpm and feet, or L/s and m in metric units), whose X and Y are both non-zero: the earliest
// segment of `other` wins, then the earliest pump segment. Crossings on an axis are passed over. Nothing when no such
// crossing exists or either curve has fewer than two rows.
std::optional<CurvePtType> Chart_FindIntersection(const Curve& pumpCurve, const Curve& other, Units units);

} // namespace PumpChart
