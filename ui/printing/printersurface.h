#pragma once
// The drawing surface of a print job: a QPainter on a QPrinter of the job's
// own, set up as the run's printer is, so that a job that fails can't spoil
// the next one. A job that prints to a file paints into a temporary file; the
// chosen file is written from it, whole, when the job ends, which is when the
// last holder of the surface (or of a region cut from it) lets go. A job that
// can't be finished says so, naming the file and the reason. Pages before the
// chosen range are drawn into nothing.

#include "draw/surface/paintersurface.h"

#include <QString>
#include <memory>

class QPrinter;

class PrinterSurface final : public PainterSurface {
public:
    // Opens a job with the setup's choices; nullptr, with the reason in
    // `failure`, when it can't be opened (a file that can't be written, a
    // printer that has gone).
    static std::shared_ptr<PrinterSurface> open(const QPrinter& setup, QString& failure);

    // The job's own printer.
    const std::shared_ptr<QPrinter>& jobPrinter() const { return m_printer; }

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
