/*
 * Draws a project's pump chart onto the report's page: grid lines, each listed pump curve, the
 * system curve when it is shown, the numbers on both axes, the flow caption under the chart and a
 * head-caption picture beside it; a logo is drawn the same way. Each method runs inside guarded
 * under the module name "<report name>-<method>", so a failure names the report and the step. A
 * picture that can't be loaded throws NilObjectException instead of drawing nothing.
 */
#include "ui/reports/chartreport.h"

#include "draw/chart/chartpainter.h"
#include "draw/page/page.h"
#include "draw/page/pcanvas.h"
#include "draw/page/ptext.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/numbers.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/systemcurve.h"
#include "engine/reports/reportlayout.h"
#include "ui/printing/printer.h"
#include "ui/shell/windowstate.h"

#include <optional>

using ErrorReportingProperties::guarded;

namespace {

const QImage& loaded(const QImage& picture, const char* name)
{
    // A null image means the picture could not be loaded; throwing ends the guarded step.
    if (picture.isNull())
        throw NilObjectException(QStringLiteral("The picture %1 can't be loaded").arg(QLatin1String(name)));
    return picture;
}

// The whole picture stretched over the whole canvas.
void fillWithPicture(pCanvas& canvas, const QImage& picture)
{
    DrawSurface& g = checkedRef(canvas.g.get(), "canvas graphics context");
    // The whole picture maps onto the whole canvas, so its aspect ratio is not kept.
    g.drawPicture(picture, QRectF(0, 0, g.width(), g.height()), QRectF(0, 0, picture.width(), picture.height()));
}

} // namespace

ChartReport::ChartReport(const ProjectSnapshot& project, QString name)
    : m_sys(checkedRef(project.sys, "project record")), m_project(project), m_name(std::move(name))
{
    // The snapshot's sys now points at this report's own m_sys, so the snapshot and m_sys name the
    // same record.
    m_project.sys = &m_sys;
}

Page& ChartReport::page() const { return checkedRef(myPage.get(), "page"); }

// The orientation comes from the run's printer setup, not from the page.
bool ChartReport::landscape() const { return checkedRef(Globals::myPrinter.get(), "printer").Landscape(); }

const std::vector<ChartDataType>& ChartReport::charts() const
{
    // A shared empty list stands in when the project has no pump data; it must be static because
    // it is returned by reference.
    static const std::vector<ChartDataType> kNone;
    return m_project.pumpData ? *m_project.pumpData : kNone;
}

QString ChartReport::module(const char* method) const { return m_name + u'-' + QLatin1String(method); }

void ChartReport::DrawChart(pCanvas& canvas)
{
    guarded(module("DrawChart"), [&](std::int64_t& spot) {
        spot = 0;
        const ProjectSnapshot& in = m_project;
        const PumpChart::ChartScale s = Reports::printedChartScale(charts(), in.curveList, in.units);
        DrawSurface& g = checkedRef(canvas.g.get(), "canvas graphics context");

        // Computed afresh from the project: never a curve left from an
        // earlier screen paint, and one exists before the Chart tab is shown.
        std::optional<PumpChart::Curve> systemCurve;
        // The chart draws a system curve only when showsSystemCurve is true; otherwise curve stays
        // null for every call below.
        if (showsSystemCurve())
            systemCurve = PumpChart::Chart_CalcSystemCurve(m_sys, in.pressurized, in.units, in.coeff);
        const PumpChart::Curve* curve = systemCurve ? &*systemCurve : nullptr;

        ChartDraw::Chart_DrawLines(g, s);
        // Each caption in the project's curve list gets one call to draw its pump curves.
        for (const QString& caption : PumpChart::curveListFields(in.curveList))
            ChartDraw::Chart_DrawPumpCurves(g, s.Xsize, s.Ysize, charts(), caption, 6, showsSystemCurve(), in.units,
                                            curve);
        // Without a chosen pump the axes have no scale to draw it on.
        if (curve && s.Xsize > 0 && s.Ysize > 0)
            ChartDraw::Chart_DrawSystemCurve(g, s.Xsize, s.Ysize, *curve, PumpChart::SystemCurveDesignRow);
        DrawChartAxisLabels(canvas.X, canvas.Y, canvas.Height, canvas.Width, s.Xsize, s.Ysize, s.MajorXinc,
                            s.MajorYinc);

        spot = 1;
        std::shared_ptr<pText> caption = page().AddText(PumpChart::netDischargeCaption(in.units), 0, 0);
        pText& t = checkedRef(caption.get(), "text item");
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 9;
        t.TextBold = true;
        t.TextAlign = 1;
        // X is the canvas's horizontal middle, truncated: X 100 and Width 501 give 350.5, so 350.
        t.X = Num::truncToInt64(static_cast<double>(canvas.X) + static_cast<double>(canvas.Width) / 2);
        // The caption's baseline sits one ascent plus 15 dots below the chart's bottom edge.
        t.Y = canvas.Y + canvas.Height + t.TextAscent() + 15;
        t.Draw();

        spot = 2;
        // The head-caption box is placed from the chart canvas's position and height in inches.
        const Reports::Box box = Reports::headCaptionBox(canvas.Xinches(), canvas.YInches(), canvas.HeightInches());
        std::shared_ptr<pCanvas> head = page().AddCanvas(box.x, box.y, box.width, box.height);
        pCanvas& h = checkedRef(head.get(), "canvas");
        // The picture follows the project's units: the meters picture for metric, the feet picture
        // otherwise.
        fillWithPicture(h, isMetric(in.units) ? loaded(Print_TDH_Meters(), "Print_TDH_Meters")
                                              : loaded(Print_TDH_Feet(), "Print_TDH_Feet"));
        h.Draw();
    });
}

void ChartReport::DrawChartAxisLabels(std::int64_t XZero, std::int64_t YZero, std::int64_t Height, std::int64_t Width,
                                      std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                                      std::int64_t MajorYinc)
{
    guarded(module("DrawChartAxisLabels"), [&](std::int64_t&) {
        // One text item serves every axis number; only its text, position and alignment change
        // between draws.
        std::shared_ptr<pText> item = page().AddText(QString(), 0, 0);
        pText& t = checkedRef(item.get(), "text item");
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 9;
        const PumpChart::ChartScale s{Xsize, Ysize, MajorXinc, 0, MajorYinc, 0};
        const std::int64_t ascent = t.TextAscent();
        // Flow-axis numbers are drawn with alignment 1 and head-axis numbers with alignment 2.
        for (const Reports::AxisNumber& n : Reports::flowAxisNumbers(XZero, YZero, Height, Width, s, ascent)) {
            t.Text = n.text;
            t.X = n.x;
            t.Y = n.y;
            t.TextAlign = 1;
            t.Draw();
        }
        for (const Reports::AxisNumber& n : Reports::headAxisNumbers(XZero, YZero, Height, Width, s, ascent)) {
            t.Text = n.text;
            t.X = n.x;
            t.Y = n.y;
            t.TextAlign = 2;
            t.Draw();
        }
    });
}

void ChartReport::DrawLogo(double x, double y, double width, double height)
{
    guarded(module("DrawLogo"), [&](std::int64_t&) {
        // The logo fills a canvas of the given position and size.
        std::shared_ptr<pCanvas> c = page().AddCanvas(x, y, width, height);
        pCanvas& canvas = checkedRef(c.get(), "canvas");
        fillWithPicture(canvas, loaded(QuenmarLogo_01(), "QuenmarLogo_01"));
        canvas.Draw();
    });
}
