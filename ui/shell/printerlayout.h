#pragma once
// Giving a page layout (paper, orientation, margins) to a QPrinter.

class QPageLayout;
class QPrinter;

// A printer queue refuses a whole layout whose margins reach into the edge it
// can't print on, or whose paper it doesn't list, and keeps its own paper.
// The paper and orientation are then given alone (the queue takes its own
// paper of that size, or the size as it is), and the margins as near as the
// queue allows.
void givePageLayout(QPrinter& printer, const QPageLayout& layout);
