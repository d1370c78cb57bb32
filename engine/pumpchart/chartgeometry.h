#pragma once
// Where every element of the operating chart lies on a surface: the axis
// scale, the grid, the axis numbers, the system curve with its design point,
// the pump curves with their caption anchors and operating points, and the
// finder's target point. The painter draws what these give and decides nothing;
// the screen, printed pages and pictures all lay out their charts here.
//
// Chart values are tenths of the display unit (gpm and ft, or L/s and m).
// Pixel positions are measured from the surface's top-left corner.

#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/pumpchart/chartmapping.h"
#include "engine/pumpchart/curvemath.h"

#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace PumpChart {

// Axis lengths and grid spacings, in chart tenths.
struct ChartScale {
    std::int64_t Xsize = 0;
    std::int64_t Ysize = 0;
    std::int64_t MajorXinc = 0;
    std::int64_t MinorXinc = 0;
    std::int64_t MajorYinc = 0;
    std::int64_t MinorYinc = 0;

    bool operator==(const ChartScale&) const = default;
};

// The axis fields of a chart for the unit system (its M fields in metric).
ChartScale chartAxes(const ChartDataType& chart, Units units);

// Each axis takes its size and increments from the first chosen chart, in
// list order, with the largest size on that axis. A caption no chart holds
// takes part with chart 0; nothing when the catalogue is empty or no caption
// is given.
std::optional<ChartScale> scaleOfChosenCharts(const std::vector<ChartDataType>& pumpData, const QStringList& captions,
                                              Units units);

// The scale for an empty choice: per axis, the first row of the default table
// whose size is greater than 10 x the last system-curve value (flow for X,
// head for Y, display units), else the last row.
ChartScale defaultScale(float lastFlow, float lastHead);

// The chart's scale: from the chosen charts, else the default table fed with
// the last row of the system curve (zero flow and head when there is none).
ChartScale Chart_ChooseScale(const std::vector<ChartDataType>& pumpData, const QString& curveList, Units units,
                             const Curve* systemCurve);

// One major grid line's number and where it sits, for an axis label.
struct AxisTick {
    int index = 0;
    QString text;        // the value in display units: "0", "7.5", "100"
    double position = 0; // pixels from the left (flow) or the top (head) edge
};

// More lines than this on one axis are not drawn (they would be finer than a
// pixel, and a damaged catalogue must not freeze the window), nor numbered.
inline constexpr std::int64_t kMaxGridLines = 1000;
// The screen creates at most this many axis-number labels per axis.
inline constexpr int kMaxAxisLabels = 101;

struct ChartGrid {
    int penUnit = 1;
    QRectF background;              // filled white
    std::vector<QLineF> minorLines; // pen u, grey
    std::vector<QLineF> majorLines; // pen 2u, black
    std::vector<AxisTick> xTicks;
    std::vector<AxisTick> yTicks;
    QRectF frame; // pen 2u, black
};

// Minor and major lines of both axes. Horizontal lines are measured from the
// bottom edge, as the head numbers are, so lines and numbers agree whatever the
// axis length. A major line beyond the last two pixels of the surface is drawn
// there instead, so that it stays visible. Non-positive sizes or increments
// give that axis no lines.
ChartGrid Chart_GridGeometry(QSize surface, const ChartScale& scale);

// Axis-number label positions in the window, beside a canvas at `canvas`:
// centred under the tick (flow), or right of the canvas' left edge level with
// it (head). Nothing when the position is not finite.
std::optional<QPoint> xAxisLabelTopLeft(const QRect& canvas, const QSize& label, double tickX);
std::optional<QPoint> yAxisLabelTopLeft(const QRect& canvas, const QSize& label, double tickY);

// A marked point: a circle outline and guide lines down to the flow axis and
// across to the head axis.
struct PointMarker {
    QRectF circle;
    QLineF toFlowAxis;
    QLineF toHeadAxis;
};

struct SystemCurveGeometry {
    std::vector<QLineF> segments;      // whole pixels
    std::optional<PointMarker> design; // whole pixels
};

// The system curve (display units) as a polyline cut to whole pixels, and
// its design point at row `designRow`. Segments with an end that is not
// finite are left out, and so is the marker.
SystemCurveGeometry systemCurveGeometry(const ChartMapping& map, const Curve& systemCurve, std::int64_t designRow);

struct PumpSegment {
    QLineF line;
    bool inOptimalRange = false; // black inside the range, grey outside
};

struct PumpCurveGeometry {
    std::vector<PumpSegment> segments;
    QPointF captionTopLeft; // pixels; the caption box hangs from here
    float captionX = 0;     // the same place in chart tenths, for the unit system
    float captionY = 0;
    QString caption; // "|" separates lines
    std::optional<PointMarker> operatingPoint;
    QString description; // lines separated by "\n"
};

// One chosen pump: its smoothed curve, caption anchor, description and, when
// asked and a system curve is given, its operating point. Nothing when no
// curve of the catalogue has the caption: a pump the catalogue lacks is not
// drawn under another pump's curve.
std::optional<PumpCurveGeometry> pumpCurveGeometry(const ChartMapping& map, const std::vector<ChartDataType>& pumpData,
                                                   const QString& caption, Units units, const Curve* systemCurve,
                                                   bool markOperatingPoint);

// Caption text size: the size asked for on the screen, grown with the pen unit
// on larger surfaces.
int captionTextSize(int size, int penUnit);

// The caption box around lines of the given widths (truncated), for a font of
// the given height and ascent: the box and each line's baseline start. The
// text keeps 4 pen units clear of the frame at the sides and at least one
// pen unit below its descent, on any surface.
struct CaptionBox {
    QRectF box;
    std::vector<QPointF> baselines;
};
CaptionBox captionBoxLayout(QPointF topLeft, const std::vector<double>& lineWidths, double textHeight, double ascent,
                            int penUnit);

// The finder's target point at (flow, head) in display units; nothing when
// either is 0 or the position is not finite.
std::optional<PointMarker> specPointGeometry(const ChartMapping& map, float flow, float head);

// What the description box shows for the chosen pumps, in list order: each
// known pump's description, "|" turned into line breaks, then a blank line.
QString pumpDescriptions(const std::vector<ChartDataType>& pumpData, const QString& curveList);

// The unit caption under the flow axis.
QString netDischargeCaption(Units units);

} // namespace PumpChart
