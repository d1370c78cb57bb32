#include "app/application.h"
#include "app/runningservices.h"
#include "project/filetypes.h"

int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    App app(argc, argv);
    RunningServices services;
    // Documents named on the command line, as the desktop passes them.
    app.startUp(app.arguments().mid(1));
    return app.exec();
}
