#pragma once
// The menu bars of the main window (MB_Main) and of the help window (MB_Help):
// trees of named items that the windows reach and bind by item name. Each bar
// is built once for the run by its accessor; the window that shows it holds
// it, and the help window hands it back when it closes so that the next help
// window shows the same bar.

#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QMainWindow;
class QMenu;

enum class MenuItemKind { Plain, Quit, Preferences, ApplicationMenu };

class NamedMenuBar : public QMenuBar {
    Q_OBJECT
public:
    ~NamedMenuBar() override;

    // The item of that name anywhere in the bar, or nullptr. A menu or
    // submenu answers with the action that stands for it in its parent.
    QAction* item(const QString& name) const;
    // The menu or submenu of that name, or nullptr.
    QMenu* menu(const QString& name) const;

    // Runs handler when the item is chosen, in place of any handler bound to
    // it before, under the error-context module "MH-" + name. The binding
    // ends with context. Throws KeyNotFoundException for an unknown name.
    void bind(const QString& name, QObject* context, std::function<bool()> handler);
    bool isBound(const QString& name) const;

    // A menu update: enables every item again, then runs the enabling hook
    // of the window holding the bar. It runs before any menu of the bar
    // opens; a window runs it too whenever something that decides an item's
    // state has changed, so that shortcuts meet the same state as the menus.
    void updateEnabling();
    void setEnablingHook(QObject* context, std::function<void(NamedMenuBar&)> hook);

    // Makes the bar the window's menu bar.
    void installOn(QMainWindow* window);
    // Hands the bar back from the window that holds it, so that the window
    // can close without taking the bar with it.
    void detachFrom(QMainWindow* window);

protected:
    NamedMenuBar();
    QMenu* addTopMenu(const QString& name, const QString& caption);
    // An entry appended to the menu named parentName; shortcut as "Cmd+Shift+S"
    // ("Cmd" is the platform's command key), empty for none; caption "-" makes
    // a separator.
    QAction* addEntry(const QString& parentName, const QString& name, const QString& caption, const QString& shortcut,
                      MenuItemKind kind = MenuItemKind::Plain);
    QMenu* addSubmenu(const QString& parentName, const QString& name, const QString& caption);
    // The Edit menu both bars share: Cut, Copy, Paste, Clear, Preferences...
    void addEditMenu();
    // Cut, Copy, Paste and Clear act on the focused text field.
    void bindStandardEditing();

private:
    std::map<QString, QMetaObject::Connection> m_bindings;
    QPointer<QObject> m_hookContext;
    std::function<void(NamedMenuBar&)> m_hook;
};

// The shortcut text of the menu tables as a key sequence ("Cmd" is Ctrl here).
QKeySequence menuShortcut(const QString& text);

class MB_Main final : public NamedMenuBar {
    Q_OBJECT
public:
    // The one bar, built on the first call.
    static MB_Main* instance();

private:
    MB_Main();
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Help
};

class MB_Help final : public NamedMenuBar {
    Q_OBJECT
public:
    static MB_Help* instance();
    // The bar if it has been built, else nullptr.
    static MB_Help* existing();

private:
    MB_Help();
    void Untitled0();
    void Untitled1();
    void Untitled2();
};

// The main window's layout step for its menu bar: installs MB_Main, binds
// the About command, and registers the main window's other commands by item
// name; until the main window's own handlers are bound over them they do
// nothing. Print Pump Curve and Export > Pump Curve stay disabled until the
// window sets an enabling hook of its own. Print Chart is never disabled: a
// chart can always be printed, and its shortcut must work before any menu
// has been opened.
void installMainMenuBar(QMainWindow* window);

// The twelve items whose commands the main window handles.
const QStringList& mainWindowCommandNames();
