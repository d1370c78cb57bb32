#include "ui/shell/printerlayout.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

void givePageLayout(QPrinter& printer, const QPageLayout& layout)
{
    if (!layout.isValid() || printer.setPageLayout(layout))
        return;
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    const QPageLayout taken = printer.pageLayout();
    const QMarginsF wanted = layout.margins(taken.units());
    const QMarginsF least = taken.minimumMargins();
    printer.setPageMargins(QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                                     std::max(wanted.right(), least.right()),
                                     std::max(wanted.bottom(), least.bottom())),
                           taken.units());
}
