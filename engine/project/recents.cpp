/*
 * Keeps the recent-projects list and its file. The file's path comes from the preferences file's
 * name. Writing builds the whole text with recentsFileText and saves it in one piece. Loading
 * parses the file with pugixml, reads the three children of each <recent>, then drops entries
 * whose file is gone. addRecent keeps the list newest first by removing an earlier entry for the
 * same absolute path before inserting at the front.
 */
#include "engine/project/recents.h"

#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/savefile.h"
#include "engine/project/projectfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <pugixml.hpp>

namespace Project {

namespace {
const QLatin1String kPrefsSuffix(".tarvosel2.plist");
const QLatin1String kRecentsSuffix(".tarvosel2.recent.plist");

bool fileIsThere(const QString& path)
{
    // An entry is kept only when its path is non-empty, absolute and names something that exists.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo::exists(path);
}

// XMLMakeNode drops control characters, which a path may hold (a newline
// in a folder name): here they become character references, which the
// reader's parser turns back. A NUL cannot be in a path.
QString pathNode(const QString& path)
{
    const QString open = QStringLiteral("<path>");
    const QString close = QStringLiteral("</path>");
    QString inner;
    qsizetype run = 0;
    // The loop runs one step past the end, and that extra step flushes the last run of ordinary
    // characters. Tab and every other character from 0x20 up, except 0x7F, stay in the run. For
    // example, "a\nb" gives the escaped "a", then "&#10;", then "b".
    for (qsizetype i = 0; i <= path.size(); ++i) {
        const bool end = i == path.size();
        const char16_t c = end ? 0 : path[i].unicode();
        if (!end && !((c < 0x20 && c != u'\t') || c == 0x7F))
            continue;
        const QString node = Globals::XMLMakeNode(path.mid(run, i - run), QStringLiteral("path"));
        // This relies on XMLMakeNode returning exactly "<path>", the escaped text and "</path>",
        // so that slicing off the two tags leaves only the escaped run.
        inner += QStringView(node).sliced(open.size(), node.size() - open.size() - close.size());
        if (!end && c != 0)
            inner += QStringLiteral("&#%1;").arg(static_cast<int>(c));
        run = i + 1;
    }
    return open + inner + close;
}

QString childText(const pugi::xml_node& node, const char* name)
{
    // A missing child gives empty text, so an entry without one of the three children still loads.
    return QString::fromUtf8(node.child(name).text().get());
}
} // namespace

QString recentsFilePath(const QString& preferencesFile)
{
    // The path must end in the preferences suffix and hold something before it; the bare suffix
    // alone gives empty text. For example, "/a/x.tarvosel2.plist" gives
    // "/a/x.tarvosel2.recent.plist".
    if (!preferencesFile.endsWith(kPrefsSuffix) || preferencesFile.size() == kPrefsSuffix.size())
        return {};
    return preferencesFile.chopped(kPrefsSuffix.size()) + kRecentsSuffix;
}

QString recentsFileText(const std::vector<RecentType>& recents)
{
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    t += QStringLiteral("<TarvoselRecents>\n");
    t += u'\t' + Globals::XMLMakeNode(shortVersionText(), QStringLiteral("version")) + u'\n';
    for (const RecentType& r : recents) {
        t += QStringLiteral("\t<recent>\n");
        t += QStringLiteral("\t\t") + Globals::XMLMakeNode(r.Name, QStringLiteral("name")) + u'\n';
        t += QStringLiteral("\t\t") + pathNode(r.Path) + u'\n';
        t += QStringLiteral("\t\t") + Globals::XMLMakeNode(r.Desc, QStringLiteral("desc")) + u'\n';
        t += QStringLiteral("\t</recent>\n");
    }
    t += QStringLiteral("</TarvoselRecents>\n");
    return t;
}

bool writeRecentsFile(const QString& path, const std::vector<RecentType>& recents)
{
    if (path.isEmpty())
        return false;
    QString error;
    if (saveWholeFile(path, recentsFileText(recents).toUtf8(), error))
        return true;
    Globals::DisplayMessage(QStringLiteral("An error occurred in writing the recent projects file:"), error,
                            QStringLiteral("OK"), QString(), QString(), 2, true);
    return false;
}

std::vector<RecentType> loadRecentsFile(const QString& path)
{
    // The step reached is shown in the message, so a failure can be placed in the load.
    std::int64_t step = 1;
    try {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return {};
        QByteArray bytes;
        QString error;
        if (!readWholeFile(path, ReadLimit::Recents, bytes, error))
            throw RuntimeException(error);
        step = 2;
        bytes = utf8FromMarkedText(bytes);

        pugi::xml_document doc;
        // Keep blank values (a name of spaces) as written.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                            pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
        if (parsed.status == pugi::status_out_of_memory)
            throw std::bad_alloc();
        if (!parsed) {
            // Start again with an empty list, keeping the damaged one beside it.
            if (!keepDamagedBeside(path, error).isEmpty())
                writeRecentsFile(path, {});
            return {};
        }
        step = 3;
        // With another root, child() gives a null node whose children range is empty, so the list
        // is empty and the file stays as it is.
        const pugi::xml_node root = doc.child("TarvoselRecents");
        step = 4;
        std::vector<RecentType> recents;
        for (const pugi::xml_node& node : root.children("recent"))
            recents.push_back(RecentType{childText(node, "name"), childText(node, "path"), childText(node, "desc")});
        dropMissingRecents(recents);
        return recents;
    } catch (const std::exception& e) {
        const auto* ours = dynamic_cast<const RuntimeException*>(&e);
        // The message of the project's own RuntimeException is preferred over what(), and a
        // bad_alloc is replaced by a fixed text.
        QString reason = ours ? ours->message() : QString::fromLocal8Bit(e.what());
        if (dynamic_cast<const std::bad_alloc*>(&e))
            reason = QStringLiteral("There is not enough memory to read the recent projects file");
        Globals::DisplayMessage(QStringLiteral("An error occurred in section Recents_LoadList:") +
                                    QString::number(step),
                                reason, QStringLiteral("OK"), QString(), QString(), 2, true);
        return {};
    }
}

QString recentDescription(const QString& projectName, const QString& projectName2)
{
    return projectName + QStringLiteral(" - ") + projectName2;
}

void addRecent(std::vector<RecentType>& recents, const QString& filePath, const QString& desc)
{
    const QFileInfo info(filePath);
    const QString absolute = info.absoluteFilePath();
    const auto same =
        std::find_if(recents.begin(), recents.end(), [&](const RecentType& r) { return r.Path == absolute; });
    if (same != recents.end())
        recents.erase(same);
    recents.insert(recents.begin(), RecentType{info.fileName(), absolute, desc});
}

bool deleteRecent(std::vector<RecentType>& recents, std::int64_t index)
{
    // A negative index or one at or past the size changes nothing.
    if (index < 0 || index >= static_cast<std::int64_t>(recents.size()))
        return false;
    recents.erase(recents.begin() + index);
    return true;
}

void clearRecents(std::vector<RecentType>& recents) { recents.clear(); }

void dropMissingRecents(std::vector<RecentType>& recents)
{
    // std::erase_if keeps the remaining entries in their order.
    std::erase_if(recents, [](const RecentType& r) { return !fileIsThere(r.Path); });
}

} // namespace Project
