/*
 * Places one text item on the page's shared context rather than on a cut-out region, so X and Y
 * are page dots. Draw sets the context's size, font, bold and colour, works out the left end from
 * the alignment and draws there, while the width measures set only font and size. The inch
 * accessors go through the printer's horizontal resolution for X and Width and its vertical one
 * for Y.
 */
#include "draw/page/ptext.h"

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

pText::pText(const QString& text, std::int64_t x, std::int64_t y, std::shared_ptr<DrawSurface> graphicsContext,
             std::shared_ptr<PagePrinter> printerObject)
{
    guarded(QStringLiteral("pText-Constructor"), [&](std::int64_t&) {
        X = x;
        Y = y;
        Text = text;
        g = std::move(graphicsContext);
        mPrinter = std::move(printerObject);
    });
}

DrawSurface& pText::graphics() const { return checkedRef(g.get(), "graphics context"); }
const PagePrinter& pText::printer() const { return checkedRef(mPrinter.get(), "printer"); }

std::int64_t pText::TextWidth() const
{
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.stringWidth(Text));
}

std::int64_t pText::TextAscent() const
{
    DrawSurface& gc = graphics();
    gc.setFont(TextFont, d(TextSize));
    return dots(gc.textAscent());
}

double pText::TextWidthInches() const
{
    return PageGeometry::dotsToInches(TextWidth(), printer().HorizontalResolution());
}

double pText::Xinches() const { return PageGeometry::dotsToInches(X, printer().HorizontalResolution()); }
void pText::setXinches(double inches) { X = inchesToDots(inches, printer().HorizontalResolution()); }
double pText::YInches() const { return PageGeometry::dotsToInches(Y, printer().VerticalResolution()); }
void pText::setYInches(double inches) { Y = inchesToDots(inches, printer().VerticalResolution()); }
double pText::WidthInches() const { return PageGeometry::dotsToInches(Width, printer().HorizontalResolution()); }
void pText::setWidthInches(double inches) { Width = inchesToDots(inches, printer().HorizontalResolution()); }

void pText::Draw()
{
    guarded(QStringLiteral("pText-Draw"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        gc.setTextSize(d(TextSize));
        gc.setTextFont(TextFont);
        gc.setBold(TextBold);
        gc.setColor(TextColor);
        // Measured after the bold flag is set, so a bold text is centred as bold.
        double x = 0;
        switch (TextAlign) {
        case 0: x = d(X); break;
        // Example: X 200 and a text 75 wide puts the left end at 162.5, which dots turns into a
        // whole dot; right alignment gives 125, unrounded.
        case 1: x = d(dots(d(X) - d(TextWidth()) / 2)); break;
        case 2: x = d(X) - d(TextWidth()); break;
        default: break;
        }
        // Width 0 draws unwrapped; with Condensed the text stays on one line, shortened to Width.
        gc.drawString(Text, x, d(Y), d(Width), Condensed);
    });
}
