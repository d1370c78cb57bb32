#pragma once
// The items of File > Open Recent: one per recent project, then a line and
// "Clear Recents". Each item carries its own behaviour; the main window's
// list load is the only place that makes or removes them.

#include "engine/core/records.h"

#include <QAction>
#include <QPointer>
#include <cstdint>
#include <vector>

class QMenu;
class wMain;

class RecentMenu final : public QAction {
    Q_OBJECT
public:
    // `window` is the main window whose recent list the item belongs to.
    RecentMenu(wMain* window, QObject* parent);

    // Every item, the line included, enables itself.
    void Event_EnableMenu();
    // "FileRecentsClear" empties the recent list; "FileRecentSep" does
    // nothing; any other item opens the file its data names. Always false.
    // Throws; its connection reports as "RecentMenu-Action".
    bool Event_Action();

    // The menu caption that shows `text` as it is: "&" names no access key.
    static QString caption(const QString& text);

    // Replaces the items of `menu` with "RM0", "RM1", ... (text the file's
    // name, data its path), then "FileRecentSep" and "FileRecentsClear" when
    // there is at least one entry. `step` follows the list load's numbering:
    // 8 from the first removal on, 9 before the line, 10 before the command.
    // Removed items leave the menu at once and are deleted later, as one of
    // them may be the item whose choice is running.
    static void rebuild(QMenu& menu, wMain& window, const std::vector<RecentType>& recents, std::int64_t& step);
    // Takes every item out of `menu` the same way.
    static void removeAll(QMenu& menu, QObject& keeper, std::int64_t* step = nullptr);

private:
    QPointer<wMain> m_window;
};
