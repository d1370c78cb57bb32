#pragma once
// Where the files installed with the program are: the pump catalogue, the
// help folder with its index and pages, and the pictures. They are all looked
// up in one folder: the program's own when they lie beside it (the build
// tree), else the data folder of the installed tree
// (<program folder>/../share/tarvosel under the usual layout).

#include <QString>

namespace InstalledFiles {

// The folder the files are read from, or the folder set for tests.
QString folder();
// The folder for a program in programFolder: programFolder itself when it
// holds the catalogue or the help folder, else the installed data folder
// when that does, else programFolder (whose missing files are then reported).
QString folderFor(const QString& programFolder);
// The installed data folder as seen from the program's folder.
QString dataFolderFromProgram();
// Tests point the lookups at a folder of their own; empty restores the default.
void setFolder(const QString& folder);

QString pumpDataFile();   // "PumpData.xml"
QString helpFolder();     // "Tarvosel_Help"
QString helpIndexFile();  // "Tarvosel_Help/help.xml"
QString picturesFolder(); // "pictures"

} // namespace InstalledFiles
