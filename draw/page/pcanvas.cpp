/*
 * Builds an off-screen picture Scale times the canvas's dot size. g draws into that picture, and
 * Draw copies the picture onto the page context GP, reducing it to the canvas's rectangle in dots.
 * The inch accessors convert through the printer's vertical resolution for Y and Height and its
 * horizontal resolution for X and Width.
 */
#include "draw/page/pcanvas.h"

#include "draw/page/pagegeometry.h"
#include "draw/page/pageprinter.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/numbers.h"

using ErrorReportingProperties::guarded;
using PageGeometry::inchesToDots;

namespace {
double d(std::int64_t v) { return static_cast<double>(v); }

int pictureSide(std::int64_t dotsValue, std::int64_t scale)
{
    int out = 0;
    // The product is taken in double and must fit an int. For example, 500 dots at scale 5 gives
    // 2500 pixels.
    if (!Num::truncToInt(d(dotsValue) * d(scale), out))
        throw OutOfMemoryException(
            QStringLiteral("A canvas of %1 dots at scale %2 is too large").arg(dotsValue).arg(scale));
    return out;
}
} // namespace

pCanvas::pCanvas(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                 std::shared_ptr<DrawSurface> pageGraphics, std::shared_ptr<PagePrinter> printerObject)
{
    guarded(QStringLiteral("pCanvas-Constructor"), [&](std::int64_t&) {
        Height = height;
        Width = width;
        X = x;
        Y = y;
        mPrinter = std::move(printerObject);
        // Width and Height are assigned first because the picture's size is derived from them. GP
        // is assigned last, so a failed picture leaves it empty as well.
        p = PainterSurface::makePicture(pictureSide(Width, Scale), pictureSide(Height, Scale));
        g = PainterSurface::onImage(p);
        GP = std::move(pageGraphics);
    });
}

const PagePrinter& pCanvas::printer() const { return checkedRef(mPrinter.get(), "printer"); }

void pCanvas::Draw()
{
    DrawSurface& page = checkedRef(GP.get(), "page graphics context");
    const QImage& picture = checkedRef(p.get(), "canvas picture");
    // The source is the whole picture and the target is in dots, which shrinks the picture by
    // Scale in each direction.
    page.drawPicture(picture, QRectF(d(X), d(Y), d(Width), d(Height)), QRectF(0, 0, picture.width(), picture.height()));
}

void pCanvas::setPensize(std::int64_t value)
{
    DrawSurface& gc = checkedRef(g.get(), "canvas graphics context");
    // A value of 2 at Scale 5 gives a 10-pixel pen, which is 2 dots once the picture is reduced.
    const double size = d(value) * d(Scale);
    gc.setPenHeight(size);
    gc.setPenWidth(size);
}

double pCanvas::YInches() const { return PageGeometry::dotsToInches(Y, printer().VerticalResolution()); }
// Example: 1.5 inches at 300 dpi stores 450 dots.
void pCanvas::setYInches(double inches) { Y = inchesToDots(inches, printer().VerticalResolution()); }
double pCanvas::Xinches() const { return PageGeometry::dotsToInches(X, printer().HorizontalResolution()); }
void pCanvas::setXinches(double inches) { X = inchesToDots(inches, printer().HorizontalResolution()); }
double pCanvas::HeightInches() const { return PageGeometry::dotsToInches(Height, printer().VerticalResolution()); }
void pCanvas::setHeightInches(double inches) { Height = inchesToDots(inches, printer().VerticalResolution()); }
double pCanvas::WidthInches() const { return PageGeometry::dotsToInches(Width, printer().HorizontalResolution()); }
void pCanvas::setWidthInches(double inches) { Width = inchesToDots(inches, printer().HorizontalResolution()); }
