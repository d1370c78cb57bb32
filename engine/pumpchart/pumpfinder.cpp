/*
 * Filters catalogue curves to those that pass the required duty. It builds a two-row vertical
 * requirement curve at the given flow and hands it, with each pump curve's raw points, to
 * Chart_FindIntersection. Charts are scanned in catalogue order until the first discontinued one.
 * Any failure is caught by ErrorReportingProperties::guarded.
 */
#include "engine/pumpchart/pumpfinder.h"

#include "engine/core/errorreporting.h"
#include "engine/core/numbers.h"
#include "engine/pumpchart/curvemath.h"
#include "engine/pumpchart/pumpcatalogue.h"

namespace PumpChart {

std::optional<QStringList> Chart_FindPump(const std::vector<ChartDataType>& pumpData, float flow, float tdh,
                                          float percent, Units units)
{
    return ErrorReportingProperties::guarded(
        QStringLiteral("Chart_FindChart"), std::optional<QStringList>{},
        [&](std::int64_t&) -> std::optional<QStringList> {
            // A percent of 0 stands for 1000, which makes the band eleven times the TDH: a tdh of
            // 50 then spans 50 to 550.
            if (percent == 0)
                percent = 1000;
            const Curve requirement{
                {flow, tdh},
                {flow, Num::toSingle(static_cast<double>(tdh) * (1 + static_cast<double>(percent) / 100))}};
            QStringList found;
            for (const ChartDataType& chart : pumpData) {
                if (isDiscontinuedChart(chart.Menu))
                    break;
                for (const PumpDataType& curve : chart.Curve) {
                    const std::optional<CurvePtType> crossing = Chart_FindIntersection(curve.Data, requirement, units);
                    if (crossing && crossing->X > 0 && crossing->Y > 0)
                        found.append(curve.Caption);
                }
            }
            return found;
        });
}

} // namespace PumpChart
