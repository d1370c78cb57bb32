#pragma once
// The window layer's part of the seam for everything that blocks: the
// page-setup, print and picture-save dialogs, and single-shot timers (so that
// tests fire them instead of waiting). The running program installs
// QtWindowServices; tests install ScriptedWindowServices.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

struct PictureSaveRequest {
    QString title;
    QString suggestedName; // file name without folder, extension optional
    QString folder;        // where the dialog opens; empty: the home folder
    QWidget* parent = nullptr;
};

struct PictureSaveChoice {
    QString path;      // as chosen; the export adds the extension when missing
    QByteArray format; // "png", "jpg" or "bmp"
};

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // Both return true when the user accepted; the printer then holds the choices.
    virtual bool pageSetupDialog(QPrinter& printer, QWidget* parent) = 0;
    virtual bool printDialog(QPrinter& printer, QWidget* parent) = 0;
    // The chosen file and format, or nothing when cancelled.
    virtual std::optional<PictureSaveChoice> savePictureDialog(const PictureSaveRequest& request) = 0;
    // Runs action once, after ms, on the UI thread, unless context is gone by then.
    virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;

    static WindowServices& instance();
    // Installs the services in use; nullptr restores the default, which
    // cancels every dialog and runs timers for real. The caller keeps ownership.
    static void install(WindowServices* services);
};
