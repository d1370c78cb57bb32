/*
 * Builds and runs the File > Open Recent items. rebuild empties the menu through removeAll, then
 * adds one RecentMenu per recent entry with the entry's path in its data, and adds a separator and
 * a clear command when the list is not empty. A chosen item's triggered signal reaches
 * Event_Action, which picks its behaviour by object name and calls the main window through a
 * guarded pointer.
 */
#include "ui/mainwindow/recentmenu.h"

#include "engine/core/connectguarded.h"
#include "ui/mainwindow/wmain.h"

#include <QMenu>

RecentMenu::RecentMenu(wMain* window, QObject* parent) : QAction(parent), m_window(window)
{
    // Keeps the platform from moving an item to the application menu because of its text, whatever
    // the project's name is.
    setMenuRole(QAction::NoRole);
    connectGuarded(this, &QAction::triggered, this, QStringLiteral("RecentMenu-Action"), [this] { Event_Action(); });
}

void RecentMenu::Event_EnableMenu() { setEnabled(true); }

bool RecentMenu::Event_Action()
{
    // The window may be gone while a chosen item's signal is on its way.
    wMain* window = m_window;
    if (!window)
        return false;
    // The clear command writes the emptied list before reloading, because the reload reads the
    // file back.
    if (objectName() == QLatin1String("FileRecentsClear")) {
        window->Recents_Clear();
        window->Recents_WriteList();
        window->Recents_LoadList();
    } else if (objectName() != QLatin1String("FileRecentSep")) {
        // The data is the path that rebuild stored.
        window->File_Open(data().toString());
    }
    return false;
}

QString RecentMenu::caption(const QString& text)
{
    QString shown = text;
    // Example: "A&B" becomes "A&&B", which the menu shows as "A&B".
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void RecentMenu::removeAll(QMenu& menu, QObject& keeper, std::int64_t* step)
{
    // The loop walks a copy, so removing items does not change the list being walked.
    const QList<QAction*> items = menu.actions();
    for (QAction* item : items) {
        menu.removeAction(item);
        if (step)
            *step = 8;
        // Out of the bar at once, so that no lookup by name finds it; the
        // keeper owns it until the event loop deletes it.
        item->setParent(&keeper);
        item->deleteLater();
    }
}

void RecentMenu::rebuild(QMenu& menu, wMain& window, const std::vector<RecentType>& recents, std::int64_t& step)
{
    step = 7;
    removeAll(menu, window, &step);
    for (std::size_t j = 0; j < recents.size(); ++j) {
        auto* item = new RecentMenu(&window, &menu);
        item->setText(caption(recents[j].Name));
        // Entry j gets the name "RM" followed by j, as in "RM0" and "RM1".
        item->setObjectName(QStringLiteral("RM%1").arg(j));
        item->setData(recents[j].Path);
        menu.addAction(item);
    }
    // An empty list leaves the menu empty, with no separator and no clear command.
    if (recents.empty())
        return;
    step = 9;
    auto* line = new RecentMenu(&window, &menu);
    line->setObjectName(QStringLiteral("FileRecentSep"));
    line->setSeparator(true);
    menu.addAction(line);
    step = 10;
    auto* clear = new RecentMenu(&window, &menu);
    clear->setObjectName(QStringLiteral("FileRecentsClear"));
    clear->setText(QStringLiteral("Clear Recents"));
    menu.addAction(clear);
}
