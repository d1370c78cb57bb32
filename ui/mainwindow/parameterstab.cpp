// The Parameters tab's results and warning markers, driven from the form's
// rows and the project record.
#include "ui/mainwindow/parameterstab.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "engine/hydraulics/designpoint.h"
#include "ui/form/controlarray.h"
#include "ui/form/formfields.h"
#include "ui/form/formfonts.h"
#include "ui/form/formpopup.h"
#include "ui/form/formwidgets.h"
#include "ui/form/numericinput.h"
#include "ui/mainwindow/wmainform.h"
#include "ui/shell/windowstate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTextEdit>
#include <cfloat>
#include <cmath>

namespace {

QString textOf(const QWidget* c)
{
    if (auto* field = qobject_cast<const QLineEdit*>(c))
        return field->text();
    return checkedRef(qobject_cast<const QComboBox*>(c), "input").currentText();
}

void setTextOf(QWidget* c, const QString& text)
{
    if (auto* field = qobject_cast<QLineEdit*>(c))
        field->setText(text);
    else
        checkedRef(qobject_cast<QComboBox*>(c), "input").setEditText(text);
}

const PipeClassType& pipes() { return checkedRef(Globals::PipeData.get(), "pipe catalogue"); }
Units currentUnits() { return unitsFromFlag(Globals::MetricFlag); }

// A quotient too large for a single is kept as the largest single, so the
// checks see a size that is too large rather than one that is no number.
float saturated(float v)
{
    if (std::isinf(v))
        return v > 0 ? FLT_MAX : -FLT_MAX;
    return v;
}

// Stores v when it is a number that differs from the stored one; a stored
// value that is no number is replaced.
bool storeIfDiffers(float& stored, float v)
{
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
    ComboPopup popup(box);
    popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(stored, &popup, 0)));
    if (popup.rowCount() > 0)
        stored = box->currentText();
}

bool leavesField(char16_t code) { return code == FormKey::Return || code == FormKey::Tab; }

SystemType& project() { return checkedRef(Globals::SysVal.get(), "project record"); }

// What a result field shows for a value that is no finite number.
const QString kNoValue = QStringLiteral("---");

QString masked(float value, std::int64_t places)
{
    if (!std::isfinite(value))
        return kNoValue;
    return Globals::FormatDecimal(Num::maskText(value), places);
}

// Where markers wait while no row needs them.
const QRect kParked(692, 446, 20, 24);

// A one-digit marker is a disc, a two-digit one a wider rounded box: the
// width goes with the number when the marker is placed.
int markerWidth(qint64 index) { return index > 9 ? 24 : 20; }

} // namespace

ParametersTab::ParametersTab(const ParametersTabControls& controls, const ParametersTabState& state, QObject* parent)
    : QObject(parent), m_c(controls), m_state(state)
{}

ParametersTab::~ParametersTab() = default;

// ---- Inputs

// ---- Key filter and the Return and Tab cycle

bool ParametersTab::inputKeyDown(const FormEventArgs& e, Keys keys)
{
    const char16_t code = FormKey::code(e.key);
    if (NumericInput::takesKey(code, keys)) {
        Globals::WeNeedToSaveFlag = true;
        return false;
    }
    if (leavesField(code)) {
        if (QWidget* next = nextInput(e.control))
            next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

QWidget* ParametersTab::nextInput(const QWidget* from) const
{
    if (from == m_c.efTransLenPreV)
        return m_c.efTransLenPostV->isEnabled() ? static_cast<QWidget*>(m_c.efTransLenPostV) : m_c.efManifoldLift;
    if (from == m_c.efTransLenPostV)
        return m_c.efManifoldLift;
    if (from == m_c.efManifoldLift)
        return m_state.pressurized ? m_c.efManifoldLength : m_c.efDesignFlowRate;
    if (from == m_c.efManifoldLength)
        return m_c.efLateralsPerCell;
    if (from == m_c.efLateralsPerCell)
        return m_c.efLateralLength;
    if (from == m_c.efLateralLength)
        return m_c.cboOrificeSize;
    if (from == m_c.cboOrificeSize)
        return m_c.cboOrificeSpacing;
    if (from == m_c.cboOrificeSpacing)
        return m_c.cboResidualHead;
    if (from == m_c.cboResidualHead)
        return m_state.pressurized ? m_c.efAddonLbl : m_c.efDesignFlowRate;
    if (from == m_c.efDesignFlowRate)
        return m_c.efAddonLbl;
    if (from == m_c.efAddonLbl)
        return m_c.efAddon;
    if (from == m_c.efAddon)
        return m_c.efTransLenPreV;
    return nullptr;
}

// ---- Storing typed values

void ParametersTab::storeTyped(QWidget* control, const QString& text)
{
    const FormRow& row = form().rowOf(control);
    // One field on screen, two in the record: the lift of each system type.
    const QString& tag = control == m_c.efManifoldLift && !m_state.pressurized ? row.otherField : row.field;
    const Project::ProjectField& field = checkedRef(editedField(tag), "project field");
    SystemType& sys = project();
    bool changed = false;
    if (auto* single = std::get_if<float SystemType::*>(&field.member)) {
        changed = storeIfDiffers(sys.**single, Num::parseSingle(text));
    } else if (auto* whole = std::get_if<std::int64_t SystemType::*>(&field.member)) {
        const std::int64_t v = Num::parseInteger(text);
        changed = sys.**whole != v;
        // clang-format off
        sys.**whole = v;
        // clang-format on
    } else {
        throw UnsupportedFormatException(QStringLiteral("%1 holds no number").arg(tag));
    }
    if (changed) {
        Globals::WeNeedToSaveFlag = true;
        m_state.checkParameters();
    }
}

void ParametersTab::typedTextChange(const FormEventArgs& e)
{
    if (m_state.loadFlag)
        return;
    storeTyped(e.control, textOf(e.control));
}

void ParametersTab::typedLostFocus(const FormEventArgs& e, bool rewrite)
{
    if (m_state.loadFlag)
        return;
    const QString typed = textOf(e.control);
    // The rewrite keeps every digit the number needs: the field shows what
    // is stored, and what is stored is what was typed.
    if (rewrite)
        setTextOf(e.control, Globals::FormatTyped(typed, 1));
    storeTyped(e.control, typed);
}

void ParametersTab::storeOrificeSize(bool rewrite)
{
    if (m_state.loadFlag)
        return;
    QString text = m_c.cboOrificeSize->currentText();
    float value = 0;
    if (text.contains(QLatin1Char('/'))) {
        // A fraction stays as typed or chosen; its value is the quotient.
        value = saturated(Globals::StringDivision(text));
    } else {
        if (rewrite) {
            text = Globals::FormatTyped(text, 3);
            m_c.cboOrificeSize->setEditText(text);
        }
        value = Num::parseSingle(text);
    }
    SystemType& sys = project();
    sys.OrificeSizeStr = text;
    if (storeIfDiffers(sys.OrificeSize, value)) {
        Globals::WeNeedToSaveFlag = true;
        m_state.checkParameters();
    }
}

// ---- Popups

bool ParametersTab::storePopupText(QComboBox* popup)
{
    const FormRow& row = form().rowOf(popup);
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

void ParametersTab::popupChange(const FormEventArgs& e)
{
    if (m_state.loadFlag)
        return;
    if (storePopupText(&checkedRef(qobject_cast<QComboBox*>(e.control), "popup")))
        m_state.checkParameters();
}

void ParametersTab::pipeClassChange(const FormEventArgs& e)
{
    if (m_state.loadFlag)
        return;
    auto& classPopup = checkedRef(qobject_cast<QComboBox*>(e.control), "pipe-class popup");
    QComboBox* sizePopup = &checkedRef(sizePopupOf(&classPopup), "pipe-size popup");
    if (!storePopupText(&classPopup))
        return;
    // The size shown before stays chosen where the new class offers it.
    const QString size = sizePopup->currentText();
    ComboPopup sizes(sizePopup);
    pipes().SetSizeMenu(&sizes, classPopup.currentText(), currentUnits());
    sizes.selectFromCode(static_cast<int>(Globals::FindPopIndex(size, &sizes, 0)));
    // The size follows what the popup now shows: a class without sizes stores "".
    storePopupText(sizePopup);
    m_state.checkParameters();
}

void ParametersTab::applyValveEnabling()
{
    const bool none = m_c.pmValveModel->currentText() == QLatin1String("None");
    for (QWidget* c : std::initializer_list<QWidget*>{m_c.stTransLenPostV, m_c.efTransLenPostV, m_c.pmTransSizePostV,
                                                      m_c.stTransSizePostV, m_c.pmTransPCPostV, m_c.stTransPCPostV,
                                                      m_c.stTransHLPostV, m_c.efTransHLPostV, m_c.efVolTransPostV,
                                                      m_c.stVolTransPostV, m_c.stVelocityPostV, m_c.efVelocityPostV})
        c->setEnabled(!none);
    if (!none)
        return;
    m_c.efTransLenPostV->setText(QStringLiteral("0"));
    if (!m_state.loadFlag)
        storeTyped(m_c.efTransLenPostV, QStringLiteral("0"));
}

bool ParametersTab::efAddonLbl_KeyDown(const FormEventArgs& e)
{
    if (!leavesField(FormKey::code(e.key)))
        return false;
    m_c.efAddon->setFocus(Qt::TabFocusReason);
    return true;
}

void ParametersTab::efAddonLbl_TextChange(const FormEventArgs&)
{
    if (m_state.loadFlag)
        return;
    refreshAddonCaption();
    project().AddonLbl = m_c.efAddonLbl->text();
    Globals::WeNeedToSaveFlag = true;
}

void ParametersTab::pmValveModel_Change(const FormEventArgs&)
{
    if (!m_state.loadFlag && storePopupText(m_c.pmValveModel))
        m_state.checkParameters();
    applyValveEnabling();
}

void ParametersTab::refreshAddonCaption()
{
    const bool metric = isMetric(currentUnits());
    m_c.stAddonHL->setText(m_c.efAddonLbl->text() + (metric ? QStringLiteral(" (m)") : QStringLiteral(" (feet)")));
}

void ParametersTab::loadInputs()
{
    SystemType& sys = project();
    const Units units = currentUnits();
    // The inputs the layout of the other system type alone shows keep what they hold.
    QSet<QString> hidden;
    for (const wMainForm::Place& place : wMainForm::parametersLayout(m_state.pressurized)) {
        if (!place.visible)
            hidden.insert(QString::fromUtf8(place.name));
    }
    // The inputs in the order of the tab's rows: each pipe class before its
    // size, the valve before the length after it.
    static const std::vector<FormRow> rows = wMainForm::parametersTab();
    for (const FormRow& row : rows) {
        if (row.field.isEmpty() || hidden.contains(row.name))
            continue;
        QWidget* c = &form().at(row.name);
        if (c == m_c.cboOrificeSize) {
            loadOrificeSize();
            continue;
        }
        const QString& tag = c == m_c.efManifoldLift && !m_state.pressurized ? row.otherField : row.field;
        const auto& member = checkedRef(editedField(tag), "project field").member;
        if (auto* text = std::get_if<QString SystemType::*>(&member)) {
            if (auto* field = qobject_cast<QLineEdit*>(c)) {
                field->setText(sys.**text);
                continue;
            }
            auto& popup = checkedRef(qobject_cast<QComboBox*>(c), "popup");
            chooseByText(&popup, sys.**text);
            if (QComboBox* sizes = sizePopupOf(&popup)) {
                ComboPopup sizeList(sizes);
                pipes().SetSizeMenu(&sizeList, popup.currentText(), units);
            }
            if (c == m_c.pmValveModel)
                applyValveEnabling();
        } else if (auto* whole = std::get_if<std::int64_t SystemType::*>(&member)) {
            setTextOf(c, Num::text(sys.**whole));
        } else if (auto* field = qobject_cast<QLineEdit*>(c)) {
            field->setText(Num::text(sys.*std::get<float SystemType::*>(member)));
        } else {
            // A value the list lacks stays as typed; the list's choice is left alone.
            auto& box = checkedRef(qobject_cast<QComboBox*>(c), "combo box");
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

void ParametersTab::loadOrificeSize()
{
    const SystemType& sys = project();
    m_c.cboOrificeSize->setEditText(Num::text(sys.OrificeSize));
    if (sys.OrificeSizeStr.contains(QLatin1Char('/'))) {
        ComboPopup sizes(m_c.cboOrificeSize);
        const auto row = Globals::FindPopIndex(sys.OrificeSizeStr, &sizes, -1);
        if (row >= 0)
            sizes.selectFromCode(static_cast<int>(row));
    }
}

QComboBox* ParametersTab::sizePopupOf(const QComboBox* classPopup) const
{
    if (classPopup == m_c.pmTransPCPreV)
        return m_c.pmTransSizePreV;
    if (classPopup == m_c.pmTransPCPostV)
        return m_c.pmTransSizePostV;
    if (classPopup == m_c.pmManifoldPC)
        return m_c.pmManifoldSize;
    if (classPopup == m_c.pmLateralPC)
        return m_c.pmLateralSize;
    return nullptr;
}

// ---- Layout

void ParametersTab::layOut()
{
    const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
    for (const wMainForm::Place& place : wMainForm::parametersLayout(m_state.pressurized)) {
        QWidget& w = form().at(QString::fromUtf8(place.name));
        // A group moves before its children, which it carries along.
        coords.place(&w, place.applyTo(coords.windowRect(&w)));
        w.setVisible(place.visible);
    }
}

// ---- Results

void ParametersTab::Params_DisplayCalculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Params_DisplayCalculations"), [this](std::int64_t& spot) {
        spot = 0;
        const SystemType sys = project();
        const bool metric = isMetric(unitsFromFlag(Globals::MetricFlag));
        // No length after the valve, no velocity there.
        const float velocityPostV = sys.TransLengthPostV == 0 ? 0.0f : sys.VelocityTransPostV;
        spot = 1;
        // Every result field, in creation order: its row names the member and the decimals.
        for (const FormControls::Entry& e : checkedRef(m_c.form, "form").entries()) {
            if (e.row.result.isEmpty())
                continue;
            auto& field = checkedRef(qobject_cast<QLineEdit*>(e.widget.data()), "result field");
            const std::optional<ResultMember> member = shownField(e.row.result);
            if (!member)
                throw KeyNotFoundException(QStringLiteral("No result member %1").arg(e.row.result));
            if (const auto* whole = std::get_if<std::int64_t SystemType::*>(&*member)) {
                field.setText(Num::text(sys.**whole));
                continue;
            }
            const auto single = std::get<float SystemType::*>(*member);
            const float value = single == &SystemType::VelocityTransPostV ? velocityPostV : sys.*single;
            field.setText(masked(value, metric ? e.row.placesMetric : e.row.places));
            field.setCursorPosition(0);
        }
        m_c.stGPMChart->setText(m_c.efTotalFlowRate->text());
        m_c.stTDHChart->setText(m_c.efTDH->text());
    });
}

void ParametersTab::clearResults()
{
    for (QWidget* control : m_c.results) {
        if (auto* field = qobject_cast<QLineEdit*>(control))
            field->clear();
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->clear();
    }
}

void ParametersTab::showResultsAsCurrent(bool current)
{
    static const QString stale = QStringLiteral("Results of the last inputs without errors");
    static const char* const kHelpTag = "tarvoselHelpTag";
    for (QWidget* control : m_c.results) {
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        if (current) {
            // Every pass lands here: a control that was never greyed costs no
            // lookup of its stored tag by name.
            if (!control->testAttribute(Qt::WA_SetPalette) && control->toolTip() != stale)
                continue;
            // Back to the palette it inherits, and to its help tag unless one
            // was set anew meanwhile.
            control->setPalette(QPalette());
            const QVariant tag = control->property(kHelpTag);
            if (tag.isValid() && control->toolTip() == stale)
                control->setToolTip(tag.toString());
            control->setProperty(kHelpTag, QVariant());
            continue;
        }
        QPalette greyed = control->palette();
        const QColor disabled = greyed.color(QPalette::Disabled, role);
        greyed.setColor(QPalette::Active, role, disabled);
        greyed.setColor(QPalette::Inactive, role, disabled);
        control->setPalette(greyed);
        if (control->toolTip() != stale) {
            control->setProperty(kHelpTag, control->toolTip());
            control->setToolTip(stale);
        }
    }
}

// ---- Validation pass, design point and help tags

void ParametersTab::Check_Parameters()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Parameters"), [this](std::int64_t&) {
        const Units units = currentUnits();
        // Warning texts and help tags follow a change of units before any row is shown.
        if (!m_helpBuilt || m_helpUnits != units)
            Setup_Help();
        m_state.calculatingOK = true;
        Warning_Clear();
        const Hydraulics::ControlTexts texts{m_c.efLateralLength->text(), m_c.cboOrificeSize->currentText(),
                                             m_c.cboOrificeSpacing->currentText(), m_c.cboResidualHead->currentText(),
                                             m_c.efTransLenPostV->text()};
        const Hydraulics::InputCheck inputs =
            Hydraulics::Check_Parameters(project(), texts, units, m_state.pressurized);
        markRows(inputs.marks.state);
        // A row's message may name why this pass marked it.
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row)
            checkedAt(m_state.warningText, row) = inputs.marks.text(row, units);
        m_state.calculatingOK = inputs.CalculatingOK;
        m_inputErrorStands = !m_state.calculatingOK;
        if (m_state.calculatingOK)
            Calc_OperatingPoint();
        else
            m_state.chartingOK = false;
        Warning_Show();
        showResultsAsCurrent(m_state.calculatingOK);
    });
}

void ParametersTab::Calc_OperatingPoint()
{
    // A design point that fails leaves the system curve off the chart.
    m_state.chartingOK = false;
    ErrorReportingProperties::guarded(QStringLiteral("Calc_OperatingPoint"), [this](std::int64_t&) {
        Hydraulics::Calc_OperatingPoint(project(), currentUnits(), m_state.pressurized, m_state.currentCoeff, pipes());
        Check_Calculations();
        Params_DisplayCalculations();
    });
}

void ParametersTab::Check_Calculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Calculations"), [this](std::int64_t&) {
        m_state.chartingOK = false;
        const Hydraulics::ResultCheck results =
            Hydraulics::Check_Calculations(project(), currentUnits(), m_state.pressurized);
        markRows(results.marks.state);
        m_state.chartingOK = results.ChartingOK;
    });
}

void ParametersTab::Setup_Help()
{
    ErrorReportingProperties::guarded(QStringLiteral("Setup_Help"), [this](std::int64_t&) {
        const Units units = currentUnits();
        const bool metric = isMetric(units);
        const FormControls& form = this->form();

        // Stage 1: the help tags the rows carry; a caption shows its field's.
        for (const FormControls::Entry& e : form.entries()) {
            if (e.row.tipUS.isEmpty())
                continue;
            const QString& text = metric && !e.row.tipMetric.isEmpty() ? e.row.tipMetric : e.row.tipUS;
            e.widget->setToolTip(text);
            if (!e.row.tipAlso.isEmpty())
                form.at(e.row.tipAlso).setToolTip(text);
        }
        const auto tipMembers = [&form](const QString& array, const QString& text) {
            for (qint64 i = 0; i < form.nextIndex(array); ++i)
                checkedRef(form.member(array, i), "member of the control array").setToolTip(text);
        };
        tipMembers(QStringLiteral("rbPressurized"),
                   QStringLiteral("Select whether you are designing a pressurized or non-pressurized system."));
        tipMembers(
            QStringLiteral("rbProjectType"),
            QStringLiteral(
                "The project type only appears on the printout, and does not have any effect on the calcuations."));
        for (const char* name : {"efResidualHead2", "stResidualhead2"})
            form.at(QString::fromUtf8(name)).setToolTip(m_c.cboResidualHead->toolTip());
        for (const char* name : {"efManifoldLift2", "stManifoldLift2"})
            form.at(QString::fromUtf8(name)).setToolTip(m_c.efManifoldLift->toolTip());

        // Stage 2: the warning table, its markers beside the controls as laid out now.
        buildWarningTable(units);
        m_helpUnits = units;
        m_helpBuilt = true;
    });
}

// ---- Warning table and markers

void ParametersTab::buildWarningTable(Units units)
{
    const FormControls& form = checkedRef(m_c.form, "form");
    const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
    m_state.warningList.assign(Hydraulics::WarningRowCount + 1, WarningMarker{});
    m_state.warningText = QStringList(Hydraulics::WarningRowCount + 1, QString());
    const auto& table = Hydraulics::warningTable();
    for (int row = 0; row < Hydraulics::WarningRowCount; ++row) {
        const Hydraulics::WarningRow& w = table[static_cast<std::size_t>(row)];
        const QRect top = coords.windowRect(&form.at(QString::fromUtf16(w.topAnchor)));
        const QRect left = coords.windowRect(&form.at(QString::fromUtf16(w.leftAnchor)));
        auto& entry = m_state.warningList[static_cast<std::size_t>(row)];
        entry.top = top.top() + w.topOffset;
        entry.left = w.left == Hydraulics::MarkerLeft::RightOfField ? left.left() + left.width() + 7 : left.left() + 56;
        entry.severity = w.severity;
        m_state.warningText[row] = Hydraulics::warningText(row, units);
    }
}

void ParametersTab::markRows(const std::array<int, Hydraulics::WarningRowCount>& state)
{
    for (std::size_t row = 0; row < state.size(); ++row) {
        if (state[row] != Hydraulics::NotMarked)
            checkedAt(m_state.warningList, static_cast<qint64>(row)).state = state[row];
    }
}

void ParametersTab::Warning_Clear()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Clear"), [this](std::int64_t&) {
        for (WarningMarker& row : m_state.warningList)
            row.state = 0;
        // Every marker, so none is left showing whatever the count of rows marked before.
        const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
        for (qint64 i = 0; i < m_c.cvAlertCount(); ++i) {
            FormCanvas& marker = checkedRef(m_c.cvAlert(i), "warning marker");
            coords.place(&marker, kParked);
            marker.hide();
        }
    });
}

void ParametersTab::Warning_Show()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Show"), [this](std::int64_t&) {
        const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
        const auto& list = m_state.warningList;
        QString messages;
        qint64 n = 1;
        for (std::size_t row = 0; row < list.size(); ++row) {
            const std::int64_t state = list[row].state;
            if (state == 0)
                continue;
            const QString text = checkedAt(m_state.warningText, static_cast<qint64>(row));
            // Every message is listed; a row past the last marker only goes without one.
            if (FormCanvas* marker = n < static_cast<qint64>(m_state.alertColor.size()) ? m_c.cvAlert(n) : nullptr) {
                coords.place(marker, QRect(static_cast<int>(list[row].left), static_cast<int>(list[row].top),
                                           markerWidth(n), 24));
                marker->setToolTip(text);
                m_state.alertColor[static_cast<std::size_t>(n)] = state;
                marker->show();
                marker->raise();
                marker->update();
            }
            messages += QString::number(n) + QStringLiteral(". ") + text + QStringLiteral("\n\n");
            ++n;
        }
        m_c.efMsgBox->setPlainText(messages);
    });
}

void ParametersTab::cvAlert_Paint(const FormEventArgs& e)
{
    auto* member = qobject_cast<FormCanvas*>(e.control);
    QPainter& g = checkedRef(e.painter, "graphics");
    // A member made at run time past the colour table is a failure to
    // report, not a read past its end.
    const qint64 k = ControlArray<FormCanvas>::indexOf(member);
    const std::int64_t state = checkedAt(m_state.alertColor, k);
    QColor colour = Qt::black; // no state of its own: the graphics' current colour
    if (state == Hydraulics::Caution)
        colour = QColor(255, 232, 0);
    else if (state == Hydraulics::Error)
        colour = QColor(255, 0, 0);
    else if (state == Hydraulics::Note)
        colour = QColor(142, 255, 139);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawRoundedRect(QRectF(0, 0, k > 9 ? 22 : 15, 15), 7.5, 7.5);
    g.setPen(Qt::black);
    g.setFont(formFont(FormFontName::SmallSystem));
    g.drawText(4, 12, QString::number(k));
}
