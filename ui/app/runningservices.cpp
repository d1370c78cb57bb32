/*
 * Installs the program's UI, window and page-fetch services and the main-window hooks on
 * construction, and clears them in reverse order on destruction.
 */
#include "ui/app/runningservices.h"

#include "ui/app/mainwindowaccess.h"
#include "ui/mainwindow/wmain.h"

RunningServices::RunningServices()
{
    UiServices::install(&m_ui);
    WindowServices::install(&m_window);
    PageFetcher::install(&m_fetcher);
    MainWindow::setDocumentOpener([](wMain& window, const QString& path) { window.File_Open(path); });
    MainWindow::setCreatedHook([this](wMain& window) {
        m_ui.setMainWindow(&window);
        // Clearing the window when it is destroyed stops m_ui from holding a pointer to a deleted
        // window.
        QObject::connect(&window, &QObject::destroyed, [this] { m_ui.setMainWindow(nullptr); });
    });
}

RunningServices::~RunningServices()
{
    MainWindow::setCreatedHook({});
    MainWindow::setDocumentOpener({});
    PageFetcher::install(nullptr);
    WindowServices::install(nullptr);
    UiServices::install(nullptr);
}
