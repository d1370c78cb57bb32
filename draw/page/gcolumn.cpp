/*
 * Lays out a titled text column inside a clip region of the caller's surface. DrawTitle draws the
 * title and rule, then Clip makes the body region below them; DrawText writes at ColumnLeft on
 * CurrentLine, NextLine moves down and tracks MaxDepth, and NextColumn shifts to the next
 * sub-column. DrawText creates a body itself when DrawTitle was never called. Fonts are set and
 * measured again at every call.
 */
#include "draw/page/gcolumn.h"

#include "draw/page/pagegeometry.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"

#include <cmath>

using ErrorReportingProperties::guarded;
using PageGeometry::dots;

namespace {
double d(std::int64_t v) { return static_cast<double>(v); }
} // namespace

gColumn::gColumn(std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t width, DrawSurface* graphicsContext)
{
    guarded(QStringLiteral("gColumn-Constructor"), [&](std::int64_t&) {
        X = x;
        Y = y;
        Width = width;
        Height = height;
        // Pad is still 0 here, so a Pad set later does not narrow ColumnWidth; callers set
        // ColumnWidth themselves.
        ColumnWidth = Width - 2 * Pad;
        g = checkedRef(graphicsContext, "graphics context").clip(d(X), d(Y), d(Width), d(Height));
    });
}

DrawSurface& gColumn::graphics() const { return checkedRef(g.get(), "graphics context"); }

std::int64_t gColumn::TitleHeight() const
{
    if (Title.isEmpty())
        return 0;
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    // The title band is its ascent plus 4; the rule sits 3 below that.
    return dots(gc.textAscent() + 4);
}

std::int64_t gColumn::TitleWidth() const
{
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.stringWidth(Title));
}

std::int64_t gColumn::TitleLeft() const
{
    const double w = graphics().width();
    switch (TextAlign) {
    // With region 300 and title 100, the title starts at 150 - 50 = 100.
    case 1: return dots(w / 2 - d(TitleWidth()) / 2);
    case 2: return dots(w - d(TitleWidth()) - 1);
    default: return 0;
    }
}

std::int64_t gColumn::LineHeight() const
{
    if (!gBody)
        return 0;
    // Spacing scales the ascent plus 4: ascent 11 at Spacing 1.5 gives round(22.5) = 23.
    return dots(std::round((gBody->textAscent() + 4) * Spacing));
}

void gColumn::DrawTitle()
{
    guarded(QStringLiteral("gColumn-DrawTitle"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        gc.setFont(TextFont, d(TextSize));
        gc.setColor(TextColor);
        gc.setBold(TextBold);
        const std::int64_t titleHeight = TitleHeight();
        gc.drawString(Title, d(TitleLeft()), d(titleHeight));
        gc.setPenSize(d(TitleLineSize));
        gc.setColor(TitleLineColor);
        const double ruleY = d(titleHeight) + 3;
        gc.drawLine(0, ruleY, gc.width(), ruleY);
        // The body is rebuilt after the rule so that it starts below it.
        Clip();
    });
}

void gColumn::Clip()
{
    guarded(QStringLiteral("gColumn-Clip"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        const std::int64_t titleHeight = TitleHeight();
        // Title height 20, rule 1 and Pad 5 put the body top at 20 + 3 + 1 + 5 = 29; with no title
        // it is just Pad.
        const std::int64_t top = titleHeight == 0 ? Pad : titleHeight + 3 + TitleLineSize + Pad;
        gBody.reset();
        gBody = gc.clip(d(Pad), d(top), gc.width() - 2 * d(Pad), gc.height() - d(top) - d(Pad));
        TitleDepth = top;
    });
}

void gColumn::DrawText(const QString& s)
{
    guarded(QStringLiteral("gColumn-DrawText"), [&](std::int64_t&) {
        if (!gBody)
            Clip();
        DrawSurface& body = checkedRef(gBody.get(), "body");
        body.setTextSize(d(TextSize));
        body.setTextFont(TextFont);
        body.setColor(TextColor);
        body.setBold(TextBold);
        // The first baseline lies one line height down, so the first line's ascent stays inside
        // the body.
        if (CurrentLine == 0)
            CurrentLine = LineHeight();
        const double w = body.stringWidth(s);
        double x = d(ColumnLeft);
        if (TextAlign == 1)
            x = d(dots(d(ColumnLeft) + d(ColumnWidth) / 2 - w / 2));
        else if (TextAlign == 2)
            x = d(dots(d(ColumnLeft) + d(ColumnWidth) - w - 2));
        // Wrapping uses Width, the whole column, not ColumnWidth.
        body.drawString(s, x, d(CurrentLine), d(Width));
    });
}

void gColumn::NextLine(double n)
{
    guarded(QStringLiteral("gColumn-NextLine"), [&](std::int64_t&) {
        CurrentLine = dots(d(CurrentLine) + d(LineHeight()) * n);
        // Only NextLine updates MaxDepth; a line drawn with no NextLine after it does not count.
        if (MaxDepth < CurrentDepth())
            MaxDepth = CurrentDepth();
    });
}

void gColumn::NextColumn(std::int64_t width)
{
    guarded(QStringLiteral("gColumn-NextColumn"), [&](std::int64_t&) {
        ColumnLeft += ColumnWidth;
        ColumnWidth = width;
        // Zero makes the next DrawText start again at one line height.
        CurrentLine = 0;
    });
}
