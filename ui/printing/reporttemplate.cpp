/*
 * Run makes the run's printer on first use, finishes the page of any earlier run, opens a job with
 * or without the print dialog and raises the report's events in their fixed order.
 */
#include "ui/printing/reporttemplate.h"

#include "draw/page/page.h"
#include "engine/core/errorreporting.h"
#include "ui/printing/printer.h"
#include "ui/shell/windowstate.h"

ReportTemplate::ReportTemplate() = default;

ReportTemplate::~ReportTemplate()
{
    // The page's own destructor reports its failures; nothing leaves here.
    myPage.reset();
}

void ReportTemplate::Run(bool showDialog, QWidget* parent)
{
    ErrorReportingProperties::guarded(QStringLiteral("ReportTemplate-Run"), [&](std::int64_t& spot) {
        spot = 0;
        // An empty setup string keeps the platform's paper, orientation and margins.
        if (!Globals::myPrinter)
            Globals::myPrinter = std::make_shared<Printer>(QString());
        spot = 1;
        // Finishes the page of an earlier run.
        myPage.reset();
        spot = 2;
        myPage = showDialog ? Globals::myPrinter->StartPrintingWithDialog(parent) : Globals::myPrinter->StartPrinting();
        // No page when the dialog is cancelled or the job can't open; the latter was already shown
        // to the user.
        if (!myPage)
            return;
        DefineMargins();
        DefineHeaders();
        DefineFooters();
        DefineColumns();
        DrawTitle();
        DrawBody();
        // This only marks the printer as not printing; the job itself ends when myPage is
        // released.
        Globals::myPrinter->EndPrinting();
    });
}
