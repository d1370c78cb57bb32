// The two menu bars: every item with its name, caption, shortcut, kind and
// place; one bar per run; the main window's commands bound by name; enabling.
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/app/application.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QtTest>

// Qt Test fixture whose private slots QTest::qExec runs in declaration order, each `_data` slot
// feeding rows to the slot of the same name. Both bars are singletons shared by every test in the
// run, so a test that sets a hook or installs a bar on a window clears or detaches it before
// returning. The item tests run first, while no window has installed the main bar yet.
class TestMenuBars : public QObject {
    Q_OBJECT
private slots:
    void mainBarItems_data();
    void mainBarItems();
    void helpBarItems_data();
    void helpBarItems();
    void eachBarIsBuiltOnceAndTheyDiffer();
    void menusHoldTheirEntriesInOrder();
    void shortcutTextsBecomeKeySequences_data();
    void shortcutTextsBecomeKeySequences();
    void mainWindowCommandsAreBoundByName();
    void aboutShowsTheSplashOverTheMainWindowWithItsTimerStopped();
    void aboutBoxIsThePictureWithoutTitleBarOrButtons();
    void menuUpdateEnablesItemsThenRunsTheWindowsHook();
    void printChartStaysEnabledForItsShortcut();
    void bindingReplacesTheEarlierHandlerAndUnknownNamesThrow();
    void helpBarOutlivesTheWindowThatShowedIt();
};

namespace {

// Declares the five columns in the same order that row() streams its values. The menu role is
// stored as an int so it can be compared as a plain number.
void addItemColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<int>("role");
}

// The name serves both as the row tag printed on failure and as the object name that checkItem
// looks up. An empty parent means the item sits directly on the bar. An empty shortcut must give
// an empty QKeySequence.
void row(const char* name, const char* parent, const char* caption, const char* shortcut,
         QAction::MenuRole role = QAction::NoRole)
{
    QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << QString::fromLatin1(caption)
                        << QString::fromLatin1(shortcut) << int(role);
}

// The Edit menu is the same in both bars.
void editMenuRows()
{
    row("EditMenu", "", "&Edit", "");
    row("EditCut", "EditMenu", "Cut", "Ctrl+X");
    row("EditCopy", "EditMenu", "Copy", "Ctrl+C");
    row("EditPaste", "EditMenu", "Paste", "Ctrl+V");
    row("EditClear", "EditMenu", "Clear", "");
    // Only the role value is checked here. The item must still be listed among EditMenu's actions.
    row("Prefs", "EditMenu", "Preferences...", "Ctrl+,", QAction::PreferencesRole);
}

// Checks one fetched row against the bar built from scratch. Every item is expected to be visible,
// enabled and not checkable, so this must run before installMainMenuBar disables the pump-curve
// commands.
void checkItem(NamedMenuBar* bar)
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(int, role);
    QAction* item = bar->item(name);
    // A name the bar does not know gives no item. The failure message then names the missing item.
    QVERIFY2(item, qPrintable(name));
    // A separator is made by the caption "-" and shows no text.
    QCOMPARE(item->isSeparator(), caption == QLatin1String("-"));
    QCOMPARE(item->text(), item->isSeparator() ? QString() : caption);
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(int(item->menuRole()), role);
    QVERIFY(item->isVisible());
    QVERIFY(item->isEnabled());
    QVERIFY(!item->isCheckable());
    // A top-level item must be among the bar's own actions. A nested one must be among its parent
    // menu's actions: ExportChart is looked up in FileExport, not in FileMenu.
    if (parent.isEmpty()) {
        QVERIFY(bar->actions().contains(item));
    } else {
        QMenu* menu = bar->menu(parent);
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(item));
    }
}

} // namespace

// Lists 26 rows for the main bar. Fourteen of them have FileMenu as parent and three have
// FileExport, which the entry count checks in menusHoldTheirEntriesInOrder rely on.
void TestMenuBars::mainBarItems_data()
{
    addItemColumns();
    // The main window's bar, in the order the entries are appended.
    row("FileMenu", "", "&File", "");
    row("FileNew", "FileMenu", "New", "Ctrl+N");
    row("FileOpen", "FileMenu", "Open", "Ctrl+O");
    // A submenu with no entries; its menu is checked to be empty.
    row("FileOpenRecent", "FileMenu", "Open Recent", "");
    row("FileSave", "FileMenu", "Save", "Ctrl+S");
    row("FileSaveAs", "FileMenu", "Save As...", "Ctrl+Shift+S");
    // Each separator has its own name, so every separator can be looked up on its own.
    row("MenuSep1", "FileMenu", "-", "");
    row("FilePrint", "FileMenu", "Print Chart", "Ctrl+P");
    row("FilePageSetup", "FileMenu", "Page Setup", "Ctrl+Shift+P");
    row("UntitledSeparator0", "FileMenu", "-", "");
    row("FilePrintPumpCurve", "FileMenu", "Print Pump Curve", "");
    row("MenuSep", "FileMenu", "-", "");
    row("FileExport", "FileMenu", "Export", "");
    row("ExportChartValues", "FileExport", "Chart w/Values", "");
    row("ExportChart", "FileExport", "Chart Only", "");
    row("ExportPumpCurve", "FileExport", "Pump Curve", "");
    row("UntitledSeparator", "FileMenu", "-", "");
    row("FileQuit", "FileMenu", "Quit", "Ctrl+Q", QAction::QuitRole);
    editMenuRows();
    row("HelpMenu", "", "Help", "");
    row("TarvoselAbout", "HelpMenu", "About Tarvosel...", "", QAction::ApplicationSpecificRole);
}

// Runs once per row against the main bar singleton.
void TestMenuBars::mainBarItems() { checkItem(MB_Main::instance()); }

// The help bar reuses the File, Edit and Help names but holds different entries. The UntitledMenu
// rows have an empty caption, which is not "-", so checkItem expects ordinary items with no text
// rather than separators.
void TestMenuBars::helpBarItems_data()
{
    addItemColumns();
    row("FileMenu", "", "&File", "");
    row("FileClose", "FileMenu", "Close", "Ctrl+W");
    row("UntitledMenu5", "FileMenu", "", "");
    editMenuRows();
    // Added after the shared Edit rows, this gives the help bar's Edit menu 5 + 1 = 6 entries.
    row("UntitledMenu4", "EditMenu", "", "");
    row("HelpMenu", "", "Help", "");
    row("UntitledMenu3", "HelpMenu", "", "");
    row("UntitledMenu2", "HelpMenu", "", "", QAction::ApplicationSpecificRole);
}

void TestMenuBars::helpBarItems() { checkItem(MB_Help::instance()); }

// If instance() rebuilt the bar, the second call would either return a new pointer or add QActions
// to the old one. Both cases fail here.
void TestMenuBars::eachBarIsBuiltOnceAndTheyDiffer()
{
    MB_Main* main = MB_Main::instance();
    const int mainItems = main->findChildren<QAction*>().size();
    QCOMPARE(MB_Main::instance(), main);
    QCOMPARE(main->findChildren<QAction*>().size(), mainItems);
    // Both pointers are cast to the common base so that pointers of the two bar types can be
    // compared.
    QVERIFY(static_cast<NamedMenuBar*>(MB_Help::instance()) != static_cast<NamedMenuBar*>(main));
    QCOMPARE(MB_Help::instance(), MB_Help::instance());
    // Nothing here gives either bar a name. An empty object name is how the bars start out.
    QVERIFY(main->objectName().isEmpty());
    QVERIFY(MB_Help::instance()->objectName().isEmpty());
}

void TestMenuBars::menusHoldTheirEntriesInOrder()
{
    // Collects entry names in the order the menu holds them, separators included.
    const auto names = [](QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions())
            list << action->objectName();
        return list;
    };
    MB_Main* main = MB_Main::instance();
    // The three top-level entries are File, Edit and Help.
    QCOMPARE(main->actions().size(), 3);
    QCOMPARE(names(main->menu(QStringLiteral("FileMenu"))).size(), 14);
    QCOMPARE(names(main->menu(QStringLiteral("FileExport"))),
             QStringList({"ExportChartValues", "ExportChart", "ExportPumpCurve"}));
    // No Undo, no Select All, no separator before Preferences.
    QCOMPARE(names(main->menu(QStringLiteral("EditMenu"))),
             QStringList({"EditCut", "EditCopy", "EditPaste", "EditClear", "Prefs"}));
    QCOMPARE(names(main->menu(QStringLiteral("HelpMenu"))), QStringList({"TarvoselAbout"}));
    // menu() also finds submenus that are nested inside another menu.
    QVERIFY(main->menu(QStringLiteral("FileOpenRecent"))->actions().isEmpty());

    MB_Help* help = MB_Help::instance();
    QCOMPARE(names(help->menu(QStringLiteral("FileMenu"))), QStringList({"FileClose", "UntitledMenu5"}));
    QCOMPARE(names(help->menu(QStringLiteral("EditMenu"))).size(), 6);
    QCOMPARE(names(help->menu(QStringLiteral("HelpMenu"))), QStringList({"UntitledMenu3", "UntitledMenu2"}));
}

// "Cmd" must map to Qt::CTRL, which Qt shows as the Command key on macOS. Empty text must give an
// empty sequence.
void TestMenuBars::shortcutTextsBecomeKeySequences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("command letter") << "Cmd+N" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("command shift") << "Cmd+Shift+S" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("punctuation key") << "Cmd+," << QKeySequence(Qt::CTRL | Qt::Key_Comma);
    QTest::newRow("none") << "" << QKeySequence();
}

void TestMenuBars::shortcutTextsBecomeKeySequences()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, expected);
    QCOMPARE(menuShortcut(text), expected);
}

// installMainMenuBar must make the singleton the window's menu bar and bind every name that
// mainWindowCommandNames returns. Menus, submenus and separators stay unbound.
void TestMenuBars::mainWindowCommandsAreBoundByName()
{
    QMainWindow window;
    installMainMenuBar(&window);
    MB_Main* bar = MB_Main::instance();
    QCOMPARE(window.menuBar(), static_cast<QMenuBar*>(bar));
    for (const QString& name : mainWindowCommandNames())
        QVERIFY2(bar->isBound(name), qPrintable(name));
    // Items the main window leaves alone.
    for (const char* name : {"FileOpenRecent", "FileExport", "FileMenu", "MenuSep1"})
        QVERIFY2(!bar->isBound(QString::fromLatin1(name)), name);
    // No pump curve can be chosen yet: its two commands are off, the rest on.
    QVERIFY(!bar->item(QStringLiteral("FilePrintPumpCurve"))->isEnabled());
    QVERIFY(!bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("FilePrint"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("ExportChart"))->isEnabled());
    // Clears the hook and recomputes enabling. The bar is then detached before the stack window is
    // destroyed, because a QMainWindow deletes the menu bar it owns.
    bar->setEnablingHook(nullptr, {});
    bar->updateEnabling();
    bar->detachFrom(&window);
}

// The About item must show the splash as a child of the main window, with its close timer
// disabled. Firing every timer therefore leaves it open, and only a click closes it. existing()
// turns null at once, while the widget itself is deleted later.
void TestMenuBars::aboutShowsTheSplashOverTheMainWindowWithItsTimerStopped()
{
    // services records error reports. timers holds started timers until fireTimers runs them.
    ScriptedServices services;
    ScriptedWindowServices timers;
    QMainWindow window;
    installMainMenuBar(&window);
    window.show();
    MB_Main::instance()->item(QStringLiteral("TarvoselAbout"))->trigger();
    QPointer<wSplash> splash = wSplash::existing();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->parentWidget(), &window);
    QVERIFY(!splash->tmrSplash.Enabled);
    QCOMPARE(splash->lblVersion->text(), QStringLiteral("Tarvosel Version 2.19"));
    timers.fireTimers(); // its timer comes due and does nothing
    QVERIFY(splash && splash->isVisible());
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!wSplash::existing());
    QTRY_VERIFY(splash.isNull());
    QVERIFY(services.errorReports.isEmpty());
    MB_Main::instance()->detachFrom(&window);
}

void TestMenuBars::aboutBoxIsThePictureWithoutTitleBarOrButtons()
{
    ScriptedServices services;
    ScriptedWindowServices timers;
    QMainWindow window;
    installMainMenuBar(&window);
    // The window's geometry gives a centre of (711, 519), with right 1223 and bottom 889. A
    // centred 639 x 477 splash then has its top-left corner near (392, 281).
    window.setGeometry(200, 150, 1024, 740);
    window.show();
    MB_Main::instance()->item(QStringLiteral("TarvoselAbout"))->trigger();
    QPointer<wSplash> splash = wSplash::existing();
    QVERIFY(splash && splash->isVisible());
    QVERIFY(splash->isWindow());
    const Qt::WindowFlags flags = splash->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    for (const Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowCloseButtonHint, Qt::WindowFullscreenButtonHint})
        QVERIFY2(!flags.testFlag(hint), qPrintable(QString::number(int(hint), 16)));
    // The picture's size, over the middle of the main window.
    QCOMPARE(splash->size(), QSize(639, 477));
    // Allows a pixel of rounding on each axis.
    QVERIFY((splash->geometry().center() - window.geometry().center()).manhattanLength() <= 2);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(splash.isNull());
    QVERIFY(services.errorReports.isEmpty());
    MB_Main::instance()->detachFrom(&window);
}

// updateEnabling first enables every item, which turns FileSave back on, and then runs the hook,
// which may switch items off again. The hook therefore always wins for the pump-curve commands.
void TestMenuBars::menuUpdateEnablesItemsThenRunsTheWindowsHook()
{
    MB_Main* bar = MB_Main::instance();
    QObject window;
    bool curvesChosen = false;
    bar->setEnablingHook(&window, [&curvesChosen](NamedMenuBar& b) {
        b.item(QStringLiteral("FilePrintPumpCurve"))->setEnabled(curvesChosen);
        b.item(QStringLiteral("ExportPumpCurve"))->setEnabled(curvesChosen);
    });
    bar->item(QStringLiteral("FileSave"))->setEnabled(false);
    bar->updateEnabling();
    QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
    QVERIFY(!bar->item(QStringLiteral("FilePrintPumpCurve"))->isEnabled());
    QVERIFY(!bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    curvesChosen = true;
    // Opening a menu is a menu update.
    emit bar->menu(QStringLiteral("FileMenu"))->aboutToShow();
    QVERIFY(bar->item(QStringLiteral("FilePrintPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    // Cleared so the lambda, which holds a reference to a local, is never called after this test
    // returns.
    bar->setEnablingHook(nullptr, {});
    bar->updateEnabling();
}

// Key shortcuts reach only the active window, so the test waits for exposure and activation before
// sending Ctrl+P.
void TestMenuBars::printChartStaysEnabledForItsShortcut()
{
    // Installing the bar never disables Print Chart, so Cmd+P works before
    // any menu has been opened.
    QMainWindow window;
    installMainMenuBar(&window);
    QAction* print = MB_Main::instance()->item(QStringLiteral("FilePrint"));
    QVERIFY(print->isEnabled());
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    int printed = 0;
    // Replaces the handler that installMainMenuBar bound for FilePrint. The handler counts each
    // trigger and returns true.
    MB_Main::instance()->bind(QStringLiteral("FilePrint"), &window, [&printed] {
        ++printed;
        return true;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed, 1);
    MB_Main::instance()->detachFrom(&window);
}

void TestMenuBars::bindingReplacesTheEarlierHandlerAndUnknownNamesThrow()
{
    ScriptedServices services;
    MB_Main* bar = MB_Main::instance();
    QObject context;
    int first = 0;
    int second = 0;
    // Binding a name a second time replaces the handler, so only second counts the trigger.
    bar->bind(QStringLiteral("FileNew"), &context, [&first] { return ++first, true; });
    bar->bind(QStringLiteral("FileNew"), &context, [&second] { return ++second, true; });
    bar->item(QStringLiteral("FileNew"))->trigger();
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundException,
                             bar->bind(QStringLiteral("NoSuchItem"), &context, [] { return true; }));
    // A failing handler is reported under "MH-" and the item name.
    services.expectedErrorReports = 1;
    bar->bind(QStringLiteral("FileNew"), &context, []() -> bool { throw NilObjectException(QStringLiteral("x")); });
    bar->item(QStringLiteral("FileNew"))->trigger();
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("MH-FileNew"));
}

// The help bar is installed on a scoped window and detached from it. It must still be the same
// live instance after that window is destroyed, and it must install on a second window.
void TestMenuBars::helpBarOutlivesTheWindowThatShowedIt()
{
    MB_Help* bar = MB_Help::instance();
    {
        QMainWindow first;
        bar->installOn(&first);
        bar->detachFrom(&first);
    }
    QCOMPARE(MB_Help::instance(), bar);
    QMainWindow second;
    bar->installOn(&second);
    QCOMPARE(second.menuBar(), static_cast<QMenuBar*>(bar));
    bar->detachFrom(&second);
}

int main(int argc, char** argv)
{
    // The application object is created before any test, so the bars and the splash have an App to
    // run under.
    App app(argc, argv);
    TestMenuBars test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_menubars.moc"
