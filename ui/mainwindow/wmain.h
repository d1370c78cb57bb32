#pragma once
// The main window: its shared state, its form (a tab panel with the Start,
// Parameters and Chart tabs) and the handlers the form's events are bound to.
// Methods of other subsystems are defined in their folders.

#include "draw/export/chartpicture.h"
#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/prefs/prefsfile.h"
#include "ui/form/controlarray.h"
#include "ui/form/formhost.h"
#include "ui/form/formtable.h"
#include "ui/form/formwidgets.h"
#include "ui/form/tabpanel.h"
#include "ui/mainwindow/warningmarker.h"
#include "ui/mainwindow/wmainform.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ChartTab;
class StartTab;
class ParametersTab;
class ProjectCommands;

// The form's event handlers: V returns nothing, B returns the event's Boolean.
// clang-format off
#define WMAIN_HANDLERS(V, B) \
    V(HTMLViewer1_Open) \
    V(rbPressurized_Action) V(rbProjectType_Action) \
    V(efProjectName1_LostFocus) V(efProjectName1_TextChange) V(efProjectName2_LostFocus) V(efProjectName2_TextChange) \
    V(pbNew_Action) V(pbOpen_Action) V(lbRecents_Open) V(lbRecents_Change) B(lbRecents_KeyDown) \
    V(pbBrowse_Action) \
    V(cvChart_Paint) V(lbCharts_CellAction) V(lbCharts_DoubleClick) V(lbCharts_ExpandRow) B(lbCharts_CellClick) \
    V(bbMarkSpecs1_Action) V(bbMarkSpecs11_Action) V(cvLegend_Paint) \
    V(cvAlert_Paint) \
    V(pmDischSize_Change) \
    B(efTransLenPreV_KeyDown) V(efTransLenPreV_TextChange) V(efTransLenPreV_LostFocus) \
    V(pmTransPCPreV_Change) V(pmTransSizePreV_Change) V(pmValveModel_Change) \
    B(efTransLenPostV_KeyDown) V(efTransLenPostV_TextChange) V(efTransLenPostV_LostFocus) \
    V(pmTransPCPostV_Change) V(pmTransSizePostV_Change) \
    B(efManifoldLift_KeyDown) V(efManifoldLift_TextChange) V(efManifoldLift_LostFocus) \
    B(efManifoldLength_KeyDown) V(efManifoldLength_TextChange) V(efManifoldLength_LostFocus) \
    V(pmManifoldPC_Change) V(pmManifoldSize_Change) \
    B(efLateralsPerCell_KeyDown) V(efLateralsPerCell_TextChange) V(efLateralsPerCell_LostFocus) \
    B(efLateralLength_KeyDown) V(efLateralLength_TextChange) V(efLateralLength_LostFocus) \
    V(pmLateralPC_Change) V(pmLateralSize_Change) \
    B(cboOrificeSize_KeyDown) V(cboOrificeSize_Change) V(cboOrificeSize_LostFocus) V(cboOrificeSize_TextChanged) \
    B(cboOrificeSpacing_KeyDown) V(cboOrificeSpacing_TextChanged) V(cboOrificeSpacing_LostFocus) V(cboOrificeSpacing_Change) \
    B(cboResidualHead_KeyDown) V(cboResidualHead_TextChanged) V(cboResidualHead_LostFocus) V(cboResidualHead_Change) \
    B(efDesignFlowRate_KeyDown) V(efDesignFlowRate_TextChange) V(efDesignFlowRate_LostFocus) \
    V(pmFlowmeter_Change) \
    V(efAddonLbl_TextChange) B(efAddonLbl_KeyDown) \
    B(efAddon_KeyDown) V(efAddon_TextChange) V(efAddon_LostFocus)
// The handlers tests call as the form would.
#define WMAIN_DRIVEN_HANDLERS(V, B) B(HTMLViewer1_CancelLoad) V(lbRecents_DoubleClick) B(Canvas2_MouseDown)
// clang-format on

class QCloseEvent;

class wMain : public QMainWindow, public FormHost {
    Q_OBJECT
public:
    // What the application, the other windows' commands, the benchmarks and
    // the tests reach; the rest below is the window's own.
    // FormOnly builds the form without the opening (preferences, catalogue,
    // printer, Help menu, news page): for tests of the form itself.
    enum class Opening { Full, FormOnly };
    explicit wMain(QWidget* parent = nullptr, Opening opening = Opening::Full);
    ~wMain() override;
    // The opening a FormOnly window skipped: the controls' Open events, then
    // the window's. The accessor registers the window before running it.
    void runOpening();

    // ---- Shared state
    // The warning table: each row's state, marker place and severity.
    std::vector<WarningMarker> WarningList;
    QStringList WarningText;
    bool PressurizedFlag = true;
    bool ChartingOK = false;
    bool CalculatingOK = false;
    QString CurveList; // comma-separated captions of the chosen pump curves
    bool URLLoadFlag = false;
    std::vector<std::array<float, 2>> SystemCurve; // flow, head in display units
    std::vector<RecentType> Recents;
    float CurrentCoeff = 0;
    bool LoadFlag = false;
    // Severity of each shown warning marker, by marker index.
    std::array<std::int64_t, 18> AlertColor{};

    // ---- Form: its controls, and the handlers tests call as the form would
#define X(Type, name) Type* name = nullptr;
#define A(array, index)
    WMAIN_CONTROLS(X, A)
#undef A
#undef X
    ControlArray<QRadioButton> rbPressurized;
    ControlArray<QRadioButton> rbProjectType;
    ControlArray<FormCanvas> cvAlert;
    ControlArray<FormLabel> stXaxis;
    ControlArray<FormLabel> stYAxis;
#define V(name) void name(const FormEventArgs& e);
#define B(name) bool name(const FormEventArgs& e);
    WMAIN_DRIVEN_HANDLERS(V, B)
#undef V
#undef B

    // ---- Window events, start-up order and tab timer
    void Event_Open();
    // Arms the tab timer: Timer1_Action runs once, 1000 ms later; arming it
    // again before it fires starts the second over.
    void armTabTimer();

    // ---- Menu commands, bound by item name on MB_Main
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _TarvoselAbout_Action();

    // ---- Project files, system type, title and recent projects
    void Params_Load();
    bool File_Save(bool saveAs);
    // An empty path asks for the file.
    void File_Open(const QString& path = {});
    void File_New();
    void Recents_LoadList();
    void Recents_WriteList();
    void Recents_AddToList(const QString& path);
    // Empties the list in memory only.
    void Recents_Clear();
    void Recents_Delete(std::int64_t index);

    // The maker's news page, shown in HTMLViewer1.
    static const QString NewsAddress;
    // Where the preferences and recent-projects files are kept: the user's
    // folders unless a test has pointed them elsewhere (nullopt restores).
    static void setPreferencesLocations(const std::optional<PrefsFile::Locations>& locations);
    QString recentsFile() const;

    // ---- Parameters tab layout (wmainlayout.cpp)
    // Unit wording of the captions that carry a unit (0 US, else metric) and
    // of the lists of unit values, which keep their chosen row by position;
    // the Chart tab's design-point captions follow the Parameters tab's.
    void applyUnitWording(Units units);
    // Lays the Parameters tab out for PressurizedFlag.
    void Setup_Locations();

    // ---- Parameters tab wording and lists (wmainparameters.cpp)
    // Captions and unit lists in the wording of Globals::MetricFlag, the
    // add-on result caption from the add-on name, then the pipe-class popups.
    // Changes no value; the caller loads the controls afterwards.
    void Setup_USMetric();
    // Fills the four pipe-class popups with the catalogue's classes of the
    // unit system in force (in both system types, so they hold the classes
    // whenever the system becomes pressurized); no row is chosen.
    void Setup_PopulatePipeMenus();
    // Shows the record's inputs in the Parameters tab's controls for the
    // system type, silently: no handler stores anything back. A popup text
    // its list lacks shows, and is kept as, the list's first row.
    void Params_LoadInputs();
    // While one lives, the program fills controls: LoadFlag is set and the
    // Parameters tab's inputs send no signal; both are restored on any exit.
    class LoadingScope {
    public:
        explicit LoadingScope(wMain& w);
        ~LoadingScope();
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        wMain& m_w;
        bool m_was;
        std::vector<std::pair<QPointer<QWidget>, bool>> m_blocked;
    };

    // ---- Validation, design point, results and warnings (wmainhydraulics.cpp)
    // One validation pass over the record and the five control texts the
    // checks read as typed: clears the warnings, checks the inputs, computes
    // and shows the design point when they hold no error, shows the warnings.
    void Check_Parameters();
    // Writes the record's results into the result fields and the Chart tab's two labels.
    void Params_DisplayCalculations();
    // The result fields and the Chart tab's two design-point labels.
    std::vector<QWidget*> resultControls() const;
    // Print and export refuse while an input error stands: one message lists
    // the errors; true when refused.
    bool refusedForInputErrors();
    // Help tags of the Start and Parameters tabs, then the warning table with
    // its markers' places read from the controls as they are laid out now.
    void Setup_Help();
    void Warning_Clear();
    void Warning_Show();
    // The unit system the help tags and warning texts were last built for.
    Units helpUnits() const;

    // ---- Chart tab (wmain_chart.cpp)
    // The chart list, the chart canvas, the legend and the pump finder at work.
    void Chart_LoadChartList();
    void Chart_PumpCheckList();
    // Recomputes the system curve and what surrounds the canvas, then repaints.
    void Chart_Refresh();

    // ---- Printing (printcommands.cpp)
    // Print Chart: the pump-selection report of the open project.
    void Print_Main();

    // ---- Chart export (wmain_export.cpp)
    // File > Export: the chart as a picture, alone (800 x 1000) or with the
    // value tables, titles, legend and logo (1400 x 1000), saved where the
    // user chooses. Flag 0 draws the system curve, any other value leaves it
    // out. The Chart tab is left as it is.
    void Export_Chart(std::int64_t flag);
    void Export_ChartAndValues(std::int64_t flag);
    // What the chart tab, printing and the pictures are drawn from: the
    // project and the chosen pumps, as they are now.
    ProjectSnapshot projectSnapshot() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Qt::CheckState lbChartCheckState = Qt::Unchecked;

    // ---- Form and its event handlers
    void Layout();
    void CreateControls();
#define V(name) void name(const FormEventArgs& e);
#define B(name) bool name(const FormEventArgs& e);
    WMAIN_HANDLERS(V, B)
#undef V
#undef B

    // ---- Window events, menus, preferences and the pump catalogue
    // True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Timer1_Action();
    void AddMenuHandlers(wMain* w);
    void Prefs_ReadFile();
    void Prefs_WriteFile();
    void Prefs_Load(bool keepSystemType);
    void Setup_Pressurized();
    void File_LoadPumpData();
    static PrefsFile::Locations preferencesLocations();

    // ---- Parameters tab
    // The add-on loss caption: the add-on name with the unit of the unit system in force.
    void refreshAddonCaption();
    // Enables the after-valve controls for a valve model, disables them and
    // writes "0" into the after-valve length for "None".
    void applyValveEnabling();
    // The design point into the record, its checks, then the results shown.
    void Calc_OperatingPoint();
    // Marks the result rows and decides ChartingOK.
    void Check_Calculations();
    // Empties the results: a project just loaded shows no results but its own.
    void clearResults();
    // Results of other inputs are drawn greyed, with a help tag that says so.
    void showResultsAsCurrent(bool current);

    // ---- Chart tab and export
    ChartTab& chartTab() { return *m_chartTab; }
    void Chart_DrawMain(QPainter& g);
    // Binds Chart Only, Pump Curve and Chart w/Values of File > Export; the
    // print commands enable Pump Curve with Print Pump Curve.
    void Export_AddMenuHandlers();

    void registerHandlers();
    // Parameters tab: the paste filter of its inputs and the finder's fields.
    // Pasted text reaches the inputs and the finder's fields only as a number.
    void installNumericInputs();
    void markRows(const std::array<int, 25>& state);
    bool m_closing = false;
    void Chart_Setup();
    void Start_Setup();
    void Params_Setup();
    std::unique_ptr<ChartTab> m_chartTab;
    // The system type, project type and names, recent projects and news.
    std::unique_ptr<StartTab> m_startTab;
    // The results and the warning markers.
    std::unique_ptr<ParametersTab> m_paramsTab;
    // Save, Open, New and the title.
    std::unique_ptr<ProjectCommands> m_projects;
    void Setup_SetWindowText();
    bool File_SaveCheck();
    // Chooses the system type from code: the button is set silently, then
    // the layout and the help tags follow; the inputs are the caller's.
    void setSystemTypeFromCode(bool pressurized);

    std::uint64_t m_tabTimerArming = 0;
    bool m_prefsMayWriteBack = true;
};
