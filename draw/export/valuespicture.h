#pragma once
// The chart-with-values picture: the chart on the right, the titles at the
// top left, the five value tables stacked below them, the legend at the
// bottom right and the maker's logo at the top right, in picture pixels.
// Each part reports its own failure and the picture goes on without it.

#include "draw/export/chartpicture.h"
#include "draw/surface/drawsurface.h"
#include "engine/reports/resulttables.h"

#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>

namespace ChartExport {

// The title (Arial 16 bold) from its left end x on baseline y, the project
// type's suffix after it (12 bold), the project names 20 pixels lower (12).
// Drawn in p's current colour.
void Export_DrawTitles(DrawSurface& p, double x, std::int64_t y, const ChartSource& source);

// One value table (Parameters, Calculations, Frictional Head Losses, Pipe
// Volumes or Minimum Pump Requirements) in a picture column at (x, y),
// labelWidth + valueWidth + unitWidth wide and height high: the title in
// Arial 14 bold over a rule, then labels, values and units in Arial 12 in
// three abutting sub-columns. Returns the table's depth (title, rule and one
// line more than its deepest sub-column), whatever the height cuts off; 0
// after a failure, which is reported under "Export-" and the table's method
// ("Export-DrawParameters").
std::int64_t Export_DrawTable(DrawSurface& p, Reports::ResultTableKind kind, const ChartSource& source, std::int64_t x,
                              std::int64_t y, std::int64_t height, std::int64_t labelWidth, std::int64_t valueWidth,
                              std::int64_t unitWidth);
// The five tables stacked at x 75 from y 100, each 5 pixels below the depth
// of the one before (a failed table counts 0); their tops, in table order.
std::array<std::int64_t, 5> Export_DrawTables(DrawSurface& p, const ChartSource& source);

// The legend box at (x, y): white, framed on its first and last pixel rows
// and columns, the five labels in Arial 9 two lines apart, each sample 28
// pixels and less from the box's right edge on its label's row.
void Export_DrawLegend(DrawSurface& p, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

// The logo's drawn size: a size of 0 is derived from the other through the
// logo's proportions, both 0 give the logo's own size. Nothing (0 x 0) for a
// logo without width or height.
QSize logoSize(QSize logo, std::int64_t width, std::int64_t height);
// The logo at (x, y) in that size. A logo that could not be read (a null
// picture) is reported under "Export-DrawLogo".
void Export_DrawLogo(DrawSurface& p, const QImage& logo, std::int64_t x, std::int64_t y, std::int64_t width,
                     std::int64_t height);

// The whole picture, 1400 x 1000; flag 0 draws the system curve.
std::shared_ptr<QImage> valuesPicture(const ChartSource& source, std::int64_t flag, const QImage& logo);

} // namespace ChartExport
