#pragma once
// The Preferences window's form as data: the tab panel, the General,
// Pressurized, Non-Pressurized and Pipes tabs and the buttons below them,
// in the order the window creates its controls, and the table that binds
// control events to the window's handlers.

#include "ui/form/formtable.h"
#include "ui/prefswindow/prefslistbox.h"

#include <QByteArray>
#include <vector>

namespace PrefsForm {

// Every control of the window, the tab panel and its four tabs' controls
// and the buttons below them, in the order the window creates them.
std::vector<FormRow> rows();

// The rows' keys (FormRow::key()) in that order.
const std::vector<QString>& creationOrder();

// The settings of the three list boxes; throws KeyNotFoundException for another name.
PrefsListBox::Settings listSettings(const QString& list);

// Radio-button members the form turns on.
const std::vector<QString>& initiallyOn();

// The events of the three list boxes that the form factory has no kind for.
enum class ListEvent { CellTextChange, CellBackgroundPaint, CellKeyDown, DragRow, DragReorderRows, SortColumn };

// One event of one control bound to the window's handler <control>_<event>.
struct Binding {
    const char* control;
    int member; // radio-button member, -1 for other controls
    const char* event;
    QByteArray handler;

    QString key() const;
};
const std::vector<Binding>& bindings();

// "Action", "Change", ... as the factory's event; false for a list event.
bool formEventFor(const QString& event, FormEvent& out);
bool listEventFor(const QString& event, ListEvent& out);

} // namespace PrefsForm
