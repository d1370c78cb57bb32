#pragma once
// The help index "help.xml": which help pages the Help menus list, under
// which captions and in which submenus.

#include <QByteArray>
#include <QString>
#include <vector>

struct HelpIndexEntry {
    bool isMenu = false;                  // a submenu (from HelpMenu) rather than an item (from HelpItem)
    QString name;                         // "HM" followed by the id attribute
    QString caption;                      // as the reader of the index gives it, not yet a menu caption
    QString page;                         // file name inside the help folder; items only
    std::vector<HelpIndexEntry> children; // submenus only
};

namespace HelpIndex {

// Reads the index. The root element's HelpItem and HelpMenu children, and
// those of every HelpMenu below, become entries in document order; every
// other node is skipped with what it holds. An item's caption and page are
// the texts of the first MenuText and HelpFileName inside it, unescaped and
// untrimmed (empty when missing); a submenu's caption is its name attribute.
// Throws XmlException with the parser's reason when the text is not
// well-formed XML.
std::vector<HelpIndexEntry> parse(const QByteArray& bytes);

// A caption as a menu shows it: "&" is doubled so that it is displayed and
// not taken as the mark of an access key.
QString menuCaption(const QString& caption);

} // namespace HelpIndex
