#pragma once
// The one seam for everything that blocks or leaves the process. The engine
// declares it with QtCore types only; the window layer installs the Qt
// implementation, tests install a scripted one.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

struct MessageBoxRequest {
    QString message;
    QString explanation;
    QString actionCaption;    // always shown
    QString cancelCaption;    // shown when not empty
    QString alternateCaption; // shown when not empty
    int icon = 0;             // 0 note, 1 caution, 2 stop, 3 question
    // Return presses Cancel, not the action: for a question whose action
    // throws work away.
    bool cancelIsDefault = false;
    // The window the box is modal within; nullptr for application-modal.
    QObject* parent = nullptr;
};

struct FileDialogRequest {
    QString title;
    QString filter;      // Qt filter text, e.g. "Tarvosel project (*.qzi)"
    QString initialPath; // folder or suggested file
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // The main window, for boxes modal within it; nullptr before it exists.
    virtual QObject* mainWindow() const = 0;

    // Blocks until a button is pressed: 1 action, 0 cancel or anything else, 2 alternate.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString openFileDialog(const FileDialogRequest& request) = 0;
    virtual QString saveFileDialog(const FileDialogRequest& request) = 0;
    virtual void openLink(const QUrl& url) = 0;
    virtual void quit() = 0;
    // Shows the error report modally; returns when it has closed.
    virtual void showErrorReport(const QString& reportText) = 0;
    // Shows the error report once the current event (a paint) has finished.
    virtual void postErrorReport(const QString& reportText) = 0;
    // A failure while the report is open: it is recorded, and the open report
    // comes to the front.
    virtual void raiseErrorReport() {}

    static UiServices& instance();
    // Installs the services in use; nullptr restores the silent default.
    // The caller keeps ownership.
    static void install(UiServices* services);
};
