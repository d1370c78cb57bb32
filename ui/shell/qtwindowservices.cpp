#include "ui/shell/qtwindowservices.h"

#include "engine/core/uiservices.h"
#include "ui/shell/dialogparent.h"

#include <QDialog>
#include <QFileDialog>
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
    QPrintDialog dialog(&printer, ownerOr(parent));
    return dialog.exec() == QDialog::Accepted;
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
