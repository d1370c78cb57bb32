#include "ui/printing/printersurface.h"

#include <QPrinter>
#include <algorithm>

std::shared_ptr<PrinterSurface> PrinterSurface::open(std::shared_ptr<QPrinter> printer)
{
    if (!printer)
        return nullptr;
    auto target = std::make_shared<PaintTarget>(*printer, QColor(Qt::white), printer);
    if (!target->active())
        return nullptr;
    return std::make_shared<PrinterSurface>(std::move(target), std::move(printer));
}

PrinterSurface::PrinterSurface(std::shared_ptr<PaintTarget> paintTarget, std::shared_ptr<QPrinter> printer)
    : PainterSurface(std::move(paintTarget)), m_printer(std::move(printer))
{
    target().discarding = m_sheet < firstPage();
}

std::int64_t PrinterSurface::firstPage() const { return std::max(1, m_printer->fromPage()); }

std::int64_t PrinterSurface::lastPage() const { return std::max(0, m_printer->toPage()); }

void PrinterSurface::advance()
{
    ++m_sheet;
    target().discarding = m_sheet < firstPage();
}

void PrinterSurface::nextPage()
{
    if (!target().active())
        return;
    // A page before the range was never put on paper: the next one reuses the sheet.
    if (!target().discarding)
        m_printer->newPage();
    advance();
}

void PrinterSurface::skipPage()
{
    if (target().active())
        advance();
}
