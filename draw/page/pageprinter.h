#pragma once
// What a page and its items need of the printer that opened their job:
// resolutions, the offset of the graphics origin from the paper's edges, and
// whether the job is still running. Printer implements it in the window
// layer; tests use a fixed one.

#include <cstdint>
#include <memory>

class PagePrinter : public std::enable_shared_from_this<PagePrinter> {
public:
    virtual ~PagePrinter() = default;
    // Dots per inch across and down the paper.
    virtual std::int64_t HorizontalResolution() const = 0;
    virtual std::int64_t VerticalResolution() const = 0;
    // Dots from the paper's left and top edges to the graphics origin.
    virtual std::int64_t LeftOffset() const = 0;
    virtual std::int64_t TopOffset() const = 0;
    // A job is open, neither ended nor cancelled by the user.
    virtual bool isPrinting() = 0;
    virtual void EndPrinting() = 0;
};
