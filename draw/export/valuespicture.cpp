/*
 * Builds the chart-with-values picture. valuesPicture makes a 1400 x 1000 picture and draws the
 * chart, the titles, five stacked tables, the legend and the logo, each part under its own guarded
 * report name, so one failing part leaves the others drawn. Tables and legend labels are laid out
 * with gColumn: a title, then sub-columns started with NextColumn, whose MaxDepth says how far
 * each table reached so the next can be stacked below. Legend samples are placed afterwards from
 * the label column's line height.
 */
#include "draw/export/valuespicture.h"

#include "draw/chart/chartpainter.h"
#include "draw/page/gcolumn.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/reports/reportlayout.h"

#include <algorithm>
#include <climits>

namespace ChartExport {

namespace {

using ErrorReportingProperties::guarded;
using Reports::ResultTableKind;

double d(std::int64_t v) { return static_cast<double>(v); }

// The title was drawn 14 bold, and the column keeps its fields, so the body style is set before
// each sub-column.
void bodyStyle(gColumn& c)
{
    c.TextSize = 12;
    c.TextBold = false;
}

void writeLines(gColumn& c, const QStringList& lines)
{
    for (const QString& line : lines) {
        c.DrawText(line);
        // NextLine after every line, the last included, is what updates MaxDepth; this gives the
        // extra line in the table's depth.
        c.NextLine(1);
    }
}

} // namespace

void Export_DrawTitles(DrawSurface& p, double x, std::int64_t y, const ChartSource& source)
{
    guarded(QStringLiteral("Export-DrawTitles"), [&](std::int64_t& spot) {
        const SystemType& sys = checkedRef(source.sys, "project");
        const QString title = Reports::selectionTitle(source.pressurized);
        p.setFont(QStringLiteral("Arial"), 16);
        p.setBold(true);
        p.drawString(title, x, d(y));
        spot = 1;
        // Measured while the title's 16 bold font is still set, so the suffix starts exactly at
        // the title's end.
        const double w = p.stringWidth(title);
        p.setTextSize(12);
        // A project type without a suffix adds nothing after the title.
        p.drawString(Reports::projectTypeSuffix(sys.ProjectType), x + w, d(y));
        p.setBold(false);
        p.setTextSize(12);
        p.drawString(Reports::projectNamesLine(sys.ProjectName, sys.ProjectName2), x, d(y) + 20);
    });
}

std::int64_t Export_DrawTable(DrawSurface& p, ResultTableKind kind, const ChartSource& source, std::int64_t x,
                              std::int64_t y, std::int64_t height, std::int64_t labelWidth, std::int64_t valueWidth,
                              std::int64_t unitWidth)
{
    // The stages give the report name and the spot values for each table kind, so a failure names
    // the right table and stage.
    const Reports::ResultTableStages stages = Reports::resultTableStages(kind);
    return guarded(QStringLiteral("Export-") + QLatin1String(stages.method), std::int64_t(0), [&](std::int64_t& spot) {
        const SystemType& sys = checkedRef(source.sys, "project");
        const Reports::ResultTable table =
            Reports::resultTable(kind, sys, source.pressurized, Reports::valveFitted(sys), source.units);
        gColumn c(x, y, height, labelWidth + valueWidth + unitWidth, &p);
        c.Title = table.title;
        c.TextBold = true;
        c.TitleLineSize = 1;
        c.TextAlign = 0;
        c.TextSize = 14;
        c.TextColor = Qt::black;
        c.TextFont = QStringLiteral("Arial");
        c.DrawTitle();
        spot = stages.titled;
        // The constructor set ColumnWidth to the whole width; narrowing it to labelWidth makes
        // room for the values and units.
        c.ColumnWidth = labelWidth;
        bodyStyle(c);
        writeLines(c, table.labels);
        spot = stages.values;
        // NextColumn moves ColumnLeft past the labels and resets the line, so values start on the
        // same rows as their labels.
        c.NextColumn(valueWidth);
        bodyStyle(c);
        writeLines(c, table.values);
        spot = stages.units;
        c.NextColumn(unitWidth);
        bodyStyle(c);
        writeLines(c, table.units);
        return c.MaxDepth;
    });
}

std::array<std::int64_t, 5> Export_DrawTables(DrawSurface& p, const ChartSource& source)
{
    std::array<std::int64_t, 5> tops{};
    std::int64_t top = 100;
    for (std::size_t k = 0; k < Reports::kResultTableKinds.size(); ++k) {
        tops[k] = top;
        // Each table starts 5 pixels below the previous one's depth: a first depth of 180 puts the
        // second top at 100 + 180 + 5 = 285.
        top += Export_DrawTable(p, Reports::kResultTableKinds[k], source, 75, top, 500, 200, 50, 50) + 5;
    }
    return tops;
}

void Export_DrawLegend(DrawSurface& p, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    guarded(QStringLiteral("Export-DrawLegend"), [&](std::int64_t& spot) {
        const std::shared_ptr<DrawSurface> b = p.clip(d(x), d(y), d(width), d(height));
        const double w = d(width);
        const double h = d(height);
        b->setColor(Qt::white);
        b->fillRect(0, 0, w, h);
        b->setPenSize(1);
        b->setColor(Qt::black);
        // Lines run to w - 1 and h - 1, so the frame stays on the box's last pixel column and row.
        b->drawLine(0, 0, w - 1, 0);
        b->drawLine(w - 1, 0, w - 1, h - 1);
        b->drawLine(w - 1, h - 1, 0, h - 1);
        b->drawLine(0, 0, 0, h - 1);

        gColumn labels(0, 0, height, width, b.get());
        labels.Pad = 5;
        labels.TextAlign = 0;
        labels.TitleLineSize = 0;
        labels.TextFont = QStringLiteral("Arial");
        labels.TextSize = 9;
        labels.TextBold = true;
        // With no title set, DrawTitle still creates the body through Clip, inset by Pad 5, which
        // gives LineHeight a body to measure.
        labels.DrawTitle();
        labels.ColumnWidth = width;
        labels.TextSize = 9;
        labels.TextAlign = 0;
        labels.TextBold = false;
        labels.TextColor = Qt::black;
        const std::vector<Reports::LegendEntry>& entries = Reports::legendEntries();
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k > 0)
                labels.NextLine(2);
            labels.DrawText(entries[k].label);
        }
        spot = 1;
        // Measured after the labels, in the body's Arial 9 regular; label k lies 2k line heights
        // below the first, and so does sample k: with m 15, the rows are 13, 43, 73.
        const double m = d(labels.LineHeight());
        const QColor colours[] = {ChartDraw::kSystemCurveColor, ChartDraw::kOutOfRangeColor, ChartDraw::kInRangeColor,
                                  ChartDraw::kLegendOperatingPointColor, ChartDraw::kDesignPointColor};
        b->setPenSize(2);
        // Bounded by both the entries and the five colours; an entry past the fifth gets no
        // sample.
        for (std::size_t k = 0; k < entries.size() && k < std::size(colours); ++k) {
            const double row = 13 + 2 * static_cast<double>(k) * m;
            b->setColor(colours[k]);
            if (entries[k].circle)
                b->drawOval(w - 27, row - 5, 10, 10);
            else
                b->drawLine(w - 28, row, w - 20, row);
        }
    });
}

QSize logoSize(QSize logo, std::int64_t width, std::int64_t height)
{
    // Guards the division in the ratio below.
    if (logo.width() <= 0 || logo.height() <= 0)
        return QSize(0, 0);
    // Logo 200 x 100 gives r 2: width 0 with height 50 yields 100 x 50, height 0 with width 300
    // yields 300 x 150, and both 0 stay 0 and fall through to the logo's own size.
    const double r = static_cast<double>(logo.width()) / static_cast<double>(logo.height());
    if (width == 0)
        width = static_cast<std::int64_t>(r * d(height));
    if (height == 0)
        height = static_cast<std::int64_t>(d(width) / r);
    if (width == 0 && height == 0)
        return logo;
    return QSize(static_cast<int>(std::clamp<std::int64_t>(width, 0, INT_MAX)),
                 static_cast<int>(std::clamp<std::int64_t>(height, 0, INT_MAX)));
}

void Export_DrawLogo(DrawSurface& p, const QImage& logo, std::int64_t x, std::int64_t y, std::int64_t width,
                     std::int64_t height)
{
    guarded(QStringLiteral("Export-DrawLogo"), [&](std::int64_t&) {
        if (logo.isNull())
            throw UnsupportedFormatException(QStringLiteral("The logo picture could not be read"));
        const QSize size = logoSize(logo.size(), width, height);
        // A derived side truncated to 0 draws nothing and reports nothing.
        if (size.isEmpty())
            return;
        p.drawPicture(logo, QRectF(d(x), d(y), size.width(), size.height()), QRectF(0, 0, logo.width(), logo.height()));
    });
}

std::shared_ptr<QImage> valuesPicture(const ChartSource& source, std::int64_t flag, const QImage& logo)
{
    std::shared_ptr<QImage> image = makeExportPicture(kValuesPictureWidth, kValuesPictureHeight);
    const std::shared_ptr<PainterSurface> p = PainterSurface::onImage(image, QColor(Qt::white));
    // The chart is drawn first and leaves p black, so the titles that follow are black.
    Export_DrawChart(*p, source, flag, 500, 100, 600, 800);
    Export_DrawTitles(*p, 50.0, 50, source);
    Export_DrawTables(*p, source);
    Export_DrawLegend(*p, 1150, 770, 130, 130);
    // Width and height 0 draw the logo in its own size.
    Export_DrawLogo(*p, logo, 1170, 20, 0, 0);
    return image;
}

} // namespace ChartExport
