#pragma once
// Reaching the main window: there is at most one, created on first use.

#include <functional>

class QString;
class wMain;

namespace MainWindow {

// The open main window, or nullptr.
wMain* existing();

// The open main window, or a new one, made with its whole opening and shown.
// A call made while it is being created (during its Open event too) returns
// it. Closing it for good (it is destroyed) ends the program.
wMain* get();

// Runs once for every main window made, right after its opening; the
// running program points its message boxes at it.
void setCreatedHook(std::function<void(wMain&)> hook);

// Opens a document handed over by the desktop or the command line in the
// main window, through the opener the main window registered; nothing
// happens while none is registered. A document handed over while the window
// runs its opening is opened once the opening has ended.
void openDocument(wMain& window, const QString& path);
void setDocumentOpener(std::function<void(wMain&, const QString&)> opener);

} // namespace MainWindow
