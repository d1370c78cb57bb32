#include "ui/shell/qtwindowservices.h"

#include "engine/core/uiservices.h"
#include "ui/shell/dialogparent.h"
#include "ui/shell/printerlayout.h"

#include <QDialog>
#include <QFileDialog>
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
    static const QString png = QStringLiteral("PNG image (*.png)");
    static const QString jpeg = QStringLiteral("JPEG image (*.jpg *.jpeg)");
    static const QString bmp = QStringLiteral("BMP image (*.bmp)");
    QFileDialog dialog(ownerOr(request.parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({png, jpeg, bmp});
    dialog.selectNameFilter(png);
    // The dialog adds the chosen format's extension itself, so that its
    // overwrite prompt asks about the file that will be written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == jpeg  ? QStringLiteral("jpg")
                                : filter == bmp ? QStringLiteral("bmp")
                                                : QStringLiteral("png"));
    });
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString filter = dialog.selectedNameFilter();
    QByteArray format = "png";
    if (filter == jpeg)
        format = "jpg";
    else if (filter == bmp)
        format = "bmp";
    return PictureSaveChoice{dialog.selectedFiles().first(), format};
}

void QtWindowServices::singleShot(int ms, QObject* context, std::function<void()> action)
{
    QTimer::singleShot(ms, context, std::move(action));
}
