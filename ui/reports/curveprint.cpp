/*
 * Lays out the pump-curves page: margins in inches, then a body that places the titles, a chart
 * canvas and the logo where the curve layout puts them for the page's orientation. Each step runs
 * under guarded, which reports a failure under this class's module text.
 */
#include "ui/reports/curveprint.h"

#include "draw/page/page.h"
#include "draw/page/pcanvas.h"
#include "draw/page/ptext.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/reports/reportlayout.h"

using ErrorReportingProperties::guarded;

CurvePrint::CurvePrint(const ProjectSnapshot& project) : ChartReport(project, QStringLiteral("CurvePrint")) {}

void CurvePrint::DefineMargins()
{
    Page& p = page();
    p.TopMargin = 1.0;
    p.BottomMargin = 0.5;
    p.LeftMargin = 0.5;
    p.RightMargin = 0.5;
}

void CurvePrint::DrawBody()
{
    guarded(module("DrawBody"), [&](std::int64_t& spot) {
        // The stage guarded reports with a failure: 0 for a portrait page, 1 for a landscape one.
        spot = 0;
        const bool land = landscape();
        if (land)
            spot = 1;
        const Reports::CurveLayout l = Reports::curveLayout(land);
        DrawTitles(l.titleX, l.titleY);
        std::shared_ptr<pCanvas> chart = page().AddCanvas(l.chart.x, l.chart.y, l.chart.width, l.chart.height);
        pCanvas& canvas = checkedRef(chart.get(), "canvas");
        DrawChart(canvas);
        // The canvas goes onto the page only after DrawChart has painted into it.
        canvas.Draw();
        DrawLogo(l.logo.x, l.logo.y, l.logo.width, l.logo.height);
    });
}

void CurvePrint::DrawTitles(double x, double y)
{
    guarded(module("DrawTitles"), [&](std::int64_t&) {
        const Reports::CurveTitles titles = Reports::curvePrintTitles(project().curveList, sys().ProjectName2);
        std::shared_ptr<pText> item = page().AddText(titles.title, x, y);
        pText& t = checkedRef(item.get(), "text item");
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 12;
        t.TextBold = true;
        t.Draw();
        // One text item serves both lines: after the bold 12-point title is drawn, its text, size
        // and position change and it is drawn again 0.2 inch lower.
        t.Text = titles.names;
        t.TextSize = 10;
        t.TextBold = false;
        t.setXinches(x);
        t.setYInches(y + 0.2);
        t.Draw();
    });
}
