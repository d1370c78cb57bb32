/*
 * Builds the pump-selection page. DrawBody places the titles, then five result tables stacked
 * downward by the depth each returns, then the chart canvas, then the pump descriptions, legend
 * and logo placed from where the canvas landed. Every table goes through drawTable, which lays out
 * the rows of the result table for the snapshot's system, pressurized flag, fitted valve and units
 * as three side-by-side columns. Each step runs under its own guarded call, so a failing table or
 * panel is reported without stopping the others.
 */
#include "ui/reports/graphprint.h"

#include "draw/chart/chartpainter.h"
#include "draw/page/page.h"
#include "draw/page/pcanvas.h"
#include "draw/page/pcolumn.h"
#include "draw/page/ptext.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "engine/reports/reportlayout.h"

using ErrorReportingProperties::guarded;
using Reports::ResultTableKind;

namespace {

// Per-kind module text and the stage numbers drawTable reports at its three steps.
struct TableTrait {
    const char* method;
    // Stage numbers once the title is drawn, the value column and the unit
    // column are begun.
    std::int64_t titled, values, units;
};

TableTrait traitOf(ResultTableKind kind)
{
    // Calculations reports stage 1 for all three steps and PumpSize counts from 0, so one stage
    // number can mean different steps in different tables.
    switch (kind) {
    case ResultTableKind::Parameters: return {"DrawParameters", 1, 2, 3};
    case ResultTableKind::Calculations: return {"DrawCalculations", 1, 1, 1};
    case ResultTableKind::Friction: return {"DrawFriction", 1, 2, 3};
    case ResultTableKind::Volume: return {"DrawVolume", 1, 2, 3};
    case ResultTableKind::PumpSize: return {"DrawPumpSize", 0, 1, 2};
    }
    // A kind outside the switch is still drawn, reported as DrawTable with every stage 0.
    return {"DrawTable", 0, 0, 0};
}

// A table column: title in Arial 9 bold over a rule, body in Arial 7.
pColumn& beginColumn(Page& page, const QString& title, double x, double y, double width, double height)
{
    // The title is drawn in 9-point bold before the size drops to 7, so only later DrawText calls
    // use the body style.
    pColumn& c = checkedRef(page.AddColumn(title, x, y, width, height, 0).get(), "column");
    c.TextFont = QStringLiteral("Arial");
    c.TextSize = 9;
    c.TextBold = true;
    c.TitleLineSize = 1;
    c.DrawTitle();
    c.TextSize = 7;
    c.TextBold = false;
    return c;
}

void drawRows(pColumn& c, const QStringList& rows)
{
    // Each row is text followed by a one-line advance; an empty list draws no body lines.
    for (const QString& row : rows) {
        c.DrawText(row);
        c.NextLine(1);
    }
}

} // namespace

GraphPrint::GraphPrint(const ProjectSnapshot& project) : ChartReport(project, QStringLiteral("GraphPrint")) {}

void GraphPrint::DefineMargins()
{
    Page& p = page();
    p.TopMargin = 0.5;
    p.BottomMargin = 0.5;
    p.LeftMargin = 0.5;
    p.RightMargin = 0.5;
}

void GraphPrint::DrawBody()
{
    guarded(module("DrawBody"), [&](std::int64_t& spot) {
        // Stage 0 covers portrait up to the chart and 3 covers landscape; 2 and 4 then mark the
        // chart and side panels.
        spot = 0;
        const bool land = landscape();
        const ProjectSnapshot& in = project();
        const Reports::SelectionLayout l = Reports::selectionLayout(land, in.pressurized, Reports::valveFitted(sys()));
        if (land)
            spot = 3;
        DrawTitles(l.titleX, l.titleY);

        const double x = l.tablesX;
        double y = l.firstTableY;
        // Tables stack by the depth each returns: if Parameters starts at 2.0 and uses 1.1,
        // Calculations starts at 3.1. A failed table returns 0, so the next one starts at the
        // failed table's own y.
        double d = DrawParameters(x, y, 3.25, 1.6, 0.4, 0.4);
        y += d;
        d = DrawCalculations(x, y, 1.5, 1.6, 0.4, 0.4);
        y += d;
        d = DrawFriction(x, y, 1.5, 1.6, 0.4, 0.4);
        y += d;
        d = DrawVolume(x, y, 1.5, 1.6, 0.4, 0.4);
        // Pump size sits beside the Volume table at the same y when the layout says so, otherwise
        // below it at y plus Volume's depth.
        if (l.pumpSizeBeside)
            DrawPumpSize(l.pumpSizeBesideX, y, 1.0, 1.6, 0.4, 0.4);
        else
            DrawPumpSize(x, y + d, 1.0, 1.6, 0.4, 0.4);

        spot = land ? 4 : 2;
        std::shared_ptr<pCanvas> chart = page().AddCanvas(l.chart.x, l.chart.y, l.chart.width, l.chart.height);
        pCanvas& canvas = checkedRef(chart.get(), "canvas");
        DrawChart(canvas);
        canvas.Draw();

        // The landscape column beside the chart follows the canvas as it
        // was placed, in whole dots.
        const Reports::SelectionSideItems side =
            Reports::selectionSideItems(land, canvas.Xinches() + canvas.WidthInches(), canvas.YInches());
        // Landscape draws logo, legend, then descriptions; portrait the reverse; each item's box
        // comes from side either way.
        if (land) {
            DrawLogo(side.logo.x, side.logo.y, side.logo.width, side.logo.height);
            DrawLegend(side.legend.x, side.legend.y, side.legend.width, side.legend.height);
            DrawPumpData(side.descriptions.x, side.descriptions.y, side.descriptions.width, side.descriptions.height);
        } else {
            DrawPumpData(side.descriptions.x, side.descriptions.y, side.descriptions.width, side.descriptions.height);
            DrawLegend(side.legend.x, side.legend.y, side.legend.width, side.legend.height);
            DrawLogo(side.logo.x, side.logo.y, side.logo.width, side.logo.height);
        }
    });
}

// The columns sit at fixed offsets: with labelWidth 1.6 and valueWidth 0.4, labels start at x,
// values at x + 1.58 and units at x + 1.96, each overlapping the one before by 0.02 inch.
double GraphPrint::drawTable(ResultTableKind kind, double x, double y, double height, double labelWidth,
                             double valueWidth, double unitWidth)
{
    const TableTrait trait = traitOf(kind);
    // guarded gives back 0.0 when a step throws, which the caller adds as no depth.
    return guarded(module(trait.method), 0.0, [&](std::int64_t& spot) {
        spot = 0;
        const ProjectSnapshot& in = project();
        const Reports::ResultTable table =
            Reports::resultTable(kind, sys(), in.pressurized, Reports::valveFitted(sys()), in.units);
        Page& p = page();
        pColumn& labels = beginColumn(p, table.title, x, y, labelWidth, height);
        spot = trait.titled;
        drawRows(labels, table.labels);

        spot = trait.values;
        const double x1 = x + labelWidth - 0.02;
        pColumn& values = beginColumn(p, QStringLiteral(" "), x1, y, valueWidth, height);
        drawRows(values, table.values);

        spot = trait.units;
        const double x2 = x1 + valueWidth - 0.02;
        pColumn& units = beginColumn(p, QStringLiteral(" "), x2, y, unitWidth, height);
        drawRows(units, table.units);
        // The depth returned is the unit column's, after its last row.
        return units.CurrentDepth();
    });
}

double GraphPrint::DrawParameters(double x, double y, double height, double lw, double vw, double uw)
{
    return drawTable(ResultTableKind::Parameters, x, y, height, lw, vw, uw);
}

double GraphPrint::DrawCalculations(double x, double y, double height, double lw, double vw, double uw)
{
    return drawTable(ResultTableKind::Calculations, x, y, height, lw, vw, uw);
}

double GraphPrint::DrawFriction(double x, double y, double height, double lw, double vw, double uw)
{
    return drawTable(ResultTableKind::Friction, x, y, height, lw, vw, uw);
}

double GraphPrint::DrawVolume(double x, double y, double height, double lw, double vw, double uw)
{
    return drawTable(ResultTableKind::Volume, x, y, height, lw, vw, uw);
}

double GraphPrint::DrawPumpSize(double x, double y, double height, double lw, double vw, double uw)
{
    return drawTable(ResultTableKind::PumpSize, x, y, height, lw, vw, uw);
}

void GraphPrint::DrawTitles(double x, double y)
{
    guarded(module("DrawTitles"), [&](std::int64_t& spot) {
        spot = 0;
        const SystemType& sys = this->sys();
        std::shared_ptr<pText> item = page().AddText(Reports::selectionTitle(project().pressurized), x, y);
        pText& t = checkedRef(item.get(), "text item");
        t.TextFont = QStringLiteral("Arial");
        t.TextSize = 12;
        t.TextBold = true;
        t.Draw();
        spot = 1;
        // The suffix starts where the 12-point bold title ends, at the same y.
        const double w = t.TextWidthInches();
        // An unknown project type has no suffix, and the title is not drawn again.
        const QString suffix = Reports::projectTypeSuffix(sys.ProjectType);
        if (!suffix.isEmpty()) {
            t.Text = suffix;
            t.TextSize = 10;
            t.setXinches(x + w);
            t.setYInches(y);
            t.Draw();
        }
        // The names line is drawn in any case, in 10-point regular, 0.2 inch under the title.
        t.Text = Reports::projectNamesLine(sys.ProjectName, sys.ProjectName2);
        t.TextSize = 10;
        t.TextBold = false;
        t.setXinches(x);
        t.setYInches(y + 0.2);
        t.Draw();
    });
}

void GraphPrint::DrawLegend(double x, double y, double width, double height)
{
    // A white canvas with a scaled black border holds colour samples, and a text column laid over
    // it holds their labels; stage 0 is the canvas, 1 the labels.
    guarded(module("DrawLegend"), [&](std::int64_t& spot) {
        spot = 0;
        std::shared_ptr<pCanvas> box = page().AddCanvas(x, y, width, height);
        pCanvas& c = checkedRef(box.get(), "canvas");
        DrawSurface& g = checkedRef(c.g.get(), "canvas graphics context");
        // Scale turns the sizes below into canvas dots: with Scale 2, a line sample runs from x
        // 174 to 190.
        const double s = static_cast<double>(c.Scale);
        const double w = g.width();
        const double h = g.height();
        g.setColor(Qt::white);
        g.fillRect(0, 0, w, h);
        g.setPenSize(s);
        g.setColor(Qt::black);
        // The right and bottom edges are drawn at w - s and h - s so the pen's width stays inside
        // the canvas.
        g.drawLine(0, 0, w - s, 0);
        g.drawLine(w - s, 0, w - s, h - s);
        g.drawLine(w - s, h - s, 0, h - s);
        g.drawLine(0, 0, 0, h - s);
        g.setPenSize(2 * s);
        const QColor colours[] = {ChartDraw::kSystemCurveColor, ChartDraw::kOutOfRangeColor, ChartDraw::kInRangeColor,
                                  ChartDraw::kLegendOperatingPointColor, ChartDraw::kDesignPointColor};
        const std::vector<Reports::LegendEntry>& entries = Reports::legendEntries();
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const Reports::LegendEntry& e = entries[k];
            g.setColor(colours[k]);
            // Circle samples are 10 units wide starting just past 87; line samples run from 87 to
            // 95; both sit at the entry's top, scaled by s.
            if (e.circle)
                g.drawOval(87 * s + 1, e.top * s, 10 * s, 10 * s);
            else
                g.drawLine(87 * s, e.top * s, 95 * s, e.top * s);
        }
        c.Draw();
        spot = 1;

        pColumn& labels =
            checkedRef(page().AddColumn(QStringLiteral("Legend"), x, y - 0.2, width - 0.3, height, 0).get(), "column");
        labels.Pad = 2;
        labels.TextAlign = 0;
        labels.TitleLineSize = 0;
        labels.TextFont = QStringLiteral("Arial");
        labels.TextSize = 9;
        labels.TextBold = true;
        labels.DrawTitle();
        labels.TextSize = 7;
        labels.TextAlign = 2;
        labels.TextBold = false;
        // The two-line advance comes only between entries, so no gap follows the last label.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k > 0)
                labels.NextLine(2);
            labels.DrawText(entries[k].label);
        }
    });
}

void GraphPrint::DrawPumpData(double x, double y, double width, double height)
{
    guarded(module("DrawPumpData"), [&](std::int64_t&) {
        // For each caption in the project's curve list, the column lists that pump's description,
        // then a blank line.
        pColumn& c = checkedRef(page().AddColumn(QStringLiteral("PumpData"), x, y, width, height, 0).get(), "column");
        c.TextFont = QStringLiteral("Arial");
        c.TextSize = 9;
        c.TextBold = true;
        c.TitleLineSize = 1;
        c.DrawTitle();
        c.TextSize = 7;
        c.TextBold = false;
        for (const QString& caption : PumpChart::curveListFields(project().curveList)) {
            // A pump the catalogue lacks has no description: never another pump's.
            const std::optional<PumpChart::CurveRef> ref = PumpChart::findCurve(charts(), caption);
            if (!ref)
                continue;
            // A description "A|B" prints as two rows, A then B.
            drawRows(c, charts().at(ref->chart).Curve.at(ref->curve).Description.split(u'|'));
            c.NextLine(1);
        }
    });
}
