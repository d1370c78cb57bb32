#include "mainwindow/wmain.h"

#include "app/menubars.h"
#include "app/windowstate.h"
#include "core/pipeclass.h"

wMain::wMain(QWidget* parent)
    : QMainWindow(parent)
{
    // The default sets and the pipe catalogue exist before any control does.
    for (auto& set : Globals::PrefValues) {
        if (!set)
            set = std::make_shared<PrefType>();
    }
    if (!Globals::PipeData)
        Globals::PipeData = std::make_shared<PipeClassType>();
    installMainMenuBar(this);
    setWindowTitle(QStringLiteral("Tarvosel"));
    setFixedSize(800, 600);
}
