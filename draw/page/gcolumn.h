#pragma once
// A titled text column drawn into a picture: a title, a rule under it and a
// body of lines, in whole pixels. The column draws through its own region of
// the caller's graphics context, so nothing leaves its rectangle; its body can
// be split into side-by-side sub-columns (NextColumn), and MaxDepth tells the
// caller how deep the column came out.
//
// Coordinates are relative to the region in which they are used: the title
// and rule to the column's top-left corner, body lines to the body's.

#include "draw/surface/drawsurface.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

class gColumn {
public:
    // Height comes before width. Title and Pad are set afterwards. A column
    // made without a graphics context reports the failure here, and every
    // later drawing fails and reports as well.
    gColumn(std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t width, DrawSurface* g);
    virtual ~gColumn() = default;

    // Title and rule, then a new body below them.
    virtual void DrawTitle();
    // s on the current line of the current sub-column, wrapped at Width (the
    // whole column's width); the line stays where it is.
    virtual void DrawText(const QString& s);
    // Moves the current line down by n line heights and keeps MaxDepth.
    virtual void NextLine(double n);
    // Starts the next sub-column, width pixels wide, at its first line.
    virtual void NextColumn(std::int64_t width);

    QString Title;
    std::int64_t Width = 0;
    std::int64_t Pad = 0;
    std::int64_t TextAlign = 0;   // 0 left, 1 centred, 2 right; anything else left
    std::int64_t CurrentLine = 0; // baseline below the body's top; 0 before the first line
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
    std::int64_t TitleDepth = 0; // column top to body top, set by Clip
    std::int64_t ColumnLeft = 0; // from the body's left edge
    std::int64_t ColumnWidth = 0;
    std::int64_t MaxDepth = 0;

    // Measured afresh at every use. The first two set the column's font and
    // size on its region; LineHeight measures whatever font the body holds,
    // and is 0 while there is no body.
    std::int64_t TitleHeight() const;
    std::int64_t TitleWidth() const;
    std::int64_t TitleLeft() const;
    std::int64_t LineHeight() const;
    std::int64_t CurrentDepth() const { return TitleDepth + CurrentLine; }

    // The column's region and its body (nullptr before the first body).
    DrawSurface* region() const { return g.get(); }
    DrawSurface* body() const { return gBody.get(); }

protected:
    // Makes a new body region below the title band and sets TitleDepth.
    virtual void Clip();

private:
    DrawSurface& graphics() const;

    std::shared_ptr<DrawSurface> g;
    std::shared_ptr<DrawSurface> gBody;
};
