#pragma once
// Where a dialog or message opened without a window of its own belongs.

class QWidget;

// Once the main window is shown: the open modal window (a dialog over the
// main window, say Preferences) unless it is the splash, else the main
// window. Before that, as during start-up: none, and the message stands on
// its own. A dialog with no parent can hang under a window manager when it
// asks a question of its own (Qt's overwrite question, say).
QWidget* dialogParent(QWidget* mainWindow);
