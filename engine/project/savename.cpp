#include "engine/project/savename.h"

#include "engine/core/globals.h"
#include "engine/core/uiservices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Project {

namespace {

const QString kExtension = QStringLiteral(".qzi");

// A project name is free text. As a file name it must not lead into another
// folder, hide the file or carry characters no dialog shows; and the save
// dialog reads double quotes as a list of names.
QString fileNameOf(const QString& projectName)
{
    static const QString leftOut = QStringLiteral("\"/\\:*?<>|");
    QString name;
    for (const QChar c : projectName) {
        if (leftOut.contains(c))
            continue;
        name += c.category() == QChar::Other_Control ? QLatin1Char('_') : c;
    }
    name = name.simplified();
    for (QChar& c : name) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    return name;
}

QString existingFolderOf(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    const QFileInfo file(path);
    return file.absoluteDir().exists() ? file.absolutePath() : QString();
}

// The platform names a documents folder even on accounts that never made
// one; a dialog handed a missing folder reads its name as a file name.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

bool hasProjectFile(const QString& fileName) { return !fileName.isEmpty() && fileName != UntitledName; }

QString suggestedSaveName(const QString& currentFileName, const QString& projectName)
{
    QString name;
    if (hasProjectFile(currentFileName))
        name = currentFileName;
    else if (const QString safe = fileNameOf(projectName); !safe.isEmpty())
        name = safe + kExtension;
    else
        name = UntitledName;
    if (!name.contains(kExtension, Qt::CaseInsensitive))
        name += kExtension;
    return name;
}

QString projectSavePath(const QString& chosen, const QString& suggested)
{
    if (QFileInfo(chosen).fileName().isEmpty())
        return QDir(chosen).filePath(suggested);
    if (chosen.endsWith(kExtension, Qt::CaseInsensitive))
        return chosen;
    return chosen + kExtension;
}

QString saveDialogFolder(const QString& currentFileName, const QString& currentFilePath)
{
    return openDialogFolder(currentFileName, currentFilePath, QString());
}

QString openDialogFolder(const QString& currentFileName, const QString& currentFilePath, const QString& lastProjectPath)
{
    QString folder = hasProjectFile(currentFileName) ? existingFolderOf(currentFilePath) : QString();
    if (folder.isEmpty())
        folder = existingFolderOf(lastProjectPath);
    return folder.isEmpty() ? documentsFolder() : folder;
}

bool mayReplace(const QString& written)
{
    const QFileInfo file(written);
    // Nothing would be replaced: a folder of that name makes the write fail and say so.
    if (!file.exists() || file.isDir())
        return true;
    const int answer = Globals::DisplayMessageWithin(
        UiServices::instance().mainWindow(),
        QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(file.fileName()),
        QStringLiteral("A file with that name already exists in \"%1\". Replacing it overwrites its contents.")
            .arg(QDir::toNativeSeparators(file.absolutePath())),
        QStringLiteral("Replace"), QStringLiteral("Cancel"), QString(), 1, true);
    return answer == 1;
}

} // namespace Project
