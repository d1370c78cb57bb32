#include "engine/project/savename.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Project {

bool hasProjectFile(const QString& fileName) { return !fileName.isEmpty() && fileName != UntitledName; }

QString suggestedSaveName(const QString& currentFileName, const QString& projectName)
{
    QString name;
    if (hasProjectFile(currentFileName)) {
        name = currentFileName;
    } else if (!projectName.isEmpty()) {
        // A project name is free text; as a file name it must not lead into
        // another folder, hide the file or carry characters no dialog shows.
        name = projectName;
        for (QChar& c : name) {
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                c = QLatin1Char('_');
        }
        for (QChar& c : name) {
            if (c != QLatin1Char('.'))
                break;
            c = QLatin1Char('_');
        }
        name += QStringLiteral(".qzi");
    } else {
        name = UntitledName;
    }
    if (!name.contains(QStringLiteral(".qzi"), Qt::CaseInsensitive))
        name += QStringLiteral(".qzi");
    return name;
}

QString saveDialogFolder(const QString& currentFileName, const QString& currentFilePath)
{
    if (hasProjectFile(currentFileName) && QDir::isAbsolutePath(currentFilePath)) {
        const QFileInfo file(currentFilePath);
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace Project
