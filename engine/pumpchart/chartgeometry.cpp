/*
 * Turns the pump catalogue, the chosen-pump list and a system curve into pixel primitives for one
 * surface. Chart_ChooseScale settles the axes first, from the chosen charts or else from the
 * default table. The other functions then map chart tenths or display units to lines, rectangles
 * and tick positions through a ChartMapping built from the surface size and that scale. A
 * primitive with a non-finite coordinate is dropped rather than returned, so a zero axis size or
 * odd catalogue values give fewer shapes, not broken ones. The label and caption helpers place
 * text relative to what these return.
 */
#include "engine/pumpchart/chartgeometry.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/pumpcatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace PumpChart {

namespace {

// One axis's length with its major and minor spacing, all in chart tenths.
struct DefaultRow {
    std::int64_t size;
    std::int64_t major;
    std::int64_t minor;
};

// One table serves both axes.
constexpr std::array<DefaultRow, 6> kDefaultRows{{
    {120, 30, 10},
    {400, 50, 10},
    {1000, 100, 20},
    {2000, 200, 50},
    {4000, 500, 100},
    {10000, 1000, 200},
}};

// `value` is in display units, so it is scaled to tenths before it is compared with the sizes. For
// example, 35 becomes 350, and the first size above that is 400, giving {400, 50, 10}. A NaN fails
// every comparison and gets the last row.
const DefaultRow& defaultRowFor(float value)
{
    const double tenths = 10.0 * static_cast<double>(value);
    for (const DefaultRow& row : kDefaultRows)
        if (static_cast<double>(row.size) > tenths)
            return row;
    return kDefaultRows.back();
}

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
bool finite(const QLineF& l) { return finite(l.p1()) && finite(l.p2()); }
bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Lines with a non-finite end are dropped; they arise when the mapping's scale is infinite or NaN
// because an axis size is 0.
void addLine(std::vector<QLineF>& lines, const QLineF& line)
{
    if (finite(line))
        lines.push_back(line);
}

// How many multiples k x inc (k >= 1) stay at or below size - inc; -1 when
// there are more than the grid may draw.
std::int64_t minorCount(std::int64_t size, std::int64_t inc)
{
    // The subtraction of one leaves out the multiple that reaches the axis end. For example, size
    // 400 with inc 10 gives 39 lines, at 10 to 390. A count of -1 makes the caller's loop from 1
    // draw nothing.
    if (inc <= 0 || size <= 0)
        return 0;
    const std::int64_t n = size / inc - 1;
    return n > kMaxGridLines ? -1 : std::max<std::int64_t>(n, 0);
}

// The last major index i with i <= size / inc, -1 when too many.
std::int64_t majorLast(std::int64_t size, std::int64_t inc)
{
    // Index 0 is included, so both axis edges get a major line. For example, 400 / 50 gives
    // indices 0 to 8. The negated test also sends a NaN quotient to -1.
    const double last = std::floor(static_cast<double>(size) / static_cast<double>(inc));
    if (!(last < static_cast<double>(kMaxGridLines)))
        return -1;
    return static_cast<std::int64_t>(last);
}

// Display-unit values to tenths on the chart, in the order the figures depend on.
double flowPixel(const ChartMapping& map, float flow)
{
    // The flow is multiplied by 10 to reach tenths, then scaled to pixels.
    return static_cast<double>(flow) * static_cast<double>(map.xScale()) * 10;
}
double headPixel(const ChartMapping& map, float head)
{
    // The head is measured down from the top: ySize minus the head in tenths, times the scale.
    return (static_cast<double>(map.ySize()) - static_cast<double>(head) * 10) * static_cast<double>(map.yScale());
}

// Cuts toward zero to a whole pixel, so -3.7 gives -3. It gives nothing when the value is not
// finite or does not fit an int.
std::optional<double> cut(double v)
{
    int out = 0;
    if (!Num::truncToInt(v, out))
        return std::nullopt;
    return out;
}

// Catalogue tenths of gpm and ft into tenths of L/s and m, as the crossing search converts them.
float metricFlow(float gpmTenths) { return Num::toSingle(Globals::UnitConvert(gpmTenths, 7, 6) / 60.0); }
float metricHead(float ftTenths) { return Globals::UnitConvert(ftTenths, 5, 3); }

// The trailing blank line keeps descriptions apart when pumpDescriptions joins them.
QString descriptionText(const PumpDataType& curve)
{
    return QString(curve.Description).replace(u'|', u'\n') + QStringLiteral("\n\n");
}

} // namespace

// The brace order follows ChartScale's members: sizes first, then the X increments, then the Y
// increments.
ChartScale chartAxes(const ChartDataType& chart, Units units)
{
    if (isMetric(units))
        return {chart.MXsize, chart.MYsize, chart.MMajorXinc, chart.MMinorXinc, chart.MMajorYinc, chart.MMinorYinc};
    return {chart.Xsize, chart.Ysize, chart.MajorXinc, chart.MinorXinc, chart.MajorYinc, chart.MinorYinc};
}

std::optional<ChartScale> scaleOfChosenCharts(const std::vector<ChartDataType>& pumpData, const QStringList& captions,
                                              Units units)
{
    // The scale starts at all zeros, so any chart with a positive size beats it.
    ChartScale scale;
    bool any = false;
    for (const QString& caption : captions) {
        // A caption no chart holds (an older project's pump) counts as the
        // first chart's, as the chart finder answers; an empty catalogue has none.
        const std::optional<CurveRef> ref = findCurve(pumpData, caption);
        // An unknown caption is skipped only when there is no chart 0 to fall back to.
        if (!ref && pumpData.empty())
            continue;
        any = true;
        const ChartScale axes = chartAxes(pumpData.at(ref ? ref->chart : 0), units);
        // Each axis is compared on its own, and a strict "greater than" lets the earlier chart
        // keep a tie. For example, chart A (X 400, Y 800) and then chart B (X 1000, Y 600) give X
        // from B and Y from A.
        if (axes.Xsize > scale.Xsize) {
            scale.Xsize = axes.Xsize;
            scale.MajorXinc = axes.MajorXinc;
            scale.MinorXinc = axes.MinorXinc;
        }
        if (axes.Ysize > scale.Ysize) {
            scale.Ysize = axes.Ysize;
            scale.MajorYinc = axes.MajorYinc;
            scale.MinorYinc = axes.MinorYinc;
        }
    }
    // Without any counted caption the caller falls back to the default table.
    if (!any)
        return std::nullopt;
    return scale;
}

ChartScale defaultScale(float lastFlow, float lastHead)
{
    const DefaultRow& x = defaultRowFor(lastFlow);
    const DefaultRow& y = defaultRowFor(lastHead);
    return {x.size, y.size, x.major, x.minor, y.major, y.minor};
}

ChartScale Chart_ChooseScale(const std::vector<ChartDataType>& pumpData, const QString& curveList, Units units,
                             const Curve* systemCurve)
{
    // An empty list has no fields, so this yields nothing and the default path runs.
    if (const std::optional<ChartScale> chosen = scaleOfChosenCharts(pumpData, curveListFields(curveList), units))
        return *chosen;
    if (!systemCurve || systemCurve->empty())
        return defaultScale(0, 0);
    // The system curve's rows are [flow, head] in display units, and the last row sets the default
    // extent.
    return defaultScale(systemCurve->back()[0], systemCurve->back()[1]);
}

ChartGrid Chart_GridGeometry(QSize surface, const ChartScale& s)
{
    const int w = surface.width();
    const int h = surface.height();
    // This mapping is built from the same surface size as the caller's, so the grid and the curves
    // share one scale.
    const ChartMapping map(w, h, s.Xsize, s.Ysize);
    const double xScale = map.xScale();
    const double yScale = map.yScale();
    // These axis ends equal the surface width and height, up to float rounding of the scales.
    const double right = static_cast<double>(s.Xsize) * xScale;
    const double bottom = static_cast<double>(s.Ysize) * yScale;

    ChartGrid grid;
    grid.penUnit = map.penUnit();
    grid.background = QRectF(0, 0, w, h);
    grid.frame = grid.background;

    const std::int64_t minorY = minorCount(s.Ysize, s.MinorYinc);
    for (std::int64_t k = 1; k <= minorY; ++k) {
        // map.y measures from the bottom edge. For example, Ysize 400, inc 10 and a height of 300
        // give a scale of 0.75, and k = 1 lands at y = 390 × 0.75 = 292.5.
        const double y = map.y(static_cast<double>(k * s.MinorYinc));
        addLine(grid.minorLines, QLineF(0, y, right, y));
    }
    const std::int64_t minorX = minorCount(s.Xsize, s.MinorXinc);
    for (std::int64_t k = 1; k <= minorX; ++k) {
        const double x = static_cast<double>(k * s.MinorXinc) * xScale;
        addLine(grid.minorLines, QLineF(x, 0, x, bottom));
    }

    // The sizes are checked so that majorLast divides only real axes.
    if (s.MajorXinc > 0 && s.Xsize > 0 && s.Ysize > 0) {
        const std::int64_t last = majorLast(s.Xsize, s.MajorXinc);
        for (std::int64_t i = 0; i <= last; ++i) {
            const double x = static_cast<double>(i) * static_cast<double>(s.MajorXinc) * xScale;
            // The last major line usually falls on x = w and would be clipped, so it is drawn two
            // pixels in. The tick keeps the unclamped x, so the label stays centred on the true
            // position. For example, w = 423 and i = 8 of 400/50 give a line drawn at 421.
            const double drawn = x > w - 2 ? w - 2 : x;
            addLine(grid.majorLines, QLineF(drawn, 0, drawn, bottom));
            // The label is the value in display units: 8 × 50 / 10 gives "40". i fits an int
            // because majorLast keeps it below kMaxGridLines.
            grid.xTicks.push_back({static_cast<int>(i), Num::text(static_cast<double>(i * s.MajorXinc) / 10), x});
        }
    }
    if (s.MajorYinc > 0 && s.Xsize > 0 && s.Ysize > 0) {
        const std::int64_t last = majorLast(s.Ysize, s.MajorYinc);
        for (std::int64_t i = 0; i <= last; ++i) {
            // The head tick's position is a distance up from the bottom edge, which
            // yAxisLabelTopLeft subtracts from the canvas bottom.
            const double fromBottom = static_cast<double>(i) * static_cast<double>(s.MajorYinc) * yScale;
            const double y = map.y(static_cast<double>(i * s.MajorYinc));
            const double drawn = y > h - 2 ? h - 2 : y;
            addLine(grid.majorLines, QLineF(0, drawn, right, drawn));
            grid.yTicks.push_back(
                {static_cast<int>(i), Num::text(static_cast<double>(i * s.MajorYinc) / 10), fromBottom});
        }
    }
    return grid;
}

std::optional<QPoint> xAxisLabelTopLeft(const QRect& canvas, const QSize& label, double tickX)
{
    int left = 0;
    // The label is centred on the tick, then shifted 2 pixels right, and its top sits 5 pixels
    // below the canvas. For example, canvas left 50, tickX 100 and width 20 give a left of 142.
    if (!Num::truncToInt(canvas.left() + tickX - label.width() / 2.0 + 2, left))
        return std::nullopt;
    return QPoint(left, canvas.top() + canvas.height() + 5);
}

std::optional<QPoint> yAxisLabelTopLeft(const QRect& canvas, const QSize& label, double tickY)
{
    int top = 0;
    // tickY is measured up from the canvas bottom, and the label is centred on it vertically, with
    // its right edge 5 pixels left of the canvas.
    if (!Num::truncToInt(canvas.top() + canvas.height() - tickY - label.height() / 2.0, top))
        return std::nullopt;
    return QPoint(canvas.left() - label.width() - 5, top);
}

SystemCurveGeometry systemCurveGeometry(const ChartMapping& map, const Curve& systemCurve, std::int64_t designRow)
{
    SystemCurveGeometry out;
    // Both coordinates are cut to whole pixels. A row that cannot be cut drops both segments that
    // touch it.
    const auto pixel = [&](const std::array<float, 2>& row) -> std::optional<QPointF> {
        const std::optional<double> x = cut(flowPixel(map, row[0]));
        const std::optional<double> y = cut(headPixel(map, row[1]));
        if (!x || !y)
            return std::nullopt;
        return QPointF(*x, *y);
    };
    for (std::size_t r = 0; r + 1 < systemCurve.size(); ++r) {
        const std::optional<QPointF> a = pixel(systemCurve[r]);
        const std::optional<QPointF> b = pixel(systemCurve[r + 1]);
        if (a && b)
            out.segments.emplace_back(*a, *b);
    }
    // A negative or too-large row, such as -1, means there is no design point to mark.
    if (designRow < 0 || designRow >= static_cast<std::int64_t>(systemCurve.size()))
        return out;
    const std::array<float, 2>& d = systemCurve[static_cast<std::size_t>(designRow)];
    const double u = map.penUnit();
    // The circle is 20 pen units across, centred on the point. Its corner is cut on its own, from
    // the uncut position.
    const std::optional<double> left = cut(flowPixel(map, d[0]) - 10 * u);
    const std::optional<double> top = cut(headPixel(map, d[1]) - 10 * u);
    const std::optional<QPointF> centre = pixel(d);
    // The flow axis lies at the bottom edge, ySize × yScale pixels down.
    const std::optional<double> axis = cut(static_cast<double>(map.yScale()) * static_cast<double>(map.ySize()));
    if (!left || !top || !centre || !axis)
        return out;
    out.design = PointMarker{QRectF(*left, *top, 20 * u, 20 * u), QLineF(centre->x(), *axis, centre->x(), centre->y()),
                             QLineF(centre->x(), centre->y(), 0, centre->y())};
    return out;
}

std::optional<PumpCurveGeometry> pumpCurveGeometry(const ChartMapping& map, const std::vector<ChartDataType>& pumpData,
                                                   const QString& caption, Units units, const Curve* systemCurve,
                                                   bool markOperatingPoint)
{
    const std::optional<CurveRef> ref = findCurve(pumpData, caption);
    if (!ref)
        return std::nullopt;
    const ChartDataType& chart = pumpData[ref->chart];
    const PumpDataType& curve = chart.Curve[ref->curve];
    const bool metric = isMetric(units);

    // The limits are catalogue tenths of gpm, converted for metric. The metric caption position is
    // read from its own fields instead of being converted.
    float low = chart.CurveLimitLow;
    float high = chart.CurveLimitHigh;
    float capX = curve.CapXloc;
    float capY = curve.CapYloc;
    if (metric) {
        low = metricFlow(low);
        high = metricFlow(high);
        capX = curve.CapMXloc;
        capY = curve.CapMYloc;
    }

    PumpCurveGeometry out;
    out.caption = caption;
    // Smoothing runs on catalogue values. Each point is converted to metric afterwards through
    // `point`, so the smoothed curve can also go unchanged to Chart_FindIntersection, which
    // converts it itself.
    const Curve smooth = Chart_CurveSmooth(curve.Data);
    const auto point = [&](const std::array<float, 2>& p) {
        return metric ? std::array<float, 2>{metricFlow(p[0]), metricHead(p[1])} : p;
    };
    for (std::size_t k = 1; k < smooth.size(); ++k) {
        const std::array<float, 2> a = point(smooth[k - 1]);
        const std::array<float, 2> b = point(smooth[k]);
        const QLineF line(map.x(a[0]), map.y(a[1]), map.x(b[0]), map.y(b[1]));
        if (finite(line))
            out.segments.push_back({line, low < b[0] && a[0] < high});
    }
    out.captionX = capX;
    out.captionY = capY;
    out.captionTopLeft = QPointF(static_cast<double>(map.xScale()) * capX, map.y(capY));

    if (markOperatingPoint && systemCurve) {
        // The crossing comes back in display units, not tenths, so flowPixel and headPixel are
        // used below instead of map.x and map.y.
        const std::optional<CurvePtType> p = Chart_FindIntersection(smooth, *systemCurve, units);
        // A crossing on either axis is treated as no operating point.
        if (p && p->X != 0 && p->Y != 0) {
            const double u = map.penUnit();
            const double x = flowPixel(map, p->X);
            const double y = headPixel(map, p->Y);
            // Unlike the design marker, this one is only rounded to float, not cut to whole
            // pixels.
            const QRectF circle(Num::toSingle(x - 10 * u), Num::toSingle(y - 10 * u), 20 * u, 20 * u);
            const double axis = static_cast<double>(map.yScale()) * static_cast<double>(map.ySize());
            PointMarker marker{circle, QLineF(x, axis, x, y), QLineF(x, y, 0, y)};
            // The marker is kept whole or left out; it is never drawn in part.
            if (finite(marker.circle) && finite(marker.toFlowAxis) && finite(marker.toHeadAxis))
                out.operatingPoint = marker;
        }
    }

    out.description = descriptionText(curve);
    return out;
}

QString pumpDescriptions(const std::vector<ChartDataType>& pumpData, const QString& curveList)
{
    QString text;
    // Unknown captions add nothing here, unlike in scaleOfChosenCharts. A caption chosen twice
    // repeats its description.
    for (const QString& caption : curveListFields(curveList))
        if (const std::optional<CurveRef> ref = findCurve(pumpData, caption))
            text += descriptionText(pumpData[ref->chart].Curve[ref->curve]);
    return text;
}

// For example, size 8 with pen unit 3 gives (8 + 2) × 3 = 30.
int captionTextSize(int size, int penUnit) { return penUnit == 1 ? size : (size + 2) * penUnit; }

CaptionBox captionBoxLayout(QPointF topLeft, const std::vector<double>& lineWidths, double textHeight, double ascent,
                            int penUnit)
{
    int widest = 0;
    // Widths that cannot be truncated are ignored rather than failing the box.
    for (double w : lineWidths) {
        int cutWidth = 0;
        if (Num::truncToInt(w, cutWidth))
            widest = std::max(widest, cutWidth);
    }
    int lineHeight = 0;
    int descent = 0;
    if (!Num::truncToInt(textHeight, lineHeight))
        lineHeight = 0;
    // The descent is whatever the truncated height leaves below the ascent. For example, height
    // 15.6 and ascent 12.3 give 15 and 2. Height 14 and ascent 13 give 1, which is raised to 2 and
    // grows the line height to 16.
    if (!Num::truncToInt(lineHeight - ascent, descent))
        descent = 0;
    if (descent < 2) {
        descent = 2;
        lineHeight += 2;
    }
    // The margin is kept on both sides of the widest line.
    const int margin = 5 * penUnit;
    const int lines = static_cast<int>(lineWidths.size());
    CaptionBox out;
    // The frame's pen lies inside the box: with the screen's single pixel
    // below the descent, a printed pen of 3 or 4 would sit on the letters.
    const int below = 2 * penUnit - 1;
    // With no lines, the box holds only the margins, the descent and the pen allowance.
    out.box = QRectF(topLeft.x(), topLeft.y(), widest + 2 * margin, lineHeight * lines + descent + below);
    const std::optional<double> x = cut(topLeft.x() + margin);
    // The first baseline sits one line height below the top, and each further line one more line
    // height down.
    const std::optional<double> y = cut(topLeft.y() + lineHeight);
    // A failed position gives an empty box with no baselines, so the caller draws nothing.
    if (!x || !y || !finite(out.box))
        return {};
    for (int k = 0; k < lines; ++k)
        out.baselines.emplace_back(*x, *y + static_cast<double>(k) * lineHeight);
    return out;
}

std::optional<PointMarker> specPointGeometry(const ChartMapping& map, float flow, float head)
{
    // A zero flow or head means there is no target point to mark.
    if (flow == 0 || head == 0)
        return std::nullopt;
    const double u = map.penUnit();
    const double d = 20 * u;
    const double x = flowPixel(map, flow);
    const double y = headPixel(map, head);
    // The guide line runs down to the bottom edge, where the flow axis lies.
    const double axis = static_cast<double>(map.ySize()) * static_cast<double>(map.yScale());
    PointMarker marker{QRectF(x - d / 2, y - d / 2, d, d), QLineF(x, axis, x, y), QLineF(x, y, 0, y)};
    if (!finite(marker.circle) || !finite(marker.toFlowAxis) || !finite(marker.toHeadAxis))
        return std::nullopt;
    return marker;
}

QString netDischargeCaption(Units units)
{
    return isMetric(units) ? QStringLiteral("Net Discharge (L/s)") : QStringLiteral("Net Discharge (gpm)");
}

} // namespace PumpChart
