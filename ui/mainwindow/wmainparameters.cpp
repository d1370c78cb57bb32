// The main window's Parameters tab: its handlers hand the form's events to
// the parameters tab; the unit wording and lists, and the loading scope that
// keeps the inputs from storing while the program fills them.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "ui/chart/charttab.h"
#include "ui/form/formfields.h"
#include "ui/form/formpopup.h"
#include "ui/form/numericinput.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmain.h"
#include "ui/mainwindow/wmainform.h"
#include "ui/shell/windowstate.h"

#include <QLineEdit>
#include <QSet>
#include <cfloat>
#include <cmath>

namespace {

// Every use of the pipe catalogue in this file goes through here, so the catalogue is fetched
// fresh from Globals::PipeData on each call rather than held.
const PipeClassType& pipes() { return checkedRef(Globals::PipeData.get(), "pipe catalogue"); }
// Reads Globals::MetricFlag on every call with no caching. A change to the flag is therefore seen
// by the next caller, as Prefs_Load relies on when it sets the flag just before Setup_USMetric.
Units currentUnits() { return unitsFromFlag(Globals::MetricFlag); }

} // namespace

// ---- The tab's controls and state

void wMain::Params_Setup()
{
    // Bundles the widgets and shared state that ParametersTab works on. This must run before any
    // handler below, because each of them dereferences m_paramsTab without a check.
    ParametersTabControls c;
    c.form = &m_controls;
    c.coords = &coords();
    c.results = {efOrificeFlowRate, efOrificesPerZone, efActualFlowRate, efLinesPerZone,  efPercentDiff,
                 efVelocityPreV,    efVelocityPostV,   efDischHL,        efTransHLPreV,   efValveHL,
                 efTransHLPostV,    efManifoldHL,      efLateralHL,      efFlowmeterHL,   efAddonHL,
                 efManifoldLift2,   efResidualHead2,   efVolTransPreV,   efVolTransPostV, efVolMan,
                 efVolLat,          efTotalVolPreV,    efTotalVolPostV,  efTotalFlowRate, efTDH,
                 stGPMChart,        stTDHChart};
    // The total flow rate, TDH and chart labels go in twice: once inside the results list above
    // and once as named members, which the tab uses on their own.
    c.efTotalFlowRate = efTotalFlowRate;
    c.efTDH = efTDH;
    c.stGPMChart = stGPMChart;
    c.stTDHChart = stTDHChart;
    c.efMsgBox = efMsgBox;
// PARAMETERS_TAB_INPUTS expands X once per input, copying each wMain member into the bundle member
// of the same name. An input added to that list needs a member with that exact name on both sides,
// or this will not compile.
#define X(Type, name) c.name = name;
    PARAMETERS_TAB_INPUTS(X)
#undef X
    c.cvAlert = [this](qint64 i) { return cvAlert.lookup(i); };
    c.cvAlertCount = [this] { return cvAlert.count(); };
    // The checkParameters callback routes back through wMain::Check_Parameters rather than the
    // tab's own method. That way, the chart refresh done there also follows any pass the tab
    // starts by itself.
    m_paramsTab = std::make_unique<ParametersTab>(c, ParametersTabState{
                                                         .warningList = WarningList,
                                                         .warningText = WarningText,
                                                         .alertColor = AlertColor,
                                                         .loadFlag = LoadFlag,
                                                         .pressurized = PressurizedFlag,
                                                         .currentCoeff = CurrentCoeff,
                                                         .calculatingOK = CalculatingOK,
                                                         .chartingOK = ChartingOK,
                                                         .checkParameters = [this] { Check_Parameters(); },
                                                     });
}

// Each field's typing matches the Keys category its KeyDown handler passes below. Manifold lift is
// Signed, laterals per cell is Whole, orifice size is Fraction, and the rest are Decimal. Changing
// one side without the other makes the key filter and the input typing disagree.
void wMain::installNumericInputs()
{
    using T = Num::Typing;
    for (QWidget* c : std::initializer_list<QWidget*>{
             efTransLenPreV, efTransLenPostV, efManifoldLength, efLateralLength, efDesignFlowRate, efAddon,
             cboOrificeSpacing, cboResidualHead, efFindPumpGPM, efFindPumpTDH, efFindPumpTDHPercent})
        NumericInput::install(c, T::Decimal);
    NumericInput::install(efManifoldLift, T::Signed);
    NumericInput::install(efLateralsPerCell, T::Whole);
    NumericInput::install(cboOrificeSize, T::Fraction);
}

// ---- Handlers of the entry fields

bool wMain::efTransLenPreV_KeyDown(const FormEventArgs& e)
{
    // The bool returned by inputKeyDown goes straight back to the form as the handler's result.
    // Every KeyDown handler here does the same, differing only in the Keys category.
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efTransLenPreV_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efTransLenPreV_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efTransLenPostV_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efTransLenPostV_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efTransLenPostV_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efManifoldLift_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Signed);
}
void wMain::efManifoldLift_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efManifoldLift_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efManifoldLength_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efManifoldLength_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efManifoldLength_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efLateralsPerCell_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Whole);
}
void wMain::efLateralsPerCell_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
// Laterals per cell is the only typed field that passes false to typedLostFocus. Every other entry
// field and typed combo box passes true.
void wMain::efLateralsPerCell_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, false); }
bool wMain::efLateralLength_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efLateralLength_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efLateralLength_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efDesignFlowRate_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efDesignFlowRate_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efDesignFlowRate_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
bool wMain::efAddon_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::efAddon_TextChange(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::efAddon_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }

bool wMain::efAddonLbl_KeyDown(const FormEventArgs& e) { return m_paramsTab->efAddonLbl_KeyDown(e); }
void wMain::efAddonLbl_TextChange(const FormEventArgs& e) { m_paramsTab->efAddonLbl_TextChange(e); }

// ---- Handlers of the combo boxes

bool wMain::cboOrificeSize_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Fraction);
}
// The orifice size stores through its own method. Typing calls storeOrificeSize(false), while
// leaving the field or picking from the list calls storeOrificeSize(true).
void wMain::cboOrificeSize_TextChanged(const FormEventArgs&) { m_paramsTab->storeOrificeSize(false); }
void wMain::cboOrificeSize_LostFocus(const FormEventArgs&) { m_paramsTab->storeOrificeSize(true); }
void wMain::cboOrificeSize_Change(const FormEventArgs&) { m_paramsTab->storeOrificeSize(true); }
bool wMain::cboOrificeSpacing_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
// For spacing and residual head, a list pick (Change) is handled the same as typing. Only leaving
// the field goes through typedLostFocus.
void wMain::cboOrificeSpacing_TextChanged(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::cboOrificeSpacing_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
void wMain::cboOrificeSpacing_Change(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
bool wMain::cboResidualHead_KeyDown(const FormEventArgs& e)
{
    return m_paramsTab->inputKeyDown(e, ParametersTab::Keys::Decimal);
}
void wMain::cboResidualHead_TextChanged(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }
void wMain::cboResidualHead_LostFocus(const FormEventArgs& e) { m_paramsTab->typedLostFocus(e, true); }
void wMain::cboResidualHead_Change(const FormEventArgs& e) { m_paramsTab->typedTextChange(e); }

// ---- Handlers of the popups

void wMain::pmDischSize_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
// The size and flowmeter popups share popupChange, while the four pipe-class popups below share
// pipeClassChange. The tab tells them apart from the event's arguments.
void wMain::pmTransSizePreV_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
void wMain::pmTransSizePostV_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
void wMain::pmManifoldSize_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
void wMain::pmLateralSize_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
void wMain::pmFlowmeter_Change(const FormEventArgs& e) { m_paramsTab->popupChange(e); }
void wMain::pmTransPCPreV_Change(const FormEventArgs& e) { m_paramsTab->pipeClassChange(e); }
void wMain::pmTransPCPostV_Change(const FormEventArgs& e) { m_paramsTab->pipeClassChange(e); }
void wMain::pmManifoldPC_Change(const FormEventArgs& e) { m_paramsTab->pipeClassChange(e); }
void wMain::pmLateralPC_Change(const FormEventArgs& e) { m_paramsTab->pipeClassChange(e); }

// The valve model popup has its own handler on the tab rather than a shared one.
void wMain::pmValveModel_Change(const FormEventArgs& e) { m_paramsTab->pmValveModel_Change(e); }

// ---- Wording, lists and the pipe-class popups

namespace {

// Runs body; a failure is reported under module with the unit flag in force.
template <typename Body>
void reportingUnitFlag(const QString& module, Body&& body)
{
    // The body may raise spot as it goes, so a failure is reported with the last stage it reached,
    // starting from 0.
    std::int64_t spot = 0;
    try {
        body(spot);
    } catch (...) {
        // The outer catch swallows every exception from the body, so the caller carries on after a
        // failed body. The inner catch keeps a failure in the reporting itself from escaping as
        // well.
        try {
            // The unit flag is added to the report as a float before the catch is recorded under
            // the module name and spot.
            ErrorReportingProperties::ErrorReport_Add(static_cast<float>(Globals::MetricFlag),
                                                      QStringLiteral("MetricFlag"));
            ErrorReportingProperties::ErrorReport_Catch(module, spot);
        } catch (...) {
        }
    }
}

} // namespace

// Rewrites all unit-dependent wording from Globals::MetricFlag, then refills the pipe-class popups
// for those units. The help tags are rebuilt only if they already exist and were built for the
// other units.
void wMain::Setup_USMetric()
{
    reportingUnitFlag(QStringLiteral("Setup_USMetric"), [this](std::int64_t& spot) {
        const Units units = currentUnits();
        // spot becomes 1 for metric and 0 for US, so a failure report shows which wording was
        // being applied.
        spot = isMetric(units) ? 1 : 0;
        applyUnitWording(units);
        refreshAddonCaption();
        // The second total flow rate and TDH captions copy the text applyUnitWording just set, so
        // these copies must come after it.
        stTotalFlowRate1->setText(stTotalFlowRate->text());
        stTDH1->setText(stTDH->text());
        // The chart tab may not exist yet, so its unit captions are updated only when it does.
        if (m_chartTab)
            m_chartTab->Chart_ShowUnitCaptions(units);
        Setup_PopulatePipeMenus();
        // The help tags and warning texts follow the wording.
        if (m_paramsTab->helpBuilt() && m_paramsTab->helpUnits() != units)
            Setup_Help();
    });
}

// Wraps each of the four pipe-class combo boxes in a ComboPopup and has the catalogue fill it for
// the current units.
void wMain::Setup_PopulatePipeMenus()
{
    reportingUnitFlag(QStringLiteral("Setup_PopulatePipeMenus"), [this](std::int64_t&) {
        for (QComboBox* box : {pmTransPCPreV, pmTransPCPostV, pmManifoldPC, pmLateralPC}) {
            ComboPopup popup(box);
            pipes().SetPCMenu(&popup, currentUnits());
        }
    });
}

void wMain::refreshAddonCaption() { m_paramsTab->refreshAddonCaption(); }

void wMain::applyValveEnabling() { m_paramsTab->applyValveEnabling(); }

// ---- Showing the record

wMain::LoadingScope::LoadingScope(wMain& w) : m_w(w), m_was(w.LoadFlag)
{
    // LoadingScope sets LoadFlag and blocks signals on every form control that edits a field. It
    // records each control's previous blocked state so the destructor can put it back exactly.
    m_w.LoadFlag = true;
    for (const FormControls::Entry& e : m_w.m_controls.entries()) {
        // Entries with no field, such as labels and buttons, keep their signals, as do entries
        // whose widget is already gone.
        if (e.row.field.isEmpty() || !e.widget)
            continue;
        m_blocked.emplace_back(e.widget, e.widget->blockSignals(true));
        // An editable combo box's line edit sends its own signals. Blocking the box alone would
        // still let typed-text signals through, so the line edit is blocked as well.
        if (auto* box = qobject_cast<QComboBox*>(e.widget.data()); box && box->lineEdit())
            m_blocked.emplace_back(box->lineEdit(), box->lineEdit()->blockSignals(true));
    }
}

wMain::LoadingScope::~LoadingScope()
{
    // Restores in reverse order to each recorded previous state. A scope opened inside another
    // finds its widgets already blocked, restores them to blocked, and leaves the outer scope
    // intact.
    for (auto it = m_blocked.rbegin(); it != m_blocked.rend(); ++it) {
        // A widget destroyed while the scope was open is skipped rather than touched.
        if (it->first)
            it->first->blockSignals(it->second);
    }
    // LoadFlag returns to its value from before the scope, not to false, so nested scopes keep the
    // outer one's flag.
    m_w.LoadFlag = m_was;
}

void wMain::Params_LoadInputs()
{
    // The scope lasts for the whole loadInputs call. Filling the inputs therefore neither stores
    // values back nor sends change signals.
    const LoadingScope loading(*this);
    m_paramsTab->loadInputs();
}
