#include "app/application.h"
#include "app/qtwindowservices.h"
#include "app/qtuiservices.h"
#include "mainwindow/wmain.h"

int main(int argc, char** argv)
{
    TarvoselApplication app(argc, argv);
    app.Open();
    QtUiServices services;
    UiServices::install(&services);
    QtWindowServices windowServices;
    WindowServices::install(&windowServices);
    wMain window;
    services.setMainWindow(&window);
    window.show();
    const int rc = app.exec();
    WindowServices::install(nullptr);
    UiServices::install(nullptr);
    return rc;
}
