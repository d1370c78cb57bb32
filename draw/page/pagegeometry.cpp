/*
 * Converts inches to dots and derives the print area and the header, body and footer bands from
 * one Input. Every result passes through dots, so fractions are truncated. Example at 72 dpi on a
 * 612 by 792 paper with 1-inch margins, zero offsets and 0.5-inch header and footer: area left 72,
 * top 72, width 468, height 648; headerBottom 108, bodyTop 109, bodyBottom 683, bodyLastLine 680,
 * footerTop 684, footerBottom 719.
 */
#include "draw/page/pagegeometry.h"

#include "engine/core/numbers.h"

#include <cmath>

namespace PageGeometry {

std::int64_t dots(double value) { return Num::truncToInt64(value); }

double dotsToInches(std::int64_t dotsValue, std::int64_t dotsPerInch)
{
    return static_cast<double>(dotsValue) / static_cast<double>(dotsPerInch);
}

std::int64_t inchesToDots(double inches, std::int64_t dotsPerInch)
{
    return dots(inches * static_cast<double>(dotsPerInch));
}

Bands bands(const Input& in)
{
    const double h = static_cast<double>(in.horizontalResolution);
    const double v = static_cast<double>(in.verticalResolution);
    Bands b;
    b.printAreaWidth = dots(static_cast<double>(in.paperWidth) - h * in.leftMargin - h * in.rightMargin);
    // Margins are measured from the paper's edge, so the offset to the graphics origin is
    // subtracted.
    b.printAreaLeft = dots(h * in.leftMargin - static_cast<double>(in.leftOffset));
    b.printAreaTop = dots(v * in.topMargin - static_cast<double>(in.topOffset));
    b.printAreaHeight = dots(static_cast<double>(in.paperHeight) - v * in.topMargin - v * in.bottomMargin);
    const double top = static_cast<double>(b.printAreaTop);
    const double height = static_cast<double>(b.printAreaHeight);
    b.printAreaRight = dots(static_cast<double>(b.printAreaLeft) + static_cast<double>(b.printAreaWidth));
    b.printAreaBottom = dots(top + height);
    b.headerTop = b.printAreaTop;
    b.headerBottom = dots(top + v * in.headerHeight);
    b.bodyTop = dots(static_cast<double>(b.headerBottom) + 1);
    b.bodyBottom = dots(top + height - v * in.footerHeight - 1.0);
    // The lowest baseline is 3 dots above the body's bottom, leaving room below the last text
    // line.
    b.bodyLastLine = dots(static_cast<double>(b.bodyBottom) - 3);
    b.footerTop = dots(static_cast<double>(b.bodyBottom) + 1);
    b.footerBottom = dots(top + height - 1);
    return b;
}

std::int64_t lineHeight(double ascent, double spacing) { return dots(std::round((ascent + 3.0) * spacing)); }

} // namespace PageGeometry

namespace PageGeometry {
// An edge reported at -18 gives an offset of 18.
std::int64_t offsetFromPageEdge(double pageEdge) { return dots(-pageEdge); }
} // namespace PageGeometry
