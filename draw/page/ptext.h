#pragma once
// A text anchored at a point of the page: left end, centre or right end at X,
// baseline at Y, in dots. Drawn on the page's graphics context, whose font it
// leaves set.

#include "draw/surface/drawsurface.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

class PagePrinter;

class pText {
public:
    pText(const QString& text, std::int64_t x, std::int64_t y, std::shared_ptr<DrawSurface> g,
          std::shared_ptr<PagePrinter> printer);
    virtual ~pText() = default;

    virtual void Draw();

    QString Text;
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::int64_t TextAlign = 0; // 0 left, 1 centred on X, 2 ending at X; any other at x 0
    QColor TextColor = QColor(0, 0, 0);
    QString TextFont = QStringLiteral("System");
    std::int64_t TextSize = 9;
    std::int64_t Width = 0; // wrap width; 0 draws unwrapped
    bool Condensed = false;
    bool TextBold = false;

    // Measured in the item's font and size on the page's context, with
    // whatever bold state the context holds.
    std::int64_t TextWidth() const;
    std::int64_t TextAscent() const;
    double TextWidthInches() const;

    // Inch views of the dot fields; writing truncates.
    double Xinches() const;
    void setXinches(double inches);
    double YInches() const;
    void setYInches(double inches);
    double WidthInches() const;
    void setWidthInches(double inches);

private:
    DrawSurface& graphics() const;
    const PagePrinter& printer() const;

    std::shared_ptr<DrawSurface> g;
    std::shared_ptr<PagePrinter> mPrinter;
};
