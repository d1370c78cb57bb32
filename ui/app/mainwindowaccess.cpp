#include "ui/app/mainwindowaccess.h"

#include "engine/core/uiservices.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/helpmenu.h"
#include "ui/shell/mainwidget.h"
#include "ui/shell/menubars.h"

#include <QPointer>
#include <QStringList>
#include <utility>

namespace MainWindow {
namespace {
QPointer<wMain> g_window;
std::function<void(wMain&)> g_createdHook;
std::function<void(wMain&, const QString&)> g_opener;
// Documents handed over while the window runs its opening wait for its end.
bool g_opening = false;
QStringList g_waiting;
} // namespace

wMain* existing() { return g_window; }

QWidget* existingWidget() { return existing(); }

wMain* get()
{
    if (g_window)
        return g_window;
    // Registered before its Open event runs: that event may show a message,
    // and whatever the user's reading lets run meanwhile (the splash's timer,
    // a document from the desktop) finds this window instead of making one.
    auto* window = new wMain(nullptr, wMain::Opening::FormOnly); // its layout step installs MB_Main
    g_window = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, [] { UiServices::instance().quit(); });
    {
        struct OpeningFlag {
            OpeningFlag() { g_opening = true; }
            ~OpeningFlag() { g_opening = false; }
        } const opening;
        window->runOpening();
    }
    if (g_createdHook)
        g_createdHook(*window);
    window->show();
    const QStringList waiting = std::exchange(g_waiting, {});
    for (const QString& path : waiting)
        openDocument(*window, path);
    return window;
}

QWidget* getWidget() { return get(); }

void setCreatedHook(std::function<void(wMain&)> hook) { g_createdHook = std::move(hook); }

void openDocument(wMain& window, const QString& path)
{
    if (g_opening) {
        g_waiting << path;
        return;
    }
    if (g_opener)
        g_opener(window, path);
}

void setDocumentOpener(std::function<void(wMain&, const QString&)> opener) { g_opener = std::move(opener); }

} // namespace MainWindow
