// The main window's events, start-up order, tab timer and menu commands.
#include "ui/mainwindow/wmain.h"

#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/core/uiservices.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "ui/printing/printer.h"
#include "ui/shell/helpmenu.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowservices.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QCloseEvent>

using ErrorReportingProperties::guarded;

namespace {
const QString Untitled = QStringLiteral("Untitled.qzi");
} // namespace

void wMain::Event_Open()
{
    guarded(QStringLiteral("Open"), [this](std::int64_t& spot) {
        // The preference load ends in a validation pass that writes rows of
        // the warning table, so the table comes first.
        spot = 0;
        Setup_Help();

        spot = 1;
        Prefs_ReadFile();
        if (m_prefsMayWriteBack)
            Prefs_WriteFile();
        Globals::OpenSaveFileName = Untitled;
        Globals::OpenSaveFilePath = Untitled;
        // The title names the untitled project from the start.
        Setup_SetWindowText();
        File_LoadPumpData();
        Chart_LoadChartList();
        cvChart->update();
        // Filling the controls is no change of the user's.
        Globals::WeNeedToSaveFlag = false;

        spot = 2;
        if (!Globals::myPrinter)
            Globals::myPrinter = std::make_shared<Printer>(QString());
        MB_Main* bar = MB_Main::instance();
        bar->setObjectName(QStringLiteral("MB_Main"));
        Globals::Setup_HelpMenu(*bar);
    });
}

bool wMain::Event_CancelClose(bool)
{
    return guarded(QStringLiteral("CancelClose"), false, [this](std::int64_t&) {
        // After the error-report window has been shown the program is ending
        // and asks nothing more.
        if (ErrorReportingProperties::ErrorReport_Shown())
            return false;
        return !File_SaveCheck();
    });
}

void wMain::Event_Close() { UiServices::instance().quit(); }

void wMain::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void wMain::armTabTimer()
{
    const std::uint64_t arming = ++m_tabTimerArming;
    WindowServices::instance().singleShot(1000, this, [this, arming] {
        if (arming != m_tabTimerArming)
            return; // armed again since: the later arming fires
        guarded(QStringLiteral("Timer1-Action"), [this](std::int64_t&) { Timer1_Action(); });
    });
}

void wMain::Timer1_Action()
{
    const QString& name = Globals::OpenSaveFileName;
    if (name.isEmpty() || name == Untitled)
        tabMain->setValue(0);
    else if (!CurveList.isEmpty())
        tabMain->setValue(2);
    else
        tabMain->setValue(1);
}

void wMain::File_LoadPumpData()
{
    PumpChart::File_LoadPumpData(InstalledFiles::pumpDataFile(), Globals::PumpData, Globals::PumpDataXML);
}

// ---- Menu commands

void wMain::AddMenuHandlers(wMain* w)
{
    NamedMenuBar* bar = MB_Main::instance();
    const std::pair<const char*, bool (wMain::*)()> bindings[] = {
        {"FileNew", &wMain::_FileNew_Action},
        {"FileOpen", &wMain::_FileOpen_Action},
        {"FileSave", &wMain::_FileSave_Action},
        {"FileSaveAs", &wMain::_FileSaveAs_Action},
        {"TarvoselAbout", &wMain::_TarvoselAbout_Action},
    };
    // Print, Page Setup, Export and Preferences are bound by their own
    // commands. The bar runs each under "MH-" + its name and gives false
    // after a failure.
    for (const auto& [name, action] : bindings)
        bar->bind(QString::fromLatin1(name), w, [w, action = action] { return (w->*action)(); });
}

bool wMain::_FileNew_Action()
{
    File_New();
    return true;
}

bool wMain::_FileOpen_Action()
{
    File_Open();
    return true;
}

bool wMain::_FileSave_Action()
{
    (void)File_Save(false);
    return true;
}

bool wMain::_FileSaveAs_Action()
{
    (void)File_Save(true);
    return true;
}

bool wMain::_TarvoselAbout_Action()
{
    wSplash::About(this);
    return false;
}
