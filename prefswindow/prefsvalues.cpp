// The value controls of the Pressurized and Non-Pressurized tabs: one field
// map, and the handlers every one of them runs through. Each edit lands in
// the set its tab shows at that moment, as typed or chosen.
#include "prefswindow/preferences.h"

#include "core/errors.h"
#include "core/globals.h"
#include "mainwindow/formpopup.h"
#include "mainwindow/numericinput.h"
#include "prefs/prefsfile.h"
#include "prefswindow/setupscope.h"

#include <QSignalBlocker>
#include <array>

// One row of the value table: which control, which tab's set and which PrefType member it edits.
// Kind decides the events bound to the control and how showValues fills it.
struct Preferences::ValueField {
    enum class Kind {
        Entry, // KeyDown, TextChange
        Combo, // KeyDown, TextChanged, LostFocus, Change
        Value, // a popup's Change
        Class, // a pipe-class popup's Change, which also refills its size popup
    };

    // The control's object name; handler names are built from it, so cboPResidualHead with
    // LostFocus gives cboPResidualHead_LostFocus.
    const char* control;
    bool pressurized; // the Pressurized tab's set, else the Non-Pressurized tab's
    Kind kind;
    // Member pointer applied to whichever set shownSet picks, so one row serves both units.
    QString PrefType::*field;
    // A pipe-class popup's size popup and the size it stores.
    const char* sizePopup = nullptr;
    QString PrefType::*sizeField = nullptr;
    // The orifice size also keeps the decimal value of its text.
    QString PrefType::*decimalField = nullptr;
};

namespace {

using Field = Preferences::ValueField;
using K = Field::Kind;
// Shorthand for the pressurized column of the table.
constexpr bool P = true;
constexpr bool NP = false;

// Built once and returned by reference: the handlers registered below keep the address of their
// row, which stays valid only because the array is static. It holds 22 Pressurized and 13
// Non-Pressurized rows, and each Class row's size popup also has its own Value row.
const std::array<Field, 35>& valueFields()
{
    // clang-format off
    static const std::array<Field, 35> fields{{
        {"pmPDischSize", P, K::Value, &PrefType::DischSize},
        {"efPTransLenPreV", P, K::Entry, &PrefType::TransLenPreV},
        {"pmPTransPCPreV", P, K::Class, &PrefType::TransPCPreV, "pmPTransSizePreV", &PrefType::TransSizePreV},
        {"pmPTransSizePreV", P, K::Value, &PrefType::TransSizePreV},
        {"pmPValveModel", P, K::Value, &PrefType::ValveModel},
        {"efPTransLenPostV", P, K::Entry, &PrefType::TransLenPostV},
        {"pmPTransPCPostV", P, K::Class, &PrefType::TransPCPostV, "pmPTransSizePostV", &PrefType::TransSizePostV},
        {"pmPTransSizePostV", P, K::Value, &PrefType::TransSizePostV},
        {"efPManifoldLength", P, K::Entry, &PrefType::ManifoldLength},
        {"pmPManifoldPC", P, K::Class, &PrefType::ManifoldPC, "pmPManifoldSize", &PrefType::ManifoldSize},
        {"pmPManifoldSize", P, K::Value, &PrefType::ManifoldSize},
        {"efPManifoldLift", P, K::Entry, &PrefType::ManifoldLift},
        {"efPLateralsPerCell", P, K::Entry, &PrefType::LateralsPerCell},
        {"efPLateralLength", P, K::Entry, &PrefType::LateralLength},
        {"pmPLateralPC", P, K::Class, &PrefType::LateralPC, "pmPLateralSize", &PrefType::LateralSize},
        {"pmPLateralSize", P, K::Value, &PrefType::LateralSize},
        {"cboPOrificeSize", P, K::Combo, &PrefType::OrificeSizeStr, nullptr, nullptr, &PrefType::OrificeSize},
        {"cboPResidualHead", P, K::Combo, &PrefType::ResidualHead},
        {"cboPOrificeSpacing", P, K::Combo, &PrefType::OrificeSpacing},
        {"pmPFlowmeter", P, K::Value, &PrefType::Flowmeter},
        {"efPAddon", P, K::Entry, &PrefType::Addon},
        {"efPAddonLbl", P, K::Entry, &PrefType::AddonLbl},
        {"pmNPDischSize", NP, K::Value, &PrefType::NPDischSize},
        {"efNPTransLenPreV", NP, K::Entry, &PrefType::NPTransLenPreV},
        {"pmNPTransPCPreV", NP, K::Class, &PrefType::NPTransPCPreV, "pmNPTransSizePreV", &PrefType::NPTransSizePreV},
        {"pmNPTransSizePreV", NP, K::Value, &PrefType::NPTransSizePreV},
        {"pmNPValveModel", NP, K::Value, &PrefType::NPValveModel},
        {"efNPTransLenPostV", NP, K::Entry, &PrefType::NPTransLenPostV},
        {"pmNPTransPCPostV", NP, K::Class, &PrefType::NPTransPCPostV, "pmNPTransSizePostV", &PrefType::NPTransSizePostV},
        {"pmNPTransSizePostV", NP, K::Value, &PrefType::NPTransSizePostV},
        {"efNPDischargeLift", NP, K::Entry, &PrefType::NPDischargeLift},
        {"efNPDesignFlow", NP, K::Entry, &PrefType::NPDesignFlow},
        {"pmNPFlowmeter", NP, K::Value, &PrefType::NPFlowmeter},
        {"efNPAddon", NP, K::Entry, &PrefType::NPAddon},
        {"efNPAddonLbl", NP, K::Entry, &PrefType::NPAddonLbl},
    }};
    // clang-format on
    return fields;
}

struct EventName {
    FormEvent event;
    const char* name;
};

// The events bound for a kind, each with the suffix its handler name takes.
std::vector<EventName> eventsOf(K kind)
{
    switch (kind) {
    case K::Entry: return {{FormEvent::KeyDown, "KeyDown"}, {FormEvent::TextChange, "TextChange"}};
    case K::Combo:
        return {{FormEvent::KeyDown, "KeyDown"},
                {FormEvent::TextChanged, "TextChanged"},
                {FormEvent::LostFocus, "LostFocus"},
                {FormEvent::Change, "Change"}};
    case K::Value:
    case K::Class: return {{FormEvent::Change, "Change"}};
    }
    // Reached only for a kind outside the enum, which gets no handlers.
    return {};
}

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
        // Blocked so that setting the text raises no TextChanged handler; the block ends before
        // the selection below.
        const QSignalBlocker block(box);
        box->setEditText(stored);
    }
    // A match not in the list leaves the selection unchanged, with the edit text already showing
    // the stored value.
    const auto index = Globals::FindPopIndex(match, &popup, -1);
    if (index != -1)
        popup.selectFromCode(static_cast<int>(index));
}

void showText(QLineEdit* field, const QString& stored)
{
    const QSignalBlocker block(field);
    field->setText(stored);
    // Cursor at the start, so long text shows from its beginning.
    field->setCursorPosition(0);
}

QString textOf(const QWidget& control)
{
    // Value controls are line edits or combo boxes; any other widget is not a value control.
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    return checkedRef(qobject_cast<const QComboBox*>(&control), "value control").currentText();
}

} // namespace

void Preferences::registerValueHandlers()
{
    for (const Field& f : valueFields()) {
        for (const EventName& ev : eventsOf(f.kind)) {
            const QString name = QStringLiteral("%1_%2").arg(QString::fromUtf8(f.control), QString::fromUtf8(ev.name));
            // The lambda holds f by address and the event by value; runBound wraps each call to
            // valueEvent.
            m_factory->addHandler(name, [this, &f, event = ev.event](const FormEventArgs& e) {
                return runBound([&] { return valueEvent(f, event, e); });
            });
        }
    }
    // The two units switches are bound to their own handlers, not through the table.
    addHandler("rbPUSMetric_Action", &Preferences::rbPUSMetric_Action);
    addHandler("rbNPUSMetric_Action", &Preferences::rbNPUSMetric_Action);
}

void Preferences::installNumericInputs()
{
    for (const Field& f : valueFields()) {
        const QString name = QString::fromUtf8(f.control);
        // Only typed controls get a numeric filter; the AddonLbl fields hold a caption and are
        // left free.
        if ((f.kind != K::Entry && f.kind != K::Combo) || name.endsWith(QLatin1String("AddonLbl")))
            continue;
        // As the main window's fields of the same values are typed.
        Num::Typing typing = Num::Typing::Decimal;
        // The suffix picks the typing: ManifoldLift and NPDischargeLift take signed numbers,
        // LateralsPerCell whole numbers, the orifice size fractions, and the rest, such as
        // efPAddon or cboPResidualHead, decimals.
        if (name.endsWith(QLatin1String("Lift")))
            typing = Num::Typing::Signed;
        else if (name.endsWith(QLatin1String("LateralsPerCell")))
            typing = Num::Typing::Whole;
        else if (name.endsWith(QLatin1String("OrificeSize")))
            typing = Num::Typing::Fraction;
        NumericInput::install(&m_controls.at(name), typing);
    }
}

PrefType& Preferences::shownSet(const ValueField& field) const
{
    // The tab's units flag is the index into PrefsTemp, so an edit lands in the US or metric set
    // that the tab currently shows.
    const std::int64_t index = field.pressurized ? P_US_MetricFlag : NP_US_MetricFlag;
    return checkedRef(checkedAt(PrefsTemp, index).get(), "default set");
}

bool Preferences::valueEvent(const ValueField& field, FormEvent event, const FormEventArgs&)
{
    switch (event) {
    case FormEvent::KeyDown:
        // Every key goes through; Return goes on to the default button.
        return false;
    case FormEvent::TextChange:
    case FormEvent::TextChanged:
    case FormEvent::LostFocus:
        // Text events raised while SetupFlag is set come from filling the controls and store
        // nothing.
        if (SetupFlag)
            return false;
        break;
    case FormEvent::Change:
        // A Change counts only while LoadFlag is set; before that it neither stores the value nor
        // refills sizes.
        if (!LoadFlag)
            return false;
        // A class choice stores its text unless SetupFlag is set, but refills its size popup
        // either way.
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
    // The orifice size also stores its number, worked out from the same text by
    // PrefsFile::orificeSizeNumber, before the text itself.
    if (field.decimalField)
        set.*field.decimalField = PrefsFile::orificeSizeNumber(text);
    set.*field.field = text;
    // Every value event returns false, so none is held back from the control.
    return false;
}

void Preferences::linkSizeMenu(const ValueField& classField)
{
    // Both popups are found by the names in the row; the size menu is built for the class text now
    // showing and the tab's units.
    const QComboBox& classPopup = *m_controls.as<QComboBox>(QString::fromUtf8(classField.control));
    QComboBox* sizes = m_controls.as<QComboBox>(QString::fromUtf8(classField.sizePopup));
    PrefType& set = shownSet(classField);
    // Read before the refill: the size kept when the new class lists it.
    const QString stored = set.*classField.sizeField;
    ComboPopup popup(sizes);
    checkedRef(TempPipeData.get(), "pipe catalogue")
        .SetSizeMenu(&popup, classPopup.currentText(),
                     unitsFromFlag(classField.pressurized ? P_US_MetricFlag : NP_US_MetricFlag));
    // Example: a stored size missing from the new class's list selects the first size, which is
    // then stored; during setup the popup shows it, but the set keeps the old size.
    popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(stored, &popup, 0)));
    // A class without sizes leaves the popup empty and the stored size alone.
    if (!SetupFlag && sizes->currentIndex() >= 0)
        set.*classField.sizeField = sizes->currentText();
}

void Preferences::showValues(bool pressurized)
{
    for (const Field& f : valueFields()) {
        if (f.pressurized != pressurized)
            continue;
        const QString name = QString::fromUtf8(f.control);
        // Only rows of the given tab are shown, each read from the set that the tab's units flag
        // picks.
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
            // For the orifice size the edit shows the stored number while the item named by the
            // stored text is selected; other combos pass the same text twice.
            showCombo(m_controls.as<QComboBox>(name), f.decimalField ? set.*f.decimalField : set.*f.field,
                      set.*f.field);
            break;
        }
    }
}

void Preferences::showStoredSizes()
{
    // Refills every size popup of both tabs from its class popup and stored size, under one
    // SetupScope for the whole loop.
    const SetupScope setup(*this);
    for (const Field& f : valueFields()) {
        if (f.kind == K::Class)
            linkSizeMenu(f);
    }
}
