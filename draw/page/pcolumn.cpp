/*
 * A table column in dots on a shared graphics context. DrawTitle draws the title and its rule,
 * then Clip derives the body rectangle below them. DrawText draws at BodyTop plus CurrentLine with
 * the column's alignment, and NextLine advances CurrentLine. Each method sets the column's font on
 * the shared context before measuring, because other items change it.
 */
#include "draw/page/pcolumn.h"

#include "draw/page/pagegeometry.h"
#include "draw/page/pageprinter.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"

#include <cmath>

using ErrorReportingProperties::guarded;
using PageGeometry::dots;

namespace {
double d(std::int64_t v) { return static_cast<double>(v); }
} // namespace

pColumn::pColumn(const QString& title, std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t width,
                 std::int64_t pad, std::shared_ptr<DrawSurface> graphicsContext, std::shared_ptr<PagePrinter> printer)
{
    guarded(QStringLiteral("pColumn-Constructor"), [&](std::int64_t&) {
        Title = title;
        X = x;
        Y = y;
        Height = height;
        Width = width;
        Pad = pad;
        g = std::move(graphicsContext);
        mPrinter = std::move(printer);
    });
}

DrawSurface& pColumn::graphics() const { return checkedRef(g.get(), "graphics context"); }

std::int64_t pColumn::TitleHeight() const
{
    // An untitled column takes no title space, so Clip starts the body at the pad.
    if (Title.isEmpty())
        return 0;
    DrawSurface& gc = graphics();
    // This sets the context's font as a side effect; measurements that follow in the same method
    // rely on it.
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.textAscent() + 4);
}

std::int64_t pColumn::TitleWidth() const
{
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.stringWidth(Title));
}

std::int64_t pColumn::TitleLeft() const
{
    switch (TextAlign) {
    // Example: Width 144 and a 50-dot title give 47 when centred and 93 when right-aligned.
    case 1: return dots(d(Width) / 2 - d(TitleWidth()) / 2);
    case 2: return dots(d(Width) - d(TitleWidth()) - 1);
    default: return 0;
    }
}

std::int64_t pColumn::LineHeight() const { return dots(std::round((graphics().textAscent() + 4) * Spacing)); }

double pColumn::CurrentDepth() const
{
    const double v = d(checkedRef(mPrinter.get(), "printer").VerticalResolution());
    // Example: TitleDepth 30 and CurrentLine 60 at 300 dpi give 0.3 inches from the column's top.
    return (d(TitleDepth) + d(CurrentLine)) / v;
}

void pColumn::DrawTitle()
{
    guarded(QStringLiteral("pColumn-DrawTitle"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        gc.setFont(TextFont, d(TextSize));
        gc.setColor(TextColor);
        gc.setBold(TextBold);
        const std::int64_t titleHeight = TitleHeight();
        gc.drawString(Title, d(X) + d(TitleLeft()), d(Y) + d(titleHeight));
        gc.setPenWidth(d(TitleLineSize));
        gc.setPenHeight(d(TitleLineSize));
        gc.setColor(TitleLineColor);
        const double ruleY = d(Y) + d(titleHeight) + 3;
        gc.drawLine(d(X), ruleY, d(X) + d(Width), ruleY);
        Clip();
    });
}

void pColumn::Clip()
{
    guarded(QStringLiteral("pColumn-Clip"), [&](std::int64_t&) {
        const std::int64_t titleHeight = TitleHeight();
        // Example: titleHeight 14, TitleLineSize 1 and Pad 4 give top = 22. With Y 100, Height 200
        // and Width 144, that yields BodyTop 122, BodyHeight 174 and BodyWidth 136.
        const std::int64_t top = titleHeight == 0 ? Pad : dots(d(titleHeight) + 3 + d(TitleLineSize) + d(Pad));
        TitleDepth = top;
        BodyLeft = dots(d(X) + d(Pad));
        BodyTop = dots(d(Y) + d(top));
        BodyHeight = dots(d(Height) - d(top) - d(Pad));
        BodyWidth = dots(d(Width) - 2 * d(Pad));
    });
}

void pColumn::DrawText(const QString& s)
{
    guarded(QStringLiteral("pColumn-DrawText"), [&](std::int64_t&) {
        // A BodyLeft of 0 is taken as not yet clipped; if X plus Pad is really 0, Clip simply runs
        // again each time.
        if (BodyLeft == 0)
            Clip();
        DrawSurface& gc = graphics();
        gc.setTextSize(d(TextSize));
        gc.setTextFont(TextFont);
        gc.setColor(TextColor);
        gc.setBold(TextBold);
        if (CurrentLine == 0)
            CurrentLine = LineHeight();
        const double w = gc.stringWidth(s);
        double x = d(BodyLeft);
        if (TextAlign == 1)
            x = d(dots(d(BodyLeft) + d(BodyWidth) / 2 - w / 2));
        else if (TextAlign == 2)
            x = d(dots(d(BodyLeft) + d(BodyWidth) - w - 2));
        gc.drawString(s, x, d(BodyTop) + d(CurrentLine), d(BodyWidth));
    });
}

void pColumn::NextLine(double n)
{
    guarded(QStringLiteral("pColumn-NextLine"),
            [&](std::int64_t&) { CurrentLine = dots(d(CurrentLine) + d(LineHeight()) * n); });
}
