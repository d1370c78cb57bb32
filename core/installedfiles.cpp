/*
 * Builds the paths of files installed beside the program. Every path is built on folder(), which
 * returns the folder given to setFolder when that is non-empty, else the application's directory,
 * or an empty string when no QCoreApplication exists yet.
 */
#include "core/installedfiles.h"

#include <QCoreApplication>

namespace InstalledFiles {
namespace {
QString g_folder;
}

QString folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void setFolder(const QString& folder) { g_folder = folder; }

QString pumpDataFile() { return folder() + QStringLiteral("/PumpData.xml"); }
QString helpFolder() { return folder() + QStringLiteral("/Tarvosel_Help"); }
QString helpIndexFile() { return helpFolder() + QStringLiteral("/help.xml"); }
QString picturesFolder() { return folder() + QStringLiteral("/pictures"); }

} // namespace InstalledFiles
