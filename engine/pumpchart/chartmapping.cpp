/*
 * Maps chart tenths to surface pixels with one float scale per axis and measures heads up from the
 * bottom edge. The pixel methods cut x and y to whole pixels.
 */
#include "engine/pumpchart/chartmapping.h"

#include "engine/core/numbers.h"

namespace PumpChart {

int penUnit(int width)
{
    int unit = 0;
    // For example, width 423 gives 1, 846 gives 2 and 1268 still gives 2. A width below 423, zero
    // or negative gives 1.
    if (!Num::truncToInt(static_cast<double>(width) / 423, unit) || unit < 1)
        return 1;
    return unit;
}

// An axis size of 0 makes its scale infinite, or NaN when the surface length is 0 too. The
// positions then become non-finite, and callers drop them.
ChartMapping::ChartMapping(int width, int height, std::int64_t xSize, std::int64_t ySize)
    : m_xSize(xSize),
      m_ySize(ySize),
      m_xScale(Num::toSingle(static_cast<double>(width) / static_cast<double>(xSize))),
      m_yScale(Num::toSingle(static_cast<double>(height) / static_cast<double>(ySize))),
      m_penUnit(PumpChart::penUnit(width))
{}

double ChartMapping::x(double flowTenths) const { return flowTenths * m_xScale; }

// Head 0 maps to the bottom edge (ySize × yScale) and head ySize to 0.
double ChartMapping::y(double headTenths) const { return (static_cast<double>(m_ySize) - headTenths) * m_yScale; }

std::optional<int> ChartMapping::xPixel(double flowTenths) const
{
    int out = 0;
    if (!Num::truncToInt(x(flowTenths), out))
        return std::nullopt;
    return out;
}

std::optional<int> ChartMapping::yPixel(double headTenths) const
{
    int out = 0;
    if (!Num::truncToInt(y(headTenths), out))
        return std::nullopt;
    return out;
}

std::optional<QPoint> ChartMapping::pixel(double flowTenths, double headTenths) const
{
    const std::optional<int> px = xPixel(flowTenths);
    const std::optional<int> py = yPixel(headTenths);
    if (!px || !py)
        return std::nullopt;
    return QPoint(*px, *py);
}

} // namespace PumpChart
