#pragma once
// A titled frame around a region of the page, with its own context cut out
// of the page's: everything it draws is in dots from the region's corner and
// stays inside the region.

#include "draw/surface/drawsurface.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

class PagePrinter;

class pGroupBoxClip {
public:
    // Dots; height before width; pageGraphics is the page's context.
    pGroupBoxClip(const QString& title, std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t width,
                  std::shared_ptr<DrawSurface> pageGraphics, std::shared_ptr<PagePrinter> printer);
    virtual ~pGroupBoxClip() = default;

    // The title and the frame, whose top edge runs at the title's baseline
    // with a gap 3 dots beyond each end of the title.
    virtual void Draw();
    // A new context for the inside of the frame, Pad inside it and below the
    // title; none when that fails.
    virtual std::shared_ptr<DrawSurface> Clip();

    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t Border = 1;
    std::int64_t Pad = 0;
    QString Title;
    std::int64_t X = 0;
    std::int64_t Y = 0;
    QString TextFont = QStringLiteral("System");
    std::int64_t TextSize = 9;
    QColor TextColor = QColor(0, 0, 0);
    QColor BorderColor = QColor(0, 0, 0);
    std::int64_t TextAlign = 0;

    std::int64_t TitleWidth() const;
    std::int64_t TitleLeft() const;
    std::int64_t TitleHeight() const;

    double YInches() const;
    void setYInches(double inches);
    double Xinches() const;
    void setXinches(double inches);
    double WidthInches() const;
    void setWidthInches(double inches);
    double HeightInches() const;
    void setHeightInches(double inches);

    // The box's own context (tests read its size).
    const std::shared_ptr<DrawSurface>& graphicsContext() const { return g; }

private:
    DrawSurface& graphics() const;
    const PagePrinter& printer() const;

    std::shared_ptr<DrawSurface> g;
    std::shared_ptr<PagePrinter> mPrinter;
};
