#pragma once
// Where the files installed beside the program are: the pump catalogue, the
// help folder with its index and pages, and the pictures. They are all looked
// up in the one folder, the program's own.

#include <QString>

namespace InstalledFiles {

// The folder that holds the program, or the folder set for tests.
QString folder();
// Tests point the lookups at a folder of their own; empty restores the default.
void setFolder(const QString& folder);

QString pumpDataFile();   // "PumpData.xml"
QString helpFolder();     // "Tarvosel_Help"
QString helpIndexFile();  // "Tarvosel_Help/help.xml"
QString picturesFolder(); // "pictures"

} // namespace InstalledFiles
