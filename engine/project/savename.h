#pragma once
// The file name the save dialog suggests for a project.

#include <QString>

namespace Project {

// The name of a project that has no file yet.
inline const QString UntitledName = QStringLiteral("Untitled.qzi");

// Whether `fileName` names a file of the open project: neither empty nor
// "Untitled.qzi" (a file really named so counts as none).
bool hasProjectFile(const QString& fileName);

// The name offered by Save and Save As: the current file's name when the
// project has one; else the first project name followed by ".qzi", made safe
// as a file name ("/", "\", control characters and leading dots become "_");
// else "Untitled.qzi". ".qzi" is appended when the name holds it nowhere, in
// any letter case.
QString suggestedSaveName(const QString& currentFileName, const QString& projectName);

// The folder a save or export dialog opens in: the folder of the project's
// file when it has one that is still there, else the user's documents folder
// (the home folder where the platform names none).
QString saveDialogFolder(const QString& currentFileName, const QString& currentFilePath);

} // namespace Project
