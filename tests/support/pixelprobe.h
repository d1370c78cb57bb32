#pragma once
// Looking at pixels of a rendered picture. Lines at fractional positions are
// antialiased over two pixels, so probes look around a point, not at it.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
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

// How many pixels of area satisfy the test.
template <typename Test>
int countIn(const QImage& image, const QRect& area, Test&& test)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (test(image.pixel(x, y)))
                ++n;
    return n;
}

inline int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    return countIn(image, area, [&](QRgb c) { return near(c, colour, tolerance); });
}

// Pixels darker than mid-grey: text, lines.
inline int darkIn(const QImage& image, const QRect& area)
{
    return countIn(image, area, [](QRgb c) { return qGray(c) < 128; });
}

inline int nonWhiteIn(const QImage& image, const QRect& area)
{
    return countIn(image, area, [](QRgb c) { return c != qRgb(255, 255, 255); });
}

// How many pixels of `shot` differ by more than `tolerance` from `picture`
// drawn at the top left over the shot's own background, which is read where
// the picture's first transparent pixel lies. -1 when the picture is null,
// has no transparent pixel or is larger than the shot.
inline int differingFromPicture(const QImage& shot, const QImage& picture, int tolerance = 2)
{
    if (picture.isNull() || picture.width() > shot.width() || picture.height() > shot.height())
        return -1;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QPoint clear(-1, -1);
    for (int y = 0; y < argb.height() && clear.x() < 0; ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 0) {
                clear = QPoint(x, y);
                break;
            }
    if (clear.x() < 0)
        return -1;
    QImage expected(shot.size(), QImage::Format_ARGB32);
    expected.fill(shot.pixelColor(clear));
    {
        QPainter p(&expected);
        p.drawImage(0, 0, argb);
    }
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!near(shot.pixel(x, y), QColor::fromRgb(expected.pixel(x, y)), tolerance))
                ++n;
    return n;
}

} // namespace PixelProbe
