#include "ui/shell/qtwindowservices.h"

#include "engine/core/globals.h"
#include "engine/core/uiservices.h"
#include "ui/shell/dialogparent.h"
#include "ui/shell/filedialogs.h"
#include "ui/shell/printerlayout.h"

#include <QDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace {

constexpr int kReportPages = 1;

QWidget* ownerOr(QWidget* parent)
{
    return parent ? parent : dialogParent(qobject_cast<QWidget*>(UiServices::instance().mainWindow()));
}

} // namespace

bool QtWindowServices::pageSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, ownerOr(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool QtWindowServices::printDialog(QPrinter& printer, QWidget* parent)
{
    // On accepting, Qt's dialog puts the chosen queue's default paper (for a
    // file, the first paper of its list when it does not know the one it was
    // handed) in place of the page setup, Properties opened or not; those
    // Properties start from that default too. The page setup is given back.
    const QPageLayout handed = printer.pageLayout();
    QPrintDialog dialog(&printer, ownerOr(parent));
    // Each report is one page: the range offers no other, where a page past
    // it printed a blank sheet.
    dialog.setMinMax(1, kReportPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    givePageLayout(printer, handed);
    // Pages the scheduler selects (the Options' "Pages" and odd or even
    // pages) are typed or picked freely; a choice without the report's page
    // would print a blank sheet, or nothing, without a word.
    const QString leftOut = pagesTheSchedulerLeavesOut(printer, kReportPages);
    const bool pastTheReport = printer.printRange() == QPrinter::PageRange && printer.fromPage() > kReportPages;
    if (!leftOut.isEmpty() || pastTheReport) {
        const QString chosen = leftOut.isEmpty() ? QStringLiteral("from page %1").arg(printer.fromPage()) : leftOut;
        // The next print starts from all pages again.
        forgetSchedulerPageChoice(printer);
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
        Globals::DisplayMessage(QStringLiteral("The report was not printed."),
                                QStringLiteral("The report has one page, and the pages chosen in the print dialog "
                                               "(%1) leave it out. Print again and choose all pages.")
                                    .arg(chosen),
                                QStringLiteral("OK"), {}, {}, 1, true);
        return false;
    }
    return true;
}

std::optional<PictureSaveChoice> QtWindowServices::savePictureDialog(const PictureSaveRequest& request)
{
    const std::unique_ptr<FileDialog> dialog = FileDialogs::pictureDialog(ownerOr(request.parent), request);
    const QString path = FileDialogs::chosenFile(*dialog);
    if (path.isEmpty())
        return std::nullopt;
    return PictureSaveChoice{path, FileDialogs::chosenPictureFormat(*dialog)};
}

void QtWindowServices::singleShot(int ms, QObject* context, std::function<void()> action)
{
    QTimer::singleShot(ms, context, std::move(action));
}
