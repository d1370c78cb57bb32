#pragma once
// The main window as the windows around it see it: a widget to place a window
// over, or to show once the splash has gone. Defined with the main window's
// access (ui/app/mainwindowaccess.cpp), which makes the window; these windows
// are opened by the main window and must not know its class.

class QWidget;

namespace MainWindow {

// The open main window, or nullptr.
QWidget* existingWidget();

// The open main window, or a new one, made with its whole opening and shown.
QWidget* getWidget();

} // namespace MainWindow
