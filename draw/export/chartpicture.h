#pragma once
// The exported chart picture: the operating chart drawn into a picture in
// pixels, with its axis numbers and captions around the chart area, and the
// picture file it is saved as. The chart-with-values picture draws its chart
// here too. Nothing here reads or changes a window: callers hand in the
// project and the chosen pumps.

#include "draw/surface/drawsurface.h"
#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/pumpchart/chartgeometry.h"
#include "engine/pumpchart/curvemath.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace ChartExport {

// What an exported chart is drawn from.
using ChartSource = ProjectSnapshot;

// Picture sizes, pixels.
inline constexpr int kChartPictureWidth = 800;
inline constexpr int kChartPictureHeight = 1000;
inline constexpr int kValuesPictureWidth = 1400;
inline constexpr int kValuesPictureHeight = 1000;

// A new picture for export: 16 bits per pixel, white, tagged 72 dpi so that a
// text size in points is that many pixels. Throws OutOfMemoryException when
// it can't be made.
std::shared_ptr<QImage> makeExportPicture(int width, int height);

// The axis set: that of the printed chart while a pump is chosen; else the
// default axes fed with the last point of the system curve (display units),
// or with (0, 0) when there is no curve.
PumpChart::ChartScale exportChartScale(const std::vector<ChartDataType>& pumpData, const QString& curveList,
                                       Units units, const PumpChart::Curve* systemCurve);

// The chart with its area at (x, y), w x h on p, its numbers and captions
// around it. The system curve is computed afresh from the project and drawn
// only for flag 0; every chosen pump gets its operating point either way.
// Reports its own failure under "Export_Chart"; p then keeps what was drawn.
// Leaves p in Arial 14 bold, black.
void Export_DrawChart(DrawSurface& p, const ChartSource& source, std::int64_t flag, std::int64_t x, std::int64_t y,
                      std::int64_t w, std::int64_t h);

// The axis numbers of a chart area at (XZero, YZero), Width x Height pixels
// of g, for sizes and increments in chart tenths, in Arial of textSize points:
// each flow number centred 2 pixels right of its tick, its top 2 below the
// area; each head number ending 2 left of the area, its middle on its tick.
// A failure is reported under "Export_DrawAxisLabels" with the arguments.
void Export_DrawAxisLabels(DrawSurface& g, std::int64_t XZero, std::int64_t YZero, std::int64_t Height,
                           std::int64_t Width, std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                           std::int64_t MajorYinc, std::int64_t textSize);

// The chart picture: 800 x 1000 with the chart area at (100, 100), 600 x 800.
std::shared_ptr<QImage> chartPicture(const ChartSource& source, std::int64_t flag);

// ---- The picture file
// The file extension of a picture format ("png", "jpg", "bmp").
QString pictureExtension(const QByteArray& format);
// The file an export writes and its format, for the name and the format
// chosen in the dialog: a name whose extension names a format the dialog
// offers is written in that format ("co.jpg" as a JPEG, whatever was
// chosen); any other name gets the chosen format's extension ("plan" and
// "site.v2" become "plan.png" and "site.v2.png").
struct PictureFile {
    QString path;
    QByteArray format;
};
PictureFile pictureFile(const QString& path, const QByteArray& chosenFormat);
// Writes image in format to path through a save file: the old file stays as
// it was unless the new one is written whole. False with the reason.
bool writePicture(const QImage& image, const QString& path, const QByteArray& format, QString& error);

} // namespace ChartExport
