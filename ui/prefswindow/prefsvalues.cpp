// The value controls of the Pressurized and Non-Pressurized tabs: one field
// map, and the handlers every one of them runs through. Each edit lands in
// the set its tab shows at that moment, as typed or chosen.
#include "ui/prefswindow/preferences.h"

#include "ui/prefswindow/prefsvalues.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/prefs/prefsfile.h"
#include "ui/form/formpopup.h"
#include "ui/form/numericinput.h"
#include "ui/prefswindow/setupscope.h"

#include <QSignalBlocker>

namespace {

using Field = PrefsValueField;
using K = Field::Kind;
// P and NP mark which tab a field belongs to: P fields write to the set P_US_MetricFlag picks, NP
// fields to the set NP_US_MetricFlag picks.
constexpr bool P = true;
constexpr bool NP = false;
// Text means no numeric filter, so installNumericInputs skips that control; the others name the
// typing its filter allows.
constexpr std::optional<Num::Typing> Text = std::nullopt;
constexpr std::optional<Num::Typing> Dec = Num::Typing::Decimal;
constexpr std::optional<Num::Typing> Sig = Num::Typing::Signed;
constexpr std::optional<Num::Typing> Whole = Num::Typing::Whole;
constexpr std::optional<Num::Typing> Frac = Num::Typing::Fraction;

// A popup shows the item of the stored text, else its first item.
void showPopup(QComboBox* box, const QString& stored)
{
    ComboPopup popup(box);
    popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(stored, &popup, 0)));
}

// A combo box shows the stored text and selects the item `match` names, if any.
void showCombo(QComboBox* box, const QString& stored, const QString& match)
{
    ComboPopup popup(box);
    {
        // Signals are blocked only while the edit text is set; the selection below is made with
        // signals on.
        const QSignalBlocker block(box);
        box->setEditText(stored);
    }
    const auto index = Globals::FindPopIndex(match, &popup, -1);
    // With -1 as the fallback, text that names no item leaves the typed text shown and no item
    // selected anew.
    if (index != -1)
        popup.selectFromCode(static_cast<int>(index));
}

void showText(QLineEdit* field, const QString& stored)
{
    // Blocked so setting the text raises no signal; the cursor goes to 0 so a long value shows its
    // start.
    const QSignalBlocker block(field);
    field->setText(stored);
    field->setCursorPosition(0);
}

QString textOf(const QWidget& control)
{
    // A control that is neither a line edit nor a combo box fails the check.
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    return checkedRef(qobject_cast<const QComboBox*>(&control), "value control").currentText();
}

} // namespace

namespace PrefsValues {

// Each entry gives the control, its tab, its kind, its numeric typing and the string it stores;
// Class entries add their size popup and size field, and the orifice size adds a number field.
// Each class entry stands just before its size popup's entry, which showValues relies on.
const std::vector<PrefsValueField>& fields()
{
    // clang-format off
    static const std::vector<Field> map{
        {"pmPDischSize", P, K::Value, Text, &PrefType::DischSize},
        {"efPTransLenPreV", P, K::Entry, Dec, &PrefType::TransLenPreV},
        {"pmPTransPCPreV", P, K::Class, Text, &PrefType::TransPCPreV, "pmPTransSizePreV", &PrefType::TransSizePreV},
        {"pmPTransSizePreV", P, K::Value, Text, &PrefType::TransSizePreV},
        {"pmPValveModel", P, K::Value, Text, &PrefType::ValveModel},
        {"efPTransLenPostV", P, K::Entry, Dec, &PrefType::TransLenPostV},
        {"pmPTransPCPostV", P, K::Class, Text, &PrefType::TransPCPostV, "pmPTransSizePostV", &PrefType::TransSizePostV},
        {"pmPTransSizePostV", P, K::Value, Text, &PrefType::TransSizePostV},
        {"efPManifoldLength", P, K::Entry, Dec, &PrefType::ManifoldLength},
        {"pmPManifoldPC", P, K::Class, Text, &PrefType::ManifoldPC, "pmPManifoldSize", &PrefType::ManifoldSize},
        {"pmPManifoldSize", P, K::Value, Text, &PrefType::ManifoldSize},
        {"efPManifoldLift", P, K::Entry, Sig, &PrefType::ManifoldLift},
        {"efPLateralsPerCell", P, K::Entry, Whole, &PrefType::LateralsPerCell},
        {"efPLateralLength", P, K::Entry, Dec, &PrefType::LateralLength},
        {"pmPLateralPC", P, K::Class, Text, &PrefType::LateralPC, "pmPLateralSize", &PrefType::LateralSize},
        {"pmPLateralSize", P, K::Value, Text, &PrefType::LateralSize},
        {"cboPOrificeSize", P, K::Combo, Frac, &PrefType::OrificeSizeStr, nullptr, nullptr, &PrefType::OrificeSize},
        {"cboPResidualHead", P, K::Combo, Dec, &PrefType::ResidualHead},
        {"cboPOrificeSpacing", P, K::Combo, Dec, &PrefType::OrificeSpacing},
        {"pmPFlowmeter", P, K::Value, Text, &PrefType::Flowmeter},
        {"efPAddon", P, K::Entry, Dec, &PrefType::Addon},
        {"efPAddonLbl", P, K::Entry, Text, &PrefType::AddonLbl},
        {"pmNPDischSize", NP, K::Value, Text, &PrefType::NPDischSize},
        {"efNPTransLenPreV", NP, K::Entry, Dec, &PrefType::NPTransLenPreV},
        {"pmNPTransPCPreV", NP, K::Class, Text, &PrefType::NPTransPCPreV, "pmNPTransSizePreV", &PrefType::NPTransSizePreV},
        {"pmNPTransSizePreV", NP, K::Value, Text, &PrefType::NPTransSizePreV},
        {"pmNPValveModel", NP, K::Value, Text, &PrefType::NPValveModel},
        {"efNPTransLenPostV", NP, K::Entry, Dec, &PrefType::NPTransLenPostV},
        {"pmNPTransPCPostV", NP, K::Class, Text, &PrefType::NPTransPCPostV, "pmNPTransSizePostV", &PrefType::NPTransSizePostV},
        {"pmNPTransSizePostV", NP, K::Value, Text, &PrefType::NPTransSizePostV},
        {"efNPDischargeLift", NP, K::Entry, Sig, &PrefType::NPDischargeLift},
        {"efNPDesignFlow", NP, K::Entry, Dec, &PrefType::NPDesignFlow},
        {"pmNPFlowmeter", NP, K::Value, Text, &PrefType::NPFlowmeter},
        {"efNPAddon", NP, K::Entry, Dec, &PrefType::NPAddon},
        {"efNPAddonLbl", NP, K::Entry, Text, &PrefType::NPAddonLbl},
    };
    // clang-format on
    return map;
}

const std::vector<EventName>& eventsOf(PrefsValueField::Kind kind)
{
    // Statics, so the references handed out stay valid after the call.
    static const std::vector<EventName> entry{{FormEvent::KeyDown, "KeyDown"}, {FormEvent::TextChange, "TextChange"}};
    static const std::vector<EventName> combo{{FormEvent::KeyDown, "KeyDown"},
                                              {FormEvent::TextChanged, "TextChanged"},
                                              {FormEvent::LostFocus, "LostFocus"},
                                              {FormEvent::Change, "Change"}};
    static const std::vector<EventName> change{{FormEvent::Change, "Change"}};
    switch (kind) {
    case K::Entry: return entry;
    case K::Combo: return combo;
    case K::Value:
    case K::Class: break;
    }
    // Value and Class popups listen only for Change.
    return change;
}

} // namespace PrefsValues

using PrefsValues::fields;

void Preferences::registerValueHandlers()
{
    for (const Field& f : fields()) {
        for (const PrefsValues::EventName& ev : PrefsValues::eventsOf(f.kind)) {
            // Names read control_event, such as "efPAddon_TextChange".
            const QString name = QStringLiteral("%1_%2").arg(QString::fromUtf8(f.control), QString::fromUtf8(ev.name));
            m_factory->addHandler(
                name, [this, &f, event = ev.event](const FormEventArgs& e) { return valueEvent(f, event, e); });
        }
    }
    addHandler("rbPUSMetric_Action", &Preferences::rbPUSMetric_Action);
    addHandler("rbNPUSMetric_Action", &Preferences::rbNPUSMetric_Action);
}

void Preferences::installNumericInputs()
{
    for (const Field& f : fields()) {
        // Only fields with a typing get a numeric input, found in m_controls by control name.
        if (f.typing)
            NumericInput::install(&m_controls.at(QString::fromUtf8(f.control)), *f.typing);
    }
}

PrefType& Preferences::shownSet(const ValueField& field) const
{
    const std::int64_t index = field.pressurized ? P_US_MetricFlag : NP_US_MetricFlag;
    return checkedRef(checkedAt(PrefsTemp, index).get(), "default set");
}

bool Preferences::valueEvent(const ValueField& field, FormEvent event, const FormEventArgs&)
{
    switch (event) {
    case FormEvent::KeyDown:
        // What no number holds never gets here (the numeric inputs' own
        // filter); Return goes on to the default button.
        return false;
    case FormEvent::TextChange:
    case FormEvent::TextChanged:
    case FormEvent::LostFocus:
        // While SetupFlag is set, no text event stores anything.
        if (SetupFlag)
            return false;
        break;
    case FormEvent::Change:
        if (!LoadFlag)
            return false;
        // A class Change is not stored while SetupFlag is set, yet its size popup is still
        // relinked, so the size list keeps following the class shown.
        if (field.kind == K::Class) {
            if (!SetupFlag)
                shownSet(field).*field.field = textOf(m_controls.at(QString::fromUtf8(field.control)));
            linkSizeMenu(field);
            return false;
        }
        if (SetupFlag)
            return false;
        break;
    default: return false;
    }
    const QString text = textOf(m_controls.at(QString::fromUtf8(field.control)));
    PrefType& set = shownSet(field);
    // Only the orifice size has a number field; it gets PrefsFile::orificeSizeNumber of the text,
    // while the text itself goes to the string field.
    if (field.decimalField)
        set.*field.decimalField = PrefsFile::orificeSizeNumber(text);
    set.*field.field = text;
    return false;
}

void Preferences::linkSizeMenu(const ValueField& classField)
{
    const QComboBox& classPopup = *m_controls.as<QComboBox>(QString::fromUtf8(classField.control));
    QComboBox* sizes = m_controls.as<QComboBox>(QString::fromUtf8(classField.sizePopup));
    PrefType& set = shownSet(classField);
    // Read before the refill: the size kept when the new class lists it.
    const QString stored = set.*classField.sizeField;
    ComboPopup popup(sizes);
    // Sizes come from the catalogue for the class now shown and the units of the field's tab.
    checkedRef(TempPipeData.get(), "pipe catalogue")
        .SetSizeMenu(&popup, classPopup.currentText(),
                     unitsFromFlag(classField.pressurized ? P_US_MetricFlag : NP_US_MetricFlag));
    // The stored size is kept when the new class lists it; otherwise the first size is selected,
    // and outside setup that first size becomes the stored one, as with a stored "2" the new class
    // lacks.
    popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(stored, &popup, 0)));
    // A class without sizes leaves the popup empty and the stored size alone.
    if (!SetupFlag && sizes->currentIndex() >= 0)
        set.*classField.sizeField = sizes->currentText();
}

void Preferences::showValues(bool pressurized)
{
    for (const Field& f : fields()) {
        if (f.pressurized != pressurized)
            continue;
        const QString name = QString::fromUtf8(f.control);
        const PrefType& set = shownSet(f);
        switch (f.kind) {
        case K::Entry: showText(m_controls.as<QLineEdit>(name), set.*f.field); break;
        case K::Value: showPopup(m_controls.as<QComboBox>(name), set.*f.field); break;
        case K::Class:
            showPopup(m_controls.as<QComboBox>(name), set.*f.field);
            // The size popup beside it follows the class before its own step.
            if (LoadFlag)
                linkSizeMenu(f);
            break;
        case K::Combo:
            // The orifice combo shows its number as edit text and selects the item matching its
            // stored string; other combos use their string for both.
            showCombo(m_controls.as<QComboBox>(name), f.decimalField ? set.*f.decimalField : set.*f.field,
                      set.*f.field);
            break;
        }
    }
}

void Preferences::showStoredSizes()
{
    // Every class popup on both tabs is relinked, each against the set its own tab's flag picks,
    // within one SetupScope.
    const SetupScope setup(*this);
    for (const Field& f : fields()) {
        if (f.kind == K::Class)
            linkSizeMenu(f);
    }
}
