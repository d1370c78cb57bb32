#pragma once
// An area of the page drawn off-screen at Scale picture pixels per dot and
// reduced onto the page by Draw. Callers draw into g in picture pixels, with
// pen sizes and offsets multiplied by Scale.

#include "draw/surface/drawsurface.h"

#include <QImage>
#include <cstdint>
#include <memory>

class PagePrinter;

class pCanvas {
public:
    // Positions and sizes in dots; pageGraphics is the page's context (GP).
    // A picture that can't be made is reported and leaves p, g and GP empty.
    pCanvas(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
            std::shared_ptr<DrawSurface> pageGraphics, std::shared_ptr<PagePrinter> printer);
    virtual ~pCanvas() = default;

    // Copies the whole picture, scaled, onto (X, Y, Width, Height) of the page.
    // Raises when the picture or the page's context is missing.
    virtual void Draw();
    // Pen height and width of g, in dots: value x Scale pixels.
    void setPensize(std::int64_t value);

    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::shared_ptr<DrawSurface> g; // the picture's context
    std::int64_t Scale = 5;
    // A 32-bit picture, transparent, tagged 72 dpi: Width x Scale by Height x Scale.
    std::shared_ptr<QImage> p;
    std::shared_ptr<DrawSurface> GP;

    double YInches() const;
    void setYInches(double inches);
    double Xinches() const;
    void setXinches(double inches);
    double HeightInches() const;
    void setHeightInches(double inches);
    double WidthInches() const;
    void setWidthInches(double inches);

private:
    const PagePrinter& printer() const;
    std::shared_ptr<PagePrinter> mPrinter;
};
