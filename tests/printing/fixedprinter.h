#pragma once
// A printer of fixed resolution and offsets for page tests, with a job that
// is printing until ended.

#include "draw/page/pageprinter.h"

class FixedPrinter final : public PagePrinter {
public:
    FixedPrinter(std::int64_t across = 72, std::int64_t down = 72, std::int64_t leftOffset = 0,
                 std::int64_t topOffset = 0)
        : h(across), v(down), left(leftOffset), top(topOffset)
    {}
    std::int64_t HorizontalResolution() const override { return h; }
    std::int64_t VerticalResolution() const override { return v; }
    std::int64_t LeftOffset() const override { return left; }
    std::int64_t TopOffset() const override { return top; }
    bool isPrinting() override { return printing; }
    void EndPrinting() override { printing = false; }

    std::int64_t h, v, left, top;
    bool printing = true;
};
