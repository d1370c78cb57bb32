#pragma once
// The drawing surface of a print job: a QPainter on the job's QPrinter. The
// job ends when the last holder of the surface (or of a region cut from it)
// lets go. Pages before the chosen range are drawn into nothing.

#include "draw/surface/paintersurface.h"

#include <memory>

class QPrinter;

class PrinterSurface final : public PainterSurface {
public:
    // Opens the job; nullptr when the printer can't be opened (an unwritable
    // file, a printer that has gone).
    static std::shared_ptr<PrinterSurface> open(std::shared_ptr<QPrinter> printer);

    // Qt gives 0 when the user chose no range: from page 1, no last page.
    std::int64_t firstPage() const override;
    std::int64_t lastPage() const override;
    void nextPage() override;
    void skipPage() override;

    PrinterSurface(std::shared_ptr<PaintTarget> target, std::shared_ptr<QPrinter> printer);

private:
    void advance();

    std::shared_ptr<QPrinter> m_printer;
    std::int64_t m_sheet = 1; // the job's page number being drawn
};
