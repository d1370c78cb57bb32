/*
 * Carries out the project file commands (new, open, save and save-as) and the loading of the open
 * record into the window. It acts on the window only through the ProjectWindow handle, and on the
 * open project through Globals: SysVal, PipeData, the file name and path, MetricFlag and the save
 * flag. File_Open and File_New first run File_SaveCheck, which may save or discard the current
 * project. File_Open builds a separate record and pipe catalogue from the file and swaps them in
 * one step under the window's loading state. It then runs Params_Load, which shows the record,
 * retitles the window and starts a validation pass; each command catches its own failures and
 * shows them as a message.
 */
#include "ui/mainwindow/projectcommands.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/pipeclass.h"
#include "engine/core/uiservices.h"
#include "engine/prefs/defaultset.h"
#include "engine/project/filetypes.h"
#include "engine/project/projectfile.h"
#include "engine/project/savename.h"
#include "ui/shell/windowstate.h"

#include <QDir>
#include <QFileInfo>

using ErrorReportingProperties::guarded;

namespace {
const QString& Untitled = Project::UntitledName;

// Must run inside a catch block, because it wraps the exception currently being handled.
QString failureText() { return ErrorReportingProperties::ErrorReport_Wrap(std::current_exception())->message(); }

// Chooses whether fileCommandFailed stores the error in the ErrorReport context or only shows the
// message.
enum class Record { Failure, Nothing };

// The message of a file command that failed; inside a catch block. Only the
// open records its failure in the error context, as no report follows.
void fileCommandFailed(Record record, const QString& module, std::int64_t spot, const QString& section)
{
    using namespace ErrorReportingProperties;
    const auto error = ErrorReport_Wrap(std::current_exception());
    if (record == Record::Failure) {
        ErrorReport_Err = error;
        ErrorReport_Spot = spot;
        ErrorReport_Module = module;
    }
    // The section text is the heading, the exception's message is the body, and there is a single
    // OK button.
    Globals::DisplayMessage(section, error->message(), QStringLiteral("OK"), {}, {}, 2, true);
}

} // namespace

ProjectCommands::ProjectCommands(const ProjectWindow& window) : m_w(window) {}

void ProjectCommands::Params_Load()
{
    guarded(QStringLiteral("Params_Load"), [this](std::int64_t& spot) {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // The record is shown while the window is in its loading state, so filling the controls
        // stores nothing back into the record.
        m_w.whileLoading([this, &project] { m_w.showProject(project); });
        Setup_SetWindowText();
        // The spot a failure is reported under: 1 while a non-pressurized system's inputs load, 0
        // for a pressurized one and afterwards.
        spot = m_w.pressurized ? 0 : 1;
        m_w.loadInputs();
        spot = 0;
        // The results on screen were another project's: its own pass fills
        // them, or they stay empty while its inputs have errors.
        m_w.checkInputs();
    });
}

void ProjectCommands::Setup_SetWindowText()
{
    guarded(QStringLiteral("Setup_SetWindowText"), [this](std::int64_t&) {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // The title is built from the file name and the two project names. With names "North" and
        // "South" it becomes "name  -  North/South"; with only "North" it becomes "name  -
        // North"; with neither, it is the file name alone.
        QString title = Globals::OpenSaveFileName;
        if (!project.ProjectName.isEmpty() || !project.ProjectName2.isEmpty()) {
            title += QStringLiteral("  -  ") + project.ProjectName;
            if (!project.ProjectName.isEmpty() && !project.ProjectName2.isEmpty())
                title += QLatin1Char('/');
            title += project.ProjectName2;
        }
        m_w.setTitle(title);
    });
}

bool ProjectCommands::File_SaveCheck()
{
    try {
        // Nothing is unsaved, so the caller may go on without asking.
        if (!Globals::WeNeedToSaveFlag)
            return true;
        const int answer = Globals::DisplayMessage(
            QStringLiteral("Do you want to save the changes to \"%1\"?").arg(Globals::OpenSaveFileName),
            QStringLiteral("Any unsaved changes will be lost."), QStringLiteral("Save"), QStringLiteral("Cancel"),
            QStringLiteral("Don't Save"), 3, true);
        // Answer 1 saves, and the caller goes on only if the file was written; answer 2 discards
        // the changes; any other answer returns false, so the caller stops.
        if (answer == 1)
            return File_Save(false);
        if (answer == 2) {
            Globals::WeNeedToSaveFlag = false;
            // The discarded project no longer names a file, so a later Save asks for one.
            Globals::OpenSaveFileName = Untitled;
            Globals::OpenSaveFilePath = Untitled;
            // The project stays in the window if the command is then
            // cancelled; its title must not name the file it left.
            Setup_SetWindowText();
            return true;
        }
        return false;
    } catch (...) {
        fileCommandFailed(Record::Nothing, QStringLiteral("File_SaveCheck"), 0,
                          QStringLiteral("An error occurred in section File_SaveCheck"));
        // A failure counts as a cancel, so the caller does not go on.
        return false;
    }
}

bool ProjectCommands::File_Save(bool saveAs)
{
    // These are declared outside the try so that the catch can add them to the error report.
    QString suggested;
    QString target;
    try {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        // Without the dialog, the project is written in place at its stored path.
        target = Globals::OpenSaveFilePath;
        // The dialog is shown for Save As, and whenever hasProjectFile finds no file behind the
        // open name.
        if (saveAs || !Project::hasProjectFile(Globals::OpenSaveFileName)) {
            suggested = Project::suggestedSaveName(Globals::OpenSaveFileName, project.ProjectName);
            FileTypes::_Initialize();
            FileDialogRequest request;
            request.title = QStringLiteral("Save Project");
            request.filter = FileTypes::dialogFilter(FileTypes::TarvoselP().name + QLatin1Char(';'));
            request.initialPath = QDir(Project::saveDialogFolder(Globals::OpenSaveFileName, Globals::OpenSaveFilePath))
                                      .filePath(suggested);
            const QString chosen = UiServices::instance().saveFileDialog(request);
            // An empty choice means the dialog was cancelled: nothing is written and false is
            // returned.
            if (chosen.isEmpty())
                return false;
            // The dialog asks no question: only here is the extension known.
            target = Project::projectSavePath(chosen, suggested);
            // When mayReplace declines, the command stops without writing.
            if (!Project::mayReplace(target))
                return false;
        }
        // The settings saved with the record: units taken from MetricFlag, the system type, the
        // pipe coefficient and the chosen pumps.
        Project::ProjectSettings settings;
        settings.units = unitsFromFlag(Globals::MetricFlag);
        settings.pressurized = m_w.pressurized;
        settings.coefficient = m_w.currentCoeff;
        settings.curveList = m_w.curveList;
        const bool written =
            Project::writeProjectFile(target, project, settings, checkedRef(Globals::PipeData.get(), "pipe catalogue"));
        const QFileInfo file(target);
        // If the write fails, the file name, save flag, title and recent list all stay as they
        // were.
        if (written) {
            Globals::WeNeedToSaveFlag = false;
            Globals::OpenSaveFileName = file.fileName();
            Globals::OpenSaveFilePath = file.absoluteFilePath();
            Setup_SetWindowText();
            // Only a written project is recent: a failed target may be a folder or another's file.
            m_w.addRecent(file.absoluteFilePath());
        }
        return written;
    } catch (...) {
        using ErrorReportingProperties::ErrorReport_Add;
        const QString reason = failureText();
        // Adds context lines to the error report, each value under its own label, before the
        // message is shown.
        ErrorReport_Add(QStringLiteral("Error Occured in File_Save"), QString());
        ErrorReport_Add(Globals::OpenSaveFileName, QStringLiteral("OpenSaveFileName"));
        ErrorReport_Add(suggested, QStringLiteral("tempName"));
        ErrorReport_Add(target, QStringLiteral("f"));
        Globals::DisplayMessage(QStringLiteral("An error occurred in saving the project file:"), reason,
                                QStringLiteral("OK"), {}, {}, 0, true);
        return false;
    }
}

void ProjectCommands::File_Open(const QString& path)
{
    // Records how far the open got, and becomes the error spot on failure: 1 choosing the file, 2
    // reading and building the record, 3 swapping it in, 4 loading, 7 the recent list, 8 the
    // chart.
    std::int64_t stage = 0;
    QString file = path;
    try {
        // A cancelled or failed save check ends the open before any dialog appears.
        if (!File_SaveCheck())
            return;
        stage = 1;
        // No path was given, so the dialog asks for one; if the dialog is cancelled, the open ends
        // quietly.
        if (file.isEmpty()) {
            FileTypes::_Initialize();
            FileDialogRequest request;
            request.title = QStringLiteral("Open Project");
            request.filter = FileTypes::dialogFilter(FileTypes::All());
            request.initialPath = Project::openDialogFolder(Globals::OpenSaveFileName, Globals::OpenSaveFilePath,
                                                            m_w.lastProject ? m_w.lastProject() : QString());
            file = UiServices::instance().openFileDialog(request);
            if (file.isEmpty())
                return;
        }
        stage = 2;
        const Project::ProjectReadResult read = Project::readProjectFile(file);
        // The user asked for this file: its absence is said, not passed over.
        if (read.status == Project::ProjectReadResult::Status::Missing)
            throw RuntimeException(QStringLiteral("The file \"%1\" could not be found.").arg(file));
        if (!read.ok())
            return; // the reader has said why

        // The whole file was read. Into a record of its own: the stored
        // defaults, then the file's values; the open project changes below,
        // in one step.
        const PrefType& us = checkedRef(Globals::PrefValues[0].get(), "US default set");
        const PrefType& metric = checkedRef(Globals::PrefValues[1].get(), "metric default set");
        // The choices come from the US default set; the metric set supplies the values only when
        // those choices say metric.
        const Prefs::DefaultChoices choices = Prefs::defaultChoices(us);
        // An old-format file keeps the chosen pumps; it holds none.
        const Project::ProjectSettings stored{choices.units, choices.pressurized, choices.currentCoeff, m_w.curveList};
        SystemType project;
        project.ProjectType = choices.projectTypeIndex;
        Prefs::applyDefaultSet(isMetric(choices.units) ? metric : us, choices.pressurized, project);
        // A copy by value, so the open project's pipe data changes only if every step before the
        // swap succeeds.
        PipeClassType catalogue = checkedRef(Globals::PipeData.get(), "pipe catalogue");
        // The user's pipe classes for both unit systems, and the user's coefficients, are added to
        // the copy before the file is applied.
        catalogue.LoadUserClasses(us.PipeType, Units::US, false);
        catalogue.LoadUserClasses(metric.PipeType, Units::Metric, false);
        catalogue.LoadUserCoeff(us.PipeCoeff_Names, us.PipeCoeff_Values);
        // Fills project and catalogue from the file's contents, starting the settings from stored;
        // applied.settings carries the units, system type, coefficient and curve list used below.
        const Project::AppliedProject applied = Project::applyProjectFile(read.contents, stored, project, catalogue);

        stage = 3;
        const QFileInfo info(file);
        // A throw before this point leaves the open project, its catalogue and its file name
        // untouched.
        m_w.whileLoading([&] {
            *Globals::SysVal = project;
            *Globals::PipeData = catalogue;
            Globals::OpenSaveFileName = info.fileName();
            Globals::OpenSaveFilePath = info.absoluteFilePath();
            // Units first: captions, lists and pipe popups; then the system
            // type, set from code so that the file's inputs stay, with its
            // layout and help tags in the file's units.
            Globals::MetricFlag = isMetric(applied.settings.units) ? 1 : 0;
            m_w.showUnits();
            m_w.setSystemType(applied.settings.pressurized);
            m_w.currentCoeff = applied.settings.coefficient;
            m_w.curveList = applied.settings.curveList;
        });
        stage = 4;
        // Shows the new record in the window, retitles it and runs a validation pass.
        Params_Load();
        // What could not be read is the stored default: not what was saved.
        Globals::WeNeedToSaveFlag = read.contents.damaged;
        stage = 7;
        m_w.addRecent(info.absoluteFilePath());
        stage = 8;
        // Redraws the chart for the curve list the file supplied.
        m_w.refreshChart();
        m_w.armTabTimer();
        // The warning is shown only after the window is fully loaded.
        if (read.contents.damaged)
            Globals::DisplayMessage(
                QStringLiteral("The project file \"%1\" is incomplete or damaged.").arg(info.fileName()),
                QStringLiteral("It was opened as far as it could be read. Check the values before saving it."),
                QStringLiteral("OK"), {}, {}, 1, true);
    } catch (...) {
        // The path that was asked for, or chosen in the dialog, is added to the report before the
        // message.
        ErrorReportingProperties::ErrorReport_Add(file, QStringLiteral("f"));
        // Recorded under "FileOpen", with the stage reached as the spot.
        fileCommandFailed(Record::Failure, QStringLiteral("FileOpen"), stage,
                          QStringLiteral("An error occurred in section File_Open"));
    }
}

void ProjectCommands::File_New()
{
    try {
        if (!File_SaveCheck())
            return;
        // The new project has no file, so Save will ask for one.
        Globals::OpenSaveFileName = Untitled;
        Globals::OpenSaveFilePath = Untitled;
        // The new project's values come from readPreferences; the chosen pumps are then cleared
        // and the chart is redrawn without them.
        m_w.readPreferences();
        m_w.curveList.clear();
        m_w.refreshChart();
        // Cleared after these steps, so the fresh project starts with nothing to save.
        Globals::WeNeedToSaveFlag = false;
        m_w.showStartTab();
    } catch (...) {
        // Not recorded in the error context; only the message is shown.
        fileCommandFailed(Record::Nothing, QStringLiteral("File_New"), 0,
                          QStringLiteral("An error occurred in section File_New"));
    }
}
