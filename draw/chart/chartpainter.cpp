/*
 * Draws the pump chart on a DrawSurface. Chart_DrawMain chooses the scale from the pump data,
 * curve list, units and system curve. It then draws the grid, the system curve, each curve-list
 * field's pump curves with their caption box and operating point, and the spec point, collecting
 * the scale, grid and curve descriptions. The geometry comes from PumpChart functions; this code
 * sets pens and colours and makes the drawing calls. Every entry point except Chart_CaptionBox
 * does its work through guarded under a name and advances spot as it goes, giving a fallback where
 * a result is returned.
 */
#include "draw/chart/chartpainter.h"

#include "engine/core/errorreporting.h"
#include "engine/pumpchart/curvelist.h"

namespace ChartDraw {

namespace {

using ErrorReportingProperties::guarded;

void line(DrawSurface& g, const QLineF& l) { g.drawLine(l.x1(), l.y1(), l.x2(), l.y2()); }

void oval(DrawSurface& g, const QRectF& r) { g.drawOval(r.x(), r.y(), r.width(), r.height()); }

// Circle in pen 2u or u, then the guide lines in pen u.
void marker(DrawSurface& g, const PumpChart::PointMarker& m, const QColor& colour, int circlePen, int u)
{
    g.setColor(colour);
    g.setPenSize(circlePen);
    oval(g, m.circle);
    g.setPenSize(u);
    line(g, m.toFlowAxis);
    line(g, m.toHeadAxis);
}

PumpChart::ChartMapping mappingOf(const DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize)
{
    // Surfaces are whole dots wide; a fractional region rounds down like the canvas would.
    return PumpChart::ChartMapping(static_cast<int>(g.width()), static_cast<int>(g.height()), Xsize, Ysize);
}

} // namespace

// Packs the six numbers into a ChartScale and draws through the overload below.
PumpChart::ChartGrid Chart_DrawLines(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                                     std::int64_t MinorXinc, std::int64_t MajorYinc, std::int64_t MinorYinc)
{
    return Chart_DrawLines(g, PumpChart::ChartScale{Xsize, Ysize, MajorXinc, MinorXinc, MajorYinc, MinorYinc});
}

PumpChart::ChartGrid Chart_DrawLines(DrawSurface& g, const PumpChart::ChartScale& scale)
{
    // The background is filled first, then the minor lines, then the major lines and the frame, so
    // the thicker black lines lie over the minor ones.
    return guarded(QStringLiteral("Chart_Drawlines"), PumpChart::ChartGrid{}, [&](std::int64_t&) {
        PumpChart::ChartGrid grid =
            PumpChart::Chart_GridGeometry(QSize(static_cast<int>(g.width()), static_cast<int>(g.height())), scale);
        const int u = grid.penUnit;
        g.setColor(Qt::white);
        g.fillRect(grid.background.x(), grid.background.y(), grid.background.width(), grid.background.height());
        g.setPenSize(u);
        g.setColor(kGridColor);
        for (const QLineF& l : grid.minorLines)
            line(g, l);
        g.setPenSize(2 * u);
        g.setColor(Qt::black);
        for (const QLineF& l : grid.majorLines)
            line(g, l);
        g.drawRect(grid.frame.x(), grid.frame.y(), grid.frame.width(), grid.frame.height());
        // Leaves the pen at one unit for the drawing that follows.
        g.setPenSize(u);
        return grid;
    });
}

void Chart_DrawSystemCurve(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, const PumpChart::Curve& systemCurve,
                           std::int64_t designRow)
{
    guarded(QStringLiteral("Chart_DrawSystemCurve"), [&](std::int64_t& spot) {
        const PumpChart::ChartMapping map = mappingOf(g, Xsize, Ysize);
        const int u = map.penUnit();
        const PumpChart::SystemCurveGeometry curve = PumpChart::systemCurveGeometry(map, systemCurve, designRow);
        // Spot 1 marks that the geometry is computed and drawing has begun.
        spot = 1;
        g.setPenSize(2 * u);
        g.setColor(kSystemCurveColor);
        for (const QLineF& l : curve.segments)
            line(g, l);
        // The design point's circle gets a double-width pen.
        if (curve.design)
            marker(g, *curve.design, kDesignPointColor, 2 * u, u);
    });
}

// This one is not guarded, and it sets the surface's font and text size as a side effect, which
// Chart_DrawPumpLabels relies on when it draws the strings.
PumpChart::CaptionBox Chart_CaptionBox(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float x, float y,
                                       const QString& caption, int textSize)
{
    const PumpChart::ChartMapping map = mappingOf(g, Xsize, Ysize);
    const int u = map.penUnit();
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(PumpChart::captionTextSize(textSize, u));
    std::vector<double> widths;
    // Each "|"-separated part of the caption is one line, and its measured width feeds the box
    // layout.
    for (const QString& text : caption.split(u'|'))
        widths.push_back(g.stringWidth(text));
    // x and y are chart values: x is multiplied by the mapping's x scale, and y goes through
    // map.y.
    const QPointF topLeft(static_cast<double>(map.xScale()) * x, map.y(y));
    return PumpChart::captionBoxLayout(topLeft, widths, g.stringHeight(QStringLiteral("X"), 0), g.textAscent(), u);
}

void Chart_DrawPumpLabels(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float x, float y,
                          const QString& caption, int textSize)
{
    guarded(QStringLiteral("Chart_DrawPumpLabels"), [&](std::int64_t& spot) {
        const int u = mappingOf(g, Xsize, Ysize).penUnit();
        const QStringList lines = caption.split(u'|');
        const PumpChart::CaptionBox box = Chart_CaptionBox(g, Xsize, Ysize, x, y, caption, textSize);
        // With no baselines nothing is drawn; otherwise baselines is indexed below in step with
        // lines, both taken from the same split of the caption.
        if (box.baselines.empty())
            return;
        g.setPenSize(u);
        g.setColor(Qt::white);
        g.fillRect(box.box.x(), box.box.y(), box.box.width(), box.box.height());
        g.setColor(kCaptionFrameColor);
        g.drawRect(box.box.x(), box.box.y(), box.box.width(), box.box.height());
        spot = 1;
        g.setColor(Qt::black);
        for (qsizetype k = 0; k < lines.size(); ++k)
            g.drawString(lines[k], box.baselines[static_cast<std::size_t>(k)].x(),
                         box.baselines[static_cast<std::size_t>(k)].y());
    });
}

QString Chart_DrawPumpCurves(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize,
                             const std::vector<ChartDataType>& pumpData, const QString& caption, int textSize,
                             bool markOperatingPoint, Units units, const PumpChart::Curve* systemCurve)
{
    return guarded(QStringLiteral("Chart_DrawPumpCurves"), QString(), [&](std::int64_t& spot) {
        const PumpChart::ChartMapping map = mappingOf(g, Xsize, Ysize);
        const int u = map.penUnit();
        const std::optional<PumpChart::PumpCurveGeometry> pump =
            PumpChart::pumpCurveGeometry(map, pumpData, caption, units, systemCurve, markOperatingPoint);
        // With no geometry, nothing is drawn and the description is empty.
        if (!pump)
            return QString();
        spot = 1;
        g.setPenSize(u);
        for (const PumpChart::PumpSegment& s : pump->segments) {
            g.setColor(s.inOptimalRange ? kInRangeColor : kOutOfRangeColor);
            line(g, s.line);
        }
        // Labels are drawn after the segments, so the caption box covers any segment beneath it;
        // the pen is set again afterwards.
        Chart_DrawPumpLabels(g, Xsize, Ysize, pump->captionX, pump->captionY, caption, textSize);
        g.setPenSize(u);
        if (pump->operatingPoint)
            marker(g, *pump->operatingPoint, kOperatingPointColor, u, u);
        return pump->description;
    });
}

void Chart_DrawPumpSpec(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float flow, float head)
{
    guarded(QStringLiteral("Chart_DrawPumpSepc"), [&](std::int64_t&) {
        const PumpChart::ChartMapping map = mappingOf(g, Xsize, Ysize);
        if (const std::optional<PumpChart::PointMarker> spec = PumpChart::specPointGeometry(map, flow, head))
            marker(g, *spec, kSpecPointColor, 2 * map.penUnit(), map.penUnit());
    });
}

void Chart_DrawLegend(DrawSurface& g)
{
    // Fixed pixel layout: six samples 20 px apart starting at y = 10, lines from x 12 to 20,
    // circles 10 px across.
    guarded(QStringLiteral(" cvLegend_Paint"), [&](std::int64_t&) {
        const double w = g.width();
        const double h = g.height();
        g.setColor(Qt::white);
        g.fillRect(0, 0, w, h);
        g.setPenSize(1);
        g.setColor(Qt::black);
        // The border runs along the last pixel row and column, at w - 1 and h - 1, so it stays
        // inside the surface.
        g.drawLine(0, 0, w - 1, 0);
        g.drawLine(w - 1, 0, w - 1, h - 1);
        g.drawLine(w - 1, h - 1, 0, h - 1);
        g.drawLine(0, 0, 0, h - 1);
        g.setPenSize(2);
        struct Sample {
            bool circle;
            QColor colour;
        };
        const Sample samples[] = {{false, kSystemCurveColor}, {false, kOutOfRangeColor},
                                  {false, kInRangeColor},     {true, kLegendOperatingPointColor},
                                  {true, kDesignPointColor},  {true, kSpecPointColor}};
        double y = 10;
        for (const Sample& s : samples) {
            g.setColor(s.colour);
            if (s.circle)
                g.drawOval(13, y - 5, 10, 10);
            else
                g.drawLine(12, y, 20, y);
            y += 20;
        }
    });
}

ChartDrawn Chart_DrawMain(DrawSurface& g, const ChartInputs& in)
{
    ChartDrawn drawn;
    guarded(QStringLiteral("Chart_DrawMain"), [&](std::int64_t& spot) {
        static const std::vector<ChartDataType> kNoCharts;
        // A null pumpData counts as an empty list, so the scale is still chosen and the grid still
        // drawn.
        const std::vector<ChartDataType>& charts = in.pumpData ? *in.pumpData : kNoCharts;
        spot = 1;
        drawn.scale = PumpChart::Chart_ChooseScale(charts, in.curveList, in.units, in.systemCurve);
        spot = 2;
        const PumpChart::ChartScale& s = drawn.scale;
        drawn.grid = Chart_DrawLines(g, s);
        // The system curve is drawn only when charting is OK and a curve is given; pump curves are
        // drawn either way.
        if (in.chartingOK && in.systemCurve)
            Chart_DrawSystemCurve(g, s.Xsize, s.Ysize, *in.systemCurve, in.designRow);
        spot = 3;
        // One pump-curve pass per curve-list field, and their descriptions are appended in that
        // order.
        for (const QString& caption : PumpChart::curveListFields(in.curveList))
            drawn.descriptions += Chart_DrawPumpCurves(g, s.Xsize, s.Ysize, charts, caption, in.captionTextSize,
                                                       in.markOperatingPoints, in.units, in.systemCurve);
        if (in.spec)
            Chart_DrawPumpSpec(g, s.Xsize, s.Ysize, in.spec->first, in.spec->second);
    });
    // drawn lives outside the guarded work, so fields set before any early stop are still
    // returned.
    return drawn;
}

} // namespace ChartDraw
