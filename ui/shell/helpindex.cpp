/*
 * Turns help.xml bytes into a tree of menu entries: parse loads the document with pugixml and
 * readChildren walks the root's children, recursing into each HelpMenu. Item texts are found by
 * text search over each item's serialized markup.
 */
#include "ui/shell/helpindex.h"

#include "engine/core/errors.h"
#include "engine/core/globals.h"

#include <pugixml.hpp>

#include <sstream>

namespace HelpIndex {
namespace {

QString markupOf(const pugi::xml_node& node)
{
    std::ostringstream out;
    // Raw format with no indent, so the markup is the item as one unbroken string for ParseKey to
    // search.
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

// The texts are cut out of the item's markup by plain search, the way every
// reader of our tag-text files works, then unescaped so that a caption
// written "Files &amp; folders" reads "Files & folders".
QString elementText(const QString& key, const QString& markup)
{
    return Globals::XMLClean(Globals::ParseKey(key, markup, 1));
}

std::vector<HelpIndexEntry> readChildren(const pugi::xml_node& parent)
{
    std::vector<HelpIndexEntry> entries;
    for (const pugi::xml_node& child : parent.children()) {
        // Text, comment and other non-element nodes between items are skipped.
        if (child.type() != pugi::node_element)
            continue;
        const QString nodeName = QString::fromUtf8(child.name());
        HelpIndexEntry entry;
        // Both kinds take their name from the id attribute; a missing id gives just "HM".
        entry.name = QStringLiteral("HM") + QString::fromUtf8(child.attribute("id").value());
        if (nodeName == QLatin1String("HelpItem")) {
            const QString markup = markupOf(child);
            entry.caption = elementText(QStringLiteral("MenuText"), markup);
            entry.page = elementText(QStringLiteral("HelpFileName"), markup);
        } else if (nodeName == QLatin1String("HelpMenu")) {
            entry.isMenu = true;
            entry.caption = QString::fromUtf8(child.attribute("name").value());
            entry.children = readChildren(child);
        } else {
            // An element of any other name is dropped with everything inside it; readChildren
            // never descends into it.
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

std::vector<HelpIndexEntry> parse(const QByteArray& bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.constData(), static_cast<std::size_t>(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    // Malformed input throws, giving pugixml's reason and the byte offset where parsing stopped.
    if (!result)
        throw XmlException(QStringLiteral("help.xml: %1 at offset %2")
                               .arg(QString::fromUtf8(result.description()))
                               .arg(static_cast<qint64>(result.offset)));
    return readChildren(document.document_element());
}

QString menuCaption(const QString& caption)
{
    // For example, "Files & folders" becomes "Files && folders".
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}

} // namespace HelpIndex
