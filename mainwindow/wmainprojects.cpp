// The main window's side of the preferences and the project files: reading
// and writing the preferences, applying the stored defaults, the system-type
// switch, the title, the unsaved-changes question, New, Open, Save and the
// recent-projects list.
#include "mainwindow/wmain.h"

#include "app/windowstate.h"
#include "app/wsplash.h"
#include "core/errorreporting.h"
#include "core/globals.h"
#include "core/pipeclass.h"
#include "core/uiservices.h"
#include "prefs/defaultset.h"
#include "prefs/prefsstore.h"
#include "project/filetypes.h"
#include "project/projectfile.h"
#include "project/recents.h"

#include <QFileInfo>
#include <QSignalBlocker>

using ErrorReportingProperties::guarded;

namespace {
// The name a project has before its first save; File_Save treats it like an empty name and asks
// for a path.
const QString Untitled = QStringLiteral("Untitled.qzi");
// When empty, the standard preference locations are used; setPreferencesLocations fills or clears
// it.
std::optional<PrefsFile::Locations> g_locations;

QString failureText()
{
    // Must be called inside a catch, since it wraps std::current_exception.
    return ErrorReportingProperties::ErrorReport_Wrap(std::current_exception())->message();
}

// The message of a file command that failed, which records the failure as
// every catch does but shows no error report.
void fileCommandFailed(const QString& module, std::int64_t spot, const QString& section)
{
    using namespace ErrorReportingProperties;
    // Like failureText, it is valid only inside a catch. The error, spot and module are left in
    // the globals for later reporting.
    const auto error = ErrorReport_Wrap(std::current_exception());
    ErrorReport_Err = error;
    ErrorReport_Spot = spot;
    ErrorReport_Module = module;
    Globals::DisplayMessage(section, error->message(), QStringLiteral("OK"), {}, {}, 2, true);
}
} // namespace

PrefsFile::Locations wMain::preferencesLocations() { return g_locations.value_or(PrefsFile::Locations::standard()); }

void wMain::setPreferencesLocations(const std::optional<PrefsFile::Locations>& locations) { g_locations = locations; }

// The recents file sits beside the current preferences file, so changing the locations moves it
// too.
QString wMain::recentsFile() const { return Project::recentsFilePath(preferencesLocations().currentFile()); }

// ---- Preferences

void wMain::Prefs_ReadFile()
{
    PrefsStore::ReadOptions options;
    options.locations = preferencesLocations();
    // The values are read into the same global default sets they are compared against.
    options.readInto = Globals::PrefValues;
    options.stored = Globals::PrefValues;
    // Applying the preferences reloads the record with the system type from the defaults, not the
    // one in force.
    options.apply = [this] { Prefs_Load(false); };
    options.writeBack = [this] { Prefs_WriteFile(); };
    options.beforeMessage = [] { wSplash::HideIfOpen(); };
    // Remembers whether the read result allows writing back, for later use.
    m_prefsMayWriteBack = PrefsStore::mayWriteBack(PrefsStore::readFile(options));
}

void wMain::Prefs_WriteFile()
{
    const QString path = preferencesLocations().currentFile();
    // With no preference file path, nothing is written.
    if (path.isEmpty())
        return;
    PrefsFile::WriteOptions options;
    options.version = Project::shortVersionText();
    options.appPath = PrefsFile::applicationFolderPath();
    // Index 0 holds the US default set and index 1 the metric set.
    PrefsStore::writeFile(path, checkedRef(Globals::PrefValues[0].get(), "US default set"),
                          checkedRef(Globals::PrefValues[1].get(), "metric default set"), options,
                          [] { wSplash::HideIfOpen(); });
}

void wMain::Prefs_Load(bool keepSystemType)
{
    const PrefType& us = checkedRef(Globals::PrefValues[0].get(), "US default set");
    const PrefType& metric = checkedRef(Globals::PrefValues[1].get(), "metric default set");
    SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
    // The choices of units, system type, project type and coefficient come from the US set only,
    // even when metric is chosen.
    const Prefs::DefaultChoices choices = Prefs::defaultChoices(us);
    {
        const LoadingScope loading(*this);
        // The unit flag is set before Setup_USMetric so the wording and menus follow the new
        // units.
        Globals::MetricFlag = isMetric(choices.units) ? 1 : 0;
        Setup_USMetric();
        if (!keepSystemType)
            setSystemTypeFromCode(choices.pressurized);
        project.ProjectName.clear();
        project.ProjectName2.clear();
        project.ProjectType = choices.projectTypeIndex;
        PipeClassType& pipes = checkedRef(Globals::PipeData.get(), "pipe catalogue");
        // User pipe classes are loaded for both unit systems, while coefficients come only from
        // the US set.
        pipes.LoadUserClasses(us.PipeType, Units::US, false);
        pipes.LoadUserClasses(metric.PipeType, Units::Metric, false);
        pipes.LoadUserCoeff(us.PipeCoeff_Names, us.PipeCoeff_Values);
        CurrentCoeff = choices.currentCoeff;
        // The defaults of the chosen units are applied after the system type is set, so they
        // follow the new PressurizedFlag.
        Prefs::applyDefaultSet(isMetric(choices.units) ? metric : us, PressurizedFlag, project);
    }
    // Runs after the scope closes, because Params_Load opens its own scopes and must end with
    // LoadFlag restored.
    Params_Load();
}

// ---- System type, controls and title

void wMain::Setup_Pressurized()
{
    guarded(QStringLiteral("Setup_Pressurized"), [this](std::int64_t&) {
        // With unsaved edits the record is kept; otherwise the defaults are reloaded for the
        // system type just chosen.
        if (!Globals::WeNeedToSaveFlag)
            Prefs_Load(true);
        Setup_Locations();
        Setup_Help();
        Params_Load();
    });
}

void wMain::Params_Load()
{
    const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
    {
        const LoadingScope loading(*this);
        // Each button is silenced while it is checked. Only the button whose index equals
        // ProjectType is touched.
        for (qint64 i = 0; i < rbProjectType.count(); ++i) {
            QRadioButton& button = rbProjectType.at(i);
            const QSignalBlocker quiet(&button);
            if (i == project.ProjectType)
                button.setChecked(true);
        }
        efProjectName1->setText(project.ProjectName);
        efProjectName2->setText(project.ProjectName2);
    }
    Params_LoadInputs();
    // The title and the parameter check follow once all the inputs are shown.
    Setup_SetWindowText();
    Check_Parameters();
}

void wMain::Setup_SetWindowText()
{
    guarded(QStringLiteral("Setup_SetWindowText"), [this](std::int64_t&) {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        QString title = Globals::OpenSaveFileName;
        // Example: file "a.qzi" with names "North" and "East" gives "a.qzi  -  North/East"; with
        // only "East" it gives "a.qzi  -  East".
        if (!project.ProjectName.isEmpty() || !project.ProjectName2.isEmpty()) {
            title += QStringLiteral("  -  ") + project.ProjectName;
            if (!project.ProjectName.isEmpty() && !project.ProjectName2.isEmpty())
                title += QLatin1Char('/');
            title += project.ProjectName2;
        }
        setWindowTitle(title);
    });
}

// ---- Project commands

bool wMain::File_SaveCheck()
{
    try {
        // A true result lets the caller go on, and false stops it.
        if (!Globals::WeNeedToSaveFlag)
            return true;
        const int answer = Globals::DisplayMessage(
            QStringLiteral("Do you want to save the changes to \"%1\"?").arg(Globals::OpenSaveFileName),
            QStringLiteral("Any unsaved changes will be lost."), QStringLiteral("Save"), QStringLiteral("Cancel"),
            QStringLiteral("Don't Save"), 3, true);
        // Answer 1 saves and goes on only if the save succeeds. Answer 2 drops the changes and
        // resets the names, and any other answer stops.
        if (answer == 1)
            return File_Save(false);
        if (answer == 2) {
            Globals::WeNeedToSaveFlag = false;
            Globals::OpenSaveFileName = Untitled;
            Globals::OpenSaveFilePath = Untitled;
            return true;
        }
        return false;
    } catch (...) {
        fileCommandFailed(QStringLiteral("File_SaveCheck"), 0, QStringLiteral("An error occured in section File_SaveCheck"));
        return false;
    }
}

bool wMain::File_Save(bool saveAs)
{
    try {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // An empty name or Untitled counts as never saved.
        const bool titled = !Globals::OpenSaveFileName.isEmpty() && Globals::OpenSaveFileName != Untitled;
        QString path = Globals::OpenSaveFilePath;
        if (saveAs || !titled) {
            // Example: an untitled project named "Farm" suggests "Farm.qzi", and with no project
            // name it suggests Untitled.
            QString suggested = titled ? Globals::OpenSaveFileName
                                       : (project.ProjectName.isEmpty() ? Untitled : project.ProjectName);
            if (!suggested.endsWith(QStringLiteral(".qzi")))
                suggested += QStringLiteral(".qzi");
            FileTypes::_Initialize();
            path = UiServices::instance().saveFileDialog(
                {QStringLiteral("Save Project"), FileTypes::dialogFilter(FileTypes::TarvoselP().name + QLatin1Char(';')), suggested});
            // An empty path from the dialog means it was cancelled, and nothing is written.
            if (path.isEmpty())
                return false;
        }
        Project::ProjectSettings settings;
        settings.units = unitsFromFlag(Globals::MetricFlag);
        settings.pressurized = PressurizedFlag;
        settings.coefficient = CurrentCoeff;
        settings.curveList = CurveList;
        if (!Project::writeProjectFile(path, project, settings, checkedRef(Globals::PipeData.get(), "pipe catalogue")))
            return false;
        const QFileInfo file(path);
        // The names, save flag and recents change only after a successful write.
        Globals::OpenSaveFileName = file.fileName();
        Globals::OpenSaveFilePath = file.absoluteFilePath();
        Globals::WeNeedToSaveFlag = false;
        Recents_AddToList(file.absoluteFilePath());
        Setup_SetWindowText();
        return true;
    } catch (...) {
        const QString reason = failureText();
        Globals::DisplayMessage(QStringLiteral("An error occured in saving the project file:"), reason,
                                QStringLiteral("OK"), {}, {}, 2, true);
        return false;
    }
}

void wMain::File_Open(const QString& path)
{
    // Stage records how far the open got, and the catch reports it as the spot.
    std::int64_t stage = 0;
    QString file = path;
    try {
        if (!File_SaveCheck())
            return;
        stage = 1;
        if (file.isEmpty()) {
            FileTypes::_Initialize();
            file = UiServices::instance().openFileDialog(
                {QStringLiteral("Open Project"), FileTypes::dialogFilter(FileTypes::All()), QString()});
            if (file.isEmpty())
                return;
        }
        stage = 2;
        const Project::ProjectReadResult read = Project::readProjectFile(file);
        // A missing file is thrown, so it reaches the catch and is reported with the file name.
        if (read.status == Project::ProjectReadResult::Status::Missing)
            throw RuntimeException(QStringLiteral("The file \"%1\" could not be found.").arg(file));
        if (!read.ok())
            return; // the reader has said why

        // The whole file was read: the stored defaults, then the file's values.
        stage = 3;
        const PrefType& us = checkedRef(Globals::PrefValues[0].get(), "US default set");
        const PrefType& metric = checkedRef(Globals::PrefValues[1].get(), "metric default set");
        const Prefs::DefaultChoices choices = Prefs::defaultChoices(us);
        Project::ProjectSettings stored{choices.units, choices.pressurized, choices.currentCoeff, {}};
        SystemType project;
        Prefs::applyDefaultSet(isMetric(choices.units) ? metric : us, choices.pressurized, project);
        // A copy of the current catalogue, given the default user classes before the file's values
        // are applied.
        PipeClassType catalogue = checkedRef(Globals::PipeData.get(), "pipe catalogue");
        catalogue.LoadUserClasses(us.PipeType, Units::US, false);
        catalogue.LoadUserClasses(metric.PipeType, Units::Metric, false);
        catalogue.LoadUserCoeff(us.PipeCoeff_Names, us.PipeCoeff_Values);
        const Project::AppliedProject applied = Project::applyProjectFile(read.contents, stored, project, catalogue);

        stage = 4;
        const QFileInfo info(file);
        {
            // The globals are swapped in with the controls silenced, so no handler stores into the
            // half-set state.
            const LoadingScope loading(*this);
            *Globals::SysVal = project;
            *Globals::PipeData = catalogue;
            Globals::MetricFlag = isMetric(applied.settings.units) ? 1 : 0;
            CurrentCoeff = applied.settings.coefficient;
            CurveList = applied.settings.curveList;
            Globals::OpenSaveFileName = info.fileName();
            Globals::OpenSaveFilePath = info.absoluteFilePath();
            Setup_USMetric();
            // The file's own system type, set from code: its inputs stay.
            setSystemTypeFromCode(applied.settings.pressurized);
        }
        Params_Load();
        // Cleared after Params_Load, so nothing the load does leaves the project marked as
        // changed.
        Globals::WeNeedToSaveFlag = false;
        stage = 5;
        Recents_AddToList(info.absoluteFilePath());
        Chart_PumpCheckList();
        cvChart->update();
        armTabTimer();
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Add(file, QStringLiteral("File"));
        fileCommandFailed(QStringLiteral("FileOpen"), stage, QStringLiteral("An error occured in section File_Open"));
    }
}

void wMain::File_New()
{
    try {
        if (!File_SaveCheck())
            return;
        // The names are reset before the preferences are read again, and reading them runs
        // Prefs_Load(false) through its apply callback.
        Globals::OpenSaveFileName = Untitled;
        Globals::OpenSaveFilePath = Untitled;
        Prefs_ReadFile();
        CurveList.clear();
        Chart_PumpCheckList();
        cvChart->update();
        // The save flag is cleared last, after the record and the chart have been reset.
        Globals::WeNeedToSaveFlag = false;
        // Shows the first tab.
        tabMain->setValue(0);
    } catch (...) {
        fileCommandFailed(QStringLiteral("File_New"), 0, QStringLiteral("An error occured in section File_New"));
    }
}

// ---- Recent projects

void wMain::Recents_LoadList()
{
    Recents = Project::loadRecentsFile(recentsFile());
    // Sorting is off while filling so the rows stay in list order.
    lbRecents->setSortingEnabled(false);
    lbRecents->clear();
    for (std::size_t k = 0; k < Recents.size(); ++k) {
        auto* row = new QTreeWidgetItem(lbRecents, {Recents[k].Name, Recents[k].Desc});
        // Each row keeps its index in Recents, so a chosen row maps back to its entry even if the
        // view is sorted later.
        row->setData(0, Qt::UserRole, static_cast<qlonglong>(k));
    }
    lbRecents->clearSelection();
    lbRecents->setCurrentItem(nullptr);
    // Open stays disabled until a row is chosen.
    pbOpen->setEnabled(false);
}

void wMain::Recents_WriteList() { Project::writeRecentsFile(recentsFile(), Recents); }

void wMain::Recents_AddToList(const QString& path)
{
    const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
    // The description is built from the current project names.
    Project::addRecent(Recents, path, Project::recentDescription(project.ProjectName, project.ProjectName2));
    Recents_WriteList();
    Recents_LoadList();
}

void wMain::Recents_Delete(std::int64_t index)
{
    guarded(QStringLiteral("Recents_Delete"), [this, index](std::int64_t&) {
        // When nothing was deleted, the file and list are left as they are.
        if (!Project::deleteRecent(Recents, index))
            return;
        Recents_WriteList();
        Recents_LoadList();
    });
}
