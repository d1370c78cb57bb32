/*
 * Draws a titled frame on a region cut from the page's context and hands out a smaller context for
 * its inside. The region is cut once, in the constructor; Draw, Clip and the title measures then
 * work in the region's own dots from its corner. The measures set the font on that context at each
 * call, so every caller gets the same sizes. The inch accessors use the printer's horizontal
 * resolution for X and Width and its vertical one for Y and Height.
 */
#include "draw/page/pgroupboxclip.h"

#include "draw/page/pagegeometry.h"
#include "draw/page/pageprinter.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"

using ErrorReportingProperties::guarded;
using PageGeometry::dots;
using PageGeometry::inchesToDots;

namespace {
double d(std::int64_t v) { return static_cast<double>(v); }
} // namespace

pGroupBoxClip::pGroupBoxClip(const QString& title, std::int64_t x, std::int64_t y, std::int64_t height,
                             std::int64_t width, std::shared_ptr<DrawSurface> pageGraphics,
                             std::shared_ptr<PagePrinter> printerObject)
{
    guarded(QStringLiteral("pGroupBoxClip-Constructor"), [&](std::int64_t&) {
        Title = title;
        Height = height;
        Width = width;
        X = x;
        Y = y;
        // X, Y, Width and Height are assigned first because the cut reads them; g keeps this
        // region even if they change later.
        g = checkedRef(pageGraphics.get(), "page graphics context").clip(d(X), d(Y), d(Width), d(Height));
        mPrinter = std::move(printerObject);
    });
}

DrawSurface& pGroupBoxClip::graphics() const { return checkedRef(g.get(), "graphics context"); }
const PagePrinter& pGroupBoxClip::printer() const { return checkedRef(mPrinter.get(), "printer"); }

std::int64_t pGroupBoxClip::TitleWidth() const
{
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.stringWidth(Title));
}

std::int64_t pGroupBoxClip::TitleHeight() const
{
    DrawSurface& gc = graphics();
    // A wrap of twice the title's own width never forces a break, so the height is one line
    // spacing per hard line of the title.
    const double wrap = 2 * d(TitleWidth()); // sets the font and size
    return dots(gc.stringHeight(Title, wrap));
}

std::int64_t pGroupBoxClip::TitleLeft() const
{
    switch (TextAlign) {
    case 0: return 4;
    // Example: a region 300 dots wide and a title 80 wide gives 150 - 40 = 110; right alignment
    // below gives 300 - 80 - 5 = 215.
    case 1: return dots(graphics().width() / 2 - d(TitleWidth()) / 2);
    case 2: return dots(graphics().width() - d(TitleWidth()) - 5);
    default: return 0;
    }
}

void pGroupBoxClip::Draw()
{
    guarded(QStringLiteral("pGroupBoxClip-Draw"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        gc.setFont(TextFont, d(TextSize));
        gc.setColor(TextColor);
        const double left = d(TitleLeft());
        const double t = d(TitleHeight());
        const double titleWidth = d(TitleWidth());
        gc.drawString(Title, left, t, 0, false);
        // The right and bottom edges sit on the last dot column and row, so a one-dot pen, which
        // hangs right and down, stays inside the region.
        const double r = gc.width() - 1;
        const double b = gc.height() - 1;
        gc.setPenWidth(d(Border));
        gc.setPenHeight(d(Border));
        gc.setColor(BorderColor);
        // With the title at 110 and 80 wide, the top edge runs from 0 to 107 and from 193 to the
        // right edge.
        gc.drawLine(0, t, left - 3, t);
        gc.drawLine(left + titleWidth + 3, t, r, t);
        gc.drawLine(r, t, r, b);
        gc.drawLine(r, b, 0, b);
        gc.drawLine(0, b, 0, t);
    });
}

std::shared_ptr<DrawSurface> pGroupBoxClip::Clip()
{
    return guarded(QStringLiteral("pGroupBoxClip-Clip"), std::shared_ptr<DrawSurface>(), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        const double pad = d(Pad);
        const double titleHeight = d(TitleHeight());
        // Example: a 300 x 200 region, Pad 5 and a title 14 high gives clip(5, 19, 290, 176),
        // whose bottom at 195 leaves Pad below as well.
        return gc.clip(pad, titleHeight + pad, gc.width() - 2 * pad, gc.height() - 2 * pad - titleHeight);
    });
}

double pGroupBoxClip::YInches() const { return PageGeometry::dotsToInches(Y, printer().VerticalResolution()); }
void pGroupBoxClip::setYInches(double inches) { Y = inchesToDots(inches, printer().VerticalResolution()); }
double pGroupBoxClip::Xinches() const { return PageGeometry::dotsToInches(X, printer().HorizontalResolution()); }
void pGroupBoxClip::setXinches(double inches) { X = inchesToDots(inches, printer().HorizontalResolution()); }
double pGroupBoxClip::WidthInches() const
{
    return PageGeometry::dotsToInches(Width, printer().HorizontalResolution());
}
void pGroupBoxClip::setWidthInches(double inches) { Width = inchesToDots(inches, printer().HorizontalResolution()); }
double pGroupBoxClip::HeightInches() const
{
    return PageGeometry::dotsToInches(Height, printer().VerticalResolution());
}
void pGroupBoxClip::setHeightInches(double inches) { Height = inchesToDots(inches, printer().VerticalResolution()); }
