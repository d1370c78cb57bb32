/*
 * Draws the operating chart into export pictures and saves those pictures as files. chartPicture
 * makes a white picture, wraps it in a painter surface and hands it to Export_DrawChart. That
 * routine computes the system curve afresh, picks the axes through exportChartScale, and draws the
 * grid, the pump curves and, for flag 0, the system curve inside a clip region of the chart area.
 * It then places the axis numbers, the flow caption and the head caption picture around that area
 * on the unclipped surface. pictureFile settles the file name and format, and writePicture encodes
 * the picture in memory before saving it whole.
 */
#include "draw/export/chartpicture.h"

#include "draw/chart/chartpainter.h"
#include "draw/page/pagegeometry.h"
#include "draw/surface/paintersurface.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/savefile.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/systemcurve.h"
#include "engine/reports/reportlayout.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QBuffer>
#include <algorithm>
#include <limits>
#include <optional>

namespace ChartExport {

namespace {

using ErrorReportingProperties::guarded;
using PageGeometry::dots;

double d(std::int64_t v) { return static_cast<double>(v); }

// Clamped to [0, INT_MAX] so that a negative or oversized size cannot wrap when narrowed to int:
// -5 gives 0, and 3e9 gives 2147483647.
int pixels(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max())); }

const QImage& headCaption(Units units)
{
    const QImage& picture = isMetric(units) ? Print_TDH_Meters() : Print_TDH_Feet();
    // Throwing instead of returning the null picture lets the guarded caller report the failure at
    // its current spot.
    if (picture.isNull())
        throw UnsupportedFormatException(QStringLiteral("The head-axis caption picture could not be read"));
    return picture;
}

} // namespace

std::shared_ptr<QImage> makeExportPicture(int width, int height)
{
    return PainterSurface::makePicture(width, height, QImage::Format_RGB16, QColor(Qt::white));
}

PumpChart::ChartScale exportChartScale(const std::vector<ChartDataType>& pumpData, const QString& curveList,
                                       Units units, const PumpChart::Curve* systemCurve)
{
    if (!PumpChart::curveListFields(curveList).isEmpty())
        return Reports::printedChartScale(pumpData, curveList, units);
    // A curve whose calculation failed (and was reported) has no last point.
    if (!systemCurve || systemCurve->empty())
        return PumpChart::defaultScale(0, 0);
    return PumpChart::defaultScale(systemCurve->back()[0], systemCurve->back()[1]);
}

void Export_DrawChart(DrawSurface& p, const ChartSource& source, std::int64_t flag, std::int64_t x, std::int64_t y,
                      std::int64_t w, std::int64_t h)
{
    guarded(QStringLiteral("Export_Chart"), [&](std::int64_t& spot) {
        // Grid and curves draw through this clip, in coordinates relative to (x, y), so they stay
        // inside the area; numbers and captions lie outside it and go on p.
        const std::shared_ptr<DrawSurface> g = p.clip(d(x), d(y), d(w), d(h));
        // Each spot value marks how far drawing got, so a failure report names the stage.
        spot = 1;
        const SystemType& sys = checkedRef(source.sys, "project");
        // A static empty list keeps the reference valid when the snapshot holds no pump data, and
        // the chart still gets its grid.
        static const std::vector<ChartDataType> kNoCharts;
        const std::vector<ChartDataType>& charts = source.pumpData ? *source.pumpData : kNoCharts;
        const std::optional<PumpChart::Curve> curve =
            PumpChart::Chart_CalcSystemCurve(sys, source.pressurized, source.units, source.coeff);
        // A failed calculation leaves this null, so the scale falls back to the (0, 0) default and
        // no system curve or operating point uses it.
        const PumpChart::Curve* systemCurve = curve ? &*curve : nullptr;
        spot = 2;
        const PumpChart::ChartScale s = exportChartScale(charts, source.curveList, source.units, systemCurve);
        ChartDraw::Chart_DrawLines(*g, s);
        // Every caption is drawn at text size 9 with its operating point, whatever the flag; the
        // returned descriptions are not used here.
        for (const QString& caption : PumpChart::curveListFields(source.curveList))
            ChartDraw::Chart_DrawPumpCurves(*g, s.Xsize, s.Ysize, charts, caption, 9, true, source.units, systemCurve);
        // Drawn after the pumps, so the system curve lies over their curves.
        if (flag == 0 && systemCurve)
            ChartDraw::Chart_DrawSystemCurve(*g, s.Xsize, s.Ysize, *systemCurve, PumpChart::SystemCurveDesignRow);
        // Height comes before Width here, and both are measured from the clip region.
        Export_DrawAxisLabels(p, x, y, dots(g->height()), dots(g->width()), s.Xsize, s.Ysize, s.MajorXinc, s.MajorYinc,
                              10);
        spot = 3;
        const QString caption = PumpChart::netDischargeCaption(source.units);
        p.setFont(QStringLiteral("Arial"), 14);
        p.setBold(true);
        // Centred on the area: with x 100, w 600 and a caption 200 wide, it starts at 400 - 100 =
        // 300; its baseline sits one ascent plus 15 below the area.
        p.drawString(caption, d(dots(d(x) + d(w) / 2 - p.stringWidth(caption) / 2)),
                     d(dots(d(y) + d(h) + p.textAscent() + 15)));
        spot = 4;
        const QImage& head = headCaption(source.units);
        // Scaled into a 25 x 250 box 50 pixels left of the area and centred on it: y 100, h 800
        // puts its top at 100 + 400 - 125 = 375.
        p.drawPicture(head, QRectF(d(x) - 50, d(dots(d(y) + d(h) / 2 - 125)), 25, 250),
                      QRectF(0, 0, head.width(), head.height()));
    });
}

void Export_DrawAxisLabels(DrawSurface& g, std::int64_t XZero, std::int64_t YZero, std::int64_t Height,
                           std::int64_t Width, std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                           std::int64_t MajorYinc, std::int64_t textSize)
{
    std::int64_t spot = 0;
    // A plain try is used instead of guarded so that the arguments can join the report before
    // ErrorReport_Catch.
    try {
        g.setColor(Qt::black);
        g.setTextSize(d(textSize));
        g.setTextFont(QStringLiteral("Arial"));
        spot = 1;
        // The numbers stand at the grid's own major ticks.
        const PumpChart::ChartGrid grid = PumpChart::Chart_GridGeometry(
            QSize(pixels(Width), pixels(Height)), PumpChart::ChartScale{Xsize, Ysize, MajorXinc, 0, MajorYinc, 0});
        const double ascent = g.textAscent();
        for (const PumpChart::AxisTick& tick : grid.xTicks)
            g.drawString(tick.text, d(dots(d(XZero) + tick.position + 2 - g.stringWidth(tick.text) / 2)),
                         d(dots(d(YZero) + d(Height) + ascent + 2)));
        spot = 2;
        for (const PumpChart::AxisTick& tick : grid.yTicks)
            g.drawString(tick.text, d(dots(d(XZero) - 2 - g.stringWidth(tick.text))),
                         d(dots(d(YZero) + d(Height) - tick.position + ascent / 2)));
    } catch (...) {
        // A failure while reporting is swallowed so that no exception leaves the routine.
        try {
            using ErrorReportingProperties::ErrorReport_Add;
            ErrorReport_Add(static_cast<float>(XZero), QStringLiteral("XZero"));
            ErrorReport_Add(static_cast<float>(YZero), QStringLiteral("YZero"));
            ErrorReport_Add(static_cast<float>(MajorXinc), QStringLiteral("MajorXinc"));
            ErrorReport_Add(static_cast<float>(MajorYinc), QStringLiteral("MajorYinc"));
            ErrorReport_Add(static_cast<float>(textSize), QStringLiteral("Text"));
            ErrorReport_Add(static_cast<float>(Height), QStringLiteral("Height"));
            ErrorReport_Add(static_cast<float>(Width), QStringLiteral("Width"));
            ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Export_DrawAxisLabels"), spot);
        } catch (...) {
            // The report itself failed; there is nowhere left to tell.
        }
    }
}

std::shared_ptr<QImage> chartPicture(const ChartSource& source, std::int64_t flag)
{
    std::shared_ptr<QImage> image = makeExportPicture(kChartPictureWidth, kChartPictureHeight);
    // The painter ends with the surface, before the picture is handed on.
    const std::shared_ptr<PainterSurface> p = PainterSurface::onImage(image, QColor(Qt::white));
    // The area at (100, 100), 600 x 800, leaves 100 pixels on each side for the head caption and
    // numbers, and 100 below for the flow numbers and caption.
    Export_DrawChart(*p, source, flag, 100, 100, 600, 800);
    return image;
}

QString pictureExtension(const QByteArray& format)
{
    // Any spelling of JPEG becomes "jpg", and other formats are only lowercased: "PNG" gives
    // "png".
    const QByteArray f = format.toLower();
    if (f == "jpg" || f == "jpeg")
        return QStringLiteral("jpg");
    return QString::fromLatin1(f);
}

PictureFile pictureFile(const QString& path, const QByteArray& chosenFormat)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "co.JPEG" has suffix "jpeg", matches the offered "jpg" and keeps its name; "plan" has no
    // suffix and falls through.
    for (const char* offered : {"png", "jpg", "bmp"})
        if (suffix == pictureExtension(offered) || (qstrcmp(offered, "jpg") == 0 && suffix == QLatin1String("jpeg")))
            return {path, QByteArray(offered)};
    return {path + u'.' + pictureExtension(chosenFormat), chosenFormat};
}

bool writePicture(const QImage& image, const QString& path, const QByteArray& format, QString& error)
{
    // Encoded whole in memory first, so that the file is written at once and
    // replaces the old one only when every byte is on disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        // Nothing reaches the file when encoding fails; the writer's reason is handed back.
        error = writer.errorString();
        return false;
    }
    return saveWholeFile(path, bytes, error);
}

} // namespace ChartExport
