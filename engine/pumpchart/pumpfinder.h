#pragma once
// The pump finder's search: which catalogue pumps pass a required flow at a
// head between the required TDH and that TDH raised by a percentage.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace PumpChart {

// Captions of the curves, in catalogue order, whose raw catalogue points
// cross the vertical segment from (flow, tdh) to (flow, tdh x (1 + percent /
// 100)) at a point with positive flow and head. Flow and TDH are in display
// units (gpm and ft, or L/s and m in metric units). A percent of 0
// means 1000. The search stops at the first chart that isDiscontinuedChart()
// names; a caption matching in two charts is listed twice. Curves of fewer
// than two points never match. Nothing after a failure, which has been
// reported under "Chart_FindChart".
std::optional<QStringList> Chart_FindPump(const std::vector<ChartDataType>& pumpData, float flow, float tdh,
                                          float percent, Units units);

} // namespace PumpChart
