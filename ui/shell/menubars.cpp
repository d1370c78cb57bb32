/*
 * Builds the main and help menu bars from tables of named entries, and lets windows find, bind and
 * enable items by those names. Each constructor adds its top menus, submenus and entries by name,
 * then binds the shared editing commands. A name must exist before anything is added under it or
 * bound to it. Object names are the only index: item and menu search the bar's children for them.
 * Bindings are kept per name so a later bind replaces an earlier one, and updateEnabling
 * re-enables everything before the holding window's hook disables what it must.
 */
#include "ui/shell/menubars.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "ui/form/numericinput.h"
#include "ui/shell/helpmenu.h"
#include "ui/shell/wsplash.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

// Qt's portable text reads "Ctrl" as the command key on macOS and as Ctrl elsewhere, so
// "Cmd+Shift+S" becomes "Ctrl+Shift+S" and works on both. Empty text gives an empty sequence,
// which clears any shortcut.
QKeySequence menuShortcut(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString portable = text;
    portable.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

NamedMenuBar::NamedMenuBar() = default;

NamedMenuBar::~NamedMenuBar() = default;

QAction* NamedMenuBar::item(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Menus are looked up first because a menu and its menuAction carry the same name; the action
    // answered is the one that stands for the menu in its parent.
    if (QMenu* found = menu(name))
        return found->menuAction();
    return findChild<QAction*>(name);
}

QMenu* NamedMenuBar::menu(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return findChild<QMenu*>(name);
}

void NamedMenuBar::bind(const QString& name, QObject* context, std::function<bool()> handler)
{
    QAction* action = item(name);
    if (!action)
        throw KeyNotFoundException(QStringLiteral("No menu item named ") + name);
    // Binding a name again first cuts the old connection, so only the newest handler runs.
    if (auto old = m_bindings.find(name); old != m_bindings.end())
        disconnect(old->second);
    const QString module = QStringLiteral("MH-") + name;
    // The handler's bool result is dropped. The connection is stored under the name so it can be
    // replaced and checked by isBound.
    m_bindings[name] =
        connectGuarded(action, &QAction::triggered, context, module, [handler = std::move(handler)] { handler(); });
}

bool NamedMenuBar::isBound(const QString& name) const
{
    const auto found = m_bindings.find(name);
    return found != m_bindings.end() && static_cast<bool>(found->second);
}

void NamedMenuBar::updateEnabling()
{
    // findChildren searches recursively, so this reaches every entry, submenu action and separator
    // of every menu. Help items decide their own state instead of being forced on.
    for (QAction* action : findChildren<QAction*>()) {
        if (auto* helpItem = qobject_cast<HelpMenu*>(action))
            helpItem->Event_EnableMenu();
        else
            action->setEnabled(true);
    }
    // m_hookContext is a QPointer, so after the hook's window is destroyed the hook no longer runs
    // and every item stays enabled.
    if (m_hook && m_hookContext)
        m_hook(*this);
}

void NamedMenuBar::setEnablingHook(QObject* context, std::function<void(NamedMenuBar&)> hook)
{
    m_hookContext = context;
    m_hook = std::move(hook);
}

void NamedMenuBar::detachFrom(QMainWindow* window)
{
    // Only the window that actually holds the bar can release it; nullptr or any other window does
    // nothing.
    if (!window || parentWidget() != window)
        return;
    // The window's layout forgets its menu bar when the bar leaves it.
    setParent(nullptr);
}

void NamedMenuBar::installOn(QMainWindow* window)
{
    // setMenuBar reparents the bar to the window, which owns it from then on.
    window->setMenuBar(this);
    // Leaving the last window hid it; it shows with the new one.
    show();
}

QMenu* NamedMenuBar::addTopMenu(const QString& name, const QString& caption)
{
    auto* created = new QMenu(caption, this);
    created->setObjectName(name);
    // The action gets the same name so item finds the menu either way. NoRole stops the platform
    // from moving it out of its place.
    created->menuAction()->setObjectName(name);
    created->menuAction()->setMenuRole(QAction::NoRole);
    // Enabling is refreshed whenever a top menu is about to open. This also covers its submenus,
    // because updateEnabling walks the whole bar.
    connectGuarded(created, &QMenu::aboutToShow, this, QStringLiteral("EnableMenuItems"), [this] { updateEnabling(); });
    addMenu(created);
    return created;
}

QAction* NamedMenuBar::addEntry(const QString& parentName, const QString& name, const QString& caption,
                                const QString& shortcut, MenuItemKind kind)
{
    // The parent must already exist, so a table has to add a submenu before its entries.
    QMenu* parent = menu(parentName);
    if (!parent)
        throw KeyNotFoundException(QStringLiteral("No menu named ") + parentName);
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    // The caption "-" makes a line; the style would print the "-" beside it.
    if (caption == QLatin1String("-")) {
        action->setSeparator(true);
        action->setText(QString());
    }
    action->setShortcut(menuShortcut(shortcut));
    // These roles let the platform move Quit, Preferences and application entries into its own
    // application menu. Plain keeps the entry where the table puts it.
    switch (kind) {
    case MenuItemKind::Plain: action->setMenuRole(QAction::NoRole); break;
    case MenuItemKind::Quit: action->setMenuRole(QAction::QuitRole); break;
    case MenuItemKind::Preferences: action->setMenuRole(QAction::PreferencesRole); break;
    case MenuItemKind::ApplicationMenu: action->setMenuRole(QAction::ApplicationSpecificRole); break;
    }
    parent->addAction(action);
    return action;
}

QMenu* NamedMenuBar::addSubmenu(const QString& parentName, const QString& name, const QString& caption)
{
    QMenu* parent = menu(parentName);
    if (!parent)
        throw KeyNotFoundException(QStringLiteral("No menu named ") + parentName);
    auto* created = new QMenu(caption, parent);
    created->setObjectName(name);
    created->menuAction()->setObjectName(name);
    created->menuAction()->setMenuRole(QAction::NoRole);
    parent->addMenu(created);
    return created;
}

void NamedMenuBar::addEditMenu()
{
    const QString edit = QStringLiteral("EditMenu");
    addTopMenu(edit, QStringLiteral("&Edit"));
    addEntry(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X"));
    addEntry(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
    addEntry(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"));
    addEntry(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"), {});
    addEntry(edit, QStringLiteral("Prefs"), QStringLiteral("Preferences..."), QStringLiteral("Cmd+,"),
             MenuItemKind::Preferences);
}

void NamedMenuBar::bindStandardEditing()
{
    // Cut and Paste change only what the user may edit: a result field, the
    // message list or the help view stays as the program wrote it (the
    // slots themselves ignore read-only). A numeric input takes pasted text
    // only as a number.
    const auto focusedCall = [](const char* slot, bool changes) {
        // The returned handler looks up the focused widget when the item fires, not when it is
        // bound, so one binding serves every text field.
        return [slot, changes] {
            QWidget* focused = QApplication::focusWidget();
            // An editable combo box edits through its line edit, so the command goes there. A
            // non-editable box has no line edit and is left as it is.
            if (auto* box = qobject_cast<QComboBox*>(focused); box && box->lineEdit())
                focused = box->lineEdit();
            if (auto* line = qobject_cast<QLineEdit*>(focused)) {
                if (changes && line->isReadOnly())
                    return false;
                // A paste into a field that NumericInput knows uses NumericInput's own paste
                // instead of the line edit's slot.
                if (QLineEdit* numeric = NumericInput::fieldOf(line); numeric && qstrcmp(slot, "paste") == 0)
                    NumericInput::paste(numeric);
                else
                    QMetaObject::invokeMethod(line, slot);
            } else if (auto* text = qobject_cast<QTextEdit*>(focused)) {
                if (!(changes && text->isReadOnly()))
                    QMetaObject::invokeMethod(text, slot);
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
                if (!(changes && plain->isReadOnly()))
                    QMetaObject::invokeMethod(plain, slot);
            }
            return false;
        };
    };
    bind(QStringLiteral("EditCut"), this, focusedCall("cut", true));
    bind(QStringLiteral("EditCopy"), this, focusedCall("copy", false));
    bind(QStringLiteral("EditPaste"), this, focusedCall("paste", true));
    // Clear deletes the selection. In a line edit with nothing selected it deletes the character
    // after the cursor (QLineEdit::del). Read-only widgets are left alone.
    bind(QStringLiteral("EditClear"), this, [] {
        QWidget* focused = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(focused)) {
            if (!line->isReadOnly())
                line->del();
        } else if (auto* text = qobject_cast<QTextEdit*>(focused)) {
            if (!text->isReadOnly())
                text->textCursor().removeSelectedText();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
            if (!plain->isReadOnly())
                plain->textCursor().removeSelectedText();
        }
        return false;
    });
}

// ---- MB_Main

namespace {
// A QPointer clears itself when its bar is destroyed, so the next instance call builds a fresh
// bar.
QPointer<MB_Main> g_mainBar;
QPointer<MB_Help> g_helpBar;
} // namespace

MB_Main* MB_Main::instance()
{
    if (!g_mainBar) {
        // A failure while building leaves no bar behind; the next call starts again.
        std::unique_ptr<MB_Main> bar(new MB_Main);
        g_mainBar = bar.release();
    }
    return g_mainBar;
}

MB_Main::MB_Main()
{
    // The menus are built first: bindStandardEditing's bind calls throw for any Edit entry not yet
    // added.
    Untitled0();
    Untitled1();
    Untitled2();
    bindStandardEditing();
}

void MB_Main::Untitled0()
{
    const QString file = QStringLiteral("FileMenu");
    addTopMenu(file, QStringLiteral("&File"));
    addEntry(file, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Cmd+N"));
    addEntry(file, QStringLiteral("FileOpen"), QStringLiteral("Open"), QStringLiteral("Cmd+O"));
    addSubmenu(file, QStringLiteral("FileOpenRecent"), QStringLiteral("Open Recent"));
    addEntry(file, QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S"));
    addEntry(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Cmd+Shift+S"));
    // Each separator is its own action with its own name. If two shared a name, item would find
    // only one of them.
    addEntry(file, QStringLiteral("MenuSep1"), QStringLiteral("-"), {});
    addEntry(file, QStringLiteral("FilePrint"), QStringLiteral("Print Chart"), QStringLiteral("Cmd+P"));
    addEntry(file, QStringLiteral("FilePageSetup"), QStringLiteral("Page Setup"), QStringLiteral("Cmd+Shift+P"));
    addEntry(file, QStringLiteral("UntitledSeparator0"), QStringLiteral("-"), {});
    addEntry(file, QStringLiteral("FilePrintPumpCurve"), QStringLiteral("Print Pump Curve"), {});
    addEntry(file, QStringLiteral("MenuSep"), QStringLiteral("-"), {});
    const QString exportMenu = QStringLiteral("FileExport");
    // The submenu is added before its three entries, which name it as their parent.
    addSubmenu(file, exportMenu, QStringLiteral("Export"));
    addEntry(exportMenu, QStringLiteral("ExportChartValues"), QStringLiteral("Chart w/Values"), {});
    addEntry(exportMenu, QStringLiteral("ExportChart"), QStringLiteral("Chart Only"), {});
    addEntry(exportMenu, QStringLiteral("ExportPumpCurve"), QStringLiteral("Pump Curve"), {});
    addEntry(file, QStringLiteral("UntitledSeparator"), QStringLiteral("-"), {});
    // Quit is connected directly rather than through bind, so it has no entry in m_bindings and
    // isBound reports it unbound. A later bind on FileQuit would add a second handler beside this
    // one.
    QAction* quit =
        addEntry(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), MenuItemKind::Quit);
    // The platform's quit: every window is asked to close, the main window
    // with its unsaved-changes question; its closing ends the program.
    connectGuarded(quit, &QAction::triggered, this, QStringLiteral("MH-FileQuit"),
                   [] { QApplication::closeAllWindows(); });
}

void MB_Main::Untitled1() { addEditMenu(); }

void MB_Main::Untitled2()
{
    const QString help = QStringLiteral("HelpMenu");
    addTopMenu(help, QStringLiteral("Help"));
    addEntry(help, QStringLiteral("TarvoselAbout"), QStringLiteral("About Tarvosel..."), {},
             MenuItemKind::ApplicationMenu);
}

// ---- MB_Help

MB_Help* MB_Help::instance()
{
    if (!g_helpBar) {
        std::unique_ptr<MB_Help> bar(new MB_Help);
        g_helpBar = bar.release();
    }
    return g_helpBar;
}

MB_Help* MB_Help::existing() { return g_helpBar; }

// Same order as MB_Main: the Edit entries must exist before bindStandardEditing binds them.
MB_Help::MB_Help()
{
    Untitled0();
    Untitled1();
    Untitled2();
    bindStandardEditing();
}

void MB_Help::Untitled0()
{
    const QString file = QStringLiteral("FileMenu");
    addTopMenu(file, QStringLiteral("&File"));
    addEntry(file, QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("Cmd+W"));
    // An empty caption gives an entry with no text, still reachable by its name.
    addEntry(file, QStringLiteral("UntitledMenu5"), QString(), {});
}

void MB_Help::Untitled1()
{
    addEditMenu();
    addEntry(QStringLiteral("EditMenu"), QStringLiteral("UntitledMenu4"), QString(), {});
}

void MB_Help::Untitled2()
{
    const QString help = QStringLiteral("HelpMenu");
    addTopMenu(help, QStringLiteral("Help"));
    addEntry(help, QStringLiteral("UntitledMenu3"), QString(), {});
    addEntry(help, QStringLiteral("UntitledMenu2"), QString(), {}, MenuItemKind::ApplicationMenu);
}

// ---- Installing the main window's bar

const QStringList& mainWindowCommandNames()
{
    // Built on first use and shared by every call.
    static const QStringList names{
        QStringLiteral("FileNew"),     QStringLiteral("FileOpen"),        QStringLiteral("Prefs"),
        QStringLiteral("FileSave"),    QStringLiteral("FileSaveAs"),      QStringLiteral("FilePageSetup"),
        QStringLiteral("FilePrint"),   QStringLiteral("TarvoselAbout"),   QStringLiteral("FilePrintPumpCurve"),
        QStringLiteral("ExportChart"), QStringLiteral("ExportPumpCurve"), QStringLiteral("ExportChartValues"),
    };
    return names;
}

void installMainMenuBar(QMainWindow* window)
{
    MB_Main* bar = MB_Main::instance();
    bar->installOn(window);
    // Binding each name to this window replaces whatever an earlier window bound. Each binding
    // ends when its window does.
    for (const QString& name : mainWindowCommandNames()) {
        if (name == QLatin1String("TarvoselAbout"))
            bar->bind(name, window, [window] {
                wSplash::About(window);
                return false;
            });
        else
            bar->bind(name, window, [] { return false; });
    }
    // The pump-curve commands need a chosen pump curve; until the main window
    // gives its own enabling, none can be chosen.
    bar->setEnablingHook(window, [](NamedMenuBar& b) {
        b.item(QStringLiteral("FilePrintPumpCurve"))->setEnabled(false);
        b.item(QStringLiteral("ExportPumpCurve"))->setEnabled(false);
    });
    // Run once now so the state is right before any menu has opened.
    bar->updateEnabling();
}
