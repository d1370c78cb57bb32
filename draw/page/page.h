#pragma once
// One print job's page: margins in inches, the print area and the header,
// body and footer bands in dots (computed afresh at every reading, so a
// changed margin or band height applies at once), a current line of flowing
// text, page turning within the job's page range, and the factories of the
// page items, which callers place in inches.
//
// Every operation reports its own failure under its module text and returns;
// the computed properties and the font properties pass failures to their
// caller. Once the graphics context has been released (the last page of the
// range was printed, or the page was released) nothing draws any more.

#include "draw/page/pagegeometry.h"
#include "draw/surface/drawsurface.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class PagePrinter;
class pColumn;
class pText;
class pCanvas;
class pGroupBoxClip;

// Texts, font and band height of a page's header or footer. Each text may
// hold "*PageNumber*", replaced by the page's number when it is drawn.
struct HeaderFooter {
    QString TextCenter;
    QString TextRight;
    QString TextLeft;
    std::int64_t FontSize = 0;
    double Height = 0; // inches
    QString FontName;
    bool FontBold = false;
    bool FontUnderline = false;
    bool FontItalic = false;
};

class Page {
public:
    // g is the job's first page; height and width the paper's, in dots as the
    // printer setup reports them (height first).
    Page(std::shared_ptr<DrawSurface> g, std::int64_t height, std::int64_t width, std::shared_ptr<PagePrinter> printer);
    // Finishes the page: header and footer, then the graphics context is
    // released, which ends the job. Never throws.
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // ---- Flowing text on the current line
    virtual void DrawRight(const QString& text);
    virtual void DrawCenter(const QString& text);
    virtual void DrawLeft(const QString& text);
    // Moves the current line down by lines line heights (fractions and
    // negative counts allowed); past the body's last line the page is printed
    // and the next one begins at its first line.
    virtual void NextLine(double lines);

    // ---- Pages
    virtual void Erase();
    virtual void NextPage();
    virtual void Print();

    // ---- Columns (table-row mode uses the page's own font)
    virtual std::shared_ptr<pColumn> AddColumn(const QString& title, double x, double y, double width, double height,
                                               double pad);
    virtual void RemoveColumn(std::int64_t n);
    virtual void DrawColumn(std::int64_t n, const QString& text);
    // A vertical rule at the right edge of column n's slot, from the body's
    // first line to its last.
    virtual void DrawColumnLine(std::int64_t n, std::int64_t size);

    // ---- Items, placed in inches from the graphics origin; not kept by the page.
    virtual std::shared_ptr<pGroupBoxClip> AddBox(const QString& title, double x, double y, double height, double width,
                                                  double pad);
    virtual std::shared_ptr<pCanvas> AddCanvas(double x, double y, double width, double height);
    virtual std::shared_ptr<pText> AddText(const QString& text, double x, double y);

    // ---- Font of the graphics context, shared with every item on it.
    QString FontName() const;
    void setFontName(const QString& name);
    std::int64_t FontSize() const; // whole points, truncated
    void setFontSize(std::int64_t points);
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);

    // ---- Geometry, in dots
    PageGeometry::Bands bands() const;
    std::int64_t PrintAreaLeft() const { return bands().printAreaLeft; }
    std::int64_t PrintAreaTop() const { return bands().printAreaTop; }
    std::int64_t PrintAreaWidth() const { return bands().printAreaWidth; }
    std::int64_t PrintAreaHeight() const { return bands().printAreaHeight; }
    std::int64_t PrintAreaRight() const { return bands().printAreaRight; }
    std::int64_t PrintAreaBottom() const { return bands().printAreaBottom; }
    std::int64_t HeaderTop() const { return bands().headerTop; }
    std::int64_t HeaderBottom() const { return bands().headerBottom; }
    std::int64_t BodyTop() const { return bands().bodyTop; }
    std::int64_t BodyBottom() const { return bands().bodyBottom; }
    std::int64_t BodyLastLine() const { return bands().bodyLastLine; }
    std::int64_t FooterTop() const { return bands().footerTop; }
    std::int64_t FooterBottom() const { return bands().footerBottom; }
    // BodyTop + LineHeight in the graphics context's current font.
    std::int64_t BodyFirstLine() const;
    std::int64_t Number() const { return mPageNum; }
    // The graphics context is held: the job still takes pages.
    bool hasGraphics() const { return g != nullptr; }

    // ---- Stored state
    std::int64_t CurrentLine = 0; // baseline of the current line; 0 before the first
    double Spacing = 1.0;
    HeaderFooter Header;
    HeaderFooter Footer;
    double LeftMargin = 1.0;
    double BottomMargin = 1.0;
    double TopMargin = 1.0;
    double RightMargin = 1.0;
    // Columns made by AddColumn at 1, 2, ...; element 0 is always empty.
    std::vector<std::shared_ptr<pColumn>> Column{nullptr};

protected:
    virtual bool ColumnExists(std::int64_t n);
    // Left edge of column n's slot: the print area's left plus the widths of
    // the columns before it. Raises for a number past the list.
    virtual std::int64_t ColumnLeft(std::int64_t n);
    // (ascent + 3) x Spacing, rounded, in the current font.
    std::int64_t LineHeight() const;

private:
    void Draw(const QString& text, std::int64_t x, std::int64_t width, bool condense);
    void DrawHeaderAndFooter();
    QString ReplaceConstants(const QString& text);
    PagePrinter& printer() const;
    DrawSurface& graphics() const;
    void finish();

    std::shared_ptr<DrawSurface> g;
    std::shared_ptr<PagePrinter> mPrinter;
    std::int64_t mPageNum = 1;
    std::int64_t mHeight = 0;
    std::int64_t mWidth = 0;
};
