#include "ui/shell/qtwindowservices.h"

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
    if (dialog.exec() != QDialog::Accepted)
        return false;
    givePageLayout(printer, handed);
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
