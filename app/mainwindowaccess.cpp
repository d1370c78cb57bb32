/*
 * Keeps the single main window behind a QPointer, which reads null once the window is destroyed.
 * get builds the window on first use, runs the registered creation hook and shows it. openDocument
 * passes the request to whatever opener was set, and does nothing if none was.
 */
#include "app/mainwindowaccess.h"

#include "app/helpmenu.h"
#include "app/menubars.h"
#include "core/uiservices.h"
#include "mainwindow/wmain.h"

#include <QPointer>

namespace MainWindow {
namespace {
QPointer<wMain> g_window;
std::function<void(wMain&)> g_createdHook;
std::function<void(wMain&, const QString&)> g_opener;
} // namespace

wMain* existing() { return g_window; }

wMain* get()
{
    if (g_window)
        return g_window;
    auto* window = new wMain; // its layout step installs MB_Main
    g_window = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With WA_DeleteOnClose set, closing the main window destroys it, and that destruction quits
    // the program.
    QObject::connect(window, &QObject::destroyed, [] { UiServices::instance().quit(); });
    // The hook runs before show, so the services know the window before its first paint.
    if (g_createdHook)
        g_createdHook(*window);
    window->show();
    return window;
}

void setCreatedHook(std::function<void(wMain&)> hook) { g_createdHook = std::move(hook); }

void openDocument(wMain& window, const QString& path)
{
    if (g_opener)
        g_opener(window, path);
}

void setDocumentOpener(std::function<void(wMain&, const QString&)> opener) { g_opener = std::move(opener); }

} // namespace MainWindow
