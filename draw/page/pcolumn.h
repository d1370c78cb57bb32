#pragma once
// A titled column at a fixed place on the page: title, a rule under it, and a
// body written line by line. Positions and sizes are dots on the page's
// graphics context; Page::AddColumn converts them from inches.

#include "draw/surface/drawsurface.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

class PagePrinter;

class pColumn {
public:
    // Height comes before width.
    pColumn(const QString& title, std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t width,
            std::int64_t pad, std::shared_ptr<DrawSurface> g, std::shared_ptr<PagePrinter> printer);
    virtual ~pColumn() = default;

    // Title and rule, then the body below them (Clip).
    virtual void DrawTitle();
    // s on the current body line, wrapped at the body's width; the line stays.
    virtual void DrawText(const QString& s);
    // Moves the current line down by n line heights (n may be fractional).
    virtual void NextLine(double n);
    // Depth of the current baseline below the column's top, in inches.
    double CurrentDepth() const;

    QString Title;
    std::int64_t Width = 0;
    std::int64_t Pad = 0;
    std::int64_t TextAlign = 0;   // 0 left, 1 centred, 2 right
    std::int64_t CurrentLine = 0; // below BodyTop; 0 before the first line
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::int64_t Height = 0;
    QString TextFont = QStringLiteral("System");
    QColor TextColor = QColor(0, 0, 0);
    std::int64_t TitleLineSize = 1;
    QColor TitleLineColor = QColor(0, 0, 0);
    std::int64_t TextSize = 9;
    double Spacing = 1.0;
    bool TextBold = false;
    std::int64_t TitleDepth = 0;

    // The body, computed by Clip; BodyLeft 0 means not yet computed.
    std::int64_t bodyLeft() const { return BodyLeft; }
    std::int64_t bodyTop() const { return BodyTop; }
    std::int64_t bodyHeight() const { return BodyHeight; }
    std::int64_t bodyWidth() const { return BodyWidth; }

    // Measured on the graphics context at every use; the first two set its
    // font and size to the column's.
    std::int64_t TitleHeight() const;
    std::int64_t TitleWidth() const;
    std::int64_t TitleLeft() const;
    // (ascent of the context's current font + 4) x Spacing, rounded.
    std::int64_t LineHeight() const;

protected:
    virtual void Clip();

private:
    DrawSurface& graphics() const;

    std::shared_ptr<DrawSurface> g;
    std::shared_ptr<PagePrinter> mPrinter;
    std::int64_t BodyLeft = 0;
    std::int64_t BodyTop = 0;
    std::int64_t BodyHeight = 0;
    std::int64_t BodyWidth = 0;
};
