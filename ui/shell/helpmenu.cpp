/*
 * Fills a menu bar's Help menu from the installed help index and opens help pages from it.
 * Setup_HelpMenu clears the Help menu of the bar named MB_Help, reads and parses the index, and
 * hands the entries to Setup_HelpMenuCreate, which adds an action per item and a submenu per
 * HelpMenu, recursively. Each item's name and page go into Globals::HelpMenuFiles, where choosing
 * the item looks its page up by object name.
 */
#include "ui/shell/helpmenu.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/installedfiles.h"
#include "engine/core/savefile.h"
#include "ui/shell/menubars.h"
#include "ui/shell/whelp.h"
#include "ui/shell/windowstate.h"

#include <QFileInfo>
#include <QMenu>

using ErrorReportingProperties::guarded;

HelpMenu::HelpMenu(const QString& name, const QString& caption, QObject* parent)
    : QAction(HelpIndex::menuCaption(caption), parent)
{
    setObjectName(name);
    // NoRole keeps Qt on macOS from moving an item into the application menu because of its
    // caption.
    setMenuRole(QAction::NoRole);
    connectGuarded(this, &QAction::triggered, this, QStringLiteral("HelpMenu-Action"), [this] { Event_Action(); });
}

void HelpMenu::Event_EnableMenu() { setEnabled(true); }

bool HelpMenu::Event_Action()
{
    QString page;
    // The whole list is scanned and the last row with this name wins; no matching row leaves the
    // page empty.
    for (const auto& row : Globals::HelpMenuFiles) {
        if (row[0] == objectName())
            page = row[1];
    }
    wHelp* help = wHelp::instance();
    help->show();
    help->raise();
    help->activateWindow();
    help->GotoURL(page);
    return false;
}

namespace Globals {

void Setup_HelpMenu(NamedMenuBar& bar)
{
    guarded(QStringLiteral("Global-Setup-HelpMenu"), [&bar](std::int64_t& spot) {
        spot = 0;
        QMenu* help = bar.menu(QStringLiteral("HelpMenu"));
        if (!help)
            throw NilObjectException(QStringLiteral("The menu bar has no Help menu"));
        // Only the MB_Help bar has its old items removed; any other bar's Help menu keeps them and
        // gets the new ones after.
        if (bar.objectName() == QLatin1String("MB_Help")) {
            const QList<QAction*> items = help->actions();
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                QAction* item = *it;
                help->removeAction(item);
                // Out of the bar at once, so that no lookup by name finds it;
                // deleted later, as a chosen item may still be on the stack.
                QObject* owned = item->menu() ? static_cast<QObject*>(item->menu()) : item;
                owned->setParent(nullptr);
                owned->deleteLater();
            }
        }
        spot = 1;
        const QString path = InstalledFiles::helpIndexFile();
        spot = 2;
        // No index file leaves the menu as it is, with no error.
        if (!QFileInfo(path).isFile())
            return;
        spot = 3;
        QByteArray bytes;
        QString error;
        // A failed read throws with the reader's message; malformed XML throws from parse.
        if (!readWholeFile(path, ReadLimit::HelpIndex, bytes, error))
            throw RuntimeException(error);
        const std::vector<HelpIndexEntry> entries = HelpIndex::parse(bytes);
        Setup_HelpMenuCreate(entries, help);
    });
}

void Setup_HelpMenuCreate(const std::vector<HelpIndexEntry>& entries, QMenu* parent)
{
    guarded(QStringLiteral("Global-HelpMenuCreate"), [&](std::int64_t& spot) {
        for (const HelpIndexEntry& entry : entries) {
            spot = 1;
            if (!entry.isMenu) {
                spot = 2;
                // The action is parented to the menu it joins, and its page is recorded under its
                // name for Event_Action.
                parent->addAction(new HelpMenu(entry.name, entry.caption, parent));
                HelpMenuFiles.push_back({entry.name, entry.page});
            } else {
                spot = 3;
                auto* submenu = new QMenu(HelpIndex::menuCaption(entry.caption), parent);
                submenu->setObjectName(entry.name);
                // The submenu and its menu action both carry the entry's name, so a lookup by name
                // finds either.
                submenu->menuAction()->setObjectName(entry.name);
                submenu->menuAction()->setMenuRole(QAction::NoRole);
                parent->addMenu(submenu);
                Setup_HelpMenuCreate(entry.children, submenu);
            }
        }
    });
}

} // namespace Globals
