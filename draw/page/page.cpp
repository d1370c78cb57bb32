/*
 * Lays out one print job's pages and draws on them: flowing text at a current baseline, header and
 * footer bands, columns of a table row, and the factories for boxes, canvases and texts. Every
 * geometric value comes from bands(), which combines the printer's resolutions and offsets with
 * the margins and band heights at each call. NextLine drives page turning by calling Print, which
 * draws the header and footer and advances or skips the surface page, and then NextPage, which
 * clears the surface and restarts at the body's first line. Releasing g ends the job, so every
 * drawing path checks g first.
 */
#include "draw/page/page.h"

#include "draw/page/pageprinter.h"
#include "draw/page/pcanvas.h"
#include "draw/page/pcolumn.h"
#include "draw/page/pgroupboxclip.h"
#include "draw/page/ptext.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"

using ErrorReportingProperties::guarded;
using PageGeometry::dots;
using PageGeometry::inchesToDots;

// Members keep their default initializers until assigned here; if an assignment throws, the rest
// stay at those defaults.
Page::Page(std::shared_ptr<DrawSurface> graphicsContext, std::int64_t height, std::int64_t width,
           std::shared_ptr<PagePrinter> printerObject)
{
    try {
        g = std::move(graphicsContext);
        mHeight = height;
        mWidth = width;
        Header = HeaderFooter{};
        Footer = HeaderFooter{};
        mPrinter = std::move(printerObject);
    } catch (const std::exception& e) {
        // The page is handed back all the same; the job goes on with what was set.
        Globals::DisplayMessage(QStringLiteral("An error occurred in section Page-Constructor"),
                                QString::fromUtf8(e.what()), QStringLiteral("OK"), QString(), QString(), 2);
    }
}

Page::~Page()
{
    // The destructor runs finish inside the guard so that a failure while drawing the last header
    // and footer is reported instead of escaping.
    guarded(QStringLiteral("Page-Destructor"), [&](std::int64_t&) { finish(); });
}

// Does nothing after Print has already released g on the last page of the range, so that page's
// header and footer are never drawn twice.
void Page::finish()
{
    if (!g)
        return;
    DrawHeaderAndFooter();
    // Releasing the last hold on the printer page ends the job.
    g.reset();
}

PagePrinter& Page::printer() const { return checkedRef(mPrinter.get(), "printer"); }

DrawSurface& Page::graphics() const { return checkedRef(g.get(), "graphics context"); }

// Recomputed at each call from the printer and the current margins. A margin change made between
// two lines therefore moves the very next line drawn.
PageGeometry::Bands Page::bands() const
{
    const PagePrinter& p = printer();
    PageGeometry::Input in;
    in.horizontalResolution = p.HorizontalResolution();
    in.verticalResolution = p.VerticalResolution();
    in.leftOffset = p.LeftOffset();
    in.topOffset = p.TopOffset();
    in.paperWidth = mWidth;
    in.paperHeight = mHeight;
    in.leftMargin = LeftMargin;
    in.topMargin = TopMargin;
    in.rightMargin = RightMargin;
    in.bottomMargin = BottomMargin;
    in.headerHeight = Header.Height;
    in.footerHeight = Footer.Height;
    return PageGeometry::bands(in);
}

// With an ascent of 9.6 and Spacing 1.0 this is round(12.6) = 13 dots. It follows whatever font
// the context currently has.
std::int64_t Page::LineHeight() const { return PageGeometry::lineHeight(graphics().textAscent(), Spacing); }

std::int64_t Page::BodyFirstLine() const
{
    return dots(static_cast<double>(BodyTop()) + static_cast<double>(LineHeight()));
}

// ---- Font

QString Page::FontName() const { return graphics().textFont(); }
void Page::setFontName(const QString& name) { graphics().setTextFont(name); }
// Truncates: a context size of 10.5 reads back as 10.
std::int64_t Page::FontSize() const { return dots(graphics().textSize()); }
void Page::setFontSize(std::int64_t points) { graphics().setTextSize(static_cast<double>(points)); }
bool Page::FontBold() const { return graphics().bold(); }
void Page::setFontBold(bool on) { graphics().setBold(on); }
bool Page::FontItalic() const { return graphics().italic(); }
void Page::setFontItalic(bool on) { graphics().setItalic(on); }
bool Page::FontUnderline() const { return graphics().underline(); }
void Page::setFontUnderline(bool on) { graphics().setUnderline(on); }

// ---- Flowing text

void Page::Draw(const QString& text, std::int64_t x, std::int64_t width, bool condense)
{
    // Draw runs inside each caller's guard. It sets the first baseline lazily, so text drawn
    // before any NextLine still lands one line height below the body top.
    if (!g)
        return;
    if (CurrentLine == 0)
        CurrentLine = BodyFirstLine();
    g->drawString(text, static_cast<double>(x), static_cast<double>(CurrentLine), static_cast<double>(width), condense);
}

void Page::DrawLeft(const QString& text)
{
    guarded(QStringLiteral("Page-DrawLeft"), [&](std::int64_t&) {
        if (!g)
            return;
        Draw(text, PrintAreaLeft(), PrintAreaWidth(), true);
    });
}

void Page::DrawCenter(const QString& text)
{
    guarded(QStringLiteral("Page-DrawCenter"), [&](std::int64_t&) {
        if (!g)
            return;
        // Example: print area left 72 and width 468, text width 101.6. Then halfArea = 234, w =
        // 101 and halfText = 50, so x = 256 and the drawn width is 540 - 256 = 284.
        const PageGeometry::Bands b = bands();
        const std::int64_t w = dots(g->stringWidth(text));
        // Halves in whole dots.
        const std::int64_t halfArea = b.printAreaWidth / 2;
        const std::int64_t halfText = w / 2;
        const std::int64_t x =
            dots(static_cast<double>(b.printAreaLeft) + static_cast<double>(halfArea) - static_cast<double>(halfText));
        Draw(text, x, dots(static_cast<double>(b.printAreaRight) - static_cast<double>(x)), true);
    });
}

void Page::DrawRight(const QString& text)
{
    guarded(QStringLiteral("Page-Right"), [&](std::int64_t&) {
        if (!g)
            return;
        const std::int64_t right = PrintAreaRight();
        // The text's right edge sits 2 dots inside the print area. With right 540 and a width of
        // 100.5, x = truncate(437.5) = 437.
        const std::int64_t x = dots(static_cast<double>(right) - g->stringWidth(text) - 2.0);
        Draw(text, x, dots(static_cast<double>(right) - static_cast<double>(x)), true);
    });
}

void Page::NextLine(double lines)
{
    guarded(QStringLiteral("Page-NextLine"), [&](std::int64_t&) {
        if (!g)
            return;
        const std::int64_t next = dots(static_cast<double>(CurrentLine) + static_cast<double>(LineHeight()) * lines);
        if (next <= BodyLastLine()) {
            CurrentLine = next;
            return;
        }
        // Print may release g on the last page of the range; NextPage then returns at its own g
        // check.
        Print();
        NextPage();
    });
}

// ---- Pages

void Page::Print()
{
    guarded(QStringLiteral("Page-Print"), [&](std::int64_t&) {
        if (!printer().isPrinting() || !g)
            return;
        DrawHeaderAndFooter();
        // A last page of 0 means the user chose no range: the job runs on.
        const std::int64_t last = g->lastPage();
        // Reaching the last chosen page releases the context, which ends the job; the page is not
        // advanced any further.
        if (last > 0 && last <= mPageNum) {
            g.reset();
            return;
        }
        // Pages before the chosen first page are skipped rather than emitted, but they are still
        // counted by mPageNum.
        if (g->firstPage() <= mPageNum)
            g->nextPage();
        else
            g->skipPage();
    });
}

void Page::NextPage()
{
    guarded(QStringLiteral("Page-NextPage"), [&](std::int64_t&) {
        if (!printer().isPrinting() || !g)
            return;
        // The surface is cleared before the number is raised, so the next page starts blank with
        // its new number.
        Erase();
        ++mPageNum;
        CurrentLine = BodyFirstLine();
    });
}

void Page::Erase()
{
    guarded(QStringLiteral("Page-Erase"), [&](std::int64_t&) {
        if (g)
            g->clearRect(0, 0, g->width(), g->height());
    });
}

// ---- Header and footer

QString Page::ReplaceConstants(const QString& text)
{
    return guarded(QStringLiteral("Page-ReplaceConstants"), QString(), [&](std::int64_t&) {
        QString out = text;
        // Every occurrence is replaced, with the number as it stands when the bands are drawn.
        return out.replace(QStringLiteral("*PageNumber*"), QString::number(mPageNum));
    });
}

void Page::DrawHeaderAndFooter()
{
    guarded(QStringLiteral("Page-DrawHeaderandFooter"), [&](std::int64_t&) {
        if (!g)
            return;
        // The body's baseline and font are saved because the header and footer reuse CurrentLine
        // and the shared context font. Without this, body text would continue in the footer's font
        // and position.
        const std::int64_t savedLine = CurrentLine;
        const QString savedFont = FontName();
        const std::int64_t savedSize = FontSize();
        const bool savedBold = FontBold();
        const bool savedItalic = FontItalic();
        const bool savedUnderline = FontUnderline();

        auto applyFont = [this](const HeaderFooter& band) {
            setFontName(band.FontName);
            setFontSize(band.FontSize);
            setFontBold(band.FontBold);
            setFontItalic(band.FontItalic);
            setFontUnderline(band.FontUnderline);
        };
        applyFont(Header);
        // The header's baseline is its top plus the ascent of the header font just applied.
        CurrentLine = dots(static_cast<double>(HeaderTop()) + graphics().textAscent());
        DrawLeft(ReplaceConstants(Header.TextLeft));
        DrawCenter(ReplaceConstants(Header.TextCenter));
        DrawRight(ReplaceConstants(Header.TextRight));

        applyFont(Footer);
        // The footer's baseline sits 3 dots above the band's bottom.
        CurrentLine = dots(static_cast<double>(FooterBottom()) - 3);
        DrawLeft(ReplaceConstants(Footer.TextLeft));
        DrawCenter(ReplaceConstants(Footer.TextCenter));
        DrawRight(ReplaceConstants(Footer.TextRight));

        CurrentLine = savedLine;
        // A drawn text may have ended the job meanwhile; then there is no font to restore.
        if (g) {
            setFontName(savedFont);
            setFontSize(savedSize);
            setFontBold(savedBold);
            setFontItalic(savedItalic);
            setFontUnderline(savedUnderline);
        }
    });
}

// ---- Columns

std::shared_ptr<pColumn> Page::AddColumn(const QString& title, double x, double y, double width, double height,
                                         double pad)
{
    return guarded(QStringLiteral("Page-AddColumn"), std::shared_ptr<pColumn>(), [&](std::int64_t&) {
        const PagePrinter& p = printer();
        // Positions and widths use the horizontal resolution, and y and height the vertical one.
        const std::int64_t h = p.HorizontalResolution();
        const std::int64_t v = p.VerticalResolution();
        // The pad is converted across, although it is applied down as well.
        auto column = std::make_shared<pColumn>(title, inchesToDots(x, h), inchesToDots(y, v), inchesToDots(height, v),
                                                inchesToDots(width, h), inchesToDots(pad, h), g, mPrinter);
        // Columns are numbered from 1 because element 0 of Column is the empty placeholder.
        Column.push_back(column);
        return column;
    });
}

void Page::RemoveColumn(std::int64_t n)
{
    guarded(QStringLiteral("Page-RemoveColumn"), [&](std::int64_t&) {
        if (ColumnExists(n))
            Column.erase(Column.begin() + static_cast<std::ptrdiff_t>(n));
    });
}

bool Page::ColumnExists(std::int64_t n)
{
    return guarded(QStringLiteral("Page-ColumnExists"), false,
                   [&](std::int64_t&) { return n >= 1 && n < static_cast<std::int64_t>(Column.size()); });
}

std::int64_t Page::ColumnLeft(std::int64_t n)
{
    return guarded(QStringLiteral("Page-ColumnLeft"), std::int64_t{0}, [&](std::int64_t&) {
        // Example: print area left 72, column 1 width 144 and column 2 width 100 give column 3 a
        // left edge of 316.
        double left = static_cast<double>(PrintAreaLeft());
        for (std::int64_t i = 1; i < n; ++i)
            left += static_cast<double>(checkedRef(checkedAt(Column, i).get(), "column").Width);
        return dots(left);
    });
}

void Page::DrawColumn(std::int64_t n, const QString& text)
{
    guarded(QStringLiteral("Page-DrawColumn"), [&](std::int64_t&) {
        if (!ColumnExists(n))
            return;
        const pColumn& c = checkedRef(checkedAt(Column, n).get(), "column");
        const double slot = static_cast<double>(ColumnLeft(n));
        // Example: slot left 72, width 144 and pad 6 give left 78, right 210 and inner 132.
        // Centering a 40-dot text then gives x = 78 + 66 - 20 = 124.
        const std::int64_t left = dots(slot + static_cast<double>(c.Pad));
        const std::int64_t right = dots(slot + static_cast<double>(c.Width) - static_cast<double>(c.Pad));
        const std::int64_t inner = dots(static_cast<double>(right) - static_cast<double>(left));
        std::int64_t x = left;
        // TextAlign 1 centres and 2 right-aligns with a 2-dot gap; any other value leaves x at the
        // padded left edge.
        if (c.TextAlign == 1 || c.TextAlign == 2) {
            const double w = graphics().stringWidth(text);
            if (c.TextAlign == 1) {
                // Halves in whole dots.
                const std::int64_t halfInner = inner / 2;
                const std::int64_t halfText = dots(w) / 2;
                x = dots(static_cast<double>(left) + static_cast<double>(halfInner) - static_cast<double>(halfText));
            } else
                x = dots(static_cast<double>(right) - w - 2);
        }
        Draw(text, x, inner, true);
    });
}

void Page::DrawColumnLine(std::int64_t n, std::int64_t size)
{
    guarded(QStringLiteral("Page-DrawColumnLine"), [&](std::int64_t&) {
        DrawSurface& gc = graphics();
        // There is no ColumnExists check here, so an out-of-range number raises inside the guard
        // and nothing is drawn.
        const pColumn& c = checkedRef(checkedAt(Column, n).get(), "column");
        const double x = static_cast<double>(ColumnLeft(n)) + static_cast<double>(c.Width);
        gc.setPenWidth(static_cast<double>(size));
        gc.setPenHeight(static_cast<double>(size));
        gc.drawLine(x, static_cast<double>(BodyFirstLine()), x, static_cast<double>(BodyLastLine()));
    });
}

// ---- Items

std::shared_ptr<pText> Page::AddText(const QString& text, double x, double y)
{
    return guarded(QStringLiteral("Page-AddText"), std::shared_ptr<pText>(), [&](std::int64_t&) {
        const PagePrinter& p = printer();
        // The item shares the page's context and printer; the page keeps no reference to it.
        return std::make_shared<pText>(text, inchesToDots(x, p.HorizontalResolution()),
                                       inchesToDots(y, p.VerticalResolution()), g, mPrinter);
    });
}

std::shared_ptr<pCanvas> Page::AddCanvas(double x, double y, double width, double height)
{
    return guarded(QStringLiteral("Page-AddCanvas"), std::shared_ptr<pCanvas>(), [&](std::int64_t&) {
        const PagePrinter& p = printer();
        const std::int64_t h = p.HorizontalResolution();
        const std::int64_t v = p.VerticalResolution();
        return std::make_shared<pCanvas>(inchesToDots(x, h), inchesToDots(y, v), inchesToDots(width, h),
                                         inchesToDots(height, v), g, mPrinter);
    });
}

std::shared_ptr<pGroupBoxClip> Page::AddBox(const QString& title, double x, double y, double height, double width,
                                            double pad)
{
    return guarded(QStringLiteral("Page-AddBox"), std::shared_ptr<pGroupBoxClip>(), [&](std::int64_t&) {
        const PagePrinter& p = printer();
        const std::int64_t h = p.HorizontalResolution();
        const std::int64_t v = p.VerticalResolution();
        auto box = std::make_shared<pGroupBoxClip>(title, inchesToDots(x, h), inchesToDots(y, v),
                                                   inchesToDots(height, v), inchesToDots(width, h), g, mPrinter);
        // The pad is set after construction, converted with the horizontal resolution.
        box->Pad = inchesToDots(pad, h);
        return box;
    });
}
