#pragma once
// Looking at pixels of a rendered picture. Lines at fractional positions are
// antialiased over two pixels, so probes look around a point, not at it.

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>

namespace PixelProbe {

inline bool near(QRgb a, const QColor& b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Some pixel within `radius` of (x, y) satisfies the test.
template <typename Test>
bool anyNear(const QImage& image, double x, double y, int radius, Test&& test)
{
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(cx + dx, cy + dy);
            if (image.rect().contains(p) && test(image.pixel(p)))
                return true;
        }
    return false;
}

inline bool colourNear(const QImage& image, double x, double y, const QColor& colour, int radius = 1,
                       int tolerance = 40)
{
    return anyNear(image, x, y, radius, [&](QRgb c) { return near(c, colour, tolerance); });
}

// A neutral grey between lo and hi.
inline bool greyNear(const QImage& image, double x, double y, int lo, int hi, int radius = 1)
{
    return anyNear(image, x, y, radius, [&](QRgb c) {
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= lo && qRed(c) <= hi;
    });
}

} // namespace PixelProbe
