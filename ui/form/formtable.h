#pragma once
// A window's form as data: one row per control (name, kind, parent, window
// rectangle, caption in both unit wordings, initial properties, focus order,
// the project field it edits and its event bindings), and the factory that
// turns rows into widgets. Keeping the form as rows keeps every place and
// caption checkable without a screen.
//
// Rows are written with the builder methods:
//   FormRow("efTDH", ControlKind::TextField).in("gbSizePump").at(928, 404, 49, 19).text("0.0").tab(1)

#include "engine/core/errorreporting.h"
#include "engine/core/units.h"
#include "ui/form/windowcoords.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QPainter;
class QTreeWidgetItem;
class TabPanel;

enum class ControlKind {
    TabPanel,
    GroupBox,
    Label,       // FormLabel
    TextField,   // QLineEdit
    TextArea,    // QTextEdit
    Canvas,      // FormCanvas
    PopupMenu,   // QComboBox, not editable
    ComboBox,    // QComboBox, editable
    RadioButton, // QRadioButton
    CheckBox,    // QCheckBox
    PushButton,  // QPushButton
    BevelButton, // QPushButton that never takes the focus
    Listbox,     // QTreeWidget
    Separator,   // QFrame line
    HTMLViewer,  // QTextBrowser
};
QString kindName(ControlKind kind);

enum class FormEvent {
    Action,      // a button pressed; a radio button turned on, a check box toggled, by the user
    Change,      // a popup's or combo box's row chosen by the user; a list box's selection
    TextChange,  // an entry field's text edited by the user
    TextChanged, // a combo box's text edited by the user
    LostFocus,   // the user left the control (not for a dialog, menu or other window)
    KeyDown,     // a key; the handler returns true when it consumed it
    Paint,       // a canvas paints
    MouseDown,   // a canvas clicked; true when handled
    Open,        // the control opens with its window
    CancelLoad,  // a link is about to load; true cancels it
    DoubleClick, // a list box row double-clicked
    CellAction,  // a list box cell (check box) changed
    CellClick,   // a list box cell clicked, before the click changes it; true consumes it
    ExpandRow,   // a list box folder row opened
};

struct FormBinding {
    FormEvent event;
    QString handler; // the handler's name in the window's handler table
    QString module;  // the error context's module text for a failure in it
    // Reported under module, or as an unhandled exception.
    ErrorReportingProperties::FailurePolicy policy = ErrorReportingProperties::FailurePolicy::Report;
};

struct FormRow {
    FormRow(const char* name, ControlKind kind);

    QString name;
    ControlKind kind;
    int index = -1;    // member of a control array when >= 0
    QString parent;    // a group box or tab panel of the same form; empty: the window
    int page = 0;      // tab page from 1 when the parent is a tab panel
    QRect rect;        // window coordinates
    QString caption;   // the form's own wording (caption, text or tab captions)
    QString captionUS; // unit wording, for captions that carry a unit
    QString captionMetric;
    int tabIndex = 0;
    QString focusAfter;  // the sibling it follows in the focus chain, when not by tabIndex
    QString helpTag;     // the tip shown over the control; set at run time where empty
    QString items;       // initial items: rows split by "\r", heading columns by "\t"
    QString itemsUS;     // items that are unit values, by unit wording; same count in both,
    QString itemsMetric; // paired by position
    int listIndex = 0;   // the stored selection; popups filled later select nothing
    QString field;       // the saved project field the control edits, by its tag in the field table
    QString otherField;  // a second one (the lift of a non-pressurized system, the orifice size's text)
    QString result;      // the result member of the project record the control shows
    QString font;        // "System", "SmallSystem" or a family; empty: the kind's
    int textSize = 0;
    // A result's decimals in US and in metric units (a whole member shows as a whole number).
    int places = 1;
    int placesMetric = 1;
    // The help tag the window sets at run time, in the wording of the unit
    // system in force (no metric text: the US one in both), and the caption
    // that shows the same tag.
    QString tipUS;
    QString tipMetric;
    QString tipAlso;
    int align = -1; // labels 0 left, 1 centred, 2 right; fields 0 default, 1 left, 2 centred, 3 right
    std::optional<bool> visible, enabled, readOnly, multiline, bold, acceptTabs;
    int columns = 0;      // list boxes: column count (0: the kind's 2)
    QString columnWidths; // list boxes: "100" sets the first column
    std::optional<bool> heading, hierarchical, multiSelect;
    std::vector<FormBinding> events;

    // Builders.
    // clang-format off
    FormRow& member(int i) { index = i; return *this; }
    FormRow& in(const char* group) { parent = QString::fromUtf8(group); return *this; }
    FormRow& on(const char* panel, int pageFrom1) { parent = QString::fromUtf8(panel); page = pageFrom1; return *this; }
    FormRow& at(int left, int top, int width, int height) { rect = QRect(left, top, width, height); return *this; }
    FormRow& text(const char* t) { caption = QString::fromUtf8(t); return *this; }
    FormRow& units(const char* us, const char* metric) { captionUS = QString::fromUtf8(us); captionMetric = QString::fromUtf8(metric); return *this; }
    FormRow& tab(int i) { tabIndex = i; return *this; }
    FormRow& after(const char* sibling) { focusAfter = QString::fromUtf8(sibling); return *this; }
    FormRow& help(const char* tip) { helpTag = QString::fromUtf8(tip); return *this; }
    FormRow& list(const char* rows) { items = QString::fromUtf8(rows); return *this; }
    FormRow& unitItems(const char* us, const char* metric) { itemsUS = QString::fromUtf8(us); itemsMetric = QString::fromUtf8(metric); return *this; }
    FormRow& selected(int i) { listIndex = i; return *this; }
    FormRow& edits(const char* f, const char* other = nullptr) { field = QString::fromUtf8(f); otherField = other ? QString::fromUtf8(other) : QString(); return *this; }
    FormRow& shows(const char* member, int us = 1, int metric = 1) { result = QString::fromUtf8(member); places = us; placesMetric = metric; return *this; }
    FormRow& tips(const char* us, const char* metric = nullptr) { tipUS = QString::fromUtf8(us); tipMetric = metric ? QString::fromUtf8(metric) : QString(); return *this; }
    FormRow& tipAlsoOn(const char* otherCaption) { tipAlso = QString::fromUtf8(otherCaption); return *this; }
    FormRow& inFont(const char* f, int size = 0) { font = QString::fromUtf8(f); textSize = size; return *this; }
    FormRow& aligned(int a) { align = a; return *this; }
    FormRow& shown(bool v) { visible = v; return *this; }
    FormRow& enabledAs(bool v) { enabled = v; return *this; }
    FormRow& editable() { readOnly = false; return *this; }
    FormRow& readOnlyAs(bool v) { readOnly = v; return *this; }
    FormRow& lines(bool v) { multiline = v; return *this; }
    FormRow& boldAs(bool v) { bold = v; return *this; }
    FormRow& takesTabs() { acceptTabs = true; return *this; }
    // clang-format on
    FormRow& listStyle(int cols, bool withHeading, bool folders, bool severalRows, const char* widths)
    {
        columns = cols;
        heading = withHeading;
        hierarchical = folders;
        multiSelect = severalRows;
        columnWidths = QString::fromUtf8(widths);
        return *this;
    }
    FormRow& bind(FormEvent e, const char* handler, const char* module,
                  ErrorReportingProperties::FailurePolicy policy = ErrorReportingProperties::FailurePolicy::Report)
    {
        events.push_back({e, QString::fromUtf8(handler), QString::fromUtf8(module), policy});
        return *this;
    }

    // The caption in the wording of units: the unit wording when the row has
    // one, else the form's caption.
    QString captionFor(Units units) const;
    // "name" or "name(index)".
    QString key() const;
};

// What a handler receives: the control (for an array member, the member,
// whose "Index" property tells it apart) and the event's own arguments.
struct FormEventArgs {
    FormEventArgs(QWidget* member = nullptr) : control(member) {}

    QWidget* control;
    QString key;                     // KeyDown: the key as text
    QPainter* painter = nullptr;     // Paint
    QRect area;                      // Paint: the area to redraw
    QPoint pos;                      // MouseDown, CellClick: in the control's coordinates
    QTreeWidgetItem* item = nullptr; // list box row events
    int column = -1;                 // CellAction, CellClick
    QUrl url;                        // CancelLoad
};
// Returns the event's result where it has one (consumed, cancel), else false.
using FormHandler = std::function<bool(const FormEventArgs&)>;

// The key as text, as KeyDown handlers see it: the typed character, or the
// control character of one of the keys below.
QString formKeyText(const QKeyEvent& event);

// The control characters of formKeyText, by key.
namespace FormKey {
constexpr char16_t Enter = 3; // the old keypad Enter; Qt's Enter arrives as Return
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t Return = 13;
constexpr char16_t ArrowLeft = 28;
constexpr char16_t ArrowRight = 29;
constexpr char16_t ArrowUp = 30;
constexpr char16_t ArrowDown = 31;
constexpr char16_t Delete = 127;

// The key's code, or 0 for an event without a key.
inline char16_t code(const QString& keyText) { return keyText.isEmpty() ? u'\0' : keyText.at(0).unicode(); }
inline bool isArrow(char16_t code) { return code >= ArrowLeft && code <= ArrowDown; }
} // namespace FormKey

// Every control of one window, by name, and array members by name and index.
class FormControls {
public:
    struct Entry {
        FormRow row;
        QPointer<QWidget> widget;
    };

    // Throws when a plain name, or an array member's index, is taken.
    void add(const FormRow& row, QWidget* widget);

    // Nothing (nullptr) when absent.
    QWidget* find(const QString& name) const;
    QWidget* member(const QString& array, qint64 index) const;
    // Throws KeyNotFoundException when absent.
    QWidget& at(const QString& name) const;
    // Throws KeyNotFoundException when absent, IllegalCastException when of another class.
    template <typename T>
    T* as(const QString& name) const;

    // The row a control was made from; throws KeyNotFoundException for a stranger.
    const FormRow& rowOf(const QWidget* widget) const;
    const FormRow* rowFor(const QString& name, int index = -1) const;
    // Creation order.
    const std::vector<Entry>& entries() const { return m_entries; }
    // One more than the highest index of the array; 0 for none.
    qint64 nextIndex(const QString& array) const;

private:
    std::vector<Entry> m_entries;
    QHash<QString, std::size_t> m_byKey;
};

class FormFactory {
public:
    // root: the widget whose top-left is window coordinate (0, 0), and the
    // parent of rows without one.
    FormFactory(QWidget* root, FormControls& controls);

    // Handlers by the names rows bind to.
    void addHandler(const QString& name, const FormHandler& handler);
    bool hasHandler(const QString& name) const { return m_handlers.contains(name); }

    // A window whose controls of one kind need a class of their own (a
    // subclass of the kind's widget) makes them with maker.
    using Maker = std::function<QWidget*(const FormRow& row, QWidget* parent)>;
    void setMaker(ControlKind kind, const Maker& maker) { m_makers.insert(static_cast<int>(kind), maker); }

    // Creates one control in the form's order of steps: the widget, its
    // registration, its properties (none of which runs a handler), then its
    // event bindings. before(widget) runs between registration and
    // properties. Throws when the parent is missing or a handler is unknown;
    // controls made before stay.
    QWidget* create(const FormRow& row, const std::function<void(QWidget*)>& before = {});
    void createAll(const std::vector<FormRow>& rows);

    // A new member of a control array, made from the array's template row
    // (its first member) with the next index. Throws KeyNotFoundException for
    // an array without members.
    QWidget* createMember(const QString& array);

    // Rewrites the captions that carry a unit into the wording of units, and
    // refills the lists of unit values with that wording's items, keeping the
    // chosen row by position (none stays none). Runs no handler.
    void applyWording(Units units);
    // Orders the keyboard focus chain by each parent's tabIndex numbers,
    // containers before their children, tab pages in tab order.
    void applyFocusOrder();
    // The focus chain applyFocusOrder builds, as widgets.
    std::vector<QWidget*> focusChain() const;
    // Raises the Open event of every control bound to one, in creation order.
    void raiseOpenEvents();

    const WindowCoords& coords() const { return m_coords; }
    FormControls& controls() { return m_controls; }
    QWidget* root() const { return m_root; }

private:
    QWidget* parentWidgetFor(const FormRow& row, int& page) const;
    void applyProperties(QWidget* w, const FormRow& row);
    void bindEvents(QWidget* w, const FormRow& row);
    void appendChain(QWidget* container, std::vector<QWidget*>& chain) const;

    QWidget* m_root;
    FormControls& m_controls;
    WindowCoords m_coords;
    QHash<QString, FormHandler> m_handlers;
    QHash<int, Maker> m_makers;
    QHash<QString, FormRow> m_templates;
    std::vector<std::pair<QPointer<QWidget>, FormHandler>> m_openHandlers;
};

#include "engine/core/errors.h"

template <typename T>
T* FormControls::as(const QString& name) const
{
    QWidget& w = at(name);
    auto* typed = qobject_cast<T*>(&w);
    if (!typed)
        throw IllegalCastException(
            QStringLiteral("%1 is a %2").arg(name, QString::fromUtf8(w.metaObject()->className())));
    return typed;
}
