#include "app/application.h"
#include "app/qtuiservices.h"
#include "mainwindow/wmain.h"

int main(int argc, char** argv)
{
    TarvoselApplication app(argc, argv);
    app.Open();
    QtUiServices services;
    UiServices::install(&services);
    wMain window;
    services.setMainWindow(&window);
    window.show();
    const int rc = app.exec();
    UiServices::install(nullptr);
    return rc;
}
