#pragma once
// Where a chart value lands on a drawing surface. The screen, printed pages
// and pictures share it, so every surface cuts values to pixels the same way.

#include <QPoint>
#include <cstdint>
#include <optional>

namespace PumpChart {

// Pen unit of a surface `width` pixels wide: width / 423 cut to a whole
// number, at least 1 (the on-screen chart is 423 pixels wide).
int penUnit(int width);

// Chart values are tenths of the display units; the chart shows xSize by
// ySize tenths on a surface of width by height pixels, heads growing upwards.
class ChartMapping {
public:
    ChartMapping(int width, int height, std::int64_t xSize, std::int64_t ySize);

    float xScale() const { return m_xScale; }
    float yScale() const { return m_yScale; }
    int penUnit() const { return m_penUnit; }
    std::int64_t xSize() const { return m_xSize; }
    std::int64_t ySize() const { return m_ySize; }

    // Positions in pixels, not cut: may be non-finite when a size is 0 or a
    // value is not finite.
    double x(double flowTenths) const;
    double y(double headTenths) const;

    // Positions cut toward zero to whole pixels. Nothing when the position is
    // not finite or beyond the int range: the caller skips that primitive.
    std::optional<int> xPixel(double flowTenths) const;
    std::optional<int> yPixel(double headTenths) const;
    std::optional<QPoint> pixel(double flowTenths, double headTenths) const;

private:
    std::int64_t m_xSize;
    std::int64_t m_ySize;
    float m_xScale;
    float m_yScale;
    int m_penUnit;
};

} // namespace PumpChart
