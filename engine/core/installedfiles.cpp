/*
 * Finds the folder that holds the program's installed data files and builds each file's path from
 * it. folder() returns the folder given to setFolder when one is set. Otherwise it probes the
 * program's own folder, then the data folder reached from it. Every path function calls folder(),
 * so the probe runs again on each call. With no application object and no folder set, the folder
 * is empty.
 */
#include "engine/core/installedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TARVOSEL_DATA_FROM_BIN
#define TARVOSEL_DATA_FROM_BIN "../share/tarvosel"
#endif

namespace InstalledFiles {
namespace {
QString g_folder;

bool holdsOurFiles(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/PumpData.xml")).isFile() ||
           QFileInfo(folder + QStringLiteral("/Tarvosel_Help")).isDir();
}
} // namespace

QString dataFolderFromProgram() { return QStringLiteral(TARVOSEL_DATA_FROM_BIN); }

QString folderFor(const QString& programFolder)
{
    if (holdsOurFiles(programFolder))
        return programFolder;
    // cleanPath folds the "..": a program folder "/opt/app/bin" gives "/opt/app/share/tarvosel".
    QString installed = QDir::cleanPath(programFolder + u'/' + dataFolderFromProgram());
    if (holdsOurFiles(installed))
        return installed;
    return programFolder;
}

QString folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::instance() ? folderFor(QCoreApplication::applicationDirPath()) : QString();
}

void setFolder(const QString& folder) { g_folder = folder; }

QString pumpDataFile() { return folder() + QStringLiteral("/PumpData.xml"); }
QString helpFolder() { return folder() + QStringLiteral("/Tarvosel_Help"); }
QString helpIndexFile() { return helpFolder() + QStringLiteral("/help.xml"); }
QString picturesFolder() { return folder() + QStringLiteral("/pictures"); }

} // namespace InstalledFiles
