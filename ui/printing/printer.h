#pragma once
// The printer of the run: one QPrinter whose setup (paper, orientation,
// margins) holds for every job, pinned to 72 dots per inch so that a dot is a
// point. Opening a job gives a Page on the job's first page.

#include "draw/page/pageprinter.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class Page;
class QPrinter;
class QWidget;

namespace PrinterSetupExtensions {
// Dots from the paper's top (left) edge to the graphics origin.
std::int64_t TopMargin(const QPrinter& setup);
std::int64_t LeftMargin(const QPrinter& setup);
} // namespace PrinterSetupExtensions

class Printer : public PagePrinter {
public:
    // An empty setup string keeps the platform's defaults.
    explicit Printer(const QString& setup);
    ~Printer() override;

    // The page-setup dialog; its answer is not used, its choices are kept
    // for every later job of the run, to any queue or file.
    virtual void PageSetup(QWidget* parent);
    // Open a job without and with the print dialog; none when the dialog is
    // cancelled or the job can't open (the latter is shown to the user). A job
    // that can't be finished is shown when its page is released.
    virtual std::shared_ptr<Page> StartPrinting();
    virtual std::shared_ptr<Page> StartPrintingWithDialog(QWidget* parent);
    void EndPrinting() override;
    bool isPrinting() override;

    std::int64_t HorizontalResolution() const override;
    std::int64_t VerticalResolution() const override;
    std::int64_t LeftOffset() const override;
    std::int64_t TopOffset() const override;

    bool Landscape() const;
    void setLandscape(bool landscape);
    // Paper, orientation, margins and printer as our own text; kept in memory only.
    QString SetupString() const;
    void setSetupString(const QString& setup);

    // The setup itself, for the dialogs and tests.
    QPrinter& setup() { return *mPrinterSetup; }

private:
    std::shared_ptr<Page> open(const QString& section);
    void pinResolution();
    // Gives the run's page setup to the setup printer.
    void restorePageSetup();

    // The setup the dialogs edit; each job prints on a printer of its own made from it.
    std::shared_ptr<QPrinter> mPrinterSetup;
    // The page setup of the run, in Qt's own papers: a queue or a dialog
    // that changes the printer's does not change it.
    QPageLayout mPageSetup;
    std::weak_ptr<QPrinter> mJob;
    bool mFinished = true;
};
