#pragma once
// The Preferences window: a dialog over the main window that edits a working
// copy of the two stored default sets and of the pipe catalogue. OK commits
// the copy; Cancel and the close box drop it with the window.
//
// The accessor Preferences() and the menu command's call are declared in
// ui/prefswindow/prefsaccess.h, kept apart so that this header can name the
// class plainly.

#include "engine/core/pipeclass.h"
#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"
#include "ui/form/controlarray.h"
#include "ui/form/formhost.h"
#include "ui/form/formtable.h"
#include "ui/form/formwidgets.h"
#include "ui/form/tabpanel.h"
#include "ui/prefswindow/prefsform.h"
#include "ui/prefswindow/prefslistbox.h"
#include "ui/prefswindow/radiomember.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>

struct PrefsValueField;

// Every single control of the form as a member: class and name. Where and in
// which order each is made is its row's business (PrefsForm::rows()); the
// radio-button sets are control arrays below.
// clang-format off
#define PREFERENCES_CONTROLS(X) \
    X(TabPanel, TabPanel1) \
    X(QGroupBox, GroupBox1) \
    X(QCheckBox, cbUpdate) \
    X(QGroupBox, fraParameters) \
    X(QLineEdit, efPManifoldLength) \
    X(QLineEdit, efPManifoldLift) \
    X(QLineEdit, efPAddon) \
    X(QComboBox, pmPLateralSize) \
    X(QComboBox, pmPFlowmeter) \
    X(QComboBox, pmPTransSizePreV) \
    X(QComboBox, pmPManifoldPC) \
    X(QComboBox, pmPValveModel) \
    X(QComboBox, pmPLateralPC) \
    X(FormLabel, stPManifoldLength) \
    X(FormLabel, stPManifoldLift) \
    X(FormLabel, stPValveModel) \
    X(FormLabel, stPLateralPC) \
    X(FormLabel, stPLateralSize) \
    X(FormLabel, stPAddon) \
    X(FormLabel, stPFlowmeter) \
    X(FormLabel, stPDischSize) \
    X(QComboBox, pmPDischSize) \
    X(QComboBox, cboPOrificeSize) \
    X(QComboBox, cboPOrificeSpacing) \
    X(FormLabel, stPOrificeSpacing) \
    X(QComboBox, cboPResidualHead) \
    X(FormLabel, stPResidualHead) \
    X(QLineEdit, efPTransLenPreV) \
    X(FormLabel, stPLateralLength) \
    X(QLineEdit, efPLateralLength) \
    X(QComboBox, pmPTransPCPostV) \
    X(QLineEdit, efPTransLenPostV) \
    X(QLineEdit, efPLateralsPerCell) \
    X(FormLabel, stPLateralsPerCell) \
    X(QComboBox, pmPTransPCPreV) \
    X(FormLabel, stPTransPCPreV) \
    X(FormLabel, stPTransPCPostV) \
    X(FormLabel, stPTransSizePostV) \
    X(QComboBox, pmPTransSizePostV) \
    X(FormLabel, stPOrificeSize) \
    X(QLineEdit, efPAddonLbl) \
    X(FormLabel, stPAddonLbl) \
    X(QGroupBox, fraParameters1) \
    X(QLineEdit, efNPTransLenPreV) \
    X(QLineEdit, efNPAddon) \
    X(QComboBox, pmNPFlowmeter) \
    X(QComboBox, pmNPDischSize) \
    X(QComboBox, pmNPTransPCPreV) \
    X(QComboBox, pmNPTransSizePreV) \
    X(QComboBox, pmNPValveModel) \
    X(FormLabel, stNPTransPCPreV) \
    X(FormLabel, stNPTransSizePreV) \
    X(FormLabel, stNPTransLenPreV) \
    X(FormLabel, stNPValveModel) \
    X(FormLabel, stNPAddon) \
    X(FormLabel, stNPFlowmeter) \
    X(FormLabel, stNPDischSize) \
    X(FormLabel, stNPTransLenPostv) \
    X(QLineEdit, efNPTransLenPostV) \
    X(FormLabel, stNPTransPCPostV) \
    X(QComboBox, pmNPTransPCPostV) \
    X(FormLabel, stNPTransSizePostV) \
    X(QComboBox, pmNPTransSizePostV) \
    X(QLineEdit, efNPDischargeLift) \
    X(FormLabel, stNPManifoldLift) \
    X(QLineEdit, efNPDesignFlow) \
    X(FormLabel, stNPDesignFlowRate) \
    X(FormLabel, stNPAddonLbl) \
    X(QLineEdit, efNPAddonLbl) \
    X(QGroupBox, GroupBox2) \
    X(QCheckBox, cbMetricFlag) \
    X(QGroupBox, GroupBox4) \
    X(FormLabel, StaticText2) \
    X(FormLabel, StaticText3) \
    X(FormLabel, StaticText4) \
    X(FormLabel, StaticText6) \
    X(QFrame, Separator1) \
    X(FormLabel, StaticText7) \
    X(PrefsListBox, lbPipeCoeff) \
    X(QPushButton, bbPipeCoeffAdd) \
    X(QPushButton, bbPipeCoeffDel) \
    X(FormLabel, StaticText8) \
    X(FormLabel, stCurrentCoefflbl) \
    X(FormLabel, stCurrentCoeff) \
    X(QPushButton, bbPipeSizeAdd) \
    X(QPushButton, bbPipeSizeDel) \
    X(QPushButton, bbPipeTypeAdd) \
    X(QPushButton, bbPipeTypeDel) \
    X(PrefsListBox, lbPipeType) \
    X(PrefsListBox, lbPipeSize) \
    X(QComboBox, pmPManifoldSize) \
    X(FormLabel, stPManifoldSize) \
    X(FormLabel, stPManifoldPC) \
    X(QGroupBox, GroupBox3) \
    X(FormLabel, StaticText1) \
    X(FormLabel, stPTransLenPreV) \
    X(FormLabel, stPTransSizePreV) \
    X(FormLabel, stPTransLenPostV) \
    X(QGroupBox, GroupBox5) \
    X(QGroupBox, GroupBox6) \
    X(QPushButton, pbOK) \
    X(QPushButton, pbCancel) \
    X(QPushButton, pbDefaults)
// clang-format on

// What a list box handler receives besides the list.
struct ListEventArgs {
    ListEventArgs(PrefsListBox* l = nullptr, int r = -1, int c = -1) : list(l), row(r), column(c) {}

    PrefsListBox* list;
    int row;
    int column;
    QString key;                 // CellKeyDown
    QPainter* painter = nullptr; // CellBackgroundPaint
    QRect area;                  // CellBackgroundPaint: the cell
    QPoint pos;                  // CellClick: within the cell
    int newPosition = -1;        // DragReorderRows
};
using ListHandler = std::function<bool(const ListEventArgs&)>;

class Preferences : public QDialog, public FormHost {
    Q_OBJECT
public:
    // Makes the working copy, then the controls, then opens. A failure is
    // reported as "Constructor - Prefs" (stage 0 while the two sets are
    // made, 1 after) and the window is still handed out.
    explicit Preferences(QWidget* parent = nullptr);
    ~Preferences() override;

    // The open window, nullptr when there is none (a closed window no longer counts).
    static Preferences* current();

    // ---- Working copy and state
    // Element 0 the US set with the general flags and the chosen coefficient,
    // element 1 the metric set. Never shared with Globals::PrefValues.
    PrefSets PrefsTemp;
    // The set (0 US, 1 metric) the Pressurized, Non-Pressurized and Pipes tabs show.
    std::int64_t P_US_MetricFlag = 0;
    std::int64_t NP_US_MetricFlag = 0;
    std::int64_t Pipe_US_MetricFlag = 0;
    // Index of the last built-in coefficient in TempPipeData's list.
    std::int64_t MaxDefaultCoeffs = 0;
    // The row a drag in the type or size list started from.
    std::int64_t OldPosition = 0;
    // The window's own catalogue, never Globals::PipeData.
    std::shared_ptr<PipeClassType> TempPipeData;
    // True while the program fills the controls.
    bool SetupFlag = false;
    // False until the opening has filled the controls, then true for good.
    // The opposite sense of wMain::LoadFlag, which is true while the main
    // window fills its controls.
    bool LoadFlag = false;

    // ---- Form
    void Layout();
    void CreateControls();

#define X(Type, name) Type* name = nullptr;
    PREFERENCES_CONTROLS(X)
#undef X
    // The five radio-button sets; lookup(index) is nullptr past the last member.
    ControlArray<RadioMember> rbNPUSMetric;
    ControlArray<RadioMember> rbUSMetricPipe;
    ControlArray<RadioMember> rbPUSMetric;
    ControlArray<RadioMember> rbProjectType;
    ControlArray<RadioMember> rbPressurized;
    // The exclusive group of a set by its name.
    QButtonGroup* radioGroup(const QString& set) const { return m_groups.value(set); }

    // ---- Where the preferences file lives; tests point it into a temporary folder.
    static void setLocations(const PrefsFile::Locations& locations);
    static PrefsFile::Locations locations();

    // ---- Handlers
    void cbUpdate_Action(const FormEventArgs& e);
    void cbMetricFlag_Action(const FormEventArgs& e);
    void rbProjectType_Action(const FormEventArgs& e);
    void rbPressurized_Action(const FormEventArgs& e);
    void pbOK_Action(const FormEventArgs& e);
    void pbCancel_Action(const FormEventArgs& e);
    void pbDefaults_Action(const FormEventArgs& e);

    // ---- Pipes tab: types, sizes, coefficients (handlers without a result return void)
    void rbUSMetricPipe_Action(const FormEventArgs& e);
    void bbPipeTypeAdd_Action(const FormEventArgs& e);
    void bbPipeTypeDel_Action(const FormEventArgs& e);
    void lbPipeType_Open(const FormEventArgs& e);
    void lbPipeType_Change(const ListEventArgs& e);
    void lbPipeType_CellTextChange(const ListEventArgs& e);
    bool lbPipeType_DragRow(const ListEventArgs& e);
    bool lbPipeType_DragReorderRows(const ListEventArgs& e);
    bool lbPipeType_SortColumn(const ListEventArgs& e);
    void bbPipeSizeAdd_Action(const FormEventArgs& e);
    void bbPipeSizeDel_Action(const FormEventArgs& e);
    void lbPipeSize_Open(const FormEventArgs& e);
    bool lbPipeSize_CellClick(const ListEventArgs& e);
    void lbPipeSize_Change(const ListEventArgs& e);
    void lbPipeSize_CellTextChange(const ListEventArgs& e);
    bool lbPipeSize_SortColumn(const ListEventArgs& e);
    bool lbPipeSize_DragRow(const ListEventArgs& e);
    bool lbPipeSize_DragReorderRows(const ListEventArgs& e);
    bool lbPipeSize_CellBackgroundPaint(const ListEventArgs& e);
    bool lbPipeSize_CellKeyDown(const ListEventArgs& e);
    void lbPipeCoeff_Change(const ListEventArgs& e);
    bool lbPipeCoeff_CellClick(const ListEventArgs& e);
    void lbPipeCoeff_Open(const FormEventArgs& e);
    void lbPipeCoeff_CellTextChange(const ListEventArgs& e);
    bool lbPipeCoeff_CellBackgroundPaint(const ListEventArgs& e);
    bool lbPipeCoeff_CellKeyDown(const ListEventArgs& e);
    void bbPipeCoeffAdd_Action(const FormEventArgs& e);
    void bbPipeCoeffDel_Action(const FormEventArgs& e);

    // ---- Window events and methods
    void Event_Open();
    void Prefs_WriteFile();
    // Every control shows the working copy; the user classes of both sets and
    // the coefficient rows go into TempPipeData. Reports "Prefs-Pref_Load".
    void Prefs_Load();
    void Prefs_ReadFile();
    // The commit; false, with nothing changed, after a reported failure.
    bool Prefs_TempToPerm();
    void SetMetricButtons();
    void PopulatePipeMenus();
    // The Pipes tab shows the set (0 US, else metric): type list, size heading.
    void Switch_USM_Pipes(std::int64_t set);
    void PopulatePipeTypes();
    // The sizes of the selected type; reported when no type is selected.
    void PopulatePipeSizes();
    // The coefficient rows of TempPipeData, the current one selected.
    void PopulatePipeCoeff();
    // Factory values into the working copy for a tab (0 to 3), -1 for all.
    void SetDefaults(std::int64_t tab);

    // ---- The Pressurized and Non-Pressurized tabs: unit sets
    // The member clicked, once the opening is over, switches its tab.
    void rbPUSMetric_Action(const FormEventArgs& e);
    void rbNPUSMetric_Action(const FormEventArgs& e);
    // The tab shows and edits set 0 (US) or 1 (metric, any other value):
    // its fixed lists and unit captions, then every control reloaded. Report
    // "Prefs-Switch-USM_Pressurized" and "Prefs-Switch_USM-NonPressurized".
    void Switch_USM_Pressurized(std::int64_t value);
    void Switch_USM_NonPressurized(std::int64_t value);
    // One row of the two parameter tabs' field map (prefsvalues.h).
    using ValueField = PrefsValueField;

    // Runs a list box's handler under the window's failure policy, as the
    // form's bindings run the others: a failure it does not catch itself goes
    // to the unhandled-exception route, never into Qt's event loop.
    static bool runBound(const std::function<bool()>& body);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // SetupFlag raised, and the value controls' signals blocked, until it
    // goes; both restored on every exit.
    class SetupScope;
    void registerHandlers();
    void registerPipesHandlers();
    void addHandler(const char* name, void (Preferences::*handler)(const FormEventArgs&));
    void addListHandler(const char* name, void (Preferences::*handler)(const ListEventArgs&));
    void addListHandler(const char* name, bool (Preferences::*handler)(const ListEventArgs&));
    // Both sets' user classes into TempPipeData, the class popups refilled.
    void refreshPipeCatalogue();
    // The type list's selection shown: buttons and size list.
    void followPipeTypeSelection();
    void fillPipeTypeList(std::int64_t& spot);
    PipeType& selectedPipeType();
    // The coefficient rows as edited, kept in the working copy so that a
    // later load brings them back.
    void keepCoefficientRows();
    void showCurrentCoefficient(const QString& name, const QString& value);
    void registerValueHandlers();
    // The numeric value fields take pasted text only as a number.
    void installNumericInputs();
    bool valueEvent(const ValueField& field, FormEvent event, const FormEventArgs& e);
    PrefType& shownSet(const ValueField& field) const;
    // A pipe-class popup's size popup refilled for its class and showing the
    // stored size; outside a fill, the size shown is stored.
    void linkSizeMenu(const ValueField& classField);
    // The controls of one parameter tab from the set it shows, in the field
    // map's order; with LoadFlag each size popup follows its class first.
    void showValues(bool pressurized);
    // Every size popup for its class, as the opening ends.
    void showStoredSizes();

    void bindListEvents(PrefsListBox* list, const PrefsForm::Binding& binding);

    QHash<QString, FormHandler> m_handlers;
    QHash<QString, ListHandler> m_listHandlers;
    QHash<QString, QButtonGroup*> m_groups;
};
