#pragma once
// The value controls of the Pressurized and Non-Pressurized tabs as one field
// map: the set and field each edits, the events it raises and what its key
// filter lets the user type. The form binds the events from it and the window
// stores through it, so a value control is named once.

#include "engine/core/numbers.h"
#include "engine/core/records.h"
#include "ui/form/formtable.h"

#include <optional>
#include <vector>

struct PrefsValueField {
    enum class Kind {
        Entry, // KeyDown, TextChange
        Combo, // KeyDown, TextChanged, LostFocus, Change
        Value, // a popup's Change
        Class, // a pipe-class popup's Change, which also refills its size popup
    };

    const char* control;
    bool pressurized; // the Pressurized tab's set, else the Non-Pressurized tab's
    Kind kind;
    // What the key filter lets through, as the main window's field of the
    // same value; nothing for a popup or a label text.
    std::optional<Num::Typing> typing;
    QString PrefType::*field;
    // A pipe-class popup's size popup and the size it stores.
    const char* sizePopup = nullptr;
    QString PrefType::*sizeField = nullptr;
    // The orifice size also keeps the decimal value of its text.
    QString PrefType::*decimalField = nullptr;
};

namespace PrefsValues {

// Both tabs' value controls, each tab in the order its controls are shown.
const std::vector<PrefsValueField>& fields();

struct EventName {
    FormEvent event;
    const char* name;
};
// The events a value control of that kind raises; each is bound to the
// handler <control>_<name>.
const std::vector<EventName>& eventsOf(PrefsValueField::Kind kind);

} // namespace PrefsValues
