#pragma once
// The open, save and picture-export dialogs, built but not shown, so that
// tests drive them as the running program shows them.
//
// Qt's own save dialog, given a default suffix, adds it to a typed folder's
// name and looks the name up in the process's working folder, so a folder's
// name typed in it is saved as a file. These dialogs add no extension and
// read a typed name in the folder they show.

#include <QByteArray>
#include <QFileDialog>
#include <memory>

struct FileDialogRequest;
struct PictureSaveRequest;

// A file dialog in which a typed folder's name opens that folder. As a save
// dialog it adds no extension and asks no replace question: its caller adds
// the extension and asks about the file it will really write. No Q_OBJECT:
// Qt offers the platform's own dialog only to what its meta-object calls a
// QFileDialog.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode);
    void accept() override;
};

namespace FileDialogs {

// File > Open: the request's filter, in the request's folder.
std::unique_ptr<FileDialog> openDialog(QWidget* parent, const FileDialogRequest& request);
// Save and Save As: the request's filter, its folder and suggested name.
std::unique_ptr<FileDialog> saveDialog(QWidget* parent, const FileDialogRequest& request);
// The picture export: PNG, JPEG and BMP offered, PNG chosen.
std::unique_ptr<FileDialog> pictureDialog(QWidget* parent, const PictureSaveRequest& request);
// The format of the picture dialog's chosen filter: "png", "jpg" or "bmp".
QByteArray chosenPictureFormat(const QFileDialog& dialog);

// Shows the dialog and gives the first file chosen; empty when it was cancelled.
QString chosenFile(QFileDialog& dialog);

// Shows `dialog` in the folder `initialPath` names (a folder, or a file whose
// name a save dialog offers), the home folder when that folder is gone.
void startIn(QFileDialog& dialog, const QString& initialPath);

} // namespace FileDialogs
