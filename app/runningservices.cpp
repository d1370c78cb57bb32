/*
 * Installs the UI and window services for this object's lifetime and tells the UI services which
 * window is main when it is created, clearing that when the window is destroyed. The destructor
 * removes the hook and both services.
 */
#include "app/runningservices.h"

#include "app/mainwindowaccess.h"
#include "mainwindow/wmain.h"

RunningServices::RunningServices()
{
    UiServices::install(&m_ui);
    WindowServices::install(&m_window);
    MainWindow::setCreatedHook([this](wMain& window) {
        m_ui.setMainWindow(&window);
        QObject::connect(&window, &QObject::destroyed, [this] { m_ui.setMainWindow(nullptr); });
    });
}

RunningServices::~RunningServices()
{
    MainWindow::setCreatedHook({});
    WindowServices::install(nullptr);
    UiServices::install(nullptr);
}
