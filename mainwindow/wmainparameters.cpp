// The Parameters tab's inputs: key filters, the Return and Tab cycle, storing
// a changed value into the project, the pipe-class and valve popups, the unit
// wording and lists, and showing the record in the controls.
#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/pipeclass.h"
#include "mainwindow/formfields.h"
#include "mainwindow/formpopup.h"
#include "mainwindow/numericinput.h"
#include "mainwindow/parameterstab.h"
#include "mainwindow/wmain.h"
#include "mainwindow/wmainform.h"
#include "pumpchart/charttab.h"

#include <QLineEdit>
#include <QSet>
#include <cfloat>
#include <cmath>

namespace {

// Returns a line edit's text, or else the combo box's current text. A control that is neither
// reaches checkedRef as a null combo box.
QString textOf(const QWidget* c)
{
    if (auto* field = qobject_cast<const QLineEdit*>(c))
        return field->text();
    return checkedRef(qobject_cast<const QComboBox*>(c), "input").currentText();
}

// For a combo box this sets the editable line's text rather than choosing a row, so the list's
// selection is left as it was.
void setTextOf(QWidget* c, const QString& text)
{
    if (auto* field = qobject_cast<QLineEdit*>(c))
        field->setText(text);
    else
        checkedRef(qobject_cast<QComboBox*>(c), "input").setEditText(text);
}

// Each store and load edits this one global record, reached through checkedRef.
SystemType& project() { return checkedRef(Globals::SysVal.get(), "project record"); }
const PipeClassType& pipes() { return checkedRef(Globals::PipeData.get(), "pipe catalogue"); }
// The flag is mapped on each call, so a change to MetricFlag is seen at once by every caller.
Units currentUnits() { return unitsFromFlag(Globals::MetricFlag); }

// A quotient too large for a single is kept as the largest single, so the
// checks see a size that is too large rather than one that is no number.
float saturated(float v)
{
    // NaN is not infinite, so it passes through unchanged. Only a quotient of +inf or -inf is
    // clamped, to FLT_MAX or -FLT_MAX.
    if (std::isinf(v))
        return v > 0 ? FLT_MAX : -FLT_MAX;
    return v;
}

// Stores v when it is a number that differs from the stored one; a stored
// value that is no number is replaced.
bool storeIfDiffers(float& stored, float v)
{
    // Example: stored 2.5, v 2.5 gives false and leaves the save flag alone; v 3 stores 3 and
    // gives true; a NaN v never stores.
    if (std::isnan(v) || stored == v)
        return false;
    stored = v;
    return true;
}

// Chooses the row showing the stored text silently, else row 0. A text the
// list lacks (a model or pipe since withdrawn) becomes the row shown, so the
// project is computed as it is shown.
void chooseByText(QComboBox* box, QString& stored)
{
    // The third argument of FindPopIndex is the row taken when the text is not found; here that is
    // row 0.
    ComboPopup popup(box);
    popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(stored, &popup, 0)));
    // An empty list leaves the stored text as it is; otherwise the record takes whatever row the
    // box now shows.
    if (popup.rowCount() > 0)
        stored = box->currentText();
}

// The keys as KeyDown handlers see them (formKeyText).
namespace Key {
// The code given to an event whose key text is empty.
constexpr int None = -1;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int ArrowLeft = 28; // the four arrows are 28 to 31
constexpr int ArrowDown = 31;
constexpr int Delete = 127;
} // namespace Key

// Only the first character of the event's key text is looked at.
int keyCode(const FormEventArgs& e) { return e.key.isEmpty() ? Key::None : e.key.at(0).unicode(); }

// Return and Tab both move on to the next input rather than being typed.
bool leavesField(int code) { return code == Key::Return || code == Key::Tab; }

} // namespace

// ---- The tab's controls and state

void wMain::Params_Setup()
{
    // Gathers pointers to the window's controls so the tab object can fill the results and
    // messages without knowing wMain.
    ParametersTabControls c;
    c.form = &m_controls;
    c.coords = &coords();
    // The computed result fields and the two chart captions, in the order the tab object receives
    // them.
    c.results = {efOrificeFlowRate, efOrificesPerZone, efActualFlowRate, efLinesPerZone,  efPercentDiff,
                 efVelocityPreV,    efVelocityPostV,   efDischHL,        efTransHLPreV,   efValveHL,
                 efTransHLPostV,    efManifoldHL,      efLateralHL,      efFlowmeterHL,   efAddonHL,
                 efManifoldLift2,   efResidualHead2,   efVolTransPreV,   efVolTransPostV, efVolMan,
                 efVolLat,          efTotalVolPreV,    efTotalVolPostV,  efTotalFlowRate, efTDH,
                 stGPMChart,        stTDHChart};
    c.efTotalFlowRate = efTotalFlowRate;
    c.efTDH = efTDH;
    c.stGPMChart = stGPMChart;
    c.stTDHChart = stTDHChart;
    c.efMsgBox = efMsgBox;
    // The alerts are read through lambdas on this, so the tab sees cvAlert as it is at each call;
    // m_paramsTab is owned by wMain and ends with it.
    c.cvAlert = [this](qint64 i) { return cvAlert.lookup(i); };
    c.cvAlertCount = [this] { return cvAlert.count(); };
    // The warning list, warning text and alert colour are handed over by name with designated
    // initializers.
    m_paramsTab = std::make_unique<ParametersTab>(c, ParametersTabState{
                                                         .warningList = WarningList,
                                                         .warningText = WarningText,
                                                         .alertColor = AlertColor,
                                                     });
}

// ---- Key filter and the Return and Tab cycle

bool wMain::inputKeyDown(const FormEventArgs& e, Keys keys)
{
    // A false return lets the key through to the field, and true stops it; efAddonLbl_KeyDown
    // relies on the same rule to let any letter into the label.
    const int code = keyCode(e);
    // Backspace, Delete and the four arrows 28 to 31 always pass, whatever the typing mode.
    const bool editing =
        code == Key::Backspace || code == Key::Delete || (code >= Key::ArrowLeft && code <= Key::ArrowDown);
    const bool digit = code >= '0' && code <= '9';
    bool accepted = editing || digit;
    // Example: '.' passes in Decimal, Signed and Fraction; '-' only in Signed; '/' only in
    // Fraction; Whole takes digits and editing keys alone.
    switch (keys) {
    case Keys::Decimal: accepted = accepted || code == '.'; break;
    case Keys::Signed: accepted = accepted || code == '.' || code == '-'; break;
    case Keys::Whole: break;
    case Keys::Fraction: accepted = accepted || code == '.' || code == '/'; break;
    }
    if (accepted) {
        // Any accepted key, even an arrow, marks the project as unsaved.
        Globals::WeNeedToSaveFlag = true;
        return false;
    }
    // Return and Tab are never typed. They move focus to the next input, and where nextInput gives
    // null the focus stays.
    if (leavesField(code)) {
        if (QWidget* next = nextInput(e.control))
            next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// Each input is given a typing mode that matches the Keys it is filtered with in its KeyDown
// handler.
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

// Pressurized cycle: pre-valve length, post-valve length, lift, manifold length, laterals per
// cell, lateral length, orifice size, spacing, residual head, addon label, addon, then back. The
// other type goes from lift or residual head to the design flow rate. Controls outside the cycle
// get null.
QWidget* wMain::nextInput(const QWidget* from) const
{
    if (from == efTransLenPreV)
        return efTransLenPostV->isEnabled() ? static_cast<QWidget*>(efTransLenPostV) : efManifoldLift;
    if (from == efTransLenPostV)
        return efManifoldLift;
    if (from == efManifoldLift)
        return PressurizedFlag ? efManifoldLength : efDesignFlowRate;
    if (from == efManifoldLength)
        return efLateralsPerCell;
    if (from == efLateralsPerCell)
        return efLateralLength;
    if (from == efLateralLength)
        return cboOrificeSize;
    if (from == cboOrificeSize)
        return cboOrificeSpacing;
    if (from == cboOrificeSpacing)
        return cboResidualHead;
    if (from == cboResidualHead)
        return PressurizedFlag ? efAddonLbl : efDesignFlowRate;
    if (from == efDesignFlowRate)
        return efAddonLbl;
    if (from == efAddonLbl)
        return efAddon;
    if (from == efAddon)
        return efTransLenPreV;
    return nullptr;
}

// ---- Storing typed values

void wMain::storeTyped(QWidget* control, const QString& text)
{
    // The control's form row names the record field, and editedField maps that tag to a member
    // pointer of SystemType.
    const FormRow& row = m_controls.rowOf(control);
    // One field on screen, two in the record: the lift of each system type.
    const QString& tag = control == efManifoldLift && !PressurizedFlag ? row.otherField : row.field;
    const Project::ProjectField& field = checkedRef(editedField(tag), "project field");
    SystemType& sys = project();
    bool changed = false;
    // Single fields go through storeIfDiffers, so a text that parses to NaN leaves the stored
    // value as it was.
    if (auto* single = std::get_if<float SystemType::*>(&field.member)) {
        changed = storeIfDiffers(sys.**single, Num::parseSingle(text));
    } else if (auto* whole = std::get_if<std::int64_t SystemType::*>(&field.member)) {
        // Integer fields are always assigned what parseInteger returns, but they count as changed
        // only when that value differs.
        const std::int64_t v = Num::parseInteger(text);
        changed = sys.**whole != v;
        // clang-format off
        sys.**whole = v;
        // clang-format on
    } else {
        // Only numeric members can be stored here; text members go through storePopupText.
        throw UnsupportedFormatException(QStringLiteral("%1 holds no number").arg(tag));
    }
    // A real change alone marks the project unsaved and reruns Check_Parameters.
    if (changed) {
        Globals::WeNeedToSaveFlag = true;
        Check_Parameters();
    }
}

void wMain::typedTextChange(const FormEventArgs& e)
{
    // LoadFlag is set by LoadingScope while the record is shown, so filling the controls does not
    // write back into it.
    if (LoadFlag)
        return;
    storeTyped(e.control, textOf(e.control));
}

void wMain::typedLostFocus(const FormEventArgs& e, bool rewrite)
{
    if (LoadFlag)
        return;
    // The text is read before any rewrite, so the record gets the typed text and not the formatted
    // one.
    const QString typed = textOf(e.control);
    // The rewrite keeps every digit the number needs: the field shows what
    // is stored, and what is stored is what was typed.
    if (rewrite)
        setTextOf(e.control, Globals::FormatTyped(typed, 1));
    storeTyped(e.control, typed);
}

void wMain::storeOrificeSize(bool rewrite)
{
    if (LoadFlag)
        return;
    QString text = cboOrificeSize->currentText();
    float value = 0;
    // Example: "1/8" is kept in OrificeSizeStr as typed, with the quotient as the number; "0.125"
    // is reformatted with FormatTyped(text, 3) when rewrite is set, then parsed.
    if (text.contains(QLatin1Char('/'))) {
        // A fraction stays as typed or chosen; its value is the quotient.
        value = saturated(Globals::StringDivision(text));
    } else {
        // TextChanged passes false and LostFocus and Change pass true, so the text is not
        // rewritten while it is being typed.
        if (rewrite) {
            text = Globals::FormatTyped(text, 3);
            cboOrificeSize->setEditText(text);
        }
        value = Num::parseSingle(text);
    }
    SystemType& sys = project();
    // The text is stored even when the number is unchanged, and this alone does not set the save
    // flag.
    sys.OrificeSizeStr = text;
    if (storeIfDiffers(sys.OrificeSize, value)) {
        Globals::WeNeedToSaveFlag = true;
        Check_Parameters();
    }
}

// ---- Popups

bool wMain::storePopupText(QComboBox* popup)
{
    // Returns whether the record changed. It sets the save flag but leaves Check_Parameters to its
    // callers, which lets pipeClassChange run it once after two stores.
    const FormRow& row = m_controls.rowOf(popup);
    const Project::ProjectField& field = checkedRef(editedField(row.field), "project field");
    auto* member = std::get_if<QString SystemType::*>(&field.member);
    if (!member)
        throw UnsupportedFormatException(QStringLiteral("%1 holds no text").arg(row.field));
    QString& stored = project().**member;
    const QString text = popup->currentText();
    if (stored == text)
        return false;
    Globals::WeNeedToSaveFlag = true;
    stored = text;
    return true;
}

// The control must be a combo box; any popup bound to a text field of the record can use this.
void wMain::popupChange(const FormEventArgs& e)
{
    if (LoadFlag)
        return;
    if (storePopupText(&checkedRef(qobject_cast<QComboBox*>(e.control), "popup")))
        Check_Parameters();
}

void wMain::pipeClassChange(const FormEventArgs& e)
{
    if (LoadFlag)
        return;
    auto& classPopup = checkedRef(qobject_cast<QComboBox*>(e.control), "pipe-class popup");
    QComboBox* sizePopup = &checkedRef(sizePopupOf(&classPopup), "pipe-size popup");
    // An unchanged class stores nothing and leaves the size list as it is.
    if (!storePopupText(&classPopup))
        return;
    // The size shown before stays chosen where the new class offers it.
    const QString size = sizePopup->currentText();
    ComboPopup sizes(sizePopup);
    pipes().SetSizeMenu(&sizes, classPopup.currentText(), currentUnits());
    // Where the new class lacks the old size, the fallback 0 chooses its first size.
    sizes.selectFromCode(static_cast<int>(Globals::FindPopIndex(size, &sizes, 0)));
    // The size follows what the popup now shows: a class without sizes stores "".
    storePopupText(sizePopup);
    Check_Parameters();
}

void wMain::applyValveEnabling()
{
    // The valve counts as absent only when the popup's text is exactly "None".
    const bool none = pmValveModel->currentText() == QLatin1String("None");
    for (QWidget* c : std::initializer_list<QWidget*>{
             stTransLenPostV, efTransLenPostV, pmTransSizePostV, stTransSizePostV, pmTransPCPostV, stTransPCPostV,
             stTransHLPostV, efTransHLPostV, efVolTransPostV, stVolTransPostV, stVelocityPostV, efVelocityPostV})
        c->setEnabled(!none);
    if (!none)
        return;
    // With no valve the post-valve length shows 0. It is stored only outside loading, so while the
    // record is shown its own value is kept and just the field reads 0.
    efTransLenPostV->setText(QStringLiteral("0"));
    if (!LoadFlag)
        storeTyped(efTransLenPostV, QStringLiteral("0"));
}

// ---- Handlers of the entry fields

bool wMain::efTransLenPreV_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efTransLenPreV_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efTransLenPreV_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efTransLenPostV_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efTransLenPostV_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efTransLenPostV_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efManifoldLift_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Signed); }
void wMain::efManifoldLift_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efManifoldLift_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efManifoldLength_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efManifoldLength_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efManifoldLength_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efLateralsPerCell_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Whole); }
void wMain::efLateralsPerCell_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efLateralsPerCell_LostFocus(const FormEventArgs& e) { typedLostFocus(e, false); }
bool wMain::efLateralLength_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efLateralLength_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efLateralLength_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efDesignFlowRate_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efDesignFlowRate_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efDesignFlowRate_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
bool wMain::efAddon_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::efAddon_TextChange(const FormEventArgs& e) { typedTextChange(e); }
void wMain::efAddon_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }

bool wMain::efAddonLbl_KeyDown(const FormEventArgs& e)
{
    // The label field takes any text, so only Return and Tab are stopped; they jump to the addon
    // value.
    if (!leavesField(keyCode(e)))
        return false;
    efAddon->setFocus(Qt::TabFocusReason);
    return true;
}

void wMain::efAddonLbl_TextChange(const FormEventArgs&)
{
    if (LoadFlag)
        return;
    // The caption is rebuilt from the field's new text. The label is text alone, so
    // Check_Parameters is not run.
    refreshAddonCaption();
    project().AddonLbl = efAddonLbl->text();
    Globals::WeNeedToSaveFlag = true;
}

// ---- Handlers of the combo boxes

bool wMain::cboOrificeSize_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Fraction); }
// These three route to storeOrificeSize, which handles fractions; only TextChanged stores without
// a rewrite.
void wMain::cboOrificeSize_TextChanged(const FormEventArgs&) { storeOrificeSize(false); }
void wMain::cboOrificeSize_LostFocus(const FormEventArgs&) { storeOrificeSize(true); }
void wMain::cboOrificeSize_Change(const FormEventArgs&) { storeOrificeSize(true); }
bool wMain::cboOrificeSpacing_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::cboOrificeSpacing_TextChanged(const FormEventArgs& e) { typedTextChange(e); }
void wMain::cboOrificeSpacing_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
// A choice from the list stores without rewriting, while leaving the field rewrites what was
// typed.
void wMain::cboOrificeSpacing_Change(const FormEventArgs& e) { typedTextChange(e); }
bool wMain::cboResidualHead_KeyDown(const FormEventArgs& e) { return inputKeyDown(e, Keys::Decimal); }
void wMain::cboResidualHead_TextChanged(const FormEventArgs& e) { typedTextChange(e); }
void wMain::cboResidualHead_LostFocus(const FormEventArgs& e) { typedLostFocus(e, true); }
void wMain::cboResidualHead_Change(const FormEventArgs& e) { typedTextChange(e); }

// ---- Handlers of the popups

void wMain::pmDischSize_Change(const FormEventArgs& e) { popupChange(e); }
// Size and flowmeter popups store only their own text.
void wMain::pmTransSizePreV_Change(const FormEventArgs& e) { popupChange(e); }
void wMain::pmTransSizePostV_Change(const FormEventArgs& e) { popupChange(e); }
void wMain::pmManifoldSize_Change(const FormEventArgs& e) { popupChange(e); }
void wMain::pmLateralSize_Change(const FormEventArgs& e) { popupChange(e); }
void wMain::pmFlowmeter_Change(const FormEventArgs& e) { popupChange(e); }
// Pipe-class popups also rebuild and reselect their size popup.
void wMain::pmTransPCPreV_Change(const FormEventArgs& e) { pipeClassChange(e); }
void wMain::pmTransPCPostV_Change(const FormEventArgs& e) { pipeClassChange(e); }
void wMain::pmManifoldPC_Change(const FormEventArgs& e) { pipeClassChange(e); }
void wMain::pmLateralPC_Change(const FormEventArgs& e) { pipeClassChange(e); }

void wMain::pmValveModel_Change(const FormEventArgs&)
{
    // The valve's enabling is applied even while loading, so the post-valve controls follow the
    // record as it is shown.
    if (!LoadFlag && storePopupText(pmValveModel))
        Check_Parameters();
    applyValveEnabling();
}

// ---- Wording, lists and the pipe-class popups

namespace {

// Runs body; a failure is reported under module with the unit flag in force.
template <typename Body>
void reportingUnitFlag(const QString& module, Body&& body)
{
    // The body sets spot to mark how far it got; the value is reported with the failure.
    std::int64_t spot = 0;
    try {
        body(spot);
    } catch (...) {
        // A report that fails is itself swallowed.
        try {
            ErrorReportingProperties::ErrorReport_Add(static_cast<float>(Globals::MetricFlag),
                                                      QStringLiteral("MetricFlag"));
            ErrorReportingProperties::ErrorReport_Catch(module, spot);
        } catch (...) {
        }
    }
}

} // namespace

void wMain::Setup_USMetric()
{
    reportingUnitFlag(QStringLiteral("Setup_USMetric"), [this](std::int64_t& spot) {
        const Units units = currentUnits();
        // Spot 1 is metric and 0 is US, so the report tells which wording was being applied.
        spot = isMetric(units) ? 1 : 0;
        applyUnitWording(units);
        refreshAddonCaption();
        // The second total-flow and TDH captions copy the first ones, which applyUnitWording has
        // just set.
        stTotalFlowRate1->setText(stTotalFlowRate->text());
        stTDH1->setText(stTDH->text());
        if (m_chartTab)
            m_chartTab->Chart_ShowUnitCaptions(units);
        // The pipe classes are listed per unit system, so the class popups are refilled on each
        // switch.
        Setup_PopulatePipeMenus();
        // The help tags and warning texts follow the wording.
        if (m_helpBuilt && m_helpUnits != units)
            Setup_Help();
    });
}

void wMain::Setup_PopulatePipeMenus()
{
    reportingUnitFlag(QStringLiteral("Setup_PopulatePipeMenus"), [this](std::int64_t&) {
        // Only the four class popups are refilled; their size popups are rebuilt when a class is
        // chosen or the record is loaded.
        for (QComboBox* box : {pmTransPCPreV, pmTransPCPostV, pmManifoldPC, pmLateralPC}) {
            ComboPopup popup(box);
            pipes().SetPCMenu(&popup, currentUnits());
        }
    });
}

void wMain::refreshAddonCaption()
{
    const bool metric = isMetric(currentUnits());
    // Example: label "Filter" gives "Filter (m)" in metric and "Filter (feet)" in US.
    stAddonHL->setText(efAddonLbl->text() + (metric ? QStringLiteral(" (m)") : QStringLiteral(" (feet)")));
}

// ---- Showing the record

wMain::LoadingScope::LoadingScope(wMain& w) : m_w(w), m_was(w.LoadFlag)
{
    // The flag is set before any signal is blocked, so handlers that do still run see the load.
    m_w.LoadFlag = true;
    for (const FormControls::Entry& e : m_w.m_controls.entries()) {
        // Only controls bound to a record field are silenced, and controls whose widget is gone
        // are skipped.
        if (e.row.field.isEmpty() || !e.widget)
            continue;
        // Each widget's earlier blocked state is kept, so the destructor restores it and does not
        // simply unblock.
        m_blocked.emplace_back(e.widget, e.widget->blockSignals(true));
        // An editable combo box's line edit emits its own signals, so it is blocked as well.
        if (auto* box = qobject_cast<QComboBox*>(e.widget.data()); box && box->lineEdit())
            m_blocked.emplace_back(box->lineEdit(), box->lineEdit()->blockSignals(true));
    }
}

wMain::LoadingScope::~LoadingScope()
{
    // States are restored in reverse, and entries whose widget pointer has become null are
    // skipped.
    for (auto it = m_blocked.rbegin(); it != m_blocked.rend(); ++it) {
        if (it->first)
            it->first->blockSignals(it->second);
    }
    // The earlier flag comes back, so a scope opened inside another leaves LoadFlag set for the
    // outer one.
    m_w.LoadFlag = m_was;
}

void wMain::Params_LoadInputs()
{
    const LoadingScope loading(*this);
    SystemType& sys = project();
    const Units units = currentUnits();
    // The inputs the layout of the other system type alone shows keep what they hold.
    QSet<QString> hidden;
    // The controls that the current system type's layout hides are collected so their values are
    // not overwritten.
    for (const wMainForm::Place& place : wMainForm::parametersLayout(PressurizedFlag)) {
        if (!place.visible)
            hidden.insert(QString::fromUtf8(place.name));
    }
    // The inputs in the order of the tab's rows: each pipe class before its
    // size, the valve before the length after it.
    static const std::vector<FormRow> rows = wMainForm::parametersTab();
    for (const FormRow& row : rows) {
        // Rows with no record field, such as captions and results, are skipped along with hidden
        // inputs.
        if (row.field.isEmpty() || hidden.contains(row.name))
            continue;
        QWidget* c = &m_controls.at(row.name);
        if (c == cboOrificeSize) {
            loadOrificeSize();
            continue;
        }
        const QString& tag = c == efManifoldLift && !PressurizedFlag ? row.otherField : row.field;
        const auto& member = checkedRef(editedField(tag), "project field").member;
        // Text fields are either plain entries or popups. chooseByText can write the row it shows
        // back into the record.
        if (auto* text = std::get_if<QString SystemType::*>(&member)) {
            if (auto* field = qobject_cast<QLineEdit*>(c)) {
                field->setText(sys.**text);
                continue;
            }
            auto& popup = checkedRef(qobject_cast<QComboBox*>(c), "popup");
            chooseByText(&popup, sys.**text);
            // Once a class is chosen its size list is rebuilt; the size's own row, later in the
            // order, then chooses from that list.
            if (QComboBox* sizes = sizePopupOf(&popup)) {
                ComboPopup sizeList(sizes);
                pipes().SetSizeMenu(&sizeList, popup.currentText(), units);
            }
            // Inside this scope the valve check only shows 0 in the post-valve length and stores
            // nothing.
            if (c == pmValveModel)
                applyValveEnabling();
        } else if (auto* whole = std::get_if<std::int64_t SystemType::*>(&member)) {
            setTextOf(c, Num::text(sys.**whole));
        } else if (auto* field = qobject_cast<QLineEdit*>(c)) {
            // A member that is neither text nor integer must be a single here; std::get throws if
            // it is not.
            field->setText(Num::text(sys.*std::get<float SystemType::*>(member)));
        } else {
            // A value the list lacks stays as typed; the list's choice is left alone.
            auto& box = checkedRef(qobject_cast<QComboBox*>(c), "combo box");
            // The number is written into the edit first, and a listed row is chosen only when one
            // matches; a fallback of -1 means no match.
            const QString number = Num::text(sys.*std::get<float SystemType::*>(member));
            box.setEditText(number);
            ComboPopup list(&box);
            const auto listed = Globals::FindPopIndex(number, &list, -1);
            if (listed >= 0)
                list.selectFromCode(static_cast<int>(listed));
        }
    }
    refreshAddonCaption();
}

void wMain::loadOrificeSize()
{
    const SystemType& sys = project();
    // The decimal value is always shown first. A stored fraction then chooses its row when the
    // list has it, and otherwise the decimal stays.
    cboOrificeSize->setEditText(Num::text(sys.OrificeSize));
    if (sys.OrificeSizeStr.contains(QLatin1Char('/'))) {
        ComboPopup sizes(cboOrificeSize);
        const auto row = Globals::FindPopIndex(sys.OrificeSizeStr, &sizes, -1);
        if (row >= 0)
            sizes.selectFromCode(static_cast<int>(row));
    }
}

QComboBox* wMain::sizePopupOf(const QComboBox* classPopup) const
{
    // Each class popup maps to its own size popup. Any other popup gets null, which
    // Params_LoadInputs uses to skip rebuilding a size list.
    if (classPopup == pmTransPCPreV)
        return pmTransSizePreV;
    if (classPopup == pmTransPCPostV)
        return pmTransSizePostV;
    if (classPopup == pmManifoldPC)
        return pmManifoldSize;
    if (classPopup == pmLateralPC)
        return pmLateralSize;
    return nullptr;
}
