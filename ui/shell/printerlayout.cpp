/*
 * Gives a page layout to a printer, and reads or removes the page choice kept in the printer
 * engine's CUPS job options. The options are a flat list of alternating names and values. Two
 * helpers read that list, and rangesTake tests one page against a range text.
 */
#include "ui/shell/printerlayout.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>
#include <algorithm>

namespace {

const QString kPageRanges = QStringLiteral("page-ranges");
const QString kPageSet = QStringLiteral("page-set");

QStringList jobOptions(const QPrinter& printer) { return printer.printEngine()->property(kCupsOptions).toStringList(); }

QString jobOption(const QStringList& options, const QString& name)
{
    // The loop looks only at even indices that have a following value, so an unpaired name at the
    // end is never read. A missing option gives an empty string.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == name)
            return options[i + 1];
    }
    return {};
}

// Whether a range list such as "1-3,5" takes `page`. A list Qt's dialog
// would not write is read as taking every page: the scheduler's to judge.
bool rangesTake(const QString& ranges, int page)
{
    // With "1-3,5" and page 4, neither "1-3" nor "5" holds 4, so the answer is false. With "x" any
    // page gives true, because the list is unreadable.
    bool readable = true;
    for (const QString& item : ranges.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = true;
        const int first = ends.value(0).trimmed().toInt(&firstOk);
        const int last = ends.size() > 1 ? ends.value(1).trimmed().toInt(&lastOk) : first;
        if (ends.size() > 2 || !firstOk || !lastOk) {
            readable = false;
            continue;
        }
        if (first <= page && page <= last)
            return true;
    }
    return !readable;
}

} // namespace

void givePageLayout(QPrinter& printer, const QPageLayout& layout)
{
    // An invalid layout leaves the printer as it was. A layout the printer accepts whole needs
    // nothing more.
    if (!layout.isValid() || printer.setPageLayout(layout))
        return;
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    const QPageLayout taken = printer.pageLayout();
    const QMarginsF wanted = layout.margins(taken.units());
    const QMarginsF least = taken.minimumMargins();
    // Each margin is raised to the queue's minimum: a wanted left margin of 3 mm with a 5 mm
    // minimum gives 5 mm.
    printer.setPageMargins(QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                                     std::max(wanted.right(), least.right()),
                                     std::max(wanted.bottom(), least.bottom())),
                           taken.units());
}

QString pagesTheSchedulerLeavesOut(const QPrinter& printer, int pages)
{
    const QStringList options = jobOptions(printer);
    const QString ranges = jobOption(options, kPageRanges);
    const QString set = jobOption(options, kPageSet);
    bool anyPrinted = false;
    // The loop stops at the first page that both the odd/even set and the ranges take. With zero
    // pages nothing is printed, so the choice text is returned.
    for (int page = 1; page <= pages && !anyPrinted; ++page) {
        const bool inSet = set == QLatin1String("odd")    ? page % 2 == 1
                           : set == QLatin1String("even") ? page % 2 == 0
                                                          : true;
        anyPrinted = inSet && (ranges.isEmpty() || rangesTake(ranges, page));
    }
    if (anyPrinted)
        return {};
    QStringList chosen;
    if (!ranges.isEmpty())
        chosen << QStringLiteral("pages %1").arg(ranges);
    if (set == QLatin1String("odd") || set == QLatin1String("even"))
        chosen << QStringLiteral("%1 pages").arg(set);
    // With ranges "3-4" and a two-page job the result is "pages 3-4"; adding the even set gives
    // "pages 3-4, even pages".
    return chosen.join(QStringLiteral(", "));
}

void forgetSchedulerPageChoice(QPrinter& printer)
{
    const QStringList options = jobOptions(printer);
    QStringList kept;
    // The list is rebuilt pair by pair without the two page options, so an unpaired name at the
    // end is dropped too.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] != kPageRanges && options[i] != kPageSet)
            kept << options[i] << options[i + 1];
    }
    printer.printEngine()->setProperty(kCupsOptions, kept);
}
