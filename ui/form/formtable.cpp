/*
 * Turns form rows into Qt widgets and wires their events to named handlers. FormControls records
 * each control under its key (its name, or name(index) for an array member), keeping creation
 * order. For each row, FormFactory finds the parent, makes the widget (a registered maker or the
 * default for the kind) and records it, then applies font, place and per-kind settings, and only
 * then binds events. Key, focus and list-click events go through one shared filter per object.
 * Open handlers are held until raiseOpenEvents runs. applyWording and applyFocusOrder work over
 * all recorded controls afterwards.
 */
#include "ui/form/formtable.h"
#include "ui/form/newsbrowser.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "ui/form/formfonts.h"
#include "ui/form/formpopup.h"
#include "ui/form/formwidgets.h"
#include "ui/form/numericinput.h"
#include "ui/form/tabpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

QString kindName(ControlKind kind)
{
    // Gives the enum's own spelling. A value outside the listed cases gives an empty string.
    switch (kind) {
    case ControlKind::TabPanel: return QStringLiteral("TabPanel");
    case ControlKind::GroupBox: return QStringLiteral("GroupBox");
    case ControlKind::Label: return QStringLiteral("Label");
    case ControlKind::TextField: return QStringLiteral("TextField");
    case ControlKind::TextArea: return QStringLiteral("TextArea");
    case ControlKind::Canvas: return QStringLiteral("Canvas");
    case ControlKind::PopupMenu: return QStringLiteral("PopupMenu");
    case ControlKind::ComboBox: return QStringLiteral("ComboBox");
    case ControlKind::RadioButton: return QStringLiteral("RadioButton");
    case ControlKind::CheckBox: return QStringLiteral("CheckBox");
    case ControlKind::PushButton: return QStringLiteral("PushButton");
    case ControlKind::BevelButton: return QStringLiteral("BevelButton");
    case ControlKind::Listbox: return QStringLiteral("Listbox");
    case ControlKind::Separator: return QStringLiteral("Separator");
    case ControlKind::HTMLViewer: return QStringLiteral("HTMLViewer");
    }
    return {};
}

FormRow::FormRow(const char* n, ControlKind k) : name(QString::fromUtf8(n)), kind(k) {}

QString FormRow::captionFor(Units units) const
{
    // A row with no US caption uses one caption for both unit systems. Otherwise the units pick
    // between captionMetric and captionUS.
    if (captionUS.isEmpty())
        return caption;
    return isMetric(units) ? captionMetric : captionUS;
}

// For example, name "Zone" with index 2 gives "Zone(2)". Any negative index marks a lone control,
// keyed by its bare name.
QString FormRow::key() const { return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index); }

QString formKeyText(const QKeyEvent& event)
{
    // Named keys map to single FormKey characters, so handlers compare one character whichever of
    // Return/Enter or Tab/Backtab was pressed. Other keys pass their typed text, which is empty
    // for keys that type nothing.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(FormKey::Return));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(FormKey::Tab));
    case Qt::Key_Backspace: return QString(QChar(FormKey::Backspace));
    case Qt::Key_Delete: return QString(QChar(FormKey::Delete));
    case Qt::Key_Left: return QString(QChar(FormKey::ArrowLeft));
    case Qt::Key_Right: return QString(QChar(FormKey::ArrowRight));
    case Qt::Key_Up: return QString(QChar(FormKey::ArrowUp));
    case Qt::Key_Down: return QString(QChar(FormKey::ArrowDown));
    default: return event.text();
    }
}

// ---- FormControls

void FormControls::add(const FormRow& row, QWidget* widget)
{
    const QString key = row.key();
    // A name is either a lone control or an array, never both. Adding "A" when "A(0)" exists
    // throws, and so does adding "A(1)" when "A" exists, just as a repeated key does.
    if (m_byKey.contains(key) || (row.index < 0 && m_byKey.contains(row.name + QStringLiteral("(0)"))) ||
        (row.index >= 0 && m_byKey.contains(row.name)))
        throw RuntimeException(QStringLiteral("The form has %1 twice").arg(key));
    // Entries are only ever appended, so the position stored in the map stays valid.
    m_byKey.insert(key, m_entries.size());
    m_entries.push_back({row, widget});
}

QWidget* FormControls::find(const QString& name) const
{
    const auto it = m_byKey.constFind(name);
    return it == m_byKey.cend() ? nullptr : m_entries[*it].widget.data();
}

QWidget* FormControls::member(const QString& array, qint64 index) const
{
    // A negative index returns nullptr without a lookup, so ControlArray::lookup(-1) finds no
    // member.
    if (index < 0)
        return nullptr;
    return find(QStringLiteral("%1(%2)").arg(array).arg(index));
}

QWidget& FormControls::at(const QString& name) const
{
    QWidget* w = find(name);
    if (!w)
        throw KeyNotFoundException(QStringLiteral("No control named %1").arg(name));
    return *w;
}

const FormRow& FormControls::rowOf(const QWidget* widget) const
{
    // A linear scan over every entry. An unknown widget throws instead of returning null, so
    // callers pass only controls this form made.
    for (const Entry& e : m_entries) {
        if (e.widget == widget)
            return e.row;
    }
    throw KeyNotFoundException(
        QStringLiteral("%1 is not a control of the form").arg(widget ? widget->objectName() : QString()));
}

const FormRow* FormControls::rowFor(const QString& name, int index) const
{
    // Builds the same key shape as FormRow::key, so rowFor("Zone", 2) finds the row stored as
    // "Zone(2)". Returns null when there is none.
    const auto it = m_byKey.constFind(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    return it == m_byKey.cend() ? nullptr : &m_entries[*it].row;
}

qint64 FormControls::nextIndex(const QString& array) const
{
    // This is one past the highest member index, not a count of members. With members 0 and 3 it
    // gives 4, and an unknown array gives 0. ControlArray::count and createMember both rely on it.
    qint64 next = 0;
    for (const Entry& e : m_entries) {
        if (e.row.index >= 0 && e.row.name == array)
            next = std::max<qint64>(next, e.row.index + 1);
    }
    return next;
}

// ---- event plumbing

namespace {

// Key, focus and list-box click events reach handlers through one filter per control.
class EventFilter final : public QObject {
public:
    // Parented to the filtered object, so it is destroyed along with that object.
    explicit EventFilter(QObject* parent) : QObject(parent) {}

    // Handlers of each kind run in the order their events were bound.
    std::vector<std::function<bool(QKeyEvent&)>> keyDown;
    std::vector<std::function<void()>> lostFocus;
    std::vector<std::function<bool(QMouseEvent&)>> mouseDown;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto& key = static_cast<QKeyEvent&>(*event);
            // Select all, paste, undo and the like are never the filters' to refuse.
            if (NumericInput::isEditingKey(key))
                return false;
            // The handler is called before the || is evaluated, so every handler still runs after
            // one of them has consumed the key. The key is swallowed if any handler returned true.
            bool consumed = false;
            for (auto& h : keyDown)
                consumed = h(key) || consumed;
            return consumed;
        }
        case QEvent::FocusOut: {
            // A dialog, a menu or another window taking the focus is not
            // the user leaving the field.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && why != Qt::MenuBarFocusReason) {
                for (auto& h : lostFocus)
                    h();
            }
            // Focus loss is always passed on, so the widget still handles it itself.
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto& mouse = static_cast<QMouseEvent&>(*event);
            // As with keys: every mouse handler runs, and the press is swallowed if any of them
            // returned true.
            bool consumed = false;
            for (auto& h : mouseDown)
                consumed = h(mouse) || consumed;
            return consumed;
        }
        default: return false;
        }
    }
};

EventFilter& filterOf(QObject* target)
{
    // The filter is kept on the object as a dynamic property, so several events bound to one
    // object share one filter and one installEventFilter call.
    static const char* const kProperty = "tarvoselFormFilter";
    if (auto* existing = target->property(kProperty).value<QObject*>())
        return *static_cast<EventFilter*>(existing);
    auto* filter = new EventFilter(target);
    target->installEventFilter(filter);
    target->setProperty(kProperty, QVariant::fromValue<QObject*>(filter));
    return *filter;
}

// The control an event is bound to, as the class that raises it.
template <typename T>
T* raiser(QWidget* w, const FormRow& row, const char* event)
{
    // qobject_cast gives null for a widget of another class. For example, binding Paint to a text
    // field throws with the row's key and the event name.
    auto* typed = qobject_cast<T*>(w);
    if (!typed)
        throw UnsupportedFormatException(QStringLiteral("%1 has no %2 event").arg(row.key(), QLatin1String(event)));
    return typed;
}

// A list box signal about one cell, passed on with its row and column.
template <typename Signal, typename Call>
void connectCell(QTreeWidget* list, Signal signal, Call call)
{
    // The list is the connection's context, so the lambda is dropped when the list is destroyed.
    QObject::connect(list, signal, list, [call, list](QTreeWidgetItem* item, int column) {
        FormEventArgs args{list};
        args.item = item;
        args.column = column;
        call(args);
    });
}

Qt::Alignment fieldAlignment(int align)
{
    // Row alignment codes: 2 centres, 3 right-aligns, and anything else (including 0, 1 or
    // negative) left-aligns. All of them centre vertically.
    switch (align) {
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString kindFont(ControlKind kind)
{
    // These kinds default to the standard "System" font and every other kind to "SmallSystem",
    // unless the row names a font.
    switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
    case ControlKind::Listbox:
    case ControlKind::TabPanel: return QStringLiteral("System");
    default: return QStringLiteral("SmallSystem");
    }
}

QWidget* makeWidget(ControlKind kind, QWidget* parent)
{
    // PopupMenu and ComboBox both make a QComboBox, told apart later by whether it is editable.
    // PushButton and BevelButton both make a QPushButton.
    switch (kind) {
    case ControlKind::TabPanel: return new TabPanel(parent);
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::Label: return new FormLabel(parent);
    case ControlKind::TextField: return new QLineEdit(parent);
    case ControlKind::TextArea: return new QTextEdit(parent);
    case ControlKind::Canvas: return new FormCanvas(parent);
    case ControlKind::PopupMenu:
    case ControlKind::ComboBox: return new QComboBox(parent);
    case ControlKind::RadioButton: return new QRadioButton(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::PushButton:
    case ControlKind::BevelButton: return new QPushButton(parent);
    case ControlKind::Listbox: return new QTreeWidget(parent);
    case ControlKind::Separator: return new QFrame(parent);
    case ControlKind::HTMLViewer: return new NewsBrowser(parent);
    }
    throw UnsupportedFormatException(QStringLiteral("Unknown control kind"));
}

// What each kind of control takes from its row, beyond font, place and tip.
void setUpTabPanel(TabPanel* panel, const FormRow& row)
{
    // Tab captions are separated by carriage returns; for example, "Input\rResults" gives two
    // tabs.
    panel->setTabs(row.items.split(QLatin1Char('\r')));
    panel->setSmallTabs(true);
    // The stored tab is clamped into range, so -1 selects the first tab and a number past the end
    // selects the last.
    panel->setValue(std::clamp(row.listIndex, 0, panel->count() - 1));
}

void setUpLabel(FormLabel* label, const FormRow& row)
{
    label->setText(row.caption);
    // A negative align means none was given, and labels then centre (2). Text fields and editable
    // boxes default to right (3) instead.
    label->setTextAlign(row.align < 0 ? 2 : row.align);
    label->setMultiline(row.multiline.value_or(true));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

void setUpTextField(QLineEdit* field, const FormRow& row)
{
    field->setText(row.caption);
    // A text field is read-only unless its row sets readOnly to false. A row that says nothing
    // therefore makes a result field.
    field->setReadOnly(row.readOnly.value_or(true));
    field->setAlignment(fieldAlignment(row.align < 0 ? 3 : row.align));
    // Puts the cursor at the start so long text shows its beginning rather than its end.
    field->setCursorPosition(0);
    // Result fields can be clicked to copy from, but Tab passes them by:
    // the keyboard walks the inputs only.
    if (field->isReadOnly())
        field->setFocusPolicy(Qt::ClickFocus);
}

void setUpTextArea(QTextEdit* area, const FormRow& row)
{
    area->setPlainText(row.caption);
    area->setReadOnly(row.readOnly.value_or(false));
    // Tab moves the focus out of the area unless the row asks for tabs to be typed.
    area->setTabChangesFocus(!row.acceptTabs.value_or(false));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
}

void setUpComboBox(QComboBox* box, const FormRow& row)
{
    // PopupMenu rows make a fixed list and ComboBox rows an editable one. NoInsert and no
    // completer mean typing never adds rows or completes from them.
    const bool editable = row.kind == ControlKind::ComboBox;
    box->setEditable(editable);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->lineEdit()->setAlignment(fieldAlignment(row.align < 0 ? 3 : row.align));
    }
    if (!row.items.isEmpty())
        box->addItems(row.items.split(QLatin1Char('\r')));
    // A popup created empty selects nothing whatever its stored index;
    // one with items takes the stored index when it names a row.
    box->setCurrentIndex(row.listIndex >= 0 && row.listIndex < box->count() ? row.listIndex : -1);
    if (editable)
        box->setEditText(row.caption);
}

void setUpPushButton(QPushButton* button, const FormRow& row)
{
    button->setText(row.caption);
    // Neither flag is set, so pressing Return in a field never presses a button on the form's
    // behalf.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (row.kind == ControlKind::BevelButton)
        button->setFocusPolicy(Qt::NoFocus); // pressing it leaves the focus where it was
}

void setUpListbox(QTreeWidget* list, const FormRow& row)
{
    // When the row gives none, the list has 2 columns and a 100 px first column. columnWidths is
    // read as one whole number, and text that does not parse gives 0, which leaves the first
    // column at Qt's width.
    const int columns = row.columns > 0 ? row.columns : 2;
    list->setColumnCount(columns);
    const bool heading = row.heading.value_or(true);
    list->setHeaderHidden(!heading);
    // Headings come from the items split on tabs, for example "Zone\tFlow". With headings off, the
    // items are not used here.
    if (heading && !row.items.isEmpty())
        list->setHeaderLabels(row.items.split(QLatin1Char('\t')));
    const int first = row.columnWidths.isNull() ? 100 : row.columnWidths.toInt();
    if (columns > 1 && first > 0)
        list->setColumnWidth(0, first);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    // A flat list hides the expand decoration and its rows cannot be expanded.
    if (!row.hierarchical.value_or(false))
        list->setRootIsDecorated(false);
    list->setItemsExpandable(row.hierarchical.value_or(false));
    list->setSelectionMode(row.multiSelect.value_or(false) ? QAbstractItemView::ExtendedSelection
                                                           : QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
}

void setUpKind(QWidget* w, const FormRow& row)
{
    switch (row.kind) {
    case ControlKind::TabPanel: setUpTabPanel(static_cast<TabPanel*>(w), row); break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(w)->setTitle(row.caption);
        w->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::Label: setUpLabel(static_cast<FormLabel*>(w), row); break;
    case ControlKind::TextField: setUpTextField(static_cast<QLineEdit*>(w), row); break;
    case ControlKind::TextArea: setUpTextArea(static_cast<QTextEdit*>(w), row); break;
    case ControlKind::Canvas: w->setFocusPolicy(Qt::NoFocus); break;
    case ControlKind::PopupMenu:
    case ControlKind::ComboBox: setUpComboBox(static_cast<QComboBox*>(w), row); break;
    case ControlKind::RadioButton: {
        auto* radio = static_cast<QRadioButton*>(w);
        radio->setText(row.caption);
        radio->setChecked(false);
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(w);
        box->setText(row.caption);
        box->setChecked(false);
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::BevelButton: setUpPushButton(static_cast<QPushButton*>(w), row); break;
    case ControlKind::Listbox: setUpListbox(static_cast<QTreeWidget*>(w), row); break;
    case ControlKind::Separator: {
        auto* line = static_cast<QFrame*>(w);
        // The rectangle's shape chooses the line's direction. For example, 200x2 gives a
        // horizontal line and 2x200 a vertical one; a square counts as horizontal.
        line->setFrameShape(row.rect.width() >= row.rect.height() ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFocusPolicy(Qt::NoFocus);
        break;
    }
    case ControlKind::HTMLViewer: {
        auto* view = static_cast<QTextBrowser*>(w);
        // Every link goes through the CancelLoad binding first.
        view->setOpenLinks(false);
        view->setOpenExternalLinks(false);
        break;
    }
    }
}

// How each event of a control reaches its handler; Open is raised by the
// factory itself.
using EventCall = std::function<bool(const FormEventArgs&)>;

void connectAction(QWidget* w, const FormRow& row, const EventCall& call)
{
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        // Only the button the user turned on acts; the one turned
        // off by it, and buttons set from code, stay silent.
        QObject::connect(radio, &QRadioButton::clicked, radio, [call, radio] {
            if (radio->isChecked())
                call({radio});
        });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QObject::connect(button, &QPushButton::clicked, button, [call, button] { call({button}); });
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QObject::connect(box, &QCheckBox::clicked, box, [call, box] { call({box}); });
    } else {
        throw UnsupportedFormatException(QStringLiteral("%1 has no Action event").arg(row.key()));
    }
}

void connectChange(QWidget* w, const FormRow& row, const EventCall& call)
{
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        // activated is emitted only for the user's choice, so rows chosen from code, as ComboPopup
        // does, raise no Change event.
        QObject::connect(box, &QComboBox::activated, box, [call, box] { call({box}); });
    } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
        QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [call, list] { call({list}); });
    } else {
        throw UnsupportedFormatException(QStringLiteral("%1 has no Change event").arg(row.key()));
    }
}

void connectCanvas(FormCanvas* canvas, FormEvent event, const EventCall& call)
{
    // Paint ignores the handler's result. MouseDown passes it back to the canvas.
    if (event == FormEvent::Paint) {
        canvas->onPaint = [call, canvas](QPainter& painter, const QRect& area) {
            // A failure while painting is reported once the paint is over.
            const ErrorReportingProperties::PaintScope painting;
            FormEventArgs args{canvas};
            args.painter = &painter;
            args.area = area;
            call(args);
        };
    } else {
        canvas->onMouseDown = [call, canvas](QPoint pos) {
            FormEventArgs args{canvas};
            args.pos = pos;
            return call(args);
        };
    }
}

void connectCellClick(QTreeWidget* list, const EventCall& call)
{
    // Seen on the viewport, before the list acts on the click.
    filterOf(list->viewport()).mouseDown.push_back([call, list](QMouseEvent& mouse) {
        const QPoint pos = mouse.position().toPoint();
        QTreeWidgetItem* item = list->itemAt(pos);
        // A press on empty space below the rows has no item, so it returns false and the list
        // handles it as usual.
        if (!item)
            return false;
        FormEventArgs args{list};
        args.item = item;
        args.column = list->columnAt(pos.x());
        args.pos = pos;
        // Returning true swallows the press before the list acts on it.
        return call(args);
    });
}

void connectEvent(QWidget* w, const FormRow& row, FormEvent event, const EventCall& call)
{
    // The closures held by the filter keep a guarded pointer. LostFocus calls its handler only
    // while the control still exists.
    QPointer<QWidget> self(w);
    switch (event) {
    case FormEvent::Action: connectAction(w, row, call); break;
    case FormEvent::Change: connectChange(w, row, call); break;
    case FormEvent::TextChange: {
        auto* field = raiser<QLineEdit>(w, row, "TextChange");
        // textEdited rather than textChanged, so only typing raises TextChange; setText from code
        // does not.
        QObject::connect(field, &QLineEdit::textEdited, field, [call, field] { call({field}); });
        break;
    }
    case FormEvent::TextChanged: {
        auto* box = raiser<QComboBox>(w, row, "TextChanged");
        if (!box->lineEdit())
            throw UnsupportedFormatException(QStringLiteral("%1 is not editable").arg(row.key()));
        // Connected on the inner line edit but with the box as context and argument, so the
        // handler receives the combo box.
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [call, box] { call({box}); });
        break;
    }
    case FormEvent::LostFocus:
        filterOf(w).lostFocus.push_back([call, self] {
            if (self)
                call({self});
        });
        break;
    case FormEvent::KeyDown:
        filterOf(w).keyDown.push_back([call, self](QKeyEvent& key) {
            FormEventArgs args{self};
            args.key = formKeyText(key);
            return call(args);
        });
        break;
    case FormEvent::Paint: connectCanvas(raiser<FormCanvas>(w, row, "Paint"), event, call); break;
    case FormEvent::MouseDown: connectCanvas(raiser<FormCanvas>(w, row, "MouseDown"), event, call); break;
    // Open bindings are kept apart by bindEvents and never reach this switch.
    case FormEvent::Open: break;
    case FormEvent::CancelLoad: {
        auto* view = raiser<QTextBrowser>(w, row, "CancelLoad");
        QObject::connect(view, &QTextBrowser::anchorClicked, view, [call, view](const QUrl& url) {
            FormEventArgs args{view};
            args.url = url;
            // A handler returning true cancels the load. Returning false lets the viewer load the
            // URL itself.
            if (!call(args))
                view->setSource(url);
        });
        break;
    }
    case FormEvent::DoubleClick:
        connectCell(raiser<QTreeWidget>(w, row, "DoubleClick"), &QTreeWidget::itemDoubleClicked, call);
        break;
    case FormEvent::CellAction:
        // CellAction is raised from itemChanged, together with the changed column.
        connectCell(raiser<QTreeWidget>(w, row, "CellAction"), &QTreeWidget::itemChanged, call);
        break;
    case FormEvent::CellClick: connectCellClick(raiser<QTreeWidget>(w, row, "CellClick"), call); break;
    case FormEvent::ExpandRow: {
        auto* list = raiser<QTreeWidget>(w, row, "ExpandRow");
        QObject::connect(list, &QTreeWidget::itemExpanded, list, [call, list](QTreeWidgetItem* item) {
            FormEventArgs args{list};
            args.item = item;
            call(args);
        });
        break;
    }
    }
}

} // namespace

// ---- FormFactory

FormFactory::FormFactory(QWidget* root, FormControls& controls) : m_root(root), m_controls(controls), m_coords(root) {}

void FormFactory::addHandler(const QString& name, const FormHandler& handler) { m_handlers.insert(name, handler); }

QWidget* FormFactory::parentWidgetFor(const FormRow& row, int& page) const
{
    // page comes back as 0 for the content area or a panel's own surface, or as the 1-based tab
    // page. Page 2, for example, places the control on panel->page(1). The parent must already
    // exist, or at() throws, so rows must list parents before their children.
    page = 0;
    if (row.parent.isEmpty())
        return m_root;
    QWidget& parent = m_controls.at(row.parent);
    if (auto* panel = qobject_cast<TabPanel*>(&parent)) {
        if (row.page < 1)
            return panel; // on the panel itself, on no page
        page = row.page;
        return panel->page(row.page - 1);
    }
    // A control inside a group box carries the group box's page.
    page = m_controls.rowOf(&parent).page;
    return &parent;
}

QWidget* FormFactory::create(const FormRow& row, const std::function<void(QWidget*)>& before)
{
    int page = 0;
    QWidget* parent = parentWidgetFor(row, page);
    // A maker registered for the kind takes the place of makeWidget.
    const auto maker = m_makers.constFind(static_cast<int>(row.kind));
    QWidget* w = maker != m_makers.cend() ? (*maker)(row, parent) : makeWidget(row.kind, parent);
    w->setObjectName(row.name);
    // ControlArray::indexOf reads this property back to tell members apart.
    if (row.index >= 0)
        w->setProperty("Index", qint64(row.index));
    // The stored copy carries the resolved page, so controls inside a group box on page 3 also
    // record page 3.
    FormRow stored = row;
    stored.page = page;
    m_controls.add(stored, w);
    // The first member made becomes the template. Members made later, including those from
    // createMember, never replace it.
    if (row.index >= 0 && !m_templates.contains(row.name))
        m_templates.insert(row.name, stored);
    // before runs once the control is recorded but before its properties and events.
    if (before)
        before(w);
    // Properties are applied before events are bound, so setting checks, text and chosen rows
    // during setup runs no handler.
    applyProperties(w, stored);
    bindEvents(w, stored);
    return w;
}

void FormFactory::createAll(const std::vector<FormRow>& rows)
{
    for (const FormRow& row : rows)
        create(row);
}

// The new member copies the template row, including its rectangle and event bindings, so it first
// sits at the template's place. For example, with members 0 to 2 the new one gets index 3.
QWidget* FormFactory::createMember(const QString& array)
{
    const auto it = m_templates.constFind(array);
    if (it == m_templates.cend())
        throw KeyNotFoundException(QStringLiteral("No control array named %1").arg(array));
    FormRow row = *it;
    row.index = static_cast<int>(m_controls.nextIndex(array));
    return create(row);
}

void FormFactory::applyProperties(QWidget* w, const FormRow& row)
{
    // Only group boxes default to bold. Canvases and separators take no font.
    const bool bold = row.bold.value_or(row.kind == ControlKind::GroupBox);
    const QString family = row.font.isEmpty() ? kindFont(row.kind) : row.font;
    if (row.kind != ControlKind::Canvas && row.kind != ControlKind::Separator)
        w->setFont(formFont(family, row.textSize, bold));
    m_coords.place(w, row.rect);
    w->setToolTip(row.helpTag);
    setUpKind(w, row);

    // Canvases start hidden unless their row sets visible; every other kind starts visible.
    const bool visible = row.visible.value_or(row.kind != ControlKind::Canvas);
    w->setEnabled(row.enabled.value_or(true));
    // A visible control shows with its page; one made after its window is
    // already on screen must be shown itself.
    if (!visible)
        w->hide();
    else if (w->parentWidget() && w->parentWidget()->isVisible())
        w->show();
}

void FormFactory::bindEvents(QWidget* w, const FormRow& row)
{
    for (const FormBinding& b : row.events) {
        // Handlers must be added with addHandler before the rows are created, because an unknown
        // handler name throws here.
        const auto found = m_handlers.constFind(b.handler);
        if (found == m_handlers.cend())
            throw KeyNotFoundException(QStringLiteral("No handler %1 for %2").arg(b.handler, row.key()));
        const FormHandler handler = *found;
        // Copied so the closure no longer depends on the row it came from.
        const QString module = b.module;
        const auto policy = b.policy;
        // Every event runs guarded: a failure is reported with the handler's
        // module text (or as unhandled, as the row chose) and never crosses
        // Qt's event loop.
        auto call = [handler, module, policy](const FormEventArgs& args) -> bool {
            return ErrorReportingProperties::guarded(policy, module, false,
                                                     [&](std::int64_t&) { return handler(args); });
        };
        QPointer<QWidget> self(w);

        if (b.event == FormEvent::Open)
            m_openHandlers.emplace_back(self, [call](const FormEventArgs& args) { return call(args); });
        else
            connectEvent(w, row, b.event, call);
    }
}

void FormFactory::raiseOpenEvents()
{
    // Iterates a copy, so an Open handler that creates controls (and so adds Open handlers) cannot
    // disturb the loop. Handlers are not cleared, so a second call runs them all again.
    const auto pending = m_openHandlers;
    for (const auto& [widget, handler] : pending) {
        if (widget)
            handler({widget.data()});
    }
}

void FormFactory::applyWording(Units units)
{
    for (const FormControls::Entry& e : m_controls.entries()) {
        if (!e.widget)
            continue;
        // Only rows with a US item list are unit lists, and each must be a combo box, or
        // checkedRef rejects it. The choice is kept by position, so both lists need their rows in
        // matching order. A position past the new list's end becomes no choice.
        if (!e.row.itemsUS.isEmpty()) {
            QComboBox& box = checkedRef(qobject_cast<QComboBox*>(e.widget.data()), "list of unit values");
            ComboPopup list(&box);
            const int chosen = box.currentIndex();
            list.removeAllRows();
            list.addRows((isMetric(units) ? e.row.itemsMetric : e.row.itemsUS).split(QLatin1Char('\r')));
            list.selectFromCode(chosen);
        }
        if (e.row.captionUS.isEmpty())
            continue;
        const QString text = e.row.captionFor(units);
        // Only QLabel, QGroupBox and QAbstractButton controls get the new caption; any other
        // widget keeps its text.
        if (auto* label = qobject_cast<QLabel*>(e.widget.data()))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(e.widget.data()))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(e.widget.data()))
            button->setText(text);
    }
}

void FormFactory::appendChain(QWidget* container, std::vector<QWidget*>& chain) const
{
    // order is the entry's position in creation order. It breaks ties between equal tab indexes.
    struct Child {
        QWidget* widget;
        const FormRow* row;
        std::size_t order;
    };
    std::vector<Child> children;
    const auto& entries = m_controls.entries();
    // Only controls recorded in m_controls whose direct parent is the container take part. Their
    // own contents are walked further down.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QWidget* w = entries[i].widget;
        if (w && w->parentWidget() == container)
            children.push_back({w, &entries[i].row, i});
    }
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return a.row->tabIndex != b.row->tabIndex ? a.row->tabIndex < b.row->tabIndex : a.order < b.order;
    });
    // A control placed after a named sibling, when its number alone would put
    // it out of the reading order.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const QString& after = children[i].row->focusAfter;
        if (after.isEmpty())
            continue;
        // For example, with order A B C where C names A, C is taken out and put back after A,
        // giving A C B. A named sibling outside this container leaves the control where it was.
        const auto target =
            std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.row->name == after; });
        if (target == children.end())
            continue;
        const Child moving = children[i];
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        // Searched again because erasing can shift the target's position.
        const auto again =
            std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.row->name == after; });
        children.insert(again + 1, moving);
    }
    for (const Child& c : children) {
        // A control without Tab focus is left out of the chain, but a panel's or group box's
        // contents are still walked. A tab panel adds its tab bar, then each page in order.
        if (c.widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(c.widget);
        if (auto* panel = qobject_cast<TabPanel*>(c.widget)) {
            chain.push_back(panel->tabBar());
            for (int p = 0; p < panel->count(); ++p)
                appendChain(panel->page(p), chain);
        } else if (qobject_cast<QGroupBox*>(c.widget)) {
            appendChain(c.widget, chain);
        }
    }
}

std::vector<QWidget*> FormFactory::focusChain() const
{
    std::vector<QWidget*> chain;
    appendChain(m_root, chain);
    return chain;
}

void FormFactory::applyFocusOrder()
{
    const std::vector<QWidget*> chain = focusChain();
    // Links each control to the next in turn. A chain of fewer than two controls changes nothing.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
