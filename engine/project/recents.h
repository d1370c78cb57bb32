#pragma once
// The recent-projects file (<TarvoselRecents>) beside the preferences file,
// and the operations on the in-memory list, newest first, one entry per path.

#include "engine/core/records.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Project {

// The recent-projects file that belongs to the preferences file at
// `preferencesFile` ("<id>.tarvosel2.plist" gives "<id>.tarvosel2.recent.plist"
// in the same folder); empty when that path does not end so.
QString recentsFilePath(const QString& preferencesFile);

// Declaration, root, a version line, five lines per entry, closing root;
// every line ends in "\n". An empty list gives exactly four lines. Control
// characters in a path are written as character references, so the path
// reads back whole; other texts lose them.
QString recentsFileText(const std::vector<RecentType>& recents);

// Writes through saveWholeFile, so a failed write leaves the old file whole.
// An empty path writes nothing and gives false; any other failure shows
// "An error occurred in writing the recent projects file:" and gives false.
bool writeRecentsFile(const QString& path, const std::vector<RecentType>& recents);

// The entries of the file, in file order, keeping only those whose path is
// absolute and names an existing file. A missing file gives an empty list
// without a message and creates nothing. A file that is not well-formed is
// copied to "<path>.bak" and replaced by the empty list file without a
// message (left alone when the copy fails); a well-formed file with
// another root gives an empty list and stays. Any other failure, also a
// file that is not a regular file or is larger than ReadLimit::Recents,
// shows "An error occurred in section Recents_LoadList:" with the step
// reached and the reason, and gives an empty list.
std::vector<RecentType> loadRecentsFile(const QString& path);

// The description of an entry: the two project names joined by " - ".
QString recentDescription(const QString& projectName, const QString& projectName2);

// Puts the file first: the first entry with the same path is removed, then a
// new entry (the file's name, its absolute path, `desc`) goes to index 0.
void addRecent(std::vector<RecentType>& recents, const QString& filePath, const QString& desc);

// Removes the entry at `index`; an index outside the list changes nothing
// and gives false.
bool deleteRecent(std::vector<RecentType>& recents, std::int64_t index);

void clearRecents(std::vector<RecentType>& recents);

// Drops every entry whose path is not absolute or whose file is missing.
void dropMissingRecents(std::vector<RecentType>& recents);

} // namespace Project
