#pragma once
// Page geometry as plain functions: inches to dots, the print area and the
// header, body and footer bands, in printer dots from the graphics origin.

#include <cstdint>

namespace PageGeometry {

// inches x resolution, truncated toward zero (never rounded); NaN gives 0,
// values beyond the integer range clamp.
std::int64_t inchesToDots(double inches, std::int64_t dotsPerInch);
// dots / resolution, for the items' inch views.
double dotsToInches(std::int64_t dots, std::int64_t dotsPerInch);
// A sum or difference of dot values that can't overflow.
std::int64_t dots(double value);

struct Input {
    std::int64_t horizontalResolution = 72;
    std::int64_t verticalResolution = 72;
    std::int64_t leftOffset = 0; // paper's left edge to the graphics origin
    std::int64_t topOffset = 0;
    std::int64_t paperWidth = 0; // dots
    std::int64_t paperHeight = 0;
    double leftMargin = 1.0; // inches from the paper's edges
    double topMargin = 1.0;
    double rightMargin = 1.0;
    double bottomMargin = 1.0;
    double headerHeight = 0; // inches
    double footerHeight = 0;
};

struct Bands {
    std::int64_t printAreaLeft = 0;
    std::int64_t printAreaTop = 0;
    std::int64_t printAreaWidth = 0;
    std::int64_t printAreaHeight = 0;
    std::int64_t printAreaRight = 0;
    std::int64_t printAreaBottom = 0;
    std::int64_t headerTop = 0;
    std::int64_t headerBottom = 0;
    std::int64_t bodyTop = 0;
    std::int64_t bodyBottom = 0;
    std::int64_t bodyLastLine = 0; // lowest baseline of flowing text
    std::int64_t footerTop = 0;
    std::int64_t footerBottom = 0;
};

Bands bands(const Input& in);

// Distance between lines of flowing text: (ascent + 3) x spacing, rounded
// half away from zero.
std::int64_t lineHeight(double ascent, double spacing);

} // namespace PageGeometry

namespace PageGeometry {
// A printer setup reports the paper's edge in the coordinates of its
// graphics context (0, or negative where printing begins inside the paper);
// the offset is the distance from that edge to the origin.
std::int64_t offsetFromPageEdge(double pageEdge);
} // namespace PageGeometry
