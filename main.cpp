#include "app/application.h"
#include "app/mainwindowaccess.h"
#include "app/qtuiservices.h"
#include "app/qtwindowservices.h"
#include "mainwindow/newsbrowser.h"
#include "mainwindow/wmain.h"
#include "project/filetypes.h"

int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    App app(argc, argv);
    QtUiServices services;
    UiServices::install(&services);
    QtWindowServices windowServices;
    WindowServices::install(&windowServices);
    NetworkPageFetcher fetcher;
    PageFetcher::install(&fetcher);
    MainWindow::setDocumentOpener([](wMain& window, const QString& path) { window.File_Open(path); });
    MainWindow::setCreatedHook([&services](wMain& window) {
        services.setMainWindow(&window);
        QObject::connect(&window, &QObject::destroyed, [&services] { services.setMainWindow(nullptr); });
    });
    // Documents named on the command line, as the desktop passes them.
    app.startUp(app.arguments().mid(1));
    const int rc = app.exec();
    PageFetcher::install(nullptr);
    WindowServices::install(nullptr);
    UiServices::install(nullptr);
    return rc;
}
