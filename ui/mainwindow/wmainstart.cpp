// The main window's Start tab: its handlers hand the form's events to the
// start tab, which reads the window's state through the references below;
// the project commands reach the window the same way.
#include "ui/mainwindow/wmain.h"

#include "ui/mainwindow/projectcommands.h"
#include "ui/mainwindow/recentmenu.h"
#include "ui/mainwindow/starttab.h"
#include "ui/shell/menubars.h"

const QString wMain::NewsAddress = QStringLiteral("http://www.quenmar.example/directlinks/DIRedi/index.html");

// Builds the two helpers the window hands its work to: the start tab gets the Start tab's controls
// and state, and the project commands get the window's project data with callbacks into it. The
// lambdas capture this, so they call back into this window whenever they run.
void wMain::Start_Setup()
{
    StartTabControls c;
    c.lbRecents = lbRecents;
    c.pbOpen = pbOpen;
    c.efProjectName1 = efProjectName1;
    c.efProjectName2 = efProjectName2;
    c.HTMLViewer1 = HTMLViewer1;
    // Radio buttons are looked up by index each time a lambda is called, not copied out when the
    // start tab is built.
    c.rbPressurized = [this](int i) -> QRadioButton* { return rbPressurized.lookup(i); };
    c.rbProjectType = [this](int i) -> QRadioButton* { return rbProjectType.lookup(i); };
    StartTabState state{
        .recents = Recents,
        .pressurized = PressurizedFlag,
        .urlLoadFlag = URLLoadFlag,
        .loadFlag = LoadFlag,
        .newsAddress = QUrl(NewsAddress),
        .recentsFile = [this] { return recentsFile(); },
        .recentMenu = [] { return MB_Main::instance()->menu(QStringLiteral("FileOpenRecent")); },
        .rebuildRecentMenu = [this](QMenu& menu, const std::vector<RecentType>& recents,
                                    std::int64_t& step) { RecentMenu::rebuild(menu, *this, recents, step); },
        .emptyRecentMenu = [this](QMenu& menu) { RecentMenu::removeAll(menu, *this); },
        .openProject = [this](const QString& path) { File_Open(path); },
        .newProject = [this] { File_New(); },
        .systemTypeChosen = [this] { Setup_Pressurized(); },
        .systemTypeSet =
            [this] {
                // Setting the system type refreshes the locations first, then the help.
                Setup_Locations();
                Setup_Help();
            },
        .namesEdited = [this] { Setup_SetWindowText(); },
    };
    // The start tab has to exist before the project commands are used, because their showProject
    // callback reads m_startTab at the moment it is called.
    m_startTab = std::make_unique<StartTab>(c, state);
    // lastProject gives the path at the front of Recents, or an empty string when the list is
    // empty.
    m_projects = std::make_unique<ProjectCommands>(ProjectWindow{
        .curveList = CurveList,
        .currentCoeff = CurrentCoeff,
        .pressurized = PressurizedFlag,
        .setTitle = [this](const QString& title) { setWindowTitle(title); },
        .whileLoading =
            [this](const std::function<void()>& body) {
                // The loading scope lasts for exactly one run of the body and ends when the body
                // returns or throws.
                const LoadingScope loading(*this);
                body();
            },
        .showUnits = [this] { Setup_USMetric(); },
        .setSystemType = [this](bool pressurized) { setSystemTypeFromCode(pressurized); },
        .showProject = [this](const SystemType& project) { m_startTab->showProject(project); },
        .loadInputs = [this] { Params_LoadInputs(); },
        .checkInputs =
            [this] {
                // Old results are cleared before the parameters are checked again, so no result
                // from an earlier check is left showing.
                clearResults();
                Check_Parameters();
            },
        .readPreferences = [this] { Prefs_ReadFile(); },
        .refreshChart =
            [this] {
                // The pump check list is rebuilt before the chart is redrawn, so the redraw uses
                // the current pumps.
                Chart_PumpCheckList();
                Chart_Refresh();
            },
        .armTabTimer = [this] { armTabTimer(); },
        .showStartTab = [this] { tabMain->setValue(0); },
        .addRecent = [this](const QString& path) { Recents_AddToList(path); },
        .lastProject = [this] { return Recents.empty() ? QString() : Recents.front().Path; },
    });
}

// The new type goes to the start tab, which holds the system-type radio buttons.
void wMain::setSystemTypeFromCode(bool pressurized) { m_startTab->setSystemTypeFromCode(pressurized); }

// Each handler from here down only forwards to m_startTab, so none of them may run before
// Start_Setup has made it.
void wMain::rbPressurized_Action(const FormEventArgs& e) { m_startTab->rbPressurized_Action(e); }

void wMain::rbProjectType_Action(const FormEventArgs& e) { m_startTab->rbProjectType_Action(e); }

void wMain::efProjectName1_TextChange(const FormEventArgs& e) { m_startTab->efProjectName1_TextChange(e); }

void wMain::efProjectName1_LostFocus(const FormEventArgs& e) { m_startTab->efProjectName1_LostFocus(e); }

void wMain::efProjectName2_TextChange(const FormEventArgs& e) { m_startTab->efProjectName2_TextChange(e); }

void wMain::efProjectName2_LostFocus(const FormEventArgs& e) { m_startTab->efProjectName2_LostFocus(e); }

void wMain::lbRecents_Open(const FormEventArgs& e) { m_startTab->lbRecents_Open(e); }

void wMain::lbRecents_Change(const FormEventArgs& e) { m_startTab->lbRecents_Change(e); }

bool wMain::lbRecents_KeyDown(const FormEventArgs& e) { return m_startTab->lbRecents_KeyDown(e); }

void wMain::lbRecents_DoubleClick(const FormEventArgs& e) { m_startTab->lbRecents_DoubleClick(e); }

void wMain::pbOpen_Action(const FormEventArgs& e) { m_startTab->pbOpen_Action(e); }

void wMain::pbNew_Action(const FormEventArgs& e) { m_startTab->pbNew_Action(e); }

void wMain::pbBrowse_Action(const FormEventArgs& e) { m_startTab->pbBrowse_Action(e); }

// The recent-projects list is kept by the start tab as well; the window only forwards these calls.
void wMain::Recents_LoadList() { m_startTab->Recents_LoadList(); }

void wMain::Recents_WriteList() { m_startTab->Recents_WriteList(); }

void wMain::Recents_AddToList(const QString& path) { m_startTab->Recents_AddToList(path); }

void wMain::Recents_Clear() { m_startTab->Recents_Clear(); }

void wMain::Recents_Delete(std::int64_t index) { m_startTab->Recents_Delete(index); }

void wMain::HTMLViewer1_Open(const FormEventArgs& e) { m_startTab->HTMLViewer1_Open(e); }

bool wMain::HTMLViewer1_CancelLoad(const FormEventArgs& e) { return m_startTab->HTMLViewer1_CancelLoad(e); }

// The result of the start tab's handler is passed back unchanged.
bool wMain::Canvas2_MouseDown(const FormEventArgs& e) { return m_startTab->Canvas2_MouseDown(e); }
