#pragma once
// The Help menu built from the help index: one item per help page, in the
// submenus the index gives, each opening its page in the help window.

#include "ui/shell/helpindex.h"

#include <QAction>
#include <vector>

class NamedMenuBar;
class QMenu;

// An item of the Help menu built from the index, named "HM" + its id.
class HelpMenu final : public QAction {
    Q_OBJECT
public:
    HelpMenu(const QString& name, const QString& caption, QObject* parent);

    // Enabled whatever window is in front.
    void Event_EnableMenu();
    // Shows the help window and loads the page of the last table row that
    // bears this item's name. Throws; its connection reports as
    // "HelpMenu-Action".
    bool Event_Action();
};

namespace Globals {

// Builds the help items into the bar's menu named "HelpMenu": first empties
// it when the bar is named "MB_Help", then appends the items of
// "Tarvosel_Help/help.xml" after what it holds, adding one row to
// HelpMenuFiles per item. Without the index the menu keeps what it has; an
// index that cannot be read is reported under "Global-Setup-HelpMenu".
void Setup_HelpMenu(NamedMenuBar& bar);

// Appends the entries to parent, submenus recursively.
void Setup_HelpMenuCreate(const std::vector<HelpIndexEntry>& entries, QMenu* parent);

} // namespace Globals
