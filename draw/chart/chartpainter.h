#pragma once
// The operating chart's painter: grid and frame, system curve with its design
// point, pump curves with their caption boxes and operating points, the
// finder's target point and the legend. The screen canvas, the printed reports
// and the exported pictures all draw through these, each on its own surface;
// where things go comes from engine/pumpchart/chartgeometry.h.
//
// Each routine reports its own failure (the error report is queued while a
// paint is under way) and returns; what was drawn so far stays. Nothing here
// touches a window: callers that show axis numbers of their own place them
// from the grid the routines return.

#include "draw/surface/drawsurface.h"
#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/pumpchart/chartgeometry.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ChartDraw {

// Colours of the chart and its legend.
inline const QColor kGridColor(100, 100, 100);
inline const QColor kSystemCurveColor(0x00, 0x0D, 0xFF);
inline const QColor kDesignPointColor(0xFF, 0x00, 0x00);
inline const QColor kInRangeColor(0x00, 0x00, 0x00);
inline const QColor kOutOfRangeColor(0xA1, 0xA1, 0xA1);
inline const QColor kCaptionFrameColor(0x00, 0x0D, 0xFF);
inline const QColor kOperatingPointColor(0x8E, 0xFF, 0x8B);
inline const QColor kLegendOperatingPointColor(0x00, 0xFF, 0x41);
inline const QColor kSpecPointColor(0x9B, 0x00, 0xFF);

// White background, minor grid (pen u, grey), major grid (pen 2u, black) and
// frame over the whole surface; the pen is left u wide. Returns the grid so
// that a caller can place axis numbers of its own.
PumpChart::ChartGrid Chart_DrawLines(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                                     std::int64_t MinorXinc, std::int64_t MajorYinc, std::int64_t MinorYinc);
PumpChart::ChartGrid Chart_DrawLines(DrawSurface& g, const PumpChart::ChartScale& scale);

// The system curve (display units, as last computed; never computed here)
// and its design point at row designRow, with guide lines to both axes.
void Chart_DrawSystemCurve(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, const PumpChart::Curve& systemCurve,
                           std::int64_t designRow);

// One chosen pump: its smoothed curve, black inside the chart's optimal range
// and grey outside, its caption box and, when asked and a system curve is
// given, its operating point. Returns the pump's description for the
// description box, lines separated by "\n" and followed by a blank line; the
// empty text, and nothing drawn, for a caption no curve of the catalogue has.
QString Chart_DrawPumpCurves(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize,
                             const std::vector<ChartDataType>& pumpData, const QString& caption, int textSize,
                             bool markOperatingPoint, Units units, const PumpChart::Curve* systemCurve);

// The box and baselines Chart_DrawPumpLabels draws for a caption at (x, y),
// measured in the surface's own caption font (which it leaves set).
PumpChart::CaptionBox Chart_CaptionBox(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float x, float y,
                                       const QString& caption, int textSize);

// A caption box whose top-left corner lies at (x, y) in chart tenths; "|"
// separates the caption's lines.
void Chart_DrawPumpLabels(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float x, float y,
                          const QString& caption, int textSize);

// The finder's target point at (flow, head) in display units; nothing when either is 0.
void Chart_DrawPumpSpec(DrawSurface& g, std::int64_t Xsize, std::int64_t Ysize, float flow, float head);

// The legend's six samples beside their captions, on a 36 x 122 surface.
void Chart_DrawLegend(DrawSurface& g);

// What a whole chart is drawn from.
struct ChartInputs {
    const std::vector<ChartDataType>* pumpData = nullptr;
    QString curveList;
    Units units = Units::US;
    // Computed before drawing; nothing when it could not be.
    const PumpChart::Curve* systemCurve = nullptr;
    std::int64_t designRow = 0;
    bool chartingOK = false;
    // The finder's entries in display units, drawn on the screen only.
    std::optional<std::pair<float, float>> spec;
    int captionTextSize = 9;
    bool markOperatingPoints = true;
};

struct ChartDrawn {
    PumpChart::ChartScale scale;
    PumpChart::ChartGrid grid;
    // The descriptions of the drawn pumps, in list order.
    QString descriptions;
};

// The whole chart: the scale from the chosen charts or the default table,
// the grid, the system curve when charting is allowed, every chosen pump in
// list order, then the target point.
ChartDrawn Chart_DrawMain(DrawSurface& g, const ChartInputs& inputs);

} // namespace ChartDraw
