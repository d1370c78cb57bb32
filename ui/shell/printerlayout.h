#pragma once
// Giving a page layout (paper, orientation, margins) to a QPrinter, and
// reading the page choice Qt's print dialog leaves for the CUPS scheduler.

#include <QPrintEngine>
#include <QString>

class QPageLayout;
class QPrinter;

// Where Qt's print dialog keeps the CUPS job options (pages per sheet, the
// pages to print and the like) on the print engine: a list of names and values.
inline constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A printer queue refuses a whole layout whose margins reach into the edge it
// can't print on, or whose paper it doesn't list, and keeps its own paper.
// The paper and orientation are then given alone (the queue takes its own
// paper of that size, or the size as it is), and the margins as near as the
// queue allows.
void givePageLayout(QPrinter& printer, const QPageLayout& layout);

// The pages the scheduler is told to leave out of a job of `pages` pages (the
// print dialog's "Pages" ranges, its odd or even pages), as the dialog shows
// the choice; empty when the scheduler prints every page of it.
QString pagesTheSchedulerLeavesOut(const QPrinter& printer, int pages);
// Drops that choice from the printer's job options.
void forgetSchedulerPageChoice(QPrinter& printer);
