#include "ui/shell/filedialogs.h"

#include "engine/core/uiservices.h"
#include "ui/shell/windowservices.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString pngFilter = QStringLiteral("PNG image (*.png)");
const QString jpegFilter = QStringLiteral("JPEG image (*.jpg *.jpeg)");
const QString bmpFilter = QStringLiteral("BMP image (*.bmp)");

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) : QFileDialog(parent, title)
{
    setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        setFileMode(QFileDialog::ExistingFile);
    }
}

void FileDialog::accept()
{
    // Only Qt's own widgets: a platform dialog reads a typed folder itself.
    auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField) {
        QString typed = nameField->text();
        if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
            typed.replace(0, 1, QDir::homePath());
        // A quoted name is Qt's list of names, not a folder.
        if (!typed.isEmpty() && !typed.contains(QLatin1Char('"'))) {
            const QFileInfo typedPath(directory().absoluteFilePath(typed));
            if (typedPath.isDir()) {
                setDirectory(typedPath.absoluteFilePath());
                nameField->clear();
                // Its list of the typed folder's names would hang over an
                // empty field. The completer also shows it again once the
                // folders it was matching are read (after a trailing slash,
                // they are read only now), unless it matches nothing.
                if (QCompleter* completer = nameField->completer()) {
                    completer->setCompletionPrefix(QString());
                    completer->popup()->hide();
                }
                return;
            }
        }
    }
    QFileDialog::accept();
}

namespace FileDialogs {

void startIn(QFileDialog& dialog, const QString& initialPath)
{
    const QFileInfo initial(initialPath);
    const bool isFolder = initial.isDir();
    const QString folder = isFolder ? initial.absoluteFilePath() : initial.absolutePath();
    const bool exists = QDir::isAbsolutePath(initialPath) && QFileInfo(folder).isDir();
    dialog.setDirectory(exists ? folder : QDir::homePath());
    // An open dialog given a name shows it typed, and its Open then finds nothing.
    if (!isFolder && !initial.fileName().isEmpty() && dialog.acceptMode() == QFileDialog::AcceptSave)
        dialog.selectFile(initial.fileName());
}

QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::unique_ptr<FileDialog> openDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = std::make_unique<FileDialog>(parent, request.title, QFileDialog::AcceptOpen);
    dialog->setNameFilter(request.filter);
    startIn(*dialog, request.initialPath);
    return dialog;
}

std::unique_ptr<FileDialog> saveDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = std::make_unique<FileDialog>(parent, request.title, QFileDialog::AcceptSave);
    dialog->setNameFilter(request.filter);
    startIn(*dialog, request.initialPath);
    return dialog;
}

std::unique_ptr<FileDialog> pictureDialog(QWidget* parent, const PictureSaveRequest& request)
{
    auto dialog = std::make_unique<FileDialog>(parent, request.title, QFileDialog::AcceptSave);
    dialog->setNameFilters({pngFilter, jpegFilter, bmpFilter});
    dialog->selectNameFilter(pngFilter);
    startIn(*dialog,
            QDir(request.folder.isEmpty() ? QDir::homePath() : request.folder).filePath(request.suggestedName));
    return dialog;
}

QByteArray chosenPictureFormat(const QFileDialog& dialog)
{
    const QString filter = dialog.selectedNameFilter();
    if (filter == jpegFilter)
        return "jpg";
    if (filter == bmpFilter)
        return "bmp";
    return "png";
}

} // namespace FileDialogs
