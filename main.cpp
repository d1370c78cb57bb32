#include "engine/project/filetypes.h"
#include "ui/app/application.h"
#include "ui/app/runningservices.h"
#include "ui/app/startcheck.h"

#include <csignal>
#include <optional>

int main(int argc, char** argv)
{
    // Past a file-size limit a save fails and says so; by default the
    // signal would end the program and take the open project with it.
    std::signal(SIGXFSZ, SIG_IGN);
    FileTypes::_Initialize();
    App app(argc, argv);
    RunningServices services;
    // An installed copy checked by a script: nothing waits for a reader.
    std::optional<StartCheck> check;
    if (StartCheck::requested())
        check.emplace();
    // Documents named on the command line, as the desktop passes them.
    app.startUp(app.arguments().mid(1));
    return app.exec();
}
