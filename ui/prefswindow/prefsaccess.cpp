#include "ui/prefswindow/prefsaccess.h"

#include "engine/core/errorreporting.h"
#include "engine/core/uiservices.h"

class Preferences* Preferences()
{
    if (class Preferences* open = Preferences::current())
        return open;
    auto* mainWindow = qobject_cast<QWidget*>(UiServices::instance().mainWindow());
    return new class Preferences(mainWindow);
}

bool Prefs_Show()
{
    return ErrorReportingProperties::guarded(QStringLiteral("MH-Prefs"), false, [](std::int64_t&) {
        class Preferences* window = Preferences();
        // Window-modal over the main window, and back to the event loop at once.
        window->open();
        window->raise();
        window->activateWindow();
        return true;
    });
}
