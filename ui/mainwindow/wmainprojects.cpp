// The main window's side of the preferences: reading and writing them,
// applying the stored defaults and the system-type switch; the project
// commands and the title forward to ProjectCommands.
#include "ui/mainwindow/wmain.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/pipeclass.h"
#include "engine/core/uiservices.h"
#include "engine/prefs/defaultset.h"
#include "engine/prefs/prefsstore.h"
#include "engine/project/filetypes.h"
#include "engine/project/projectfile.h"
#include "engine/project/recents.h"
#include "engine/project/savename.h"
#include "ui/mainwindow/projectcommands.h"
#include "ui/mainwindow/starttab.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QDir>
#include <QFileInfo>

using ErrorReportingProperties::guarded;

namespace {
// Holds an override for where the preferences live; when empty, the standard locations are used.
std::optional<PrefsFile::Locations> g_locations;
} // namespace

PrefsFile::Locations wMain::preferencesLocations() { return g_locations.value_or(PrefsFile::Locations::standard()); }

// Passing an empty optional returns to the standard locations on the next lookup.
void wMain::setPreferencesLocations(const std::optional<PrefsFile::Locations>& locations) { g_locations = locations; }

// The recents file path is derived from the current preferences file, so changing the locations
// also moves the recents.
QString wMain::recentsFile() const { return Project::recentsFilePath(preferencesLocations().currentFile()); }

// ---- Preferences

void wMain::Prefs_ReadFile()
{
    // The file is read into the same default sets it is compared against as stored.
    PrefsStore::ReadOptions options;
    options.locations = preferencesLocations();
    options.readInto = Globals::PrefValues;
    options.stored = Globals::PrefValues;
    options.apply = [this] {
        // A project that starts from the stored defaults starts unnamed, of
        // the stored project type.
        SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // apply clears both name lines and takes the project type from the US default set.
        // Prefs_Load(false) then also resets the system type from the stored defaults.
        project.ProjectName.clear();
        project.ProjectName2.clear();
        project.ProjectType =
            Prefs::defaultChoices(checkedRef(Globals::PrefValues[0].get(), "US default set")).projectTypeIndex;
        Prefs_Load(false);
    };
    options.writeBack = [this] { Prefs_WriteFile(); };
    options.beforeMessage = [] { wSplash::HideIfOpen(); };
    // Records whether the read result allows writing back. Prefs_ReadFile itself never writes;
    // writeBack is only handed to the store.
    m_prefsMayWriteBack = PrefsStore::mayWriteBack(PrefsStore::readFile(options));
}

void wMain::Prefs_WriteFile()
{
    const QString path = preferencesLocations().currentFile();
    // With no current preferences file path, nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    PrefsFile::WriteOptions options;
    options.version = Project::shortVersionText();
    options.appPath = PrefsFile::applicationFolderPath();
    PrefsStore::writeFile(path, checkedRef(Globals::PrefValues[0].get(), "US default set"),
                          checkedRef(Globals::PrefValues[1].get(), "metric default set"), options,
                          [] { wSplash::HideIfOpen(); });
}

// keepSystemType true leaves the current system type alone. Setup_Pressurized uses that so a
// switch is not undone by the stored default.
void wMain::Prefs_Load(bool keepSystemType)
{
    guarded(QStringLiteral("Prefs_Load"), [this, keepSystemType](std::int64_t&) {
        const PrefType& us = checkedRef(Globals::PrefValues[0].get(), "US default set");
        const PrefType& metric = checkedRef(Globals::PrefValues[1].get(), "metric default set");
        SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // Stored flags that name no choice give the first one: never an index.
        const Prefs::DefaultChoices choices = Prefs::defaultChoices(us);
        {
            const LoadingScope loading(*this);
            // MetricFlag must be set before Setup_USMetric, which reads it through the unit
            // lookup.
            Globals::MetricFlag = isMetric(choices.units) ? 1 : 0;
            if (!keepSystemType)
                setSystemTypeFromCode(choices.pressurized);
            Setup_USMetric();
            PipeClassType& pipes = checkedRef(Globals::PipeData.get(), "pipe catalogue");
            // User pipe classes for both unit systems are loaded, whichever units are in force.
            pipes.LoadUserClasses(us.PipeType, Units::US, false);
            pipes.LoadUserClasses(metric.PipeType, Units::Metric, false);
            // The popups were filled before the user's classes came back.
            Setup_PopulatePipeMenus();
            pipes.LoadUserCoeff(us.PipeCoeff_Names, us.PipeCoeff_Values);
            CurrentCoeff = choices.currentCoeff;
            // The default set is picked by units and applied with PressurizedFlag as it stands
            // after the optional system-type change above.
            Prefs::applyDefaultSet(isMetric(choices.units) ? metric : us, PressurizedFlag, project);
        }
        // Runs after the loading scope has closed, so LoadFlag and the controls' signals are back
        // to their earlier state.
        Params_Load();
    });
}

// ---- System type, controls and title

void wMain::Setup_Pressurized()
{
    guarded(QStringLiteral("Setup_Pressurized"), [this](std::int64_t&) {
        // Stored defaults are reloaded only when there are no unsaved changes; otherwise the
        // project's own values stay.
        if (!Globals::WeNeedToSaveFlag)
            Prefs_Load(true);
        // The layout for the new system type comes before the help tags and the reload of the
        // parameters.
        Setup_Locations();
        Setup_Help();
        Params_Load();
    });
}

void wMain::Params_Load() { m_projects->Params_Load(); }

void wMain::Setup_SetWindowText() { m_projects->Setup_SetWindowText(); }

// ---- Project commands

bool wMain::File_SaveCheck() { return m_projects->File_SaveCheck(); }

bool wMain::File_Save(bool saveAs) { return m_projects->File_Save(saveAs); }

void wMain::File_Open(const QString& path) { m_projects->File_Open(path); }

void wMain::File_New() { m_projects->File_New(); }
